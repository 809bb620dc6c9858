// The gameplay screen of a level, shared by the level HUDs (`ingamegui`, `ingameguiParking`,
// `snowingamegui`) and the racing HUD (`RaceModeUI`): the panel model, pause and resume, control
// schemes, failure, win, the status result, the continue offer and the hand-over to the scene
// loader. Each HUD type adds its own class-wide `instance`, analytics and unlock rules.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/state/mode_huds.h"

namespace engine {
class SceneDataCheck;
}

class interactiveSound;

class LevelHud : public engine::Component, public game::ModeHud {
public:
    // What lost a level, told on the failure panel. The parking modes lose by the clock or by a
    // red end zone; bumps and crashes cost nothing.
    enum class FailCause { Unknown, TimeUp, EndZone };
    // The failure panel's line for each cause.
    static const char* fail_cause_text(FailCause cause);

    std::vector<engine::Ref<engine::Object>> disable_obj;
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> ingame_panel;
    engine::Ref<engine::Object> pause_panel;
    engine::Ref<engine::Object> fail_panel;
    engine::Ref<engine::Object> level_success;
    engine::Ref<engine::Object> loading_panel;
    std::vector<engine::Ref<engine::Object>> control_active;
    std::vector<int> LevelReward;
    engine::Ref<engine::ui::Text> coins_txt;
    engine::Ref<interactiveSound> intrcsound;
    bool once = true;
    engine::Ref<engine::ui::Image> petrol_bar;
    engine::Ref<engine::ui::Image> fill_bar;
    engine::Ref<engine::Object> resume_panel;
    int level_no = 0;
    int currentlevel = 0;
    int mode = 0;
    bool oncefailed = false;
    int sceneNo = 0;
    // The failure panel's line that says what lost the level; a scene without one shows none.
    engine::Ref<engine::ui::Text> fail_reason;

    // The lists it reads by index: the first control, the control schemes, a reward per level.
    static void check_scene_data(const LevelHud& hud, engine::SceneDataCheck& check);

    void on_enable() override;
    void on_start() override;

    void control_btn_pressed(int no);
    static void control_change(int temp);
    virtual void paused_btn_pressed();
    virtual void resume_btn_pressed();
    void control_btn();
    void back_control_btn_pressed();
    void reset_cars();
    virtual void home_btn_pressed();
    void home1_btn_pressed();
    virtual void restart_btn_pressed();
    void Parkrestart_btn_pressed();
    virtual void next_btn_pressed() = 0;
    // The parking mode's next level (the day and night level HUDs offer it).
    void next_park_level();
    virtual void set_value() = 0;
    void off_all_panels();
    virtual void fail_game();
    // The level timer and the end zones fail a level through here, so the panel says why.
    void fail_game_because(FailCause cause);
    virtual void Win_game();
    void Calculate_score();
    void resume_me();
    virtual void ads_vatach_revive();

    // Shows or hides `disable_obj[0]`, the control that route points and stops switch. Loaded
    // scenes always have it; for one built in code a missing entry is logged and the caller's
    // step goes on.
    void set_first_control_shown(bool shown) override;
    // What the level timer and the route tell the HUD their mode's row names.
    void time_out() override { fail_game_because(FailCause::TimeUp); }
    void route_won() override { Win_game(); }

protected:
    enum class Moment { Start, Win, Fail };

    // The describe lines every level HUD shares, up to and including `level_no`. The racing
    // HUD has no bars.
    template <class V>
    void describe_panels(V& v, bool with_bars) {
        v.field("disable_obj", disable_obj);
        v.field("player", player);
        v.field("ingame_panel", ingame_panel);
        v.required("ingame_panel");
        v.field("pause_panel", pause_panel);
        v.required("pause_panel");
        v.field("fail_panel", fail_panel);
        v.required("fail_panel");
        v.field("level_success", level_success);
        v.required("level_success");
        v.field("loading_panel", loading_panel);
        v.required("loading_panel");
        v.field("control_active", control_active);
        v.field("LevelReward", LevelReward);
        v.field("coins_txt", coins_txt);
        v.required("coins_txt");
        v.field("intrcsound", intrcsound);
        v.field("once", once);
        if (with_bars) {
            v.field("petrol_bar", petrol_bar);
            v.required("petrol_bar");
            v.field("fill_bar", fill_bar);
            v.required("fill_bar");
        }
        v.field("resume_panel", resume_panel);
        v.required("resume_panel");
        v.field("level_no", level_no);
    }
    // The handlers every HUD offers.
    template <class T, class V>
    void describe_handlers(V& v) {
        v.method("control_btn_pressed", &T::control_btn_pressed);
        v.method("paused_btn_pressed", &T::paused_btn_pressed);
        v.method("resume_btn_pressed", &T::resume_btn_pressed);
        v.method("control_btn", &T::control_btn);
        v.method("back_control_btn_pressed", &T::back_control_btn_pressed);
        v.method("reset_cars", &T::reset_cars);
        v.method("home_btn_pressed", &T::home_btn_pressed);
        v.method("restart_btn_pressed", &T::restart_btn_pressed);
        v.method("next_btn_pressed", &T::next_btn_pressed);
        v.method("set_value", &T::set_value);
        v.method("off_all_panels", &T::off_all_panels);
        v.method("fail_game", &T::fail_game);
        v.method("Win_game", &T::Win_game);
        v.method("Calculate_score", &T::Calculate_score);
        v.method("resume_me", &T::resume_me);
        v.method("ads_vatach_revive", &T::ads_vatach_revive);
    }
    // Everything a level HUD describes. The HUDs of modes 1 and 4 also keep `currentlevel` and
    // offer the immediate home, the parking restart and the parking next level.
    template <class T, class V>
    void describe_level_hud(V& v, bool parking_handlers) {
        describe_panels(v, true);
        if (parking_handlers) v.field("currentlevel", currentlevel);
        v.field("mode", mode);
        v.field("oncefailed", oncefailed);
        v.field("sceneNo", sceneNo);
        v.field("fail_reason", fail_reason);
        describe_handlers<T>(v);
        if (parking_handlers) {
            v.method("home1_btn_pressed", &T::home1_btn_pressed);
            v.method("Parkrestart_btn_pressed", &T::Parkrestart_btn_pressed);
            v.method("next_park_level", &T::next_park_level);
        }
    }

    virtual void publish() = 0;
    // True (and logged) when a pause would come too late: the level's win is decided, and its
    // success panel is on its way or shown; a pause panel would only sit under it.
    bool pause_refused();
    // The analytics of this HUD type for a moment; nothing in the modes it does not report. By
    // default the events of modes 1 and 4, which both use the parameter names of mode 1.
    virtual void report(Moment moment) { report_as("M1_", moment); }
    // Sends the moment's event when the stored mode's row uses the HUD type's parameter prefix,
    // with the value of the row's level key.
    void report_as(const char* prefix, Moment moment) const;

    // The reward step: credits the played level's reward, reads the unlock count `key` into
    // `level_no` and caps it at `cap` unless it is above the level chosen in the menu.
    void credit_and_cap(const char* key, int cap);
    // The next-level steps every HUD shares, with its own key writes in the middle.
    template <class StoreKeys>
    void go_to_next_level(bool with_mode_4, StoreKeys store_keys) {
        request_interstitial();
        aim_loader_by_mode(with_mode_4);
        set_value();
        off_all_panels();
        click();
        store_keys();
        place_next_level();
    }

    void click();
    // The coin sound of a credited reward.
    void coin_sound();
    // Finds the click-sound player on the object tagged "interactiveSound".
    void find_click_sound();
    // Selects the stored control scheme, as the HUD does when it first runs; returns it.
    int apply_stored_controls();
    void request_interstitial();
    // Points the loading panel's loader at a scene, as a gameplay load with a 1 s wait.
    void aim_loader(int scene);
    // The loader target of the next-level actions: the stored mode's next-level scene (the snow
    // HUD leaves the parking mode's to the loader); a value that is no mode keeps the loader's
    // own target.
    void aim_loader_by_mode(bool with_mode_4);
    // Runs the level start's placing again and shows the loading panel.
    void place_next_level();
    // Hides or shows the child "All Audio Sources" of the vehicle, when there is one.
    static void set_vehicle_audio_shown(bool shown);
    static void send(const char* parameter, const char* key);
};

// A level HUD type with its own class-wide `instance`: the HUD of that type enabled last.
template <class Hud>
class PublishedHud : public LevelHud {
public:
    static inline engine::Ref<Hud> instance;

    template <class V>
    void describe(V& v) {
        describe_level_hud<Hud>(v, Hud::kParkingHandlers);
    }

protected:
    void publish() override {
        instance = static_cast<Hud*>(this);
        game::publish_mode_hud(Hud::kHudKind, *this, *this);
    }

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
