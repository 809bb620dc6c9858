/*
 * Checks how a signal behaves when its list of listeners changes during a raise and between
 * raises. Listeners record their calls in locals captured by reference, and the size of the signal
 * shows what is left. A shared pointer's use count shows when a disconnected listener has really
 * been destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/signal.h"

TEST(Signal, ListenersMayChangeTheListWhileItIsRaised) {
    engine::Signal<int> signal;
    std::vector<std::string> heard;
    // Captured by reference, because the first listener is connected before the second id exists;
    // it reads the real id only when raised.
    engine::Signal<int>::Id second = 0;
    const auto first = signal.connect([&](int n) {
        heard.push_back("first " + std::to_string(n));
        signal.disconnect(second);
        // Growing the list must not disturb the listener being called.
        for (int i = 0; i < 100; ++i) signal.connect([&](int) { heard.push_back("late"); });
    });
    second = signal.connect([&](int) { heard.push_back("second"); });
    signal.emit(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1"}))
        << "added listeners wait; removed ones are not called";
    signal.disconnect(first);
    heard.clear();
    // This raise reaches only the 100 late listeners: the first is gone, so nothing adds another
    // hundred.
    signal.emit(2);
    EXPECT_EQ(heard.size(), 100u);
    EXPECT_EQ(signal.size(), 100u);
}

TEST(Signal, ClearingFromAListenerEndsEveryListener) {
    engine::Signal<> signal;
    int calls = 0;
    signal.connect([&] {
        ++calls;
        signal.clear();
    });
    signal.connect([&] { ++calls; });
    signal.emit();
    signal.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.size(), 0u);
}

// A listener connected and disconnected once a level, on a signal that is seldom raised, must
// not stay behind holding what it captured.
TEST(Signal, ADisconnectedListenerIsLetGoWithoutARaise) {
    engine::Signal<int> signal;
    const auto held = std::make_shared<int>(0);
    for (int level = 0; level < 1000; ++level) {
        const auto id = signal.connect([held](int) {});
        signal.disconnect(id);
    }
    // One owner means only the local pointer is left.
    EXPECT_EQ(held.use_count(), 1) << "every copy in a disconnected listener is gone";
    const auto kept = signal.connect([held](int) {});
    signal.disconnect(0);
    EXPECT_EQ(signal.size(), 1u) << "an id never given disconnects nothing";
    signal.disconnect(kept);
    EXPECT_EQ(held.use_count(), 1);
}
