/*
 * Runs the one full-screen ad from request to close. show() takes the request, stamps the start
 * and builds the panel; update() then compares the time it is given with that start and ends the
 * ad on a skip, on the full duration when headless, or when the panel is gone. Each ending, the
 * close button's included, goes through finish(), which frees the slot before it tells the
 * requester.
 */
#include "platform/adsim/presenter.h"

#include <cmath>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_components.h"
#include "engine/world.h"
#include "platform/adsim/adsim_log_items.h"
#include "platform/adsim/banner_strip.h"
#include "platform/adsim/dispatcher.h"

namespace adsim {

namespace {

// Never destroyed, like the networks: ad objects held by other statics reach it as they go.
Presenter& instance() {
    static auto* p = new Presenter;
    return *p;
}
// Goes through instance(), not presenter(), so a reset does not reach for the dispatcher.
const engine::ProcessReset reset_presenter{[] { instance() = Presenter{}; }};

engine::Object& add_widget(engine::Object& parent, const char* name, glm::vec2 anchor_min,
                           glm::vec2 anchor_max, glm::vec2 size) {
    engine::Object& o = engine::world().create_object(name, &parent);
    auto& rect = o.add_component<engine::ui::Rect>();
    rect.set_anchors(anchor_min, anchor_max);
    rect.set_size(size);
    return o;
}

}  // namespace

Presenter& presenter() {
    (void)dispatcher();  // the frame hook lives there
    return instance();
}

bool Presenter::show(ShowRequest request) {
    // A refused request is dropped whole: neither of its callbacks is called, so the caller has to
    // go by the return value.
    if (showing_) {
        engine::log().write(log_items::ad_show_refused,
                            "ads: " + request.title + " refused, another ad is showing");
        return false;
    }
    // build_panel() reads request_, so it has to be stored first. Setting now_ along with started_
    // makes remaining() give the full duration before the first update().
    request_ = std::move(request);
    showing_ = true;
    watched_ = false;
    started_ = now_ = dispatcher().now();
    build_panel();
    engine::log().write(log_items::ad_panel_shown, "ads: showing " + request_.title);
    return true;
}

void Presenter::build_panel() {
    engine::ui::register_components();
    auto& world = engine::world();
    // Roots kept across scenes draw in the order they were made: the banners' layer first.
    (void)banner_layer(world);
    engine::Object& root = world.create_object("Ad Overlay");
    world.keep_across_scenes(root);
    auto& rect = root.add_component<engine::ui::Rect>();
    rect.set_anchors({0, 0}, {1, 1});
    rect.set_size({0, 0});
    root.add_component<engine::ui::Image>().color = {0.05f, 0.05f, 0.08f, 0.96f};
    // A button with nothing bound: taps land on the panel, never on the game's buttons under it.
    root.add_component<engine::ui::Button>();

    auto& title = add_widget(root, "Title", {0, 0.7f}, {1, 0.9f}, {0, 0});
    title.add_component<engine::ui::Text>().text = request_.title;

    auto& close = add_widget(root, "Close", {1, 1}, {1, 1}, {96, 96});
    close.get_component<engine::ui::Rect>()->set_pivot({1, 1});
    close.add_component<engine::ui::Image>().color = {0.3f, 0.3f, 0.3f, 1};
    close.add_component<engine::ui::Button>().add_listener([] { presenter().close(); });
    auto& label = add_widget(close, "Label", {0, 0}, {1, 1}, {0, 0});
    label.add_component<engine::ui::Text>().text = "X";

    // Kinds without a reward leave this empty, which is how update() knows to write no countdown.
    countdown_.reset();
    if (grants_reward(request_.kind)) {
        auto& countdown = add_widget(root, "Countdown", {0, 0.1f}, {1, 0.25f}, {0, 0});
        countdown.add_component<engine::ui::Text>();
        countdown_ = countdown;
    }
    panel_ = root;
    // Not update(): even a zero-length ad must not end inside the show request.
    if (auto* c = countdown_.get())
        c->get_component<engine::ui::Text>()->text =
            "Reward in " + std::to_string(static_cast<int>(std::ceil(request_.duration))) + " s";
}

// Measured at the last update(), not at the call; clamped, since with a display the ad can stay up
// past its duration until it is closed.
double Presenter::remaining() const {
    return showing_ ? std::max(0.0, request_.duration - (now_ - started_)) : 0.0;
}

// With a duration of 5, closing at 3 reports a skip, while closing at 7 reports watched, as
// update() has set watched_ by then.
void Presenter::close() {
    if (showing_) finish(watched_);
}

void Presenter::update(double now) {
    now_ = now;
    if (!showing_) return;
    if (!panel_) {
        // The panel was taken down from outside (the world went away): the ad is over.
        finish(watched_);
        return;
    }
    const double elapsed = now - started_;
    // Tested before the duration, so a skip due at the same moment wins: skip_after 5 with a
    // duration of 5 ends without a reward.
    if (request_.outcome.end == ShowOutcome::End::Skipped &&
        elapsed >= request_.outcome.skip_after) {
        finish(false);
        return;
    }
    if (elapsed >= request_.duration) {
        // Guards the grant: with a display, later updates pass here again while the panel waits
        // for its close button.
        if (!watched_) {
            watched_ = true;
            if (grants_reward(request_.kind) && request_.on_reward) request_.on_reward();
        }
        if (headless_) {
            finish(true);
            return;
        }
    }
    if (auto* c = countdown_.get()) {
        // Rounded up, so 0.3 seconds left still reads 1 s.
        const int left = static_cast<int>(std::ceil(remaining()));
        c->get_component<engine::ui::Text>()->text =
            watched_ ? "Reward earned" : "Reward in " + std::to_string(left) + " s";
    }
}

void Presenter::finish(bool watched) {
    showing_ = false;
    if (auto* p = panel_.get()) {
        p->set_active(false);
        engine::world().destroy(*p);
    }
    panel_.reset();
    countdown_.reset();
    engine::log().write(log_items::ad_panel_closed,
                        "ads: closed " + request_.title + (watched ? "" : " (skipped)"));
    // The callback is taken out and the request cleared first, so on_closed may call show() at
    // once without its new request being wiped.
    auto on_closed = std::move(request_.on_closed);
    request_ = {};
    if (on_closed) on_closed(watched);
}

}  // namespace adsim
