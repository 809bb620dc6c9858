// The Nimbo SDK's process-wide state, shared by its placement calls and its banner.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/adsim/banner_strip.h"
#include "platform/nimbo/banner.h"
#include "platform/nimbo/listener.h"

namespace nimbo::detail {

struct Service {
    bool initialize_called = false;
    bool started = false;
    bool test_mode = false;
    bool per_placement_loading = true;
    std::string game_id;
    std::vector<Listener*> listeners;
    std::set<std::string> ready;
    std::set<std::string> loading;
    std::vector<std::string> waiting;  // loads asked for before the start completed
    std::string showing;

    BannerPosition banner_position = BannerPosition::BottomCenter;
    std::string banner_loaded;  // placement of the loaded banner, empty when none
    unsigned banner_generation = 0;
    std::weak_ptr<BannerOptions> banner_options;
    std::unique_ptr<adsim::BannerStrip> banner_strip;
};

Service& service();
// Queues a call of `f` on every listener registered when it runs.
void notify(double delay, std::function<void(Listener&)> f);

}  // namespace nimbo::detail
