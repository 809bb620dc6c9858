// The opponent search screen of the racing scene: it rolls the candidate pictures, draws one
// opponent at random, presents it against the player and then hands over to the race start.
// The waits run on scaled game time, so a pause holds the search.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_data_check.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class OpponentSearching : public engine::Component {
public:
    static constexpr double kSearchSeconds = 4.5;
    static constexpr double kVersusSeconds = 0.7;
    static constexpr double kPresentSeconds = 2.0;

    engine::Ref<engine::AudioSource> searchingAudio;
    engine::Ref<engine::AudioSource> selectedAudio;
    engine::Ref<engine::ui::Image> Versus;
    // The rolling list of candidate pictures, stopped by disabling its animator.
    engine::Ref<engine::Animator> contant;
    std::vector<engine::Ref<engine::ui::Image>> PlayerAvatar;
    std::vector<engine::Ref<engine::ui::Image>> AIAvatar;
    std::vector<std::string> AINames;
    engine::Ref<engine::ui::Text> PlayerName;
    engine::Ref<engine::ui::Text> AINameDisplay;
    int index = 0;

    template <class V>
    void describe(V& v) {
        v.field("searchingAudio", searchingAudio);
        v.required("searchingAudio");
        v.field("selectedAudio", selectedAudio);
        v.required("selectedAudio");
        v.field("Versus", Versus);
        v.required("Versus");
        v.field("contant", contant);
        v.required("contant");
        v.field("PlayerAvatar", PlayerAvatar);
        v.field("AIAvatar", AIAvatar);
        v.required("AIAvatar");
        v.field("AINames", AINames);
        v.check("AINames", [this] { return names_problem(); });
        v.field("PlayerName", PlayerName);
        v.required("PlayerName");
        v.field("AINameDisplay", AINameDisplay);
        v.required("AINameDisplay");
        v.field("index", index);
    }

    static void check_scene_data(const OpponentSearching& search, engine::SceneDataCheck& check);

    void on_start() override;

    // "" when there is a name for every opponent picture, else what was expected.
    std::string names_problem() const;

private:
    engine::Routine search();
};
