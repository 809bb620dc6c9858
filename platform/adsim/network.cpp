/*
 * Simulates ad networks whose load answers come from a seeded generator, and holds them in one
 * process-wide registry. network() makes a Network on first use from the cached profile; its
 * next_load() then takes a forced answer or draws one, and settle_load() turns a fill into a
 * capped no fill. record_show() feeds two tallies, the network's own and the registry's shared
 * one, which cap_reason() and held_reason() read back, so a show on one network can hold back the
 * others.
 */
#include "platform/adsim/network.h"

#include <memory>

#include "engine/log.h"
#include "engine/process_state.h"
#include "engine/settings.h"
#include "platform/adsim/adsim_log_items.h"
#include "platform/adsim/dispatcher.h"

namespace adsim {

namespace {

struct Registry {
    std::optional<Profile> profile;
    std::map<std::string, std::unique_ptr<Network>, std::less<>> networks;
    // Every network's full-screen shows together, per kind: what the shared caps count.
    std::array<ShowTally, kAdKindCount> shared_shows{};
};
// Never destroyed: ad objects that other statics hold report to their network as they go,
// whenever that is (the app lets them go first, see Korvale's ReleaseAdapters).
Registry& registry() {
    static auto* r = new Registry;
    return *r;
}
const engine::ProcessReset reset_networks{[] { registry() = Registry{}; }};

// The generator of each network starts from the seed and the network's name, so adding a
// network to a run does not change what the others draw.
std::uint64_t seed_for(std::uint64_t seed, std::string_view name) {
    // Each byte is xored in, then multiplied, with unsigned wrap-around. The cast keeps bytes
    // above 127 from being sign-extended, so a name hashes alike whether char is signed or not.
    std::uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return seed ^ h;
}

const Profile& current_profile() {
    auto& r = registry();
    if (!r.profile) {
        try {
            r.profile = load_profile(engine::settings().path().parent_path());
        } catch (const std::exception&) {
            r.profile = Profile{};  // no data directory: the defaults
        }
    }
    return *r.profile;
}

}  // namespace

std::string_view state_name(AdState state) {
    // Indexed by the enum's value, so the names must stay in the order of AdState: Ready is 3 and
    // gives "ready".
    constexpr std::string_view names[] = {"not initialized", "idle",   "loading", "ready",
                                          "showing",         "failed", "capped"};
    return names[static_cast<int>(state)];
}

// The seed is taken from name_, since the argument has been moved from by then; this relies on
// name_ being declared before rng_.
Network::Network(std::string name, NetworkProfile profile, std::uint64_t seed)
    : name_(std::move(name)), profile_(std::move(profile)), rng_(seed_for(seed, name_)) {}

void Network::set_initialized() {
    initialized_ = true;
    for (auto& s : status_)
        if (s.state == AdState::NotInitialized) s.state = AdState::Idle;
}

std::size_t Network::count_calls(std::string_view name) const {
    std::size_t n = 0;
    for (const auto& c : calls_) n += c.name == name;
    return n;
}

// The pointer aims into calls_, so the next record() may invalidate it.
const Call* Network::last_call(std::string_view name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

void Network::set_profile(NetworkProfile profile, std::uint64_t seed) {
    profile_ = std::move(profile);
    rng_.seed(seed_for(seed, name_));
}

void Network::force_next_load_fill(AdKind kind) {
    // Fills (an empty optional) and failures (a code) share one queue per kind, so they are used
    // up in the order they were forced.
    forced_loads_[index(kind)].push_back(std::nullopt);
}
void Network::force_next_load_failure(AdKind kind, int code) {
    forced_loads_[index(kind)].push_back(code);
}
void Network::force_next_show(AdKind kind, ShowOutcome outcome) {
    forced_shows_[index(kind)].push_back(outcome);
}

// The top 53 bits scaled by 2^-53 give a value from 0 up to but not including 1, so a fill_rate of
// 1 never fails a drawn load and 0 never fills one.
double Network::draw_unit() {
    return static_cast<double>(rng_() >> 11) * 0x1.0p-53;
}

LoadOutcome Network::next_load(AdKind kind) {
    const KindProfile& k = profile_.kind(kind);
    auto& forced = forced_loads_[index(kind)];
    if (!forced.empty()) {
        LoadOutcome out{true, 0, k.latency, true, false};
        if (forced.front()) out = {false, *forced.front(), k.latency, true, false};
        forced.pop_front();
        return out;
    }
    // Both draws are always made, so one outcome does not shift the ones after it.
    const double fill = draw_unit();
    const double pick = draw_unit();
    // Asked with a fill whatever was drawn: a cap wins over a drawn no fill and reports
    // kCappedLoadCode in place of one of the failure codes.
    if (LoadOutcome capped = settle_load(kind, {true, 0, k.latency, false, false}); capped.capped)
        return capped;
    LoadOutcome out{true, 0, k.latency, false, false};
    if (fill >= k.fill_rate) {
        out.filled = false;
        const auto n = k.failure_codes.size();
        // A pick of 0.7 with three codes gives 2.1, so index 2; min() guards the end should the
        // product round up to n.
        out.error_code = n ? k.failure_codes[std::min(
                                 n - 1, static_cast<std::size_t>(pick * static_cast<double>(n)))]
                           : 0;
    }
    return out;
}

LoadOutcome Network::settle_load(AdKind kind, const LoadOutcome& asked) {
    if (!asked.filled || asked.forced) return asked;
    const std::string why = cap_reason(kind);
    if (why.empty()) return asked;
    engine::log().write(
        log_items::ad_load_capped,
        "ads: " + name_ + " " + std::string(kind_name(kind)) + " load not filled: " + why);
    return {false, kCappedLoadCode, asked.latency, false, true};
}

void Network::record_show(AdKind kind) {
    const double now = dispatcher().now();
    ++status(kind).shows;
    own_shows_[index(kind)].record(now);
    registry().shared_shows[index(kind)].record(now);
}

std::string Network::cap_reason(AdKind kind) const {
    if (!is_full_screen(kind)) return "";
    // The network's own cap is named first, the shared one only when the own one does not hold.
    // The adsim:: prefix is needed because the member of the same name hides the free function.
    const std::string own =
        adsim::cap_reason(profile_.kind(kind).cap(), own_shows_[index(kind)], dispatcher().now());
    return own.empty() ? held_reason(kind) : "frequency cap, " + own;
}

std::string Network::held_reason(AdKind kind) const {
    if (!is_full_screen(kind)) return "";
    const std::string shared =
        adsim::cap_reason(current_profile().shared_cap(kind), registry().shared_shows[index(kind)],
                          dispatcher().now());
    return shared.empty() ? "" : "frequency cap of all networks, " + shared;
}

ShowOutcome Network::next_show(AdKind kind) {
    auto& forced = forced_shows_[index(kind)];
    // Nothing is drawn here, so shows do not shift the sequence the loads draw from.
    if (forced.empty()) return ShowOutcome::watched();
    ShowOutcome out = forced.front();
    forced.pop_front();
    return out;
}

Network& network(std::string_view name) {
    auto& r = registry();
    auto it = r.networks.find(name);
    if (it != r.networks.end()) return *it->second;
    const Profile& p = current_profile();
    auto made = std::make_unique<Network>(std::string(name), p.network(name), p.seed);
    return *r.networks.emplace(std::string(name), std::move(made)).first->second;
}

void set_profile(const Profile& profile) {
    auto& r = registry();
    // Stored for networks made later, then passed to those that exist. shared_shows is kept, so
    // earlier shows still count towards the new caps.
    r.profile = profile;
    for (auto& [name, n] : r.networks) n->set_profile(profile.network(name), profile.seed);
}

}  // namespace adsim
