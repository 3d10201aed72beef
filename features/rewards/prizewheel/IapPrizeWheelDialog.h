#pragma once

#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"

namespace game {
class EntityTemplate;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// The purchase wheel: one spin for a store product (one for players who have
// paid, another for those who never did). Offered by the interstitial
// planner's wheel when its experiment allows and the player has not seen it
// for more than two hours.
class IapPrizeWheelDialog : public PrizeWheelDialog {
  ENGINE_COMPONENT(IapPrizeWheelDialog)
  ENGINE_REFS(PrizeWheelDialog, stateSwitch, priceLabel)
 public:
  static constexpr const char* SOURCE = "iap_prize_wheel";
  static constexpr const char* SeenTimer = "IapPrizeWheelDialog_Seen";
  static constexpr double HoursBetweenViews = 2.0;

  static bool CanShow();
  // The store product of this player's wheel; null when the content lacks it.
  static const game::EntityTemplate* IapEt();

  void Show() override;
  void SpinThisWheel();

  Engine::Ref<StateSwitch> stateSwitch;
  std::vector<Engine::Ref<TextLabel>> priceLabel;

 private:
  Engine::Task<void> BeginSpinThisWheel();
};

}  // namespace Vevidu::Game
