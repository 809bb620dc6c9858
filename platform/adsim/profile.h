// How a simulated network behaves: per ad kind its fill rate, load latency, the error codes a
// failed load reports, how long a shown ad runs and the frequency cap of full-screen kinds, plus
// the caps all networks share and a seed that makes every run repeat. Read from
// ad-network-profile.json in the data directory when there is one, else from the one shipped with
// the content. Depends on nlohmann-json and the engine's content reading, errors and log.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adsim/ad_kind.h"
#include "platform/adsim/frequency_cap.h"

namespace adsim {

inline constexpr const char* kProfileFileName = "ad-network-profile.json";

struct KindProfile {
    double fill_rate = 1.0;
    // Real seconds from the request to its answer.
    double latency = 0.5;
    // A failed load reports one of these, picked by the seeded generator.
    std::vector<int> failure_codes{3};
    // Real seconds a shown full-screen ad runs before it can be watched to the end.
    double duration = 5.0;
    // The frequency cap of a full-screen kind, as a network's console sets it: a load within
    // `min_interval` real seconds of the kind's last show on this network, or once
    // `max_per_session` ads of the kind showed in this process, is not filled. 0 and none: no cap.
    double min_interval = 0;
    std::optional<int> max_per_session;

    FrequencyCap cap() const { return {min_interval, max_per_session}; }
};

struct NetworkProfile {
    double init_latency = 0.2;
    std::array<KindProfile, kAdKindCount> kinds{};
    // Placement-addressed networks: which kind each placement serves.
    std::map<std::string, AdKind> placements;

    KindProfile& kind(AdKind k) { return kinds[static_cast<std::size_t>(k)]; }
    const KindProfile& kind(AdKind k) const { return kinds[static_cast<std::size_t>(k)]; }
};

struct Profile {
    std::uint64_t seed = 1;
    std::map<std::string, NetworkProfile, std::less<>> networks;
    // The caps of full-screen kinds counted over every network together ("all_networks"): the
    // networks are one offline ad server, so a show on any of them starts the interval, no load
    // is filled while the cap holds and an ad loaded before the show waits it out. None: no cap.
    std::array<FrequencyCap, kAdKindCount> all_networks{};

    // The network's section, or the defaults when the profile has none.
    NetworkProfile network(std::string_view name) const;
    const FrequencyCap& shared_cap(AdKind k) const {
        return all_networks[static_cast<std::size_t>(k)];
    }
};

// A profile file is read only when it is a regular file of at most this many bytes.
inline constexpr std::uintmax_t kMaxProfileBytes = 1 << 20;

// Throws engine::ContentError naming the file, the location and what was expected.
Profile parse_profile(std::string_view text, const std::string& file);
// The profile file of the data directory, else the one shipped in the content folder, else the
// built-in defaults. A bad file is logged with its location, and the next one down is used.
Profile load_profile(const std::filesystem::path& data_dir);

}  // namespace adsim
