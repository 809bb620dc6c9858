/*
 * Checks that a listener may add listeners, remove another one or clear the whole list from inside
 * the raise that is calling it. A second raise then shows which listeners are left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/signal.h"

TEST(Signal, ListenersMayChangeTheListWhileItIsRaised) {
    engine::Signal<int> signal;
    std::vector<std::string> heard;
    // Declared before the first listener so that its lambda can capture it by reference; the real
    // id arrives before the raise reads it.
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
    // Removed before the second raise, or it would add another hundred.
    signal.disconnect(first);
    heard.clear();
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
