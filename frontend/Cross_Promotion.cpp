/*
 * Slides content by comparing its x with marker objects each frame, in two phases chosen by
 * repeat. Going left, counter is the next stop; on arrival IsMoving is cleared and once starts
 * Move_content, which sets IsMoving again after its rest. Past the last stop, repeat turns the
 * strip right until it reaches stop 0. Nothing moves until ActivateBool sets starting_wait.
 */
#include "frontend/Cross_Promotion.h"

#include "engine/application.h"
#include "engine/world.h"
#include "frontend/frontend_log_items.h"
#include "game/state/game_helpers.h"

void Cross_Promotion::on_enable() {
    IsMoving = true;
    // The strip is placed on stop 0, so its first target is stop 1.
    counter = 1;
    if (const auto* rest = stop(0)) content->transform().set_position(rest->transform().position());
    // Looked up by name, so the method must stay registered in describe under this spelling.
    call_later("ActivateBool", 2);
}

const engine::Object* Cross_Promotion::stop(int index) const {
    const auto* marker = game::element(Button_positions, index, "Button_positions");
    return marker && *marker ? marker->get() : nullptr;
}

void Cross_Promotion::move_by(float dx) {
    glm::vec3 p = content->transform().position();
    p.x += dx;
    content->transform().set_position(p);
}

void Cross_Promotion::on_frame() {
    if (!starting_wait) return;
    const auto dt = static_cast<float>(world().time().unscaled_delta());
    if (!repeat) {
        if (IsMoving) move_by(-Increament_speed * dt);
        const auto* next = stop(counter);
        if (!next) return;
        // Tests for reached or passed, as a step rarely lands exactly: with the stop at 100, a
        // move from 100.5 to 99.5 counts.
        if (next->transform().position().x >= content->transform().position().x) {
            engine::log().write(frontend::log_items::strip_arrived, "Arrived");
            IsMoving = false;
            once = true;
            ++counter;
            // With 3 stops, arriving at stop 2 makes counter 3, which starts the way back.
            if (counter == static_cast<int>(Button_positions.size())) {
                counter = 0;
                repeat = true;
            }
        }
        if (once) {
            once = false;
            start_routine(Move_content());
        }
        // After the last arrival control falls through to the return phase in the same frame;
        // IsMoving is still false, so the strip rests first.
        if (!repeat) return;
    }
    if (IsMoving) move_by(Decreament_speed * dt);
    const auto* rest = stop(0);
    if (!rest) return;
    if (rest->transform().position().x <= content->transform().position().x) {
        engine::log().write(frontend::log_items::strip_back_at_start, "Repeat Arrived");
        repeat = false;
        IsMoving = false;
        once = true;
        // counter was set to 0 when the way back began, so this makes stop 1 the next target.
        ++counter;
    }
    if (once) {
        once = false;
        start_routine(Move_content());
    }
}

engine::Routine Cross_Promotion::Move_content() {
    co_await engine::wait_real_seconds(2);
    IsMoving = true;
    once = false;
}

void Cross_Promotion::Main_Menu_Game_1_Button_Pressed() {
    engine::app().open_url(Cp_MM_Button_1_Link);
}
void Cross_Promotion::Main_Menu_Game_2_Button_Pressed() {
    engine::app().open_url(Cp_MM_Button_2_Link);
}
void Cross_Promotion::Main_Menu_Game_3_Button_Pressed() {
    engine::app().open_url(Cp_MM_Button_3_Link);
}
void Cross_Promotion::GamePlay_Game_1_Button_Pressed() {
    engine::app().open_url(Cp_Gp_Button_1_Link);
}
void Cross_Promotion::GamePlay_Game_2_Button_Pressed() {
    engine::app().open_url(Cp_Gp_Button_2_Link);
}
void Cross_Promotion::GamePlay_Game_3_Button_Pressed() {
    engine::app().open_url(Cp_Gp_Button_3_Link);
}
