#include "features/rewards/temple/TempleHudButton.h"

#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/StringUtils.h"
#include "features/rewards/temple/TempleManager.h"
#include "player/Player.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void TempleHudButton::OnEnable() {
  Player* player = GameState::Player();
  if (player == nullptr || !player->Record().has_temple_state()) return;
  if (player->Record().temple_state().doors_completed() >= TempleManager::DoorCount) RefreshNeeded();
}

void TempleHudButton::Setup() {
  Common::DateTime start;
  TempleManager().GetStartEndTime(start, timer_);
  updateTimer_ = true;
}

void TempleHudButton::OnUpdate() {
  const Common::DateTime now = GameTime::Now();
  if (updateTimer_) {
    if (now > timer_) {
      updateTimer_ = false;
      RefreshNeeded();
      return;
    }
    if (timerLabel) timerLabel->SetText(Common::StringUtils::FormatTimeShort(timer_ - now, true));
  }
  Player* player = GameState::Player();
  if (pickaxeLabel && player != nullptr) {
    pickaxeLabel->SetText(std::to_string(player->GetResourceValue(TempleManager::PickaxeEtid, now, true)));
  }
}

void TempleHudButton::OnPlayClicked() { Common::TaskExtensions::WrapErrors(TempleManager().BeginPlay("hud", false)); }

void TempleHudButton::RefreshNeeded() {
  if (OnRefreshNeeded) OnRefreshNeeded();
}

}  // namespace Vevidu::Game
