// What the network adapters read from the loaded ad configuration. Without one they run in
// live mode with the default placements; the library does not start without it anyway.
#pragma once

#include <string>

#include "admediation/config/ad_sequence.h"

namespace Korvale {

inline bool adapter_test_mode() {
    const AdSequence* config = AdSequence::Instance();
    return config && config->TestMode;
}

inline KorvaleAdsData::NimboAdsIDs adapter_nimbo_ids() {
    const AdSequence* config = AdSequence::Instance();
    return config ? config->adIds.nimboAdsIds : KorvaleAdsData::NimboAdsIDs{};
}

}  // namespace Korvale
