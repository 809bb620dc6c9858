/*
 * Checks that an object's world position stays right after changes to the objects above it. The
 * test builds a small parent chain, reads the leaf once, then alters one ancestor or parent link
 * at a time and reads again. Expected positions are written out or recomputed by chain_position
 * from local values alone, so a stale kept pose cannot agree with itself.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/object.h"
#include "engine/testing/harness.h"
#include "engine/world.h"

using engine::Object;
using engine::testing::Harness;

namespace {

// The world pose by the parent chain, worked out afresh.
glm::vec3 chain_position(const Object& o) {
    // Each step up scales, then rotates, then adds the parent's position. With the leaf at (0, 0,
    // 2), Mid at (1, 0, 0) and Top at (10, 0, 0), p goes to (1, 0, 2) and then (11, 0, 2).
    glm::vec3 p = o.transform().local_position();
    for (const Object* up = o.parent(); up; up = up->parent())
        p = up->transform().local_position() +
            up->transform().local_rotation() * (up->transform().local_scale() * p);
    return p;
}

void expect_at(const Object& o, const glm::vec3& want, const char* when) {
    EXPECT_LT(glm::distance(o.transform().position(), want), 1e-4f) << when;
}

}  // namespace

TEST(WorldPose, KeptWorldPoseFollowsEveryChangeAboveIt) {
    Harness h;
    engine::World& w = h.world();
    Object& top = w.create_object("Top");
    Object& mid = w.create_object("Mid", &top);
    Object& leaf = w.create_object("Leaf", &mid);
    Object& other = w.create_object("Other");
    other.transform().set_local_position({0, 0, 100});
    mid.transform().set_local_position({1, 0, 0});
    leaf.transform().set_local_position({0, 0, 2});
    expect_at(leaf, {1, 0, 2}, "first read");

    top.transform().set_local_position({10, 0, 0});
    expect_at(leaf, {11, 0, 2}, "grandparent moved");
    // A quarter turn about y takes +z to +x: the leaf's offset (1, 0, 2) from Top becomes (2, 0,
    // -1), which puts it at (12, 0, -1).
    top.transform().set_local_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    expect_at(leaf, chain_position(leaf), "grandparent turned");
    EXPECT_LT(glm::distance(leaf.transform().forward(), glm::vec3(1, 0, 0)), 1e-5f);
    mid.transform().set_local_scale({2, 2, 2});
    expect_at(leaf, chain_position(leaf), "parent scaled");
    mid.transform().set_position({0, 0, 0});
    expect_at(leaf, chain_position(leaf), "parent placed by world position");

    // New parents, keeping the local pose, then none.
    const glm::vec3 local = leaf.transform().local_position();
    // The new parent has no rotation or scale, so the expected position is a plain sum.
    leaf.set_parent(&other, false);
    expect_at(leaf, glm::vec3(0, 0, 100) + local, "moved under another parent");
    other.transform().set_local_position({0, 0, -100});
    expect_at(leaf, glm::vec3(0, 0, -100) + local, "new parent moved");
    leaf.set_parent(nullptr, false);
    expect_at(leaf, local, "made a root");

    // A copy placed under a parent has the parent's pose, not the original's.
    Object& copy = w.instantiate(top, &other);
    expect_at(copy.child(0), chain_position(copy.child(0)), "copy under a parent");
}
