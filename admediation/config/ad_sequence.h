// The ad configuration: whether ads run, test mode, start-up, log level, the ids of each network
// and the per-index plan of networks ("Ad Sequence" among the app's resources). Depends on the
// catalogue and the engine's resources.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "admediation/config/korvale_ads_data.h"
#include "admediation/config/network_type.h"

namespace Korvale {

class AdSequence {
public:
    static constexpr std::string_view databaseName = "Ad Sequence";

    NetworkType::Consent consent = NetworkType::Consent::Default;
    bool hideAds = false;
    bool TestMode = false;
    NetworkType::InitializiationType Init = NetworkType::InitializiationType::Auto;
    NetworkType::LogLevel logType = NetworkType::LogLevel::None;
    std::string GameName;
    std::string PackageName;
    NetworkType::Platforms platform = NetworkType::Platforms::Google;
    // One record per sequence index.
    std::vector<NetworkType::SceneSequence> sequence;
    KorvaleAdsData::AdIds adIds;
    // Picture asset names.
    std::string _icon;
    std::string _interstitial;
    std::string _url;
    static constexpr std::string_view docUrl = "https://quarrydash.example/korvale/docs";

    // The loaded configuration, loaded on first use. Empty while there is no usable asset: a
    // missing file is looked for again on the next call, bad content is reported once and the
    // game goes on without ads.
    static AdSequence* Instance();
    // Installs a configuration as the loaded one (tests, tools); nullptr forgets it.
    static void set_instance(std::shared_ptr<AdSequence> config);

    // Authoring checks: whether the network's interstitial adapter exists in this build.
    static bool ValidateAdmob();
    static bool ValidateAudienceNetwork();
    static bool ValidateNimboAds();
    static bool ValidateKorvale();
    // Whether any record names the network in its interstitial list or as its fail-over.
    bool validateSequence(KorvaleAdsData::InterstitialAdType interstitialAdType) const;
    // The icon flag of the first record; false without records.
    bool validateIconAd() const;
    static void OpenUrl(const std::string& url);
    static void GoToDoc();

    template <class V>
    void describe(V& v) {
        v.field("consent", consent);
        v.field("hideAds", hideAds);
        v.field("TestMode", TestMode);
        v.field("Init", Init);
        v.field("logType", logType);
        v.field("GameName", GameName);
        v.field("PackageName", PackageName);
        v.field("platform", platform);
        v.field("sequence", sequence);
        v.field("adIds", adIds);
        v.field("_icon", _icon);
        v.field("_interstitial", _interstitial);
        v.field("_url", _url);
    }

private:
    static std::shared_ptr<AdSequence> instance;
    static bool reported_;
    static bool missing_reported_;
};

}  // namespace Korvale
