// The HUD of the racing mode (mode 2): the level HUD's panels and handlers with the race's
// own number ("race_level"), events ("M2_..."), reward and next race, the vehicle's engine
// sound on pause and resume, and the headlight buttons. The finish line reports the race's
// result to it; the race start shows its driving panel when the opponent is released.
#pragma once

#include "game/hud/LevelHud.h"
#include "game/state/modes.h"
#include "platform/drive/engine_sound.h"

namespace engine {
class SceneDataCheck;
}

class RaceModeUI : public PublishedHud<RaceModeUI> {
public:
    // The races are numbered 1 to 15; the reward list is indexed by the race number.
    static constexpr int kRaces = game::mode_row(2).levels;
    // No level component tells it anything: the finish line calls it directly.
    static constexpr game::HudKind kHudKind = game::HudKind::none;

    template <class V>
    void describe(V& v) {
        describe_panels(v, false);
        v.field("mode", mode);
        v.field("oncefailed", oncefailed);
        describe_handlers<RaceModeUI>(v);
        v.method("LightOn", &RaceModeUI::LightOn);
        v.method("LightOff", &RaceModeUI::LightOff);
    }

    // Its control marks and a reward for every race (its panels are marked required).
    static void check_scene_data(const RaceModeUI& hud, engine::SceneDataCheck& check);

    void on_enable() override;
    void on_start() override;

    void paused_btn_pressed() override;
    void resume_btn_pressed() override;
    void home_btn_pressed() override;
    void restart_btn_pressed() override;
    void next_btn_pressed() override;
    void set_value() override;
    void fail_game() override;
    void Win_game() override;
    void ads_vatach_revive() override;
    void LightOn();
    void LightOff();

protected:
    void report(Moment moment) override;

private:
    // Sets the engine sound of the vehicle tagged "Player", when it has a vehicle controller.
    static void set_vehicle_engine_sound(const drive::EngineSound& sound);
    static void set_headlights(bool on);
};
