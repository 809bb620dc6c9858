// One simulated ad network: decides each load's answer (forced by a test, or drawn from the
// seeded profile) and keeps what tests and the mediation debugger read back: the state of each
// ad kind, counts, and every call the SDK received with its arguments.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/adsim/ad_kind.h"
#include "platform/adsim/profile.h"

namespace adsim {

// Capped: the last load was turned away by a frequency cap (a no fill, see kCappedLoadCode).
enum class AdState { NotInitialized, Idle, Loading, Ready, Showing, Failed, Capped };
std::string_view state_name(AdState state);

struct KindStatus {
    AdState state = AdState::NotInitialized;
    // Code of the last failed load or show; 0 until one failed.
    int last_error = 0;
    int loads = 0, fills = 0, load_failures = 0;
    int shows = 0, show_failures = 0, rewards = 0, skips = 0, closes = 0;
};

// A call the SDK received: its name ("load", "show", "set_metadata"...), the ad kind and the
// unit or placement it named (empty when none), and its arguments (request extras, metadata
// pairs, flags).
struct Call {
    std::string name;
    std::string kind;
    std::string target;
    std::map<std::string, std::string> args;
};

struct LoadOutcome {
    bool filled = true;
    int error_code = 0;
    double latency = 0;
    // Forced by a test: no cap turns it away.
    bool forced = false;
    // Turned away by a frequency cap.
    bool capped = false;
};

// A load the frequency cap turns away fails as the networks' "no fill".
inline constexpr int kCappedLoadCode = 3;

// How a shown full-screen ad ends when nobody presses its close button.
struct ShowOutcome {
    enum class End { Watched, Skipped, Fails } end = End::Watched;
    double skip_after = 0;
    int error_code = 0;

    static ShowOutcome watched() { return {}; }
    static ShowOutcome skipped_after(double seconds) { return {End::Skipped, seconds, 0}; }
    static ShowOutcome fails(int code) { return {End::Fails, 0, code}; }
};

class Network {
public:
    Network(std::string name, NetworkProfile profile, std::uint64_t seed);

    const std::string& name() const { return name_; }
    bool initialized() const { return initialized_; }
    void set_initialized();

    // ---- inspection
    const KindStatus& status(AdKind kind) const { return status_[index(kind)]; }
    KindStatus& status(AdKind kind) { return status_[index(kind)]; }
    const std::vector<Call>& calls() const { return calls_; }
    std::size_t count_calls(std::string_view name) const;
    // The most recent call of that name, or nullptr.
    const Call* last_call(std::string_view name) const;
    void record(Call call) { calls_.push_back(std::move(call)); }

    // ---- simulation
    const NetworkProfile& profile() const { return profile_; }
    // Replaces the profile and restarts the generator from the seed.
    void set_profile(NetworkProfile profile, std::uint64_t seed);
    void force_next_load_fill(AdKind kind);
    void force_next_load_failure(AdKind kind, int code);
    void force_next_show(AdKind kind, ShowOutcome outcome);

    // The next load's answer: a forced one first, else no fill while the kind's frequency cap
    // holds, else drawn from the profile.
    LoadOutcome next_load(AdKind kind);
    // The answer `asked` as it arrives: a fill becomes a capped no fill when a cap came to hold
    // while the load was on its way (a show on this or another network meanwhile).
    LoadOutcome settle_load(AdKind kind, const LoadOutcome& asked);
    // A full-screen ad of the kind went on screen: counted here and for all networks, and the
    // caps' intervals start.
    void record_show(AdKind kind);
    // Why a load of the kind now would be capped (this network's cap, else the one all
    // networks share), or "" when it would not.
    std::string cap_reason(AdKind kind) const;
    // Why an ad of the kind loaded before now may not go on screen yet: the cap all networks
    // share holds. "" when it may. The SDKs report such an ad as not ready until then.
    std::string held_reason(AdKind kind) const;
    ShowOutcome next_show(AdKind kind);
    double show_duration(AdKind kind) const { return profile_.kind(kind).duration; }

private:
    static std::size_t index(AdKind kind) { return static_cast<std::size_t>(kind); }
    double draw_unit();

    std::string name_;
    NetworkProfile profile_;
    std::mt19937_64 rng_;
    bool initialized_ = false;
    std::array<KindStatus, kAdKindCount> status_{};
    std::array<ShowTally, kAdKindCount> own_shows_{};
    std::array<std::deque<std::optional<int>>, kAdKindCount> forced_loads_{};
    std::array<std::deque<ShowOutcome>, kAdKindCount> forced_shows_{};
    std::vector<Call> calls_;
};

// The process-wide network of that name, made on first use with the data directory's profile.
Network& network(std::string_view name);
// Gives every network (those made later too) this profile; tests use it in place of the file.
void set_profile(const Profile& profile);

}  // namespace adsim
