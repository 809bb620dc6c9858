/*
 * Plays the search screen as one timed sequence. The start step sets the opening look and already
 * draws the opponent; the `search` routine only reveals that choice when the rolling list stops.
 * It then hands the scene to `RacingMode` through its `instance`, 4.5 + 0.7 + 2.0 = 7.2 s of
 * scaled time after the start.
 */
#include "game/racing/OpponentSearching.h"

#include "engine/object.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/ui/rect.h"
#include "game/racing/RacingMode.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

namespace {

// Takes a component and switches the object that carries it, while `game::set_shown` below is
// given an object. The reference is followed unchecked, so it must be set.
template <class C>
void set_shown(const engine::Ref<C>& part, bool shown) {
    part->object().set_active(shown);
}

}  // namespace

void OpponentSearching::check_scene_data(const OpponentSearching& search,
                                         engine::SceneDataCheck& check) {
    check.require_entries("PlayerAvatar", search.PlayerAvatar, search.PlayerAvatar.size(),
                          "player pictures");
}

// `search` reads `AINames` at the picture's index, so the two lists must be equally long: 8
// pictures with 7 names give a message ending "found 7".
std::string OpponentSearching::names_problem() const {
    if (AINames.size() == AIAvatar.size()) return "";
    return "a name for each of the " + std::to_string(AIAvatar.size()) +
           " opponent pictures, found " + std::to_string(AINames.size());
}

void OpponentSearching::on_start() {
    set_shown(selectedAudio, false);
    set_shown(searchingAudio, true);
    set_shown(Versus, false);
    set_shown(AINameDisplay, false);
    PlayerName->text = engine::settings().get_string(keys::username);
    index = engine::random().range(0, static_cast<int>(AIAvatar.size()));
    // A stored picture number that matches none leaves every player picture hidden.
    const int avatar = game::stored_int(keys::setavater);
    for (std::size_t i = 0; i < PlayerAvatar.size(); ++i)
        set_shown(PlayerAvatar[i], static_cast<int>(i) == avatar);
    start_routine(search());
}

engine::Routine OpponentSearching::search() {
    co_await engine::wait_seconds(kSearchSeconds);
    // The roll stops first: a running animator could go on moving the list after the chosen
    // picture is centred below.
    contant->set_enabled(false);
    set_shown(searchingAudio, false);
    set_shown(selectedAudio, true);
    for (std::size_t i = 0; i < AIAvatar.size(); ++i) {
        const engine::Ref<engine::ui::Image>& picture = AIAvatar[i];
        if (static_cast<int>(i) != index) {
            set_shown(picture, false);
            continue;
        }
        set_shown(picture, true);
        // To the centre of its parent.
        picture->transform().set_local_position({0, 0, 0});
        if (auto* rect = picture->object().get_component<engine::ui::Rect>())
            rect->set_anchored_position({0, 0});
        set_shown(AINameDisplay, true);
        AINameDisplay->text = AINames[i];
    }
    co_await engine::wait_seconds(kVersusSeconds);
    set_shown(Versus, true);
    set_shown(selectedAudio, false);
    co_await engine::wait_seconds(kPresentSeconds);
    game::set_shown(RacingMode::instance->OpponentPanel, false);
    // The panel may carry this screen: the step goes on to its end all the same.
    RacingMode::instance->initial_level();
}
