/*
 * Turns a press of the share button into a coroutine that builds an Android send intent, opens the
 * chooser and then waits for focus. isProcessing links the two ends: it is set when the coroutine
 * runs and blocks further presses until the wait is over.
 */
#include "frontend/sharesocial.h"

#include "engine/application.h"
#include "frontend/game_links.h"
#include "frontend/toast.h"
#include "platform/android/bridge.h"

// Used twice in one share, as the text sent and as the value compared with the clipboard, so it
// must return the same string on both calls.
std::string sharesocial::body() {
    return "I challenge you to beat my high score in Quarry Dash. Get the Quarry Dash app from the "
           "link below. \nCheers\n\n" +
           std::string(game_links::share);
}

void sharesocial::on_start() {
    // The button may outlive this component; a press after that does nothing.
    shareButton->add_listener([self = engine::Ref<sharesocial>(this)] {
        if (self) self->ShareText();
    });
}

void sharesocial::ShareText() {
    if (!isProcessing) start_routine(share());
}

engine::Routine sharesocial::share() {
    isProcessing = true;
    if (!engine::app().is_editor()) {
        const android::JavaRef intent = android::new_object(android::kIntentClass);
        android::call(intent, "setAction",
                      {android::get_static(android::kIntentClass, "ACTION_SEND")});
        android::call(intent, "setType", {std::string("text/plain")});
        android::call(
            intent, "putExtra",
            {android::get_static(android::kIntentClass, "EXTRA_SUBJECT"), std::string(kSubject)});
        android::call(intent, "putExtra",
                      {android::get_static(android::kIntentClass, "EXTRA_TEXT"), body()});
        const android::Value chooser = android::call_static(android::kIntentClass, "createChooser",
                                                            {intent, std::string(kTitle)});
        const android::Value activity =
            android::get_static(android::kPlayerClass, "currentActivity");
        // The bridge returns a variant, so the chooser is started only when it really holds a Java
        // object.
        if (const auto* current = std::get_if<android::JavaRef>(&activity))
            android::call(*current, "startActivity", {chooser});
        // Without a share sheet (the desktop) the text went to the clipboard: say so.
        if (android::clipboard() == body())
            frontend::show_toast(world(), "Copied to the clipboard");
    }
    // Yields at least one frame before testing isFocus. The flag can still be true right after the
    // chooser is requested, and a plain while loop would then end the wait at once.
    do {
        co_await engine::next_frame();
    } while (!isFocus);
    isProcessing = false;
}
