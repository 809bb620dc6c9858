// The player's profile on the main menu: the name typed in the entry field and confirmed, and
// one avatar from a fixed row. Both persist in the stored settings. Depends on the stored keys.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

class Profile : public engine::Component {
public:
    std::string PlayerName;
    engine::Ref<engine::Object> userName;
    std::vector<engine::Ref<engine::ui::Image>> SelectAvatarImage;
    std::vector<engine::Ref<engine::ui::Image>> DisplayAvatarImage;
    std::vector<engine::Ref<engine::ui::Image>> SelectedGlowAvatarImage;
    engine::Ref<engine::ui::Text> DisplayText;

    template <class V>
    void describe(V& v) {
        v.field("PlayerName", PlayerName);
        v.field("userName", userName);
        v.required("userName");
        v.field("SelectAvatarImage", SelectAvatarImage);
        v.required("SelectAvatarImage");
        v.field("DisplayAvatarImage", DisplayAvatarImage);
        v.required("DisplayAvatarImage");
        v.field("SelectedGlowAvatarImage", SelectedGlowAvatarImage);
        v.required("SelectedGlowAvatarImage");
        v.field("DisplayText", DisplayText);
        v.required("DisplayText");
        v.method("ChooseBtn_pressed", &Profile::ChooseBtn_pressed);
        v.method("SelectAvater", &Profile::SelectAvater);
        v.method("UpdateAvater", &Profile::UpdateAvater);
        v.method("UpdateAvatarGlow", &Profile::UpdateAvatarGlow);
    }

    void on_start() override;
    void ChooseBtn_pressed();
    void SelectAvater(int index);
    void UpdateAvater();
    void UpdateAvatarGlow();
};
