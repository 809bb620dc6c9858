/*
 * Checks that a world makes a slot on first use, keeps one of each type and frees its slots after
 * its objects. Destructors append to one shared list, so the order of destruction can be compared
 * as text once the inner scope ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect.h"
#include "engine/testing/harness.h"
#include "engine/world.h"

using engine::testing::Harness;

namespace {

std::vector<std::string> g_gone;

struct Counter {
    int value = 0;
    ~Counter() { g_gone.push_back("counter"); }
};

// Made from the world it belongs to.
struct Owned {
    explicit Owned(engine::World& w) : world(&w) {}
    ~Owned() { g_gone.push_back("owned"); }
    engine::World* world;
};

// Reaches its world's Counter while it is being freed, as a renderer reaches its lists.
class Tally : public engine::Component {
public:
    engine::World* world_of = nullptr;
    template <class V>
    void describe(V&) {}
    ~Tally() override {
        if (!world_of) return;  // the registry's sample
        // Looks the slot up without making one, so a Counter already freed would be reported as
        // none.
        const Counter* c = world_of->find_slot<Counter>();
        g_gone.push_back(c ? "tally saw " + std::to_string(c->value) : "tally saw none");
    }
};

}  // namespace

TEST(WorldSlots, MadeOnFirstUseKeptPerWorldAndDestroyedWithItAfterItsObjects) {
    Harness h;
    engine::register_component<Tally>("Tally");
    // The list is global, so entries from before the world under test are dropped.
    g_gone.clear();
    {
        engine::World w;
        EXPECT_EQ(w.find_slot<Counter>(), nullptr);
        w.slot<Counter>().value = 3;
        ASSERT_NE(w.find_slot<Counter>(), nullptr);
        EXPECT_EQ(&w.slot<Counter>(), w.find_slot<Counter>()) << "one per world";
        EXPECT_EQ(w.slot<Counter>().value, 3);
        EXPECT_EQ(w.slot<Owned>().world, &w);
        EXPECT_EQ(h.world().find_slot<Counter>(), nullptr) << "another world has its own";
        // The 3 stored above is what Tally reads back while the world is freed.
        w.create_object("T").add_component<Tally>().world_of = &w;
    }
    EXPECT_EQ(g_gone, (std::vector<std::string>{"tally saw 3", "owned", "counter"}))
        << "objects first, then the slots, newest first";
}
