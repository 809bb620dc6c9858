// The Google ad request every Google adapter sends: non-personalised ("npa" = "1") when the
// player revoked consent, plain otherwise.
#pragma once

#include "admediation/config/network_type.h"
#include "platform/gads/ad_request.h"

namespace Korvale::Adpater::Admob {

inline gads::AdRequest admob_request(NetworkType::Consent consent) {
    gads::AdRequest::Builder builder;
    if (consent == NetworkType::Consent::Revoked) builder.add_extra("npa", "1");
    return builder.build();
}

}  // namespace Korvale::Adpater::Admob
