/*
 * Drives two labels from the game clock and the player's state. Start stores the window's end and
 * arms a flag; Tick then rewrites the time left until the clock passes that end, when the flag
 * drops and the callback fires. The pickaxe count is refreshed on other ticks too, armed or not.
 */
#include "features/rewards/temple/TempleCountdown.h"

#include <string>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/StringUtils.h"
#include "features/rewards/temple/TempleManager.h"
#include "player/Player.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

void TempleCountdown::CheckDoorsLeft(const std::function<void()>& refreshNeeded) {
  Player* player = GameState::Player();
  if (player == nullptr || !player->Record().has_temple_state()) return;
  if (player->Record().temple_state().doors_completed() >= TempleManager::DoorCount && refreshNeeded) refreshNeeded();
}

void TempleCountdown::Start() {
  Common::DateTime start;
  TempleManager().GetStartEndTime(start, timer_);
  updateTimer_ = true;
}

void TempleCountdown::Tick(TextLabel* timerLabel, TextLabel* pickaxeLabel, const std::function<void()>& refreshNeeded) {
  const Common::DateTime now = GameTime::Now();
  if (updateTimer_) {
    if (now > timer_) {
      // Cleared before the callback, so that a callback which calls Start again stays armed.
      updateTimer_ = false;
      if (refreshNeeded) refreshNeeded();
      return;
    }
    if (timerLabel != nullptr) timerLabel->SetText(Common::StringUtils::FormatTimeShort(timer_ - now, true));
  }
  Player* player = GameState::Player();
  if (pickaxeLabel != nullptr && player != nullptr) {
    pickaxeLabel->SetText(std::to_string(player->GetResourceValue(TempleManager::PickaxeEtid, now, true)));
  }
}

}  // namespace Vevidu::Game
