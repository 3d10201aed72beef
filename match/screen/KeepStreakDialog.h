#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace game {
class KeepStreakTuning;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// What the keep-streak dialog opens with.
class KeepStreakDialogParameters : public BaseDialogParams {
 public:
  KeepStreakDialogParameters() { AssetName = "UI/Dialogs/KeepStreakDialog"; }

  // The streak the lost match broke.
  std::int32_t winStreak = 0;
  // True when the streak was kept; completed once, when the dialog closes.
  Engine::Promise<bool> promise;
};

// Offers to keep the win streak a lost match broke: for its price in gems,
// or for a rewarded video when the offer allows it. The player sees exactly
// one of the two buttons. A player short of gems gets the shop and the
// dialog stays; the answer says whether the streak was kept.
class KeepStreakDialog : public BaseDialog {
  ENGINE_COMPONENT(KeepStreakDialog)
  ENGINE_REFS(BaseDialog, streakSwitch, streakText, coinCostText, coinButtonContainer, rvButtonContainer)
 public:
  static constexpr const char* ShopSource = "keep-streak";
  static constexpr const char* VideoSource = "pay-to-keep-streak";
  static constexpr const char* VideoCurrency = "win-streak";

  static Engine::Task<bool> Display(std::int32_t winStreak);

  void Show() override;
  void OnBuyClicked();
  void OnRvClicked();
  Engine::Task<void> BeginRv();
  void ShowShop();
  void Close() override;

  Engine::Ref<StateSwitch> streakSwitch;
  std::vector<Engine::Ref<TextLabel>> streakText;
  std::vector<Engine::Ref<TextLabel>> coinCostText;
  Engine::Ref<Engine::Node> coinButtonContainer;
  Engine::Ref<Engine::Node> rvButtonContainer;

 private:
  std::int32_t WinStreak() const;
  std::int32_t Price(std::string& state) const;
  // The entry of the keep-streak tuning in force, as the price lookup chooses it; null without a player.
  static const game::KeepStreakTuning* StreakTuning();

  std::shared_ptr<KeepStreakDialogParameters> parameters_;
  bool paidToKeep_ = false;
  // A second tap while the video plays starts no second one.
  bool watchingVideo_ = false;
};

}  // namespace Vevidu::Game
