// A harness with a quick, fully filling ad profile: answers after 0.1 s, ads run 1 s.
#pragma once

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "platform/adsim/adsim.h"

class AdTest : public ::testing::Test {
protected:
    static adsim::Profile quick_profile(std::uint64_t seed = 1) {
        adsim::NetworkProfile n;
        n.init_latency = 0.1;
        for (auto& k : n.kinds) {
            k.latency = 0.1;
            k.duration = 1.0;
        }
        adsim::Profile p;
        p.seed = seed;
        p.networks["gads"] = n;
        p.networks["nimbo"] = n;
        return p;
    }
    void SetUp() override { adsim::set_profile(quick_profile()); }

    engine::Object* overlay() const { return engine::world().find("Ad Overlay"); }

    engine::testing::Harness h;
};
