/*
 * Carries one full-screen ad through loading and showing against the simulated network, and
 * reports each result through the signals in its state. A load posts an answer that marks the ad
 * loaded or failed; a show needs that mark, then hands the presenter a request whose callbacks
 * report the reward and the closing. Signals are emitted from posted callbacks, not from inside
 * load or show. The loaded flag and generation belong to one ad, while the network's status is
 * kept per kind, so ads of the same kind share it.
 */
#include "platform/gads/full_screen_ad.h"

#include "engine/log.h"
#include "platform/adsim/dispatcher.h"
#include "platform/adsim/presenter.h"
#include "platform/gads/gads.h"
#include "platform/gads/gads_log_items.h"

namespace gads::detail {

namespace {

template <class F>
void post(const std::shared_ptr<FullScreenState>& state, double delay, F f) {
    adsim::post_to(state, delay, std::move(f));
}

std::string title(adsim::AdKind kind) {
    switch (kind) {
        case adsim::AdKind::Rewarded:
            return "Google rewarded ad";
        case adsim::AdKind::RewardedInterstitial:
            return "Google rewarded interstitial ad";
        default:
            return "Google interstitial ad";
    }
}

}  // namespace

FullScreenAd::FullScreenAd(adsim::AdKind kind, std::string unit_id)
    : state_(std::make_shared<FullScreenState>()) {
    state_->kind = kind;
    state_->unit_id = std::move(unit_id);
}

void FullScreenAd::load(const AdRequest& request,
                        std::function<void(FullScreenState&, const AdError*)> on_answer) {
    auto& net = network();
    const auto kind = state_->kind;
    net.record({"load", std::string(adsim::kind_name(kind)), state_->unit_id, request.extras()});
    auto& status = net.status(kind);
    ++status.loads;
    status.state = adsim::AdState::Loading;
    const adsim::LoadOutcome asked = net.next_load(kind);
    // Two loads in a row take numbers 1 and 2; the first answer then finds 2 in the state and is
    // dropped, counted as neither a fill nor a failure.
    const unsigned generation = ++state_->generation;
    post(state_, asked.latency, [asked, generation, on_answer](FullScreenState& s) {
        if (s.generation != generation) return;  // superseded or destroyed meanwhile
        // The outcome drawn at the request supplies the latency, but the one settled here, when
        // the answer is due, decides between fill and failure.
        const adsim::LoadOutcome outcome = network().settle_load(s.kind, asked);
        auto& st = network().status(s.kind);
        if (outcome.filled) {
            s.loaded = true;
            ++st.fills;
            // Moves on only from Loading, so an ad of this kind that went on screen meanwhile
            // keeps its Showing state.
            if (st.state == adsim::AdState::Loading) st.state = adsim::AdState::Ready;
            if (on_answer) on_answer(s, nullptr);
            s.loaded_signal.emit();
        } else {
            ++st.load_failures;
            st.last_error = outcome.error_code;
            if (st.state == adsim::AdState::Loading)
                st.state = outcome.capped ? adsim::AdState::Capped : adsim::AdState::Failed;
            const AdError error{outcome.error_code, load_error_message(outcome.error_code)};
            engine::log().write(log_items::gads_load_failed,
                                "gads: " + std::string(adsim::kind_name(s.kind)) + " load for " +
                                    s.unit_id + " failed: " + error.message);
            if (on_answer) on_answer(s, &error);
            s.failed_to_load.emit(error);
        }
    });
}

void FullScreenAd::show(std::function<void(const Reward&)> reward_handler) {
    auto& net = network();
    const auto kind = state_->kind;
    net.record({"show", std::string(adsim::kind_name(kind)), state_->unit_id, {}});
    auto& status = net.status(kind);
    // Counts and logs the refusal at once but posts the signal. The loaded flag is left alone, so
    // a refused ad can be shown later without another load.
    auto refuse = [&](int code, std::string message) {
        ++status.show_failures;
        status.last_error = code;
        engine::log().write(log_items::gads_show_failed,
                            "gads: " + title(kind) + " not shown: " + message);
        post(state_, 0, [error = AdError{code, std::move(message)}](FullScreenState& s) {
            s.failed_to_show.emit(error);
        });
    };
    if (!state_->loaded) return refuse(kShowErrorNotReady, "the ad is not ready");
    if (const std::string why = net.held_reason(kind); !why.empty())
        return refuse(kShowErrorNotReady, "the ad is not ready, held back by the " + why);
    // Checked before drawing the outcome, so a refused show leaves a forced outcome in place.
    if (adsim::presenter().showing())
        return refuse(kShowErrorAnotherAdShowing, "another ad is showing");
    const adsim::ShowOutcome outcome = net.next_show(kind);
    if (outcome.end == adsim::ShowOutcome::End::Fails)
        return refuse(outcome.error_code, "the ad failed to show");

    // The presenter's callbacks hold the state weakly: once the ad object is gone, the lock fails
    // and neither reward nor closing is counted.
    std::weak_ptr<FullScreenState> weak = state_;
    adsim::ShowRequest request;
    request.title = title(kind);
    request.kind = kind;
    request.duration = net.show_duration(kind);
    request.outcome = outcome;
    request.on_reward = [this_state = weak, reward_handler] {
        auto s = this_state.lock();
        if (!s) return;
        ++network().status(s->kind).rewards;
        // The count rises at once; the caller's handler and then the signal run later, both with
        // the default reward.
        post(s, 0, [reward_handler](FullScreenState& st) {
            if (reward_handler) reward_handler(Reward{});
            st.earned_reward.emit(Reward{});
        });
    };
    request.on_closed = [this_state = weak](bool watched) {
        auto s = this_state.lock();
        if (!s) return;
        s->showing = false;
        auto& st = network().status(s->kind);
        ++st.closes;
        if (!watched) ++st.skips;
        // A load started while the ad was up has already set Loading, which closing must not
        // overwrite with Idle.
        if (st.state == adsim::AdState::Showing) st.state = adsim::AdState::Idle;
        post(s, 0, [](FullScreenState& x) { x.closed.emit(); });
    };
    // The flags and the show record change only after the presenter accepts, so a refusal here
    // does not use up the ad.
    if (!adsim::presenter().show(std::move(request)))
        return refuse(kShowErrorAnotherAdShowing, "another ad is showing");
    // A loaded ad shows once.
    state_->loaded = false;
    state_->showing = true;
    net.record_show(kind);
    status.state = adsim::AdState::Showing;
    post(state_, 0, [](FullScreenState& s) {
        s.opening.emit();
        // Sent after the opening event, and for this kind only; 1500 micros is 0.0015 USD.
        if (s.kind == adsim::AdKind::RewardedInterstitial) s.paid.emit(AdValue{1500, "USD"});
    });
}

bool FullScreenAd::is_loaded() const {
    // A moved-from ad has no state and reads as not loaded.
    return state_ && state_->loaded && network().held_reason(state_->kind).empty();
}

void FullScreenAd::destroy() {
    if (!state_) return;
    state_->loaded = false;
    // Makes a pending load answer stale while keeping the state for another load. An ad already on
    // screen still reports its reward and closing, since those callbacks do not compare the
    // generation.
    ++state_->generation;
}

}  // namespace gads::detail
