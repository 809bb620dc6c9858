// Adoption and copying: the World's roots, taking built trees (scene content, copies, new
// objects) into the world with their create/enable hooks, and copying a tree with its fields.
// Part of the World (see engine/world.h); depends on activation and the type registry.
#pragma once

#include <memory>
#include <vector>

namespace engine {
class Object;
class World;
}  // namespace engine

namespace engine::world_parts {

class Activation;

class Adoption {
public:
    Adoption(World& world, Activation& activation) : world_(world), activation_(activation) {}

    std::vector<std::unique_ptr<Object>>& roots() { return roots_; }
    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

    // Takes the trees in as roots and runs their hooks once every tree is in place, so hooks
    // can find the others.
    void adopt(std::vector<std::unique_ptr<Object>> roots);
    Object& adopt(std::unique_ptr<Object> root, Object* parent);
    // A copy with the components' current field values; references into the copied tree point
    // into the copy. The copy is in no world yet.
    static std::unique_ptr<Object> copy_tree(const Object& original);

    std::unique_ptr<Object> detach_root(Object& root);
    void attach_root(std::unique_ptr<Object> root);

private:
    void register_tree(Object& object);

    World& world_;
    Activation& activation_;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace engine::world_parts
