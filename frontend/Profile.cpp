/*
 * Keeps the name and avatar in the stored settings and redraws the images and label from them.
 * Confirming a name or picking an avatar writes its key first, then calls an Update method that
 * reads the value back. Picking an avatar moves only the glow in the row; the displayed avatar
 * follows when UpdateAvater next runs.
 */
#include "frontend/Profile.h"

#include "engine/settings.h"
#include "engine/ui/input_field.h"
#include "frontend/frontend_log_items.h"
#include "frontend/player_name.h"
#include "game/state/game_helpers.h"
#include "game/state/stored_keys.h"

namespace {

void set_shown(const engine::Ref<engine::ui::Image>& image, bool shown) {
    if (image) image->object().set_active(shown);
}

}  // namespace

void Profile::on_start() {
    for (const auto& glow : SelectedGlowAvatarImage) set_shown(glow, false);
    UpdateAvater();
    UpdateAvatarGlow();
}

void Profile::ChooseBtn_pressed() {
    // The entry field holds what was typed; a plain label is read when the scene has no field.
    std::string typed;
    if (const auto* field = userName->get_component<engine::ui::InputField>()) {
        typed = field->text();
    } else if (const auto* label = userName->get_component<engine::ui::Text>()) {
        typed = label->text;
    } else {
        engine::log().write(frontend::log_items::name_field_missing,
                            userName->path() + " has no entry field or text to read the name from");
        // Nothing has been stored yet, so the old name and the panel flag stay.
        return;
    }
    PlayerName = frontend::clean_player_name(typed);
    engine::settings().set_string(keys::username, PlayerName);
    UpdateAvater();
    // mainManu::on_enable shows the name panel only while this is 0.
    game::store_int(keys::openusername_Panel, 1);
}

void Profile::SelectAvater(int index) {
    game::store_int(keys::setavater, index);
    UpdateAvatarGlow();
}

void Profile::UpdateAvater() {
    if (DisplayText) DisplayText->text = engine::settings().get_string(keys::username);
    const int chosen = game::stored_int(keys::setavater);
    // With 2 stored, entry 2 is shown and the others hidden; a number outside the row hides them
    // all.
    for (std::size_t i = 0; i < DisplayAvatarImage.size(); ++i)
        set_shown(DisplayAvatarImage[i], static_cast<int>(i) == chosen);
}

void Profile::UpdateAvatarGlow() {
    const int chosen = game::stored_int(keys::setavater);
    for (std::size_t j = 0; j < SelectedGlowAvatarImage.size(); ++j) {
        const bool on = static_cast<int>(j) == chosen;
        // The glow list sets the loop length, so a shorter plain list must be checked before it is
        // indexed.
        if (j < SelectAvatarImage.size()) set_shown(SelectAvatarImage[j], !on);
        set_shown(SelectedGlowAvatarImage[j], on);
    }
}
