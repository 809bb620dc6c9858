/*
 * Answers native ad loads and tracks the game objects registered as an ad's views. The loader's
 * state carries the signals; each NativeAd refers to it weakly and sends clicks and its impression
 * back through it, so they are heard only while a loader still holds that state. Views can be
 * registered once a load has handed over the ad.
 */
#include "platform/gads/native_ad.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "platform/adsim/dispatcher.h"
#include "platform/gads/gads.h"
#include "platform/gads/gads_log_items.h"

namespace gads {

// Copies of an AdLoader share one of these once it exists, so a listener connected through one
// copy also hears loads made through another.
struct LoaderState {
    std::string unit_id;
    bool unified = false;
    engine::Signal<const NativeAdEventArgs&> loaded;
    engine::Signal<const AdError&> failed_to_load;
    engine::Signal<> clicked;
    engine::Signal<> impression;
};

namespace {

constexpr auto kKind = adsim::AdKind::Native;

template <class F>
void post(const std::weak_ptr<LoaderState>& state, double delay, F f) {
    adsim::post_to(state, delay, std::move(f));
}

std::shared_ptr<LoaderState> empty_state() {
    return std::make_shared<LoaderState>();
}

}  // namespace

NativeAd::NativeAd(std::weak_ptr<LoaderState> loader, std::string unit_id)
    : loader_(std::move(loader)), unit_id_(std::move(unit_id)) {}

bool NativeAd::register_view(const char* role, engine::Object* object) {
    // Recorded before the null check, so a failed registration still shows up in the recorded
    // calls, with an empty object path.
    network().record({std::string("register_") + role + "_view",
                      std::string(adsim::kind_name(kKind)),
                      unit_id_,
                      {{"object", object ? object->path() : ""}}});
    if (!object) return false;
    // Registering a role again appends a second entry and does not replace the first.
    views_.push_back({role, engine::Ref<engine::Object>(object)});
    // An object without a Button is still registered, but reports no clicks by itself. The
    // listener captures the weak loader and not this ad, so it stays valid if the button outlives
    // the ad.
    if (std::string_view(role) == "call_to_action")
        if (auto* button = object->get_component<engine::ui::Button>())
            button->add_listener(
                [loader = loader_] { post(loader, 0, [](LoaderState& s) { s.clicked.emit(); }); });
    // The first non-null view of any role counts as the impression: registering an icon and then a
    // headline adds 1 to shows, not 2.
    if (!impression_) {
        impression_ = true;
        ++network().status(kKind).shows;
        post(loader_, 0, [](LoaderState& s) { s.impression.emit(); });
    }
    return true;
}

bool NativeAd::register_icon_view(engine::Object* object) {
    return register_view("icon", object);
}
bool NativeAd::register_ad_choices_logo_view(engine::Object* object) {
    return register_view("ad_choices", object);
}
bool NativeAd::register_headline_view(engine::Object* object) {
    return register_view("headline", object);
}
bool NativeAd::register_call_to_action_view(engine::Object* object) {
    return register_view("call_to_action", object);
}

void NativeAd::click() {
    post(loader_, 0, [](LoaderState& s) { s.clicked.emit(); });
}

AdLoader::AdLoader(std::string unit_id, bool unified) : state_(empty_state()) {
    state_->unit_id = std::move(unit_id);
    state_->unified = unified;
}

void AdLoader::load(const AdRequest& request) {
    // A default-constructed loader has no state yet; the one made here is not unified, so its load
    // goes on to fail as an invalid request.
    if (!state_) state_ = empty_state();
    auto& net = network();
    net.record({"load", std::string(adsim::kind_name(kKind)), state_->unit_id, request.extras()});
    auto& status = net.status(kKind);
    ++status.loads;
    status.state = adsim::AdState::Loading;
    adsim::LoadOutcome outcome = net.next_load(kKind);
    // The outcome is drawn before this check, so a loader not built for unified ads still uses one
    // up. Even a filled outcome becomes a failure, delivered after the original latency.
    if (!state_->unified) outcome = {false, kErrorInvalidRequest, outcome.latency};
    std::weak_ptr<LoaderState> weak = state_;
    // There is no generation check here: two loads in a row both get answers and can hand over two
    // separate ads.
    post(weak, outcome.latency, [outcome, weak](LoaderState& s) {
        auto& st = network().status(kKind);
        if (outcome.filled) {
            ++st.fills;
            if (st.state == adsim::AdState::Loading) st.state = adsim::AdState::Ready;
            s.loaded.emit(NativeAdEventArgs{std::make_shared<NativeAd>(weak, s.unit_id)});
        } else {
            ++st.load_failures;
            st.last_error = outcome.error_code;
            if (st.state == adsim::AdState::Loading) st.state = adsim::AdState::Failed;
            const AdError error{outcome.error_code, load_error_message(outcome.error_code)};
            engine::log().write(log_items::gads_load_failed,
                                "gads: native load for " + s.unit_id + " failed: " + error.message);
            s.failed_to_load.emit(error);
        }
    });
}

const std::string& AdLoader::unit_id() const {
    // The return type is a reference, so the fallback needs static storage to outlive the call.
    static const std::string none;
    return state_ ? state_->unit_id : none;
}

// Each accessor creates the state on demand, so listeners can connect to a default-constructed
// loader before load(), which then reuses that state.
#define QD_GADS_LOADER_SIGNAL(type, name, member) \
    type& AdLoader::name() {                      \
        if (!state_) state_ = empty_state();      \
        return state_->member;                    \
    }
QD_GADS_LOADER_SIGNAL(engine::Signal<const NativeAdEventArgs&>, native_ad_loaded, loaded)
QD_GADS_LOADER_SIGNAL(engine::Signal<const AdError&>, failed_to_load, failed_to_load)
QD_GADS_LOADER_SIGNAL(engine::Signal<>, clicked, clicked)
QD_GADS_LOADER_SIGNAL(engine::Signal<>, impression, impression)
#undef QD_GADS_LOADER_SIGNAL

}  // namespace gads
