// The simulated ad network the two ad SDK stand-ins run on: seeded fill and latency profiles
// with forced outcomes for tests (network.h, profile.h), frequency caps (frequency_cap.h),
// callbacks delivered at the start of a frame (dispatcher.h), the full-screen ad panel
// (presenter.h) and banner strips (banner_strip.h). Depends on the engine core and its UI widgets.
#pragma once

#include "platform/adsim/ad_kind.h"
#include "platform/adsim/banner_strip.h"
#include "platform/adsim/dispatcher.h"
#include "platform/adsim/frequency_cap.h"
#include "platform/adsim/network.h"
#include "platform/adsim/presenter.h"
#include "platform/adsim/profile.h"
