// The share button: hands a challenge text with the game's link to the phone's share sheet and
// ignores further presses until the player is back in the game. Depends on the Android bridge.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/ui/button.h"

class sharesocial : public engine::Component {
public:
    static constexpr const char* kSubject = "I challenge you to beat my high score in Quarry Dash";
    static constexpr const char* kTitle = "Share your high score";

    engine::Ref<engine::ui::Button> shareButton;
    // The game has focus while its button can be pressed; the engine reports changes.
    bool isFocus = true;
    bool isProcessing = false;

    template <class V>
    void describe(V& v) {
        v.field("shareButton", shareButton);
        v.required("shareButton");
        v.field("isFocus", isFocus);
        v.field("isProcessing", isProcessing);
        v.method("ShareText", &sharesocial::ShareText);
    }

    // The share's body: the challenge, a sign-off and the game's link.
    static std::string body();

    void on_start() override;
    void on_focus(bool focused) override { isFocus = focused; }
    void ShareText();

private:
    engine::Routine share();
};
