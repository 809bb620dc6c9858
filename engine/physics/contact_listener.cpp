/*
 * Turns Box2D's fixture callbacks into entries keyed by collider record index. The filter answers
 * first, by trigger flag and layers; begin and end then pass the pair, with velocities, to the
 * contact book, which PhysicsWorld::step flushes once Box2D's step is over.
 */
#include "engine/physics/contact_listener.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>

#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_records.h"
#include "engine/physics/contact_book.h"
#include "engine/physics/fixture_owner.h"
#include "engine/physics/layer_matrix.h"

namespace engine::physics {

int ContactListener::layer_of(const b2Fixture& f) const {
    return records_[record_of(f)].collider->object().layer();
}

bool ContactListener::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Rejecting sensors here keeps Box2D from making contacts for them, so a trigger overlap isn't
    // also recorded as a touch.
    if (a->IsSensor() || b->IsSensor()) return false;
    return layers_.collide(layer_of(*a), layer_of(*b));
}

void ContactListener::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const int count = contact->GetManifold()->pointCount;
    b2Vec2 point(0, 0);
    for (int i = 0; i < count; ++i) point += manifold.points[i];
    // Averages the manifold points, so two at x = 1 and x = 3 give 2; with none, the midpoint of
    // the body origins avoids dividing by zero.
    if (count > 0)
        point *= 1.0f / static_cast<float>(count);
    else
        point = 0.5f * (fa->GetBody()->GetPosition() + fb->GetBody()->GetPosition());
    book_.begin_touch(record_of(*fa), record_of(*fb), point,
                      fa->GetBody()->GetLinearVelocityFromWorldPoint(point),
                      fb->GetBody()->GetLinearVelocityFromWorldPoint(point));
}

void ContactListener::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    // No contact point is worked out here, so these are the velocities of the centres of mass.
    book_.end_touch(record_of(*fa), record_of(*fb), fa->GetBody()->GetLinearVelocity(),
                    fb->GetBody()->GetLinearVelocity());
}

}  // namespace engine::physics
