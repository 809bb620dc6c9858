/*
 * Checks how CallbackList adds, removes and raises handlers, also while a raise is under way, and
 * how RewardedBase shares such lists as static events until a relaunch empties them.
 */
#include <gtest/gtest.h>

#include "admediation/adapters/contracts/rewarded_base.h"
#include "engine/testing/harness.h"

using Korvale::CallbackList;
using Korvale::RewardedBase;

TEST(CallbackList, HandlersAreRemovedByTheirOwnId) {
    CallbackList list;
    std::string calls;
    // Two handlers with the same effect, so only the id can tell them apart.
    const auto a = list.add([&] { calls += "a"; });
    const auto a2 = list.add([&] { calls += "a"; });
    list.add([&] { calls += "b"; });
    list.raise();
    EXPECT_EQ(calls, "aab");
    EXPECT_TRUE(list.remove(a));
    EXPECT_FALSE(list.remove(a)) << "removed once";
    calls.clear();
    list.raise();
    EXPECT_EQ(calls, "ab") << "only the one added with that id went";
    EXPECT_TRUE(list.contains(a2));
    list.set([&] { calls += "c"; });
    calls.clear();
    list.raise();
    EXPECT_EQ(calls, "c") << "set replaces every handler";
    list.clear();
    EXPECT_TRUE(list.empty());
    list.raise();
}

TEST(CallbackList, RaisingIsSafeAgainstHandlersChangingTheList) {
    CallbackList list;
    std::string calls;
    // Declared ahead because the handler captures them by reference; both hold their real ids
    // before the first raise.
    CallbackList::Id self = 0, later = 0;
    list.add([&] { calls += "1"; });
    self = list.add([&] {
        calls += "2";
        list.remove(self);   // once only: a reward must not be granted twice
        list.remove(later);  // and a handler removed meanwhile is not called
        list.add([&] { calls += "n"; });
    });
    later = list.add([&] { calls += "3"; });
    // The second handler removes itself and the third and adds a new one, so this raise gives "12"
    // and the next "1n".
    list.raise();
    EXPECT_EQ(calls, "12") << "the new handler waits for the next raise";
    calls.clear();
    list.raise();
    EXPECT_EQ(calls, "1n");

    CallbackList clearing;
    int after = 0;
    // Clearing during a raise also stops the handlers that have not run yet.
    clearing.add([&] { clearing.clear(); });
    clearing.add([&] { ++after; });
    clearing.raise();
    EXPECT_EQ(after, 0);
}

TEST(RewardedBase, StaticCallbacksAreSharedAndEmptiedByAProcessReset) {
    engine::testing::Harness h;
    int completed = 0, skipped = 0, loaded = 0;
    RewardedBase::OnAdCompleted.add([&] { ++completed; });
    RewardedBase::OnAdSkipped.add([&] { ++skipped; });
    RewardedBase::OnAdLoaded.add([&] { ++loaded; });
    RewardedBase::OnAdCompleted.raise();
    RewardedBase::OnAdLoaded.raise();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(skipped, 0);
    EXPECT_EQ(loaded, 1);

    // The lists are static and outlive this test, while the handlers refer to its local counters.
    h.relaunch();
    EXPECT_TRUE(RewardedBase::OnAdCompleted.empty());
    EXPECT_TRUE(RewardedBase::OnAdSkipped.empty());
    EXPECT_TRUE(RewardedBase::OnAdLoaded.empty());
    RewardedBase::OnAdCompleted.raise();
    EXPECT_EQ(completed, 1);
}
