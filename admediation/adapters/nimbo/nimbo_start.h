// Starting the Nimbo SDK, shared by the three Nimbo adapters: the first adapter initialized
// starts the process-wide service and sends its consent; later ones find it started and send
// nothing. Depends on the Nimbo SDK stand-in and the library's logger.
#pragma once

#include <string>

#include "admediation/config/network_type.h"

namespace Korvale::Adpater::NimboAds {

void start_nimbo(const std::string& appId, NetworkType::Consent consent);
// The "gdpr" metadata for a granted or revoked consent; nothing for Default.
void send_nimbo_consent(NetworkType::Consent consent);

}  // namespace Korvale::Adpater::NimboAds
