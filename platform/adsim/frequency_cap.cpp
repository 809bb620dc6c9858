/*
 * Tests the session count before the interval and returns the first cap that holds, as text.
 */
#include "platform/adsim/frequency_cap.h"

#include "engine/field_io.h"

namespace adsim {

std::string cap_reason(const FrequencyCap& cap, const ShowTally& tally, double now) {
    if (cap.max_per_session && tally.shows >= *cap.max_per_session)
        return std::to_string(*cap.max_per_session) + " per session";
    // With an interval of 90 and the last show at 100, 189 is capped and 190 is not.
    if (cap.min_interval > 0 && tally.last && now - *tally.last < cap.min_interval)
        return "one per " + engine::format_number(cap.min_interval) + " s";
    return "";
}

}  // namespace adsim
