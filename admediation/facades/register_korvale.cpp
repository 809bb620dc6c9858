/*
 * Binds component classes to the names that scenes use, then hands over to the adapters for
 * theirs.
 */
#include "admediation/facades/register_korvale.h"

#include "admediation/adapters/admob/rectangularbanner.h"
#include "admediation/core/KorvaleAdsMediation.h"
#include "admediation/core/MediationDebugger.h"
#include "admediation/facades/IconAd.h"
#include "admediation/facades/KorvaleAds.h"
#include "admediation/facades/Test.h"
#include "admediation/facades/ads_icon_handler.h"
#include "admediation/facades/ads_starter.h"
#include "engine/reflect.h"

namespace Korvale {

void register_components() {
    using engine::register_component;
    // The string is what a scene refers to, so it must stay the same when a class is renamed, or
    // scenes using the old name no longer find their component.
    register_component<KorvaleAdsMediation>("KorvaleAdsMediation");
    register_component<MediationDebugger>("MediationDebugger");
    register_component<ads_starter>("ads_starter");
    register_component<KorvaleAds>("KorvaleAds");
    register_component<IconAd>("IconAd");
    register_component<ads_icon_handler>("ads_icon_handler");
    register_component<Test>("Test");
    register_adapter_components();
}

}  // namespace Korvale
