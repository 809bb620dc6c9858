// What Box2D asks and tells during a step: whether two shapes may touch (never a trigger, whose
// overlaps the trigger pass finds, and never across layers kept apart) and which solid contacts
// began and ended, written into the contact book. Depends on Box2D's callbacks.
#pragma once

#include <box2d/b2_world_callbacks.h>

namespace engine::physics {

class ColliderRecords;
class ContactBook;
class LayerMatrix;

class ContactListener final : public b2ContactListener, public b2ContactFilter {
public:
    ContactListener(const ColliderRecords& records, ContactBook& book, const LayerMatrix& layers)
        : records_(records), book_(book), layers_(layers) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

private:
    int layer_of(const b2Fixture& f) const;

    const ColliderRecords& records_;
    ContactBook& book_;
    const LayerMatrix& layers_;
};

}  // namespace engine::physics
