// Loading the ad configuration: the "Ad Sequence" resource read into an AdSequence, or the
// content error that stops it (file, JSON location, what was expected). Depends on the engine's
// resources.
#pragma once

#include <memory>
#include <string>

#include "admediation/config/ad_sequence.h"

namespace engine {
class DataRecord;
}

namespace Korvale {

// Either a configuration or why there is none; `file` and `location` are empty when the asset
// is simply not there.
struct AdSequenceLoad {
    std::shared_ptr<AdSequence> config;
    bool missing = false;
    std::string file;
    std::string location;
    std::string error;  // the whole message, with file and location
    bool ok() const { return config != nullptr; }
};

// Reads the "Ad Sequence" resource. Never throws: the caller runs without ads on failure. In
// debug builds the configured log level is raised to Full.
AdSequenceLoad load_ad_sequence();
// As load_ad_sequence, without writing the failure to the log.
AdSequenceLoad find_ad_sequence();
// Logs why there are no ads (ad_sequence_missing or ad_sequence_invalid).
void report_ad_sequence_failure(const AdSequenceLoad& load);
// Reads a configuration from a data record (any file), as load_ad_sequence does.
AdSequenceLoad read_ad_sequence(const engine::DataRecord& record);

// True in builds made with KORVALE_DEBUG_BUILD (the Debug build type).
bool is_debug_build();

}  // namespace Korvale
