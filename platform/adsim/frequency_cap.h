// Frequency caps of full-screen ads, as an ad network's console sets them: at most one show of a
// kind within `min_interval` real seconds, and at most `max_per_session` shows in a run of the
// game. A network keeps one tally of its own shows per kind; the networks together, one offline
// ad server here, keep another (network.h).
#pragma once

#include <optional>
#include <string>

namespace adsim {

struct FrequencyCap {
    // 0: no interval.
    double min_interval = 0;
    // None: no count.
    std::optional<int> max_per_session;
};

// The shows a cap counts.
struct ShowTally {
    int shows = 0;
    std::optional<double> last;

    void record(double now) {
        ++shows;
        last = now;
    }
};

// Why `cap` holds at `now` after `tally` ("one per 90 s", "2 per session"), or "" when it does
// not.
std::string cap_reason(const FrequencyCap& cap, const ShowTally& tally, double now);

}  // namespace adsim
