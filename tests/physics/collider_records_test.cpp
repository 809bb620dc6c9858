/*
 * Checks that a collider handle pairs a record index with a generation, so a handle kept from
 * before the collider left the world finds nothing, even once its record is in use again.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/collider_records.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"

using engine::physics::ColliderHandle;

TEST(ColliderRecords, HandleOfAColliderThatLeftReadsStaleEvenWhenItsRecordIsReused) {
    engine::testing::Harness h;
    engine::Object& o = h.world().create_object("Post");
    auto& post = o.add_component<engine::BoxCollider>();
    const engine::PhysicsWorld& physics = engine::testing::physics_of(h);
    // Kept as a copy, because the collider's own handle changes below.
    const ColliderHandle first = post.handle();
    ASSERT_NE(physics.record(first), nullptr);
    EXPECT_EQ(physics.record(first)->collider, &post);

    post.set_enabled(false);
    EXPECT_FALSE(post.handle().is_set());
    EXPECT_EQ(physics.record(first), nullptr);

    // Back in the world it takes the freed record again, under a new generation.
    post.set_enabled(true);
    const ColliderHandle second = post.handle();
    // The index alone would still match; only the new generation keeps the old handle from
    // reaching the record.
    EXPECT_EQ(second.index, first.index);
    EXPECT_NE(second.generation, first.generation);
    EXPECT_EQ(physics.record(first), nullptr);
    EXPECT_EQ(physics.record(second)->collider, &post);
    EXPECT_EQ(physics.record(ColliderHandle{}), nullptr);
}
