/*
 * Starts the Nimbo service for the whole process and passes on the consent. The first caller's app
 * id and consent are the ones that count, since a call that finds the service started returns
 * before using its arguments.
 */
#include "admediation/adapters/nimbo/nimbo_start.h"

#include "admediation/adapters/adapter_config.h"
#include "admediation/adapters/adapters_log_items.h"
#include "admediation/core/logs.h"
#include "platform/nimbo/nimbo.h"

namespace Korvale::Adpater::NimboAds {

void start_nimbo(const std::string& appId, NetworkType::Consent consent) {
    if (nimbo::is_initialized()) return;
    if (adapter_test_mode()) {
        nimbo::initialize(appId, true, true);
        Logs::ShowLog(adapter_log_items::nimbo_start_mode,
                      "Nimbo Inilization with TestMode : ", LogType::Log);
    } else {
        nimbo::initialize(appId, false, false);
        Logs::ShowLog(adapter_log_items::nimbo_start_mode,
                      "Nimbo Inilization with LiveAdsMode : ", LogType::Log);
    }
    send_nimbo_consent(consent);
}

void send_nimbo_consent(NetworkType::Consent consent) {
    if (consent == NetworkType::Consent::Default) return;
    nimbo::MetaData gdpr("gdpr");
    // The metadata carries the consent as text; a value other than Default and Granted is sent as
    // "false".
    gdpr.set("consent", consent == NetworkType::Consent::Granted ? "true" : "false");
    nimbo::set_metadata(gdpr);
}

}  // namespace Korvale::Adpater::NimboAds
