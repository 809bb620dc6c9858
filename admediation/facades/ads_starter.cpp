/*
 * Keeps one starter alive across scene loads and passes its calls on to the mediation core.
 * Without a core the calls do nothing.
 */
#include "admediation/facades/ads_starter.h"

#include "admediation/core/KorvaleAdsMediation.h"
#include "engine/world.h"

using Korvale::KorvaleAdsMediation;

void ads_starter::on_enable() {
    if (instance && instance.get() != this) {
        // The boot scene loaded again: its copy of the persistent object goes.
        world().destroy(object());
        return;
    }
    instance = this;
    world().keep_across_scenes(object());
    // The guard above lets the same starter be enabled again. Cancelling first leaves one pending
    // call, with its 0.2 s counted from the latest enable.
    cancel_calls("inilization");
    call_later("inilization", 0.2);
}

void ads_starter::inilization() {
    if (!KorvaleAdsMediation::Instance) return;
    KorvaleAdsMediation::Instance->RevokeConsent();
    KorvaleAdsMediation::Instance->Initialize();
    KorvaleAdsMediation::Instance->LoadAds();
}

void ads_starter::show_intersitial(int index) {
    if (KorvaleAdsMediation::Instance) KorvaleAdsMediation::Instance->ShowInterstitialAd(index);
}

void ads_starter::show_banner(int index) {
    if (KorvaleAdsMediation::Instance) KorvaleAdsMediation::Instance->ShowBanner(index);
}

void ads_starter::hide_banner() {
    if (KorvaleAdsMediation::Instance) KorvaleAdsMediation::Instance->HideBanner();
}
