/*
 * Defines the three callback lists that all rewarded adapters share, and empties them together on
 * a process reset so that no earlier subscriber is called afterwards.
 */
#include "admediation/adapters/contracts/rewarded_base.h"

#include "engine/process_state.h"

namespace Korvale {

RewardedBase::AdCompleted RewardedBase::OnAdCompleted;
RewardedBase::OnAdSkip RewardedBase::OnAdSkipped;
RewardedBase::AdLoaded RewardedBase::OnAdLoaded;

namespace {
const engine::ProcessReset reset_callbacks{[] {
    RewardedBase::OnAdCompleted.clear();
    RewardedBase::OnAdSkipped.clear();
    RewardedBase::OnAdLoaded.clear();
}};
}  // namespace

}  // namespace Korvale
