// How a simulated network behaves: per ad kind its fill rate, load latency, the error codes a
// failed load reports and how long a shown ad runs, plus a seed that makes every run repeat.
// Read from ad-network-profile.json in the data directory when there is one.
// Depends on nlohmann-json and the engine's content errors and log.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adsim/ad_kind.h"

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

    // The network's section, or the defaults when the profile has none.
    NetworkProfile network(std::string_view name) const;
};

// Throws engine::ContentError naming the file, the JSON pointer and what was expected.
Profile parse_profile(std::string_view text, const std::string& file);
// The profile file of the data directory; defaults when there is none, and when it is bad
// (the problem is logged with its location, and that the defaults are used).
Profile load_profile(const std::filesystem::path& data_dir);

}  // namespace adsim
