// Scene 0: the consent question, the loader that brings up the main menu, and the ad core and
// starter that live on across scenes.
#include "app/quarry-menu-author/author.h"

namespace menu_author {

Json boot_scene() {
    using namespace palette;
    Json consent = screen(
        "Consent",
        {picture("Backdrop", "backdrop", 640, 360, 1280, 720),
         object("Card", {rect(640, 360, 860, 520), image(panel, "card"), opening("Slide", 0.3)},
                {label("Title", "Welcome to Quarry Dash!", 430, 70, 780, 70, 48, blue),
                 label("Question",
                       "We show ads to keep the game free. May our ad partners use your data to "
                       "show ads that suit you?",
                       430, 200, 760, 150, 30),
                 label("Note", "You can play either way. Your answer is kept on this device.", 430,
                       300, 760, 50, 24, grey),
                 label_button("Yes", "Yes, I agree", 230, 420, 340, 100, green,
                              {call("/Boot", "gdpr_btn_yes_no", 1)}, "icon_check"),
                 label_button("No", "No, thanks", 630, 420, 300, 100, grey,
                              {call("/Boot", "gdpr_btn_yes_no", 0)})})},
        true,
        {component(
            "Animator",
            {{"parameters", Json::array({{{"name", "back"}, {"kind", "bool"}, {"value", false}}})},
             {"states", Json::array({open_state(),
                                     {{"name", "back"},
                                      {"effect", "Fade"},
                                      {"direction", "Out"},
                                      {"length", 1.4}}})}})});
    Json loading =
        screen("Loading",
               {picture("Backdrop", "backdrop", 640, 360, 1280, 720),
                label("Title", "Quarry Dash", 640, 250, 900, 120, 96, white),
                object("Track", {rect(640, 520, 800, 44), image(shade, "button")},
                       {object("Bar", {rect(400, 22, 790, 34), filled_image(yellow, 0)})}),
                label("Percent", "0 %", 640, 590, 300, 60, 36, white),
                label("Tip", "Tip: a bay is won when your car touches its white line.", 640, 660,
                      1000, 40, 24, white)},
               false,
               {component("Loading", {{"fill_bar", "/Canvas/Loading/Track/Bar:Image"},
                                      {"prctage_txt", "/Canvas/Loading/Percent:Text"},
                                      {"scen_index", 1},
                                      {"waitTime", 3}})});
    return Json{
        {"name", "Boot"},
        {"objects",
         Json::array(
             {object("Boot", {component("preloading", {{"loading_panel", "/Canvas/Loading"},
                                                       {"gdpr_panel", "/Canvas/Consent"}})}),
              at_position(object("Main Camera", {component("Camera", {{"main", true}})}), 0, 10,
                          -10),
              // The consent buttons' click. The question comes before the menu has stored any
              // volume, so it plays at the default full volume.
              object("Sound", {component("AudioSource"),
                               component("ButtonClicks", {{"canvas", "/Canvas"},
                                                          {"click_sound", "sounds/click.wav"}})}),
              object("Canvas", {full_rect()}, {consent, loading}),
              // The ad core first, so the starter finds it when it starts the library; the
              // mediation debugger opens with Tab or five taps on the top-left corner.
              object("Ads", {component("KorvaleAdsMediation"), component("ads_starter"),
                             component("MediationDebugger")})})}};
}

}  // namespace menu_author
