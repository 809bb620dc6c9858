// The game's configured outward links and the menu's link buttons: the store page for rating,
// the developer page for more games, the privacy policy, and the link a share carries.
// Every link is opened through the application, which refuses anything but web and store links.
#pragma once

#include <string_view>

namespace game_links {

inline constexpr std::string_view rate_us = "market://details?id=com.quarrydash.game";
inline constexpr std::string_view more_games = "market://search?q=pub:Quarry%20Dash%20Studio";
inline constexpr std::string_view privacy = "https://quarrydash.example/privacy";
inline constexpr std::string_view share = "https://quarrydash.example/get";

// The menu's buttons: open the link, then play the click on the main camera's object.
bool RateUs();
bool MoreGames();
bool Privacy();
// Opens any link, without the click.
bool OpenURL(std::string_view url);

}  // namespace game_links
