/*
 * Drives placements through load, ready, show and close against the simulated network, and reports
 * the results to the listeners. A load request either waits for the start to complete or goes out
 * at once; its answer arrives in a dispatcher task that puts the placement into the ready set, and
 * a successful show takes it out again. Readiness is tracked per placement in the shared Service,
 * but the network status is kept per ad kind, so placements of one kind share counters and state.
 */
#include "platform/nimbo/nimbo.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "engine/process_state.h"
#include "platform/adsim/dispatcher.h"
#include "platform/adsim/presenter.h"
#include "platform/nimbo/nimbo_log_items.h"
#include "platform/nimbo/nimbo_service.h"

namespace nimbo {

namespace detail {

namespace {
std::unique_ptr<Service>& instance() {
    // Never destroyed: listeners held by other statics (the ad library's adapters) unregister
    // from it while the program ends, whichever order the statics go in.
    static auto* s = new std::unique_ptr<Service>(std::make_unique<Service>());
    return *s;
}
// Swaps in a fresh Service, which forgets listeners, readiness and the initialize call. A
// reference taken from service() before that dangles, so the queued tasks look the service up
// again when they run.
const engine::ProcessReset reset_service{[] { instance() = std::make_unique<Service>(); }};
}  // namespace

Service& service() {
    return *instance();
}

// Iterates over a copy so that f may add or remove listeners without invalidating the loop; one
// added during the round first hears the next notification.
void notify(double delay, std::function<void(Listener&)> f) {
    adsim::dispatcher().post(delay, [f = std::move(f)] {
        // A listener removed by an earlier one in this round is not called.
        const auto snapshot = service().listeners;
        for (Listener* l : snapshot) {
            const auto& now = service().listeners;
            if (std::find(now.begin(), now.end(), l) != now.end()) f(*l);
        }
    });
}

}  // namespace detail

using detail::notify;
using detail::service;

namespace {

std::string kind_text(adsim::AdKind kind) {
    return std::string(adsim::kind_name(kind));
}

void start_load(const std::string& placement) {
    auto& s = service();
    auto& net = network();
    const auto kind = placement_kind(placement);
    auto& status = net.status(kind);
    ++status.loads;
    // The status belongs to the kind, so loading one placement while another of the same kind is
    // on screen must not overwrite Showing.
    if (status.state != adsim::AdState::Showing) status.state = adsim::AdState::Loading;
    s.loading.insert(placement);
    const adsim::LoadOutcome asked = net.next_load(kind);
    adsim::dispatcher().post(asked.latency, [placement, kind, asked] {
        auto& sv = service();
        // Cleared before any listener is called, so a listener that answers on_ready or on_error
        // with a new load is not turned away as already loading.
        sv.loading.erase(placement);
        // Only the latency comes from the outcome drawn at request time; whether the ad filled is
        // read from the one settled now.
        const adsim::LoadOutcome outcome = network().settle_load(kind, asked);
        auto& st = network().status(kind);
        if (outcome.filled) {
            ++st.fills;
            if (st.state == adsim::AdState::Loading) st.state = adsim::AdState::Ready;
            sv.ready.insert(placement);
            // Called directly instead of through notify, because this already runs in a dispatcher
            // task; the copy and the second lookup cover listeners that leave during the round.
            for (Listener* l : std::vector<Listener*>(sv.listeners)) {
                const auto& now = service().listeners;
                if (std::find(now.begin(), now.end(), l) != now.end()) l->on_ready(placement);
            }
        } else {
            ++st.load_failures;
            st.last_error = outcome.error_code;
            if (st.state == adsim::AdState::Loading)
                st.state = outcome.capped ? adsim::AdState::Capped : adsim::AdState::Failed;
            const std::string message = "placement " + placement +
                                        " failed to load: no fill (code " +
                                        std::to_string(outcome.error_code) + ")";
            engine::log().write(log_items::nimbo_load_failed, "nimbo: " + message);
            for (Listener* l : std::vector<Listener*>(sv.listeners)) {
                const auto& now = service().listeners;
                if (std::find(now.begin(), now.end(), l) != now.end()) l->on_error(message);
            }
        }
    });
}

// Counts and logs the refusal, then queues on_error ahead of on_finish. The ready set is left
// alone, so a placement refused because of another ad or a failed show can be shown later without
// a new load.
void refuse_show(const std::string& placement, adsim::AdKind kind, const std::string& why) {
    auto& st = network().status(kind);
    ++st.show_failures;
    engine::log().write(log_items::nimbo_show_failed,
                        "nimbo: placement " + placement + " not shown: " + why);
    const std::string message = "placement " + placement + " not shown: " + why;
    notify(0, [message](Listener& l) { l.on_error(message); });
    notify(0, [placement](Listener& l) { l.on_finish(placement, ShowResult::Failed); });
}

}  // namespace

Listener::~Listener() {
    remove_listener(*this);
}

adsim::Network& network() {
    return adsim::network(kNetworkName);
}

adsim::AdKind placement_kind(const std::string& placement_id) {
    const auto& placements = network().profile().placements;
    if (auto it = placements.find(placement_id); it != placements.end()) return it->second;
    std::string lower(placement_id);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Reward is tested first, so a name such as "Reward_Banner" counts as rewarded.
    if (lower.find("reward") != std::string::npos) return adsim::AdKind::Rewarded;
    if (lower.find("banner") != std::string::npos) return adsim::AdKind::Banner;
    return adsim::AdKind::Interstitial;
}

bool is_initialized() {
    return service().initialize_called;
}

void initialize(const std::string& game_id, bool test_mode, bool per_placement_loading,
                std::function<void()> on_complete) {
    auto& net = network();
    net.record({"initialize",
                "",
                game_id,
                {{"test_mode", test_mode ? "true" : "false"},
                 {"per_placement_loading", per_placement_loading ? "true" : "false"}}});
    auto& s = service();
    // The on_complete of a repeated call is dropped without being run.
    if (s.initialize_called) return;
    s.initialize_called = true;
    s.game_id = game_id;
    s.test_mode = test_mode;
    s.per_placement_loading = per_placement_loading;
    adsim::dispatcher().post(net.profile().init_latency, [on_complete = std::move(on_complete)] {
        auto& sv = service();
        sv.started = true;
        network().set_initialized();
        engine::log().write(
            log_items::nimbo_initialized,
            "nimbo: initialized for game " + sv.game_id + (sv.test_mode ? " in test mode" : ""));
        std::vector<std::string> loads = std::move(sv.waiting);
        sv.waiting.clear();
        if (!sv.per_placement_loading)
            for (const auto& [placement, kind] : network().profile().placements)
                if (kind != adsim::AdKind::Banner) loads.push_back(placement);
        // start_load enters the placement in loading, so duplicates drop out here: with "a"
        // waiting twice, or waiting and also named in the profile, only the first one starts a
        // load.
        for (const auto& p : loads)
            if (!sv.ready.count(p) && !sv.loading.count(p)) start_load(p);
        if (on_complete) on_complete();
    });
}

void add_listener(Listener& listener) {
    auto& l = service().listeners;
    if (std::find(l.begin(), l.end(), &listener) == l.end()) l.push_back(&listener);
}

void remove_listener(Listener& listener) {
    std::erase(service().listeners, &listener);
}

void load(const std::string& placement_id) {
    auto& s = service();
    network().record({"load", kind_text(placement_kind(placement_id)), placement_id, {}});
    if (!s.initialize_called) {
        engine::log().write(log_items::nimbo_not_initialized,
                            "nimbo: load of " + placement_id + " before initialize");
        const std::string message = "load of " + placement_id + ": the SDK is not initialized";
        notify(0, [message](Listener& l) { l.on_error(message); });
        return;
    }
    if (!s.started) {
        s.waiting.push_back(placement_id);
        return;
    }
    // A request during a running load is dropped and served by that load's answer. A placement
    // that is already ready is not stopped here and loads again.
    if (s.loading.count(placement_id)) return;
    start_load(placement_id);
}

bool is_ready(const std::string& placement_id) {
    network().record({"is_ready", kind_text(placement_kind(placement_id)), placement_id, {}});
    // Being held back does not remove the placement from ready, so the answer can turn true again
    // with no new load.
    return service().ready.count(placement_id) > 0 &&
           network().held_reason(placement_kind(placement_id)).empty();
}

void set_metadata(const MetaData& metadata) {
    network().record({"set_metadata", "", metadata.category(), metadata.values()});
}

void show(const std::string& placement_id) {
    auto& s = service();
    auto& net = network();
    const auto kind = placement_kind(placement_id);
    net.record({"show", kind_text(kind), placement_id, {}});
    if (!s.ready.count(placement_id)) return refuse_show(placement_id, kind, "it is not ready");
    if (const std::string why = net.held_reason(kind); !why.empty())
        return refuse_show(placement_id, kind, "it is not ready, held back by the " + why);
    if (adsim::presenter().showing())
        return refuse_show(placement_id, kind, "another ad is showing");
    const adsim::ShowOutcome outcome = net.next_show(kind);
    if (outcome.end == adsim::ShowOutcome::End::Fails) {
        net.status(kind).last_error = outcome.error_code;
        return refuse_show(placement_id, kind, "the ad failed to show");
    }
    adsim::ShowRequest request;
    request.title = "Nimbo " + kind_text(kind) + " ad";
    request.kind = kind;
    request.duration = net.show_duration(kind);
    request.outcome = outcome;
    request.on_reward = [kind] { ++network().status(kind).rewards; };
    request.on_closed = [placement_id, kind](bool watched) {
        auto& st = network().status(kind);
        ++st.closes;
        if (!watched) ++st.skips;
        // Has to come before the reload below: start_load leaves Showing untouched, so the status
        // would otherwise stay there while the next ad loads.
        if (st.state == adsim::AdState::Showing) st.state = adsim::AdState::Idle;
        service().showing.clear();
        const ShowResult result = watched ? ShowResult::Finished : ShowResult::Skipped;
        // Queued, whereas the reload below starts at once, so a listener that calls load from
        // on_finish meets a placement already loading and adds no second request.
        notify(0, [placement_id, result](Listener& l) { l.on_finish(placement_id, result); });
        if (!service().per_placement_loading) load(placement_id);
    };
    // Only an accepted request uses up the loaded ad. The bookkeeping below stays after this test,
    // so a refusal keeps the placement ready and records no show.
    if (!adsim::presenter().show(std::move(request)))
        return refuse_show(placement_id, kind, "another ad is showing");
    s.ready.erase(placement_id);
    s.showing = placement_id;
    net.record_show(kind);
    net.status(kind).state = adsim::AdState::Showing;
    notify(0, [placement_id](Listener& l) { l.on_start(placement_id); });
}

}  // namespace nimbo
