/*
 * Keeps two kinds of rewarded-video offer up to date and runs the video for the full button. Both
 * classes poll: OnUpdate compares real time with lastTick and calls UpdateNow, which asks the
 * shared helpers whether a skip-it or a video can be used. On the full button the same refresh
 * stores isHighCpm, which BeginRv later hands to GrantReward. A click on the unavailable look
 * opens an alert and leaves the ads service alone.
 */
#include "match/screen/RewardedVideoButton.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/rules/Feature.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

float Now() { return Engine::Clock::Main().RealtimeSinceStartup(); }

// The offer accepts a skip-it, the feature is open and one is held, expiring ones included.
bool SkipItReady(bool canUseSkipIts) {
  // Without the requirement rules (a bare screen) every feature is locked.
  if (!canUseSkipIts || RequirementManager::Installed() == nullptr) return false;
  if (!Feature::IsUnlocked(KnownETs::FeatureSkipIts)) return false;
  Player* player = GameState::Player();
  // Game time is passed so that expiring skip-its are judged at this moment; without a player none
  // is held.
  return player != nullptr && player->GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now(), true) >= 1;
}

// A missing ads service counts as no video, so the offer is greyed rather than failing.
bool VideoAvailable() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  return ads != nullptr && ads->IsRewardedVideoAvailable();
}

void ShowUnavailable() {
  std::string header = Common::Loc::alize(Common::Loc::GeneralSheet, "rv_not_available_header");
  std::string body = Common::Loc::alize(Common::Loc::GeneralSheet, "rv_not_available_body");
  Common::TaskExtensions::WrapErrors(AlertDialog::Display(std::move(header), std::move(body), "", false));
}

}  // namespace

void RewardedVideoButton::UpdateNow() {
  lastTick = Now();
  if (SkipItReady(canUseSkipIts)) {
    // A usable skip-it enables the offer without asking for a video. Otherwise the skip-it look
    // goes off, and video availability alone decides between enabled and disabled.
    SafeSetExtensions::SafeSetState(skipItsStateSwitch, "enabled");
    SafeSetExtensions::SafeSetState(enabledStateSwitch, "enabled");
  } else {
    SafeSetExtensions::SafeSetState(skipItsStateSwitch, "disabled");
    SafeSetExtensions::SafeSetState(enabledStateSwitch, VideoAvailable() ? "enabled" : "disabled");
  }
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  isHighCpm = ads != nullptr && ads->IsHighCPMRewardedAdSlotReady();
  SafeSetExtensions::SafeSetState(typeStateSwitch, isHighCpm ? "highcpm" : "normal");
}

void RewardedVideoButton::OnUpdate() {
  // The comparison is strict: after a refresh at 10.0 s, a frame at 10.5 s does nothing and the
  // next later one refreshes. UpdateNow restamps lastTick, so a direct call also postpones the
  // next poll.
  if (Now() - lastTick > tickRate) UpdateNow();
}

void RewardedVideoButton::OnClicked() { Common::TaskExtensions::WrapErrors(BeginRv()); }

Engine::Task<void> RewardedVideoButton::BeginRv() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr) co_return;
  // Named first: the compiler mishandles aggregate temporaries inside a co_await.
  AdPromptResult prompt{.ShouldShow = true, .Reason = source};
  Engine::Task<VideoAdDisplayResult> video = ads->Spawn(std::move(prompt), source, "", -1, canUseSkipIts);
  const VideoAdDisplayResult result = co_await video;
  // Both conditions matter: a video that ends without a reward calls nobody, and an owner that set
  // no callback is tolerated. The flag is read after the await, so refreshes made while the video
  // ran count.
  if (result.ShouldReward && GrantReward) GrantReward(isHighCpm, result.SkipItSource);
}

void RewardedVideoButton::OnClickUnavailable() { ShowUnavailable(); }

void RewardedVideoButtonToggle::UpdateNow() {
  const bool skipIt = SkipItReady(CanUseSkipIts);
  SafeSetExtensions::SafeSetState(SkipItsStateSwitch, skipIt ? "skip_its" : "default");
  lastTick = Now();
  // A skip-it alone makes the toggle ready. The two objects get opposite values from this one
  // flag, so they can't both be shown when both are bound.
  const bool ready = skipIt || VideoAvailable();
  if (Engine::Node* node = RewardedVideoReadyObject.Get()) node->SetActive(ready);
  if (Engine::Node* node = RewardedVideoNotReadyObject.Get()) node->SetActive(!ready);
}

void RewardedVideoButtonToggle::OnUpdate() {
  if (Now() - lastTick > tickRate) UpdateNow();
}

void RewardedVideoButtonToggle::OnClickUnavailable() { ShowUnavailable(); }

}  // namespace Vevidu::Game
