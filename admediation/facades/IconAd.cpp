/*
 * Asks the core to show an icon ad on this object when it is enabled and to hide it when it is
 * disabled; with no core, both do nothing.
 */
#include "admediation/facades/IconAd.h"

#include "admediation/core/KorvaleAdsMediation.h"

using Korvale::KorvaleAdsMediation;

void IconAd::on_enable() {
    if (KorvaleAdsMediation::Instance)
        KorvaleAdsMediation::Instance->ShowIconAd(object(), SequenceIndex);
}

void IconAd::on_disable() {
    if (KorvaleAdsMediation::Instance) KorvaleAdsMediation::Instance->HideIconAd(object());
}
