// The kinds of ad the simulated networks serve.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace adsim {

// Names the ad kinds and sorts them by behaviour; the enum values double as array indexes, so
// their order, the names table and kAdKindCount must change together.
enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, Banner, Native };
inline constexpr std::size_t kAdKindCount = 5;

inline constexpr std::string_view kind_name(AdKind kind) {
    constexpr std::string_view names[kAdKindCount] = {"interstitial", "rewarded",
                                                      "rewarded_interstitial", "banner", "native"};
    return names[static_cast<std::size_t>(kind)];
}

// The match is exact: "banner" gives Banner, while "Banner" or an unknown name gives nullopt.
inline std::optional<AdKind> kind_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kAdKindCount; ++i)
        if (kind_name(static_cast<AdKind>(i)) == name) return static_cast<AdKind>(i);
    return std::nullopt;
}

// Full-screen kinds take the one overlay slot while shown.
inline constexpr bool is_full_screen(AdKind kind) {
    return kind == AdKind::Interstitial || kind == AdKind::Rewarded ||
           kind == AdKind::RewardedInterstitial;
}
// RewardedInterstitial passes both this test and is_full_screen; Banner and Native pass neither.
inline constexpr bool grants_reward(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

}  // namespace adsim
