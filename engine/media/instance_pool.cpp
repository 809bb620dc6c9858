/*
 * Builds the pieces once under one holder object, then shows and hides them by their visible flag.
 * The pool keeps plain pointers to the renderers, good only while the holder lives, which is what
 * ready() tests.
 */
#include "engine/media/instance_pool.h"

#include "engine/object.h"
#include "engine/world.h"

namespace engine {

void InstancePool::make(World& world, const std::string& name, std::size_t count, Shape shape,
                        const Asset<Material>& material) {
    if (ready() || count == 0) return;
    // Pieces are left here only when their holder is gone, so these pointers are stale and must go
    // before new ones are added.
    pieces_.clear();
    world_ = &world;
    Object& holder = world.create_object(name);
    holder_ = &holder;
    pieces_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Object& piece = world.create_object(name, &holder);
        auto& renderer = piece.add_component<Renderer>();
        renderer.shape = shape;
        renderer.visible = false;
        renderer.set_material(material);
        pieces_.push_back(&renderer);
    }
}

bool InstancePool::ready() const {
    return !pieces_.empty() && holder_.get() != nullptr;
}

void InstancePool::place(std::size_t i, const glm::vec3& position, const glm::quat& rotation,
                         const glm::vec3& scale) const {
    // Unlike hide_all, this checks nothing: the pool must be ready and `i` below size().
    Renderer& r = *pieces_[i];
    Transform& t = r.object().transform();
    t.set_local_position(position);
    t.set_local_rotation(rotation);
    t.set_local_scale(scale);
    r.visible = true;
}

void InstancePool::hide_all() const {
    if (!ready()) return;
    for (Renderer* r : pieces_) r->visible = false;
}

void InstancePool::destroy() {
    if (Object* holder = holder_.get()) world_->destroy(*holder);
    holder_ = nullptr;
    pieces_.clear();
}

}  // namespace engine
