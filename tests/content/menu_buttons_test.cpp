// Every button of every menu screen, pressed as a player would through the real boot and menu
// scenes: each screen a player can reach is opened by replaying the presses that led to it, then
// each button a tap can reach on it is pressed in turn, and the back key too. No press may log
// an error, and every screen left on show must offer a button and a back key that leads away.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <thread>

#include "engine/application.h"
#include "engine/asset_store.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/state/Loading.h"
#include "tests/content/content_test_support.h"

namespace {

using Presses = std::vector<std::string>;  // button paths, "back" for the back key
using Screen = std::set<std::string>;      // the menu's buttons a tap can reach

constexpr const char* kBack = "back";

class MenuButtons : public ::testing::Test {
protected:
    void SetUp() override {
        // Coarse frames: the menu's transitions are timed, and there are many presses to make.
        h.set_delta(1.0 / 20);
        register_frontend_components();
        engine::assets().set_root(content_test::assets_root());
        h.world().scenes().set_build_list(
            engine::BuildList::load(content_test::assets_root() / "build.json"));
        h.world().scenes().load_scene_now(0);
        h.tick();
        ASSERT_TRUE(h.press("/Canvas/Consent/Card/Yes"));
        ASSERT_TRUE(tick_until_scene(1));
    }
    bool tick_until_scene(int index) {
        for (int i = 0; i < 5000 && h.world().scenes().active_scene_index() != index; ++i) {
            h.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return h.world().scenes().active_scene_index() == index;
    }
    // A fresh visit to the menu, then the presses, each followed by the screen's transitions.
    void replay(const Presses& presses) {
        if (engine::app().quit_requested()) {
            // The exit question's yes quits; start over as a relaunch would.
            engine::app().reset();
            engine::app().set_launch_links(false);
        }
        h.world().scenes().load_scene_now(1);
        settle();
        for (const std::string& p : presses) press(p);
    }
    void press(const std::string& what) {
        if (what == kBack) {
            script.key_down(engine::Key::Escape);
            script.key_up(engine::Key::Escape);
        } else {
            script.tap(what);
        }
        settle();
    }
    // Long enough for the 1.4 s closing animations and the 0.5 s openers; an interstitial that
    // a press brought up is closed, as a player would.
    void settle() {
        h.tick_seconds(1.6);
        if (const engine::Object* ad = h.world().find("/Ad Overlay/Close");
            ad && ad->active_in_hierarchy()) {
            script.tap("/Ad Overlay/Close");
            h.tick_seconds(1.6);
        }
    }

    // The menu's loader that is showing: Play's, or the racing panel's.
    const char* loader_shown() {
        for (const char* loader : {"/Canvas/Loading", "/Canvas/RaceLoading"})
            if (h.object(loader).active_in_hierarchy()) return loader;
        return nullptr;
    }
    bool left_the_menu() {
        return h.world().scenes().active_scene_index() != 1 || loader_shown() ||
               engine::app().quit_requested();
    }
    Screen screen() {
        Screen out;
        for (engine::ui::Button* b : h.world().find_all<engine::ui::Button>()) {
            const auto* rect = b->object().get_component<engine::ui::Rect>();
            // The ads' own panels and banners are not the menu's; the promotion strip's
            // buttons slide in and out of reach on their own and are pressed on the main panel.
            const std::string path = b->object().path();
            if (!rect || !b->interactable || !b->is_active_and_enabled() ||
                path.rfind("/Canvas/", 0) != 0 || path.find("/Promotion/") != std::string::npos)
                continue;
            if (engine::ui::pointer_target(h.world(), rect->screen_rect().centre()) == b)
                out.insert(b->object().path());
        }
        return out;
    }
    engine::ui::Button* back_target() {
        auto* key = h.world().find_first<engine::ui::BackKey>();
        return key ? key->target() : nullptr;
    }
    std::size_t errors() { return h.log().lines(engine::LogLevel::Error).size(); }

    engine::testing::Harness h;
    engine::testing::InputScript script{h};
};

std::string describe(const Presses& presses) {
    std::string out;
    for (const std::string& p : presses) out += (out.empty() ? "" : " > ") + p;
    return out.empty() ? "(the menu as it opens)" : out;
}

TEST_F(MenuButtons, EveryButtonOfEveryScreenWorksAndEveryScreenHasAWayBack) {
    // The first-run name panel is the profile screen, reached from the main panel here.
    engine::settings().set_int("openusername_Panel", 1);
    replay({});
    std::map<Screen, Presses> seen;
    std::deque<Presses> queue;
    seen[screen()] = {};
    queue.push_back({});
    int presses = 0;
    while (!queue.empty()) {
        const Presses path = queue.front();
        queue.pop_front();
        replay(path);
        const Screen here = screen();
        ASSERT_FALSE(here.empty()) << "nothing to press after " << describe(path);
        ASSERT_NE(back_target(), nullptr) << "the back key does nothing after " << describe(path);
        std::vector<std::string> actions(here.begin(), here.end());
        actions.push_back(kBack);
        bool fresh = true;
        for (const std::string& action : actions) {
            if (!fresh) replay(path);
            Presses next = path;
            next.push_back(action);
            const std::size_t errors_before = errors();
            press(action);
            ++presses;
            EXPECT_EQ(errors(), errors_before) << "an error after " << describe(next) << ":\n"
                                               << h.log().lines(engine::LogLevel::Error).back();
            if (left_the_menu()) {
                // Let a started load finish before the menu is opened again.
                if (const char* loader = loader_shown()) {
                    // Scene 2 for the parking mode, 3 for the night one and the races, 4 for
                    // the snow one.
                    const int scene = h.component<Loading>(loader).scen_index;
                    EXPECT_TRUE(scene >= 2 && scene <= 4) << describe(next);
                    EXPECT_TRUE(tick_until_scene(scene)) << describe(next);
                }
                fresh = false;
                continue;
            }
            const Screen now = screen();
            fresh = now == here;
            if (action == kBack) {
                EXPECT_FALSE(fresh) << "the back key changed nothing after " << describe(path);
            }
            if (!seen.contains(now)) {
                seen[now] = next;
                queue.push_back(next);
            }
        }
    }
    // The menu's main screens and the level screens' pages were all reached.
    EXPECT_GT(seen.size(), 20u);
    EXPECT_GT(presses, 150);
}

}  // namespace
