// Every button press on a canvas clicks: a listener on each button under `canvas` plays
// `click_sound` on this object's audio source, unless the press already clicked through its own
// handler at the same instant. Buttons at or under a `quiet` object (held controls such as the
// pedals, a button meant to be silent) never click here. Buttons made after it first runs are
// not covered.
#pragma once

#include <vector>

#include "engine/asset_store.h"
#include "engine/component.h"
#include "engine/media/audio_source.h"
#include "engine/media/sound_clip.h"
#include "engine/ref.h"

class ButtonClicks : public engine::Component {
public:
    engine::Ref<engine::Object> canvas;
    engine::Asset<engine::SoundClip> click_sound;
    std::vector<engine::Ref<engine::Object>> quiet;

    template <class V>
    void describe(V& v) {
        v.field("canvas", canvas);
        v.required("canvas");
        v.field("click_sound", click_sound);
        v.required("click_sound");
        v.field("quiet", quiet);
    }

    void on_start() override;

private:
    void listen_under(engine::Object& object);
    bool is_quiet(const engine::Object& object) const;
    void click();
    // A click voice that started at this very instant: the press's handler clicked already.
    bool clicked_now() const;

    engine::Ref<engine::AudioSource> source_;
};
