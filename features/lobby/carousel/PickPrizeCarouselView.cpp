/*
 * Switches the page between a playable state and a countdown, reading the prize state only at
 * setup. While a cooldown runs, each frame compares the game clock with the stored end, and setup
 * runs again once that has passed.
 */
#include "features/lobby/carousel/PickPrizeCarouselView.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameTime.h"
#include "common/text/StringUtils.h"
#include "features/lobby/carousel/LobbyCarouselSources.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void PickPrizeCarouselView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  CarouselScrollerItem::Setup(std::move(cellData));
  Setup();
}

void PickPrizeCarouselView::Setup() {
  onCooldown_ = false;
  const PickPrizeCarouselState state =
      Sources != nullptr && Sources->pickPrizeState ? Sources->pickPrizeState() : PickPrizeCarouselState{};
  if (!state.cooldown) {
    if (stateSwitch) stateSwitch->SetState("play");
    return;
  }
  if (stateSwitch) stateSwitch->SetState("play_again");
  cooldownTimestamp_ = state.cooldown_timestamp;
  onCooldown_ = true;
}

void PickPrizeCarouselView::OnUpdate() {
  CarouselScrollerItem::OnUpdate();
  if (!onCooldown_) return;
  const Common::DateTime now = GameTime::Now();
  // The comparison is strict, so at the exact end the label still shows a zero interval. Setup
  // then asks the sources again, and a newly reported cooldown restarts the countdown.
  if (now > cooldownTimestamp_) {
    Setup();
    return;
  }
  if (timerLabel) timerLabel->SetText(Common::StringUtils::FormatTimeShort(cooldownTimestamp_ - now, true));
}

void PickPrizeCarouselView::OnPlayClicked() {
  if (Sources == nullptr || !Sources->pickPrizeBeginPlay) return;
  Common::TaskExtensions::WrapErrors(Sources->pickPrizeBeginPlay(PlaySource));
}

}  // namespace Vevidu::Game
