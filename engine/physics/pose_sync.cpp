/*
 * Tells whether an object has moved since record() last took its place, so record() has to follow
 * each write the caller wants ignored. Version counters answer cheaply where they can; a child's
 * world pose is compared only when they cannot.
 */
#include "engine/physics/pose_sync.h"

#include "engine/object.h"

namespace engine::physics {

void PoseSync::record(const Object& object) {
    const Transform& t = object.transform();
    version = t.version();
    parent = object.parent();
    if (parent) {
        position = t.position();
        rotation = t.rotation();
        world_stamp = t.world_pose_stamp();
    }
}

bool PoseSync::changed(const Object& object) const {
    if (object.parent() != parent) return true;
    const Transform& t = object.transform();
    if (!parent) return t.version() != version;
    // A stamp recorded as 0 never takes this shortcut and falls through to the pose comparison.
    if (world_stamp != 0 && t.world_pose_stamp() == world_stamp && t.version() == version)
        return false;
    return t.position() != position || t.rotation() != rotation;
}

namespace {
std::uint64_t chain_versions(const Object& object, const Object& ancestor) {
    std::uint64_t sum = 0;
    // The ancestor's own version is left out: its moves carry the object along without changing
    // the local pose.
    for (const Object* o = &object; o && o != &ancestor; o = o->parent())
        sum += o->transform().version();
    return sum;
}
}  // namespace

void ChainSync::record(const Object& object, const Object& ancestor) {
    versions = chain_versions(object, ancestor);
    parent = object.parent();
}

bool ChainSync::changed(const Object& object, const Object& ancestor) const {
    return object.parent() != parent || chain_versions(object, ancestor) != versions;
}

}  // namespace engine::physics
