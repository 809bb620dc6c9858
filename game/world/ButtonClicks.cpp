/*
 * At start, walks the object tree under the canvas and adds a listener to each button outside the
 * quiet subtrees. A press then looks through the mixer's voices and plays the click only if none
 * of them is the same click started at this instant.
 */
#include "game/world/ButtonClicks.h"

#include <algorithm>

#include "engine/media/audio_mixer.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/world.h"

void ButtonClicks::on_start() {
    source_ = object().get_component<engine::AudioSource>();
    if (engine::Object* root = canvas.get()) listen_under(*root);
}

bool ButtonClicks::is_quiet(const engine::Object& object) const {
    return std::any_of(quiet.begin(), quiet.end(),
                       [&](const auto& q) { return q.get() == &object; });
}

void ButtonClicks::listen_under(engine::Object& object) {
    // Returning before the children are visited is what silences the whole subtree.
    if (is_quiet(object)) return;
    // The listener holds a Ref, not a bare `this`, so a press after this component is gone does
    // nothing.
    if (auto* button = object.get_component<engine::ui::Button>())
        button->add_listener([self = engine::Ref<ButtonClicks>(this)] {
            if (ButtonClicks* clicks = self.get()) clicks->click();
        });
    for (const auto& child : object.children()) listen_under(*child);
}

bool ButtonClicks::clicked_now() const {
    const double now = world().time().real_time();
    const std::string& name = click_sound->name();
    // Clips are matched by name, so a handler's own one-shot counts even through another clip
    // object.
    return std::any_of(engine::mixer().voices().begin(), engine::mixer().voices().end(),
                       [&](const engine::Voice& v) {
                           return v.one_shot && v.started_at == now && v.clip &&
                                  v.clip->name() == name;
                       });
}

void ButtonClicks::click() {
    engine::AudioSource* source = source_.get();
    if (!source || clicked_now()) return;
    source->play_one_shot(click_sound);
}
