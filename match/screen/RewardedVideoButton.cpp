#include "match/screen/RewardedVideoButton.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/scene/Ref.h"
#include "match/screen/IRewardedVideoAds.h"
#include "ui/dialogs/AlertDialog.h"

namespace Vevidu::Game {

void RewardedVideoButton::OnClicked() {
  if (playing_) return;
  Common::TaskExtensions::WrapErrors(Play());
}

Engine::Task<void> RewardedVideoButton::Play() {
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  if (ads == nullptr || !ads->IsRewardedVideoAvailable()) {
    std::string header = Common::Loc::alize(Common::Loc::GeneralSheet, "rv_not_available_header");
    std::string body = Common::Loc::alize(Common::Loc::GeneralSheet, "rv_not_available_body");
    Common::TaskExtensions::WrapErrors(AlertDialog::Display(std::move(header), std::move(body), "", false));
    co_return;
  }
  const Engine::Ref<RewardedVideoButton> self(*this);
  const bool isHighCpm = ads->IsHighCPMRewardedAdSlotReady();
  playing_ = true;
  // Named first: the compiler mishandles aggregate temporaries inside a co_await.
  AdPromptResult prompt{.ShouldShow = true, .Reason = source};
  Engine::Task<VideoAdDisplayResult> video = ads->Spawn(std::move(prompt), source, "", -1, true);
  const VideoAdDisplayResult result = co_await video;
  if (self.Get() == nullptr) co_return;
  playing_ = false;
  if (result.ShouldReward && GrantReward) GrantReward(isHighCpm);
}

}  // namespace Vevidu::Game
