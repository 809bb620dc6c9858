/*
 * Drives one banner whose position, loaded placement, options and strip all live in the shared
 * service object. A filled load stores its placement id, show() accepts only that id and puts the
 * strip up at the stored position, and hide() takes it down and can also forget the load. Load
 * options are held weakly, whereas the options of the last show stay in the service until another
 * show or a destroy replaces or releases them.
 */
#include "platform/nimbo/banner.h"

#include "engine/log.h"
#include "platform/adsim/dispatcher.h"
#include "platform/nimbo/nimbo.h"
#include "platform/nimbo/nimbo_log_items.h"
#include "platform/nimbo/nimbo_service.h"

namespace nimbo::banner {

namespace {

constexpr auto kKind = adsim::AdKind::Banner;

adsim::StripPosition strip_position(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft:
            return adsim::StripPosition::TopLeft;
        case BannerPosition::TopCenter:
            return adsim::StripPosition::Top;
        case BannerPosition::TopRight:
            return adsim::StripPosition::TopRight;
        case BannerPosition::BottomLeft:
            return adsim::StripPosition::BottomLeft;
        case BannerPosition::BottomCenter:
            return adsim::StripPosition::Bottom;
        case BannerPosition::BottomRight:
            return adsim::StripPosition::BottomRight;
        case BannerPosition::Center:
            break;
    }
    // Center breaks out to this return, which also gives a value outside the enum a defined
    // result.
    return adsim::StripPosition::Center;
}

// The strip is created by the first successful show and reused after that; hide() and strip() test
// the pointer themselves so that they never create one.
adsim::BannerStrip& strip_of(detail::Service& s) {
    if (!s.banner_strip) s.banner_strip = std::make_unique<adsim::BannerStrip>();
    return *s.banner_strip;
}

}  // namespace

void set_position(BannerPosition position) {
    network().record({"banner_set_position",
                      std::string(adsim::kind_name(kKind)),
                      "",
                      {{"position", std::to_string(static_cast<int>(position))}}});
    // Only stored here and read by show(), so a strip already up keeps its place until the next
    // show.
    detail::service().banner_position = position;
}

BannerPosition position() {
    return detail::service().banner_position;
}

void load(const std::string& placement_id, const std::shared_ptr<BannerLoadOptions>& options) {
    auto& net = network();
    net.record({"banner_load", std::string(adsim::kind_name(kKind)), placement_id, {}});
    auto& status = net.status(kKind);
    ++status.loads;
    // A reload behind a visible banner keeps Showing; the answer below likewise only replaces
    // Loading.
    if (status.state != adsim::AdState::Showing) status.state = adsim::AdState::Loading;
    const adsim::LoadOutcome outcome = net.next_load(kKind);
    // Loading A and then B raises the generation twice, so A's answer finds a newer number and is
    // ignored, uncounted and without a callback, whatever the two latencies are.
    const unsigned generation = ++detail::service().banner_generation;
    // The caller must keep the options alive until the answer. If they are gone, the placement is
    // still marked as loaded but no callback runs.
    std::weak_ptr<BannerLoadOptions> weak = options;
    adsim::dispatcher().post(outcome.latency, [placement_id, outcome, generation, weak] {
        auto& s = detail::service();
        if (s.banner_generation != generation) return;  // a later load or a destroy came first
        auto& st = network().status(kKind);
        if (outcome.filled) {
            ++st.fills;
            if (st.state == adsim::AdState::Loading) st.state = adsim::AdState::Ready;
            // Set before the callback, so load_callback can call show() straight away. One id is
            // kept: a later fill replaces it, while a failed load leaves the earlier placement
            // showable.
            s.banner_loaded = placement_id;
            if (auto o = weak.lock(); o && o->load_callback) o->load_callback();
        } else {
            ++st.load_failures;
            st.last_error = outcome.error_code;
            if (st.state == adsim::AdState::Loading) st.state = adsim::AdState::Failed;
            const std::string message = "banner " + placement_id +
                                        " failed to load: no fill (code " +
                                        std::to_string(outcome.error_code) + ")";
            engine::log().write(log_items::nimbo_load_failed, "nimbo: " + message);
            if (auto o = weak.lock()) o->error_callback.emit(message);
        }
    });
}

void show(const std::string& placement_id, const std::shared_ptr<BannerOptions>& options) {
    auto& s = detail::service();
    network().record({"banner_show", std::string(adsim::kind_name(kKind)), placement_id, {}});
    // A refused show is only logged; none of the callbacks in the options fires, and a strip
    // already up is left alone.
    if (s.banner_loaded != placement_id) {
        engine::log().write(log_items::nimbo_show_failed,
                            "nimbo: banner " + placement_id + " not shown: it is not loaded");
        return;
    }
    // The service keeps the options alive, because the click and show callbacks reach them only
    // weakly.
    s.banner_options = options;
    std::weak_ptr<BannerOptions> weak = options;
    strip_of(s).show(
        "Nimbo Banner", "Nimbo banner ad", strip_position(s.banner_position), {320, 50},
        [weak] { adsim::post_to(weak, 0, [](BannerOptions& o) { o.click_callback.emit(); }); });
    network().status(kKind).state = adsim::AdState::Showing;
    adsim::post_to(weak, 0, [](BannerOptions& o) { o.show_callback.emit(); });
}

// Without destroy the loaded id survives, so show() can put the banner back without a new load;
// with destroy a new load is needed.
void hide(bool destroy) {
    auto& s = detail::service();
    network().record({"banner_hide",
                      std::string(adsim::kind_name(kKind)),
                      "",
                      {{"destroy", destroy ? "true" : "false"}}});
    auto& status = network().status(kKind);
    // The hide callback is sent only if a strip was up, so hiding twice reports once.
    if (s.banner_strip && s.banner_strip->shown()) {
        s.banner_strip->remove();
        // With destroy, the service releases its options further down, before this post runs. A
        // caller who wants the hide callback in that case must hold its own reference.
        adsim::post_to(std::weak_ptr<BannerOptions>(s.banner_options), 0,
                       [](BannerOptions& o) { o.hide_callback.emit(); });
        if (status.state == adsim::AdState::Showing) status.state = adsim::AdState::Ready;
    }
    if (destroy) {
        s.banner_loaded.clear();
        // Drops an answer still on its way, which would otherwise mark the banner as loaded again
        // after the destroy.
        ++s.banner_generation;
        s.banner_options.reset();
        // Destroying before initialization must not make the network status look initialized.
        if (status.state != adsim::AdState::NotInitialized) status.state = adsim::AdState::Idle;
    }
}

bool is_loaded() {
    return !detail::service().banner_loaded.empty();
}

engine::Object* strip() {
    auto& s = detail::service();
    return s.banner_strip ? s.banner_strip->object() : nullptr;
}

}  // namespace nimbo::banner
