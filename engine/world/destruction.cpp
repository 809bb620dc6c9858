/*
 * Teardown and freeing are separate steps, so a tree's hooks run before the tree itself is freed.
 * request() only marks and queues; run() drains the queues in rounds, components before objects,
 * until hooks have asked for nothing more. destroy_all() bypasses the queues and works on the
 * roots directly.
 */
#include "engine/world/destruction.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "engine/object.h"
#include "engine/world.h"
#include "engine/world/activation.h"
#include "engine/world/adoption.h"

namespace engine::world_parts {

void Destruction::request(Object& object) {
    if (object.destroying_) return;
    object.destroying_ = true;
    pending_objects_.emplace_back(object);
}

void Destruction::request(Component& component) {
    if (activation_.doom(component)) pending_components_.emplace_back(component);
}

void Destruction::run() {
    while (!pending_objects_.empty() || !pending_components_.empty()) {
        // Hooks push to the pending lists while a batch is being walked, so the two have to be
        // separate vectors.
        component_batch_.swap(pending_components_);
        for (auto& ref : component_batch_)
            if (Component* c = ref.get()) destroy_component_now(*c);
        component_batch_.clear();
        object_batch_.swap(pending_objects_);
        // If a parent and its child were both queued, parent first, the child is freed with it and
        // its Ref reads empty here.
        for (auto& ref : object_batch_)
            if (Object* o = ref.get()) {
                tear_down_tree(*o);
                free_object(*o);
            }
        object_batch_.clear();
    }
}

void Destruction::tear_down_tree(Object& object) {
    object.destroying_ = true;
    // By index with the size read anew, since a hook may add to these vectors.
    for (std::size_t i = 0; i < object.children_.size(); ++i) tear_down_tree(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i)
        activation_.tear_down(*object.components_[i]);
    if (physics_) physics_->forget(object);
}

void Destruction::destroy_component_now(Component& c) {
    activation_.tear_down(c);
    auto& list = c.object().components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
    ++Object::component_set_epoch_;
}

void Destruction::free_object(Object& object) {
    std::unique_ptr<Object> owned =
        object.parent_ ? object.parent_->detach_child(object) : adoption_.detach_root(object);
    owned.reset();
}

void Destruction::destroy_all(bool keep_survivors) {
    auto& roots = adoption_.roots();
    std::vector<Object*> doomed;
    for (auto& r : roots)
        if (!keep_survivors || !r->keep_across_scenes_) doomed.push_back(r.get());
    // Every doomed root is torn down before the first is freed, so a destroy hook can still reach
    // objects in the other trees.
    for (Object* o : doomed) tear_down_tree(*o);
    // One pass over the roots instead of a search per root: a scene switch frees thousands.
    const std::unordered_set<const Object*> gone(doomed.begin(), doomed.end());
    std::vector<std::unique_ptr<Object>> freed;
    std::erase_if(roots, [&](std::unique_ptr<Object>& r) {
        if (!gone.count(r.get())) return false;
        // Moved aside so that no object's destructor runs while erase_if is rearranging roots.
        freed.push_back(std::move(r));
        return true;
    });
    freed.clear();
}

}  // namespace engine::world_parts
