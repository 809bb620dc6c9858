// The cross-promotion strip: a row of promoted-game buttons sliding left from stop to stop,
// resting 2 s at each, then back to stop 0 at its own speed. It moves on real time, so it keeps
// going while the game is paused; only its start delay is game time. Each button opens its
// configured link through the application.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"

class Cross_Promotion : public engine::Component {
public:
    std::string Cp_MM_Button_1_Link;
    std::string Cp_MM_Button_2_Link;
    std::string Cp_MM_Button_3_Link;
    std::string Cp_Gp_Button_1_Link;
    std::string Cp_Gp_Button_2_Link;
    std::string Cp_Gp_Button_3_Link;
    std::vector<engine::Ref<engine::Object>> Button_positions;
    engine::Ref<engine::Object> content;
    bool IsMoving = true;
    bool once = false;
    bool repeat = false;
    bool starting_wait = false;
    int counter = 0;
    float Increament_speed = 60;
    float Decreament_speed = 120;

    template <class V>
    void describe(V& v) {
        v.field("Cp_MM_Button_1_Link", Cp_MM_Button_1_Link);
        v.field("Cp_MM_Button_2_Link", Cp_MM_Button_2_Link);
        v.field("Cp_MM_Button_3_Link", Cp_MM_Button_3_Link);
        v.field("Cp_Gp_Button_1_Link", Cp_Gp_Button_1_Link);
        v.field("Cp_Gp_Button_2_Link", Cp_Gp_Button_2_Link);
        v.field("Cp_Gp_Button_3_Link", Cp_Gp_Button_3_Link);
        v.field("Button_positions", Button_positions);
        v.required("Button_positions");
        v.field("content", content);
        v.required("content");
        v.field("IsMoving", IsMoving);
        v.field("once", once);
        v.field("repeat", repeat);
        v.field("starting_wait", starting_wait);
        v.field("counter", counter);
        v.field("Increament_speed", Increament_speed);
        v.field("Decreament_speed", Decreament_speed);
        v.method("ActivateBool", &Cross_Promotion::ActivateBool);
        v.method("Main_Menu_Game_1_Button_Pressed",
                 &Cross_Promotion::Main_Menu_Game_1_Button_Pressed);
        v.method("Main_Menu_Game_2_Button_Pressed",
                 &Cross_Promotion::Main_Menu_Game_2_Button_Pressed);
        v.method("Main_Menu_Game_3_Button_Pressed",
                 &Cross_Promotion::Main_Menu_Game_3_Button_Pressed);
        v.method("GamePlay_Game_1_Button_Pressed",
                 &Cross_Promotion::GamePlay_Game_1_Button_Pressed);
        v.method("GamePlay_Game_2_Button_Pressed",
                 &Cross_Promotion::GamePlay_Game_2_Button_Pressed);
        v.method("GamePlay_Game_3_Button_Pressed",
                 &Cross_Promotion::GamePlay_Game_3_Button_Pressed);
    }

    void on_enable() override;
    void on_frame() override;
    void ActivateBool() { starting_wait = true; }
    engine::Routine Move_content();
    void Main_Menu_Game_1_Button_Pressed();
    void Main_Menu_Game_2_Button_Pressed();
    void Main_Menu_Game_3_Button_Pressed();
    void GamePlay_Game_1_Button_Pressed();
    void GamePlay_Game_2_Button_Pressed();
    void GamePlay_Game_3_Button_Pressed();

private:
    // The x of stop `index`, or nothing when the scene has no such stop.
    const engine::Object* stop(int index) const;
    void move_by(float dx);
};
