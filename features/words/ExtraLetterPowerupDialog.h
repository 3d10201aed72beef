#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

class IMatchShop;

// The offer of an extra letter for coins. It answers true when the player
// chose to buy and could afford it; it charges nothing itself, and a player
// short of coins is sent to the shop while the offer stays open.
class ExtraLetterPowerupDialog : public BaseDialog {
  ENGINE_COMPONENT(ExtraLetterPowerupDialog)
  ENGINE_REFS(BaseDialog, StateSwitch, costLabel)
 public:
  static constexpr const char* ExperimentName = "extra_letter_power_up";
  static constexpr std::int32_t DiscountedCost = 30;
  static constexpr std::int32_t RegularCost = 90;

  class Params : public BaseDialogParams {
   public:
    Params() { AssetName = "UI/Dialogs/ExtraLetterPowerupDialog"; }
    Engine::Promise<bool> promise;
    // Where a player short of coins buys them; none opens nothing.
    IMatchShop* shop = nullptr;
  };

  static Engine::Task<bool> Display(IMatchShop* shop = nullptr);
  // 30 coins for variant 1, 90 for every other.
  static std::int32_t CostOf(std::int32_t variant) { return variant == 1 ? DiscountedCost : RegularCost; }

  Engine::Ref<Vevidu::Game::StateSwitch> StateSwitch;
  Engine::Ref<TextLabel> costLabel;

  void Show() override;
  void Close() override;
  void OnBuyClicked();

  std::int32_t Cost() const { return cost_; }

 private:
  std::shared_ptr<Params> parameters_;
  std::int32_t cost_ = RegularCost;
  bool purchase_ = false;
};

}  // namespace Vevidu::Game
