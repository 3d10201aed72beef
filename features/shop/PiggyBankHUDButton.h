#pragma once

#include "engine/scene/Ref.h"
#include "ui/widgets/BaseHUDButton.h"

namespace game {
class ModelEvent;
}

namespace Vevidu::Game {

class Player;
class ProgressBar;
class StateSwitch;
class TextLabel;

// The home screen's piggy bank button: the bank's fill, "full" once it holds
// its fill amount, redrawn on each fill and reset of the bank.
class PiggyBankHUDButton : public BaseHUDButton {
  ENGINE_COMPONENT(PiggyBankHUDButton)
  ENGINE_REFS(BaseHUDButton, progressBar, coinAmountText, stateSwitch)
 public:
  static constexpr const char* Source = "hud_pill";

  bool CanShow() override;
  void Render() override;
  void OnClicked();

  Engine::Ref<ProgressBar> progressBar;
  Engine::Ref<TextLabel> coinAmountText;
  Engine::Ref<StateSwitch> stateSwitch;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void Setup();
  void OnBankEvent(game::ModelEvent& event);
  Player* subscribedTo_ = nullptr;
};

}  // namespace Vevidu::Game
