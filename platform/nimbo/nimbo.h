// The Nimbo ad network SDK stand-in: one process-wide service addressed by placement id,
// initialized once with the game id, test mode and per-placement loading; it loads, shows and
// reports every placement's state to every listener, takes metadata records (consent) and
// shows one banner. Notifications are delivered at the start of a later frame; answers come
// from the simulated network "nimbo" (platform/adsim), read back and driven through network().
// Depends on platform/adsim and the engine.
#pragma once

#include <functional>
#include <string>

#include "platform/adsim/network.h"
#include "platform/nimbo/banner.h"
#include "platform/nimbo/listener.h"
#include "platform/nimbo/meta_data.h"

namespace nimbo {

inline constexpr const char* kNetworkName = "nimbo";

// True from the first initialize call on (the start itself completes on a later frame).
bool is_initialized();
// Starts the SDK once; later calls are recorded and ignored. Without per-placement loading,
// the placements named in the network profile load by themselves and reload after each show.
void initialize(const std::string& game_id, bool test_mode, bool per_placement_loading,
                std::function<void()> on_complete = {});

void add_listener(Listener& listener);
void remove_listener(Listener& listener);

// Loads wait for the start to complete; before initialize they are refused with on_error.
void load(const std::string& placement_id);
// Not ready, or another ad showing: on_error, then on_finish with Failed.
void show(const std::string& placement_id);
// False while a loaded placement is held back by the frequency cap all networks share (shown
// now, it would be a second full-screen ad of its kind within the interval); true again after.
bool is_ready(const std::string& placement_id);
void set_metadata(const MetaData& metadata);

// The kind a placement serves: the profile's "placements", else by its name (one with
// "reward" in it is rewarded, with "banner" a banner, any other an interstitial).
adsim::AdKind placement_kind(const std::string& placement_id);

adsim::Network& network();

}  // namespace nimbo
