/*
 * Runs a simulated banner ad from its load through clicks to its removal. The view's methods
 * change flags in a shared BannerState, and refresh then brings the on-screen strip and the
 * network's banner status into line with them. Results of loads and clicks arrive later through
 * post, which drops them once the banner is destroyed. Load and show may come in either order, as
 * the strip goes up when both have taken effect.
 */
#include "platform/gads/banner_view.h"

#include "engine/log.h"
#include "platform/adsim/banner_strip.h"
#include "platform/adsim/dispatcher.h"
#include "platform/gads/gads.h"
#include "platform/gads/gads_log_items.h"

namespace gads {

struct BannerState {
    std::string unit_id;
    AdSize size;
    AdPosition position;
    bool loaded = false;
    // What show or hide last asked for; the strip is up only while loaded is true as well.
    bool visible = false;
    bool destroyed = false;
    // Number of the latest load; a result that carries an older number is ignored.
    unsigned generation = 0;
    adsim::BannerStrip strip;
    engine::Signal<> loaded_signal;
    engine::Signal<const AdError&> failed_to_load;
    engine::Signal<> opening;
    engine::Signal<> closed;
};

namespace {

constexpr auto kKind = adsim::AdKind::Banner;

// A banner destroyed but still held by a pending event hears nothing more.
template <class F>
void post(const std::shared_ptr<BannerState>& state, double delay, F f) {
    adsim::post_to(state, delay, [f](BannerState& s) mutable {
        if (!s.destroyed) f(s);
    });
}

adsim::StripPosition strip_position(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return adsim::StripPosition::Top;
        case AdPosition::Bottom:
            return adsim::StripPosition::Bottom;
        // Custom carries no coordinates here, so it shares the top left corner.
        case AdPosition::Custom:
        case AdPosition::TopLeft:
            return adsim::StripPosition::TopLeft;
        case AdPosition::TopRight:
            return adsim::StripPosition::TopRight;
        case AdPosition::BottomLeft:
            return adsim::StripPosition::BottomLeft;
        case AdPosition::BottomRight:
            return adsim::StripPosition::BottomRight;
        case AdPosition::Center:
            break;
    }
    return adsim::StripPosition::Center;
}

// Acts only when loaded and visible together disagree with strip.shown(), so a repeated call
// changes nothing. Callers must set the flags first.
void refresh(const std::shared_ptr<BannerState>& s) {
    auto& status = network().status(kKind);
    if (s->loaded && s->visible && !s->strip.shown()) {
        // The callback goes to a strip that the state itself owns, so a shared pointer in it could
        // keep the state alive through its own member.
        std::weak_ptr<BannerState> weak = s;
        s->strip.show("Google Banner", "Google banner ad", strip_position(s->position),
                      {static_cast<float>(s->size.width), static_cast<float>(s->size.height)},
                      [weak] {
                          auto st = weak.lock();
                          if (!st || st->destroyed) return;
                          post(st, 0, [](BannerState& x) { x.opening.emit(); });
                          post(st, 0.5, [](BannerState& x) { x.closed.emit(); });
                      });
        status.state = adsim::AdState::Showing;
    } else if (!(s->loaded && s->visible) && s->strip.shown()) {
        s->strip.remove();
        // After hide the ad is still loaded and the status returns to Ready; destroy clears loaded
        // first, so there it becomes Idle.
        if (status.state == adsim::AdState::Showing)
            status.state = s->loaded ? adsim::AdState::Ready : adsim::AdState::Idle;
    }
}

}  // namespace

BannerView::BannerView(std::string unit_id, AdSize size, AdPosition position)
    : state_(std::make_shared<BannerState>()) {
    state_->unit_id = std::move(unit_id);
    state_->size = size;
    state_->position = position;
    network().record({"create_banner",
                      std::string(adsim::kind_name(kKind)),
                      state_->unit_id,
                      {{"width", std::to_string(size.width)},
                       {"height", std::to_string(size.height)},
                       {"position", std::to_string(static_cast<int>(position))}}});
}

BannerView::~BannerView() {
    destroy();
}

void BannerView::load(const AdRequest& request) {
    if (state_->destroyed) return;
    auto& net = network();
    net.record({"load", std::string(adsim::kind_name(kKind)), state_->unit_id, request.extras()});
    auto& status = net.status(kKind);
    ++status.loads;
    // A reload beneath a visible strip leaves the status at Showing, and the checks for Loading in
    // the callback then keep either result from overwriting it.
    if (status.state != adsim::AdState::Showing) status.state = adsim::AdState::Loading;
    const adsim::LoadOutcome outcome = net.next_load(kKind);
    const unsigned generation = ++state_->generation;
    std::weak_ptr<BannerState> weak = state_;
    post(state_, outcome.latency, [outcome, generation, weak](BannerState& s) {
        // After two quick loads the state holds 2, so the result numbered 1 stops here: it counts
        // as neither fill nor failure and emits nothing.
        if (s.generation != generation) return;
        auto& st = network().status(kKind);
        if (outcome.filled) {
            s.loaded = true;
            ++st.fills;
            if (st.state == adsim::AdState::Loading) st.state = adsim::AdState::Ready;
            // Done before the signal, so listeners find the strip already up if show was called
            // earlier.
            if (auto locked = weak.lock()) refresh(locked);
            s.loaded_signal.emit();
        } else {
            // loaded is left as it was, so an ad from an earlier load stays usable when a reload
            // fails.
            ++st.load_failures;
            st.last_error = outcome.error_code;
            if (st.state == adsim::AdState::Loading) st.state = adsim::AdState::Failed;
            const AdError error{outcome.error_code, load_error_message(outcome.error_code)};
            engine::log().write(log_items::gads_load_failed,
                                "gads: banner load for " + s.unit_id + " failed: " + error.message);
            s.failed_to_load.emit(error);
        }
    });
}

void BannerView::show() {
    if (state_->destroyed) return;
    network().record({"show", std::string(adsim::kind_name(kKind)), state_->unit_id, {}});
    // Before a load has filled, this only records the wish, and the fill puts the strip up.
    state_->visible = true;
    refresh(state_);
}

void BannerView::hide() {
    if (state_->destroyed) return;
    network().record({"hide", std::string(adsim::kind_name(kKind)), state_->unit_id, {}});
    state_->visible = false;
    refresh(state_);
}

void BannerView::destroy() {
    if (state_->destroyed) return;
    network().record({"destroy", std::string(adsim::kind_name(kKind)), state_->unit_id, {}});
    state_->loaded = false;
    state_->visible = false;
    refresh(state_);
    // Pending events can keep the state alive past this point; the flag silences them and makes a
    // second destroy, such as the destructor's, return at once.
    state_->destroyed = true;
}

bool BannerView::is_loaded() const {
    return state_->loaded;
}
engine::Object* BannerView::strip() const {
    return state_->strip.object();
}
const std::string& BannerView::unit_id() const {
    return state_->unit_id;
}
AdSize BannerView::size() const {
    return state_->size;
}
AdPosition BannerView::position() const {
    return state_->position;
}
// The signal lives in the shared state, so the reference must not be kept beyond the view.
engine::Signal<>& BannerView::loaded() {
    return state_->loaded_signal;
}
engine::Signal<const AdError&>& BannerView::failed_to_load() {
    return state_->failed_to_load;
}
engine::Signal<>& BannerView::opening() {
    return state_->opening;
}
engine::Signal<>& BannerView::closed() {
    return state_->closed;
}

}  // namespace gads
