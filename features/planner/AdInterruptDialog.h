#pragma once

#include <string>
#include <utility>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace game {
class EntityTemplate;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

class AdInterruptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/AdInterruptDialog";

  explicit AdInterruptDialogParams(Engine::Promise<bool> promise) : promise(std::move(promise)) { AssetName = Asset; }

  Engine::Promise<bool> promise;
};

// A three-second notice before a forced interstitial, which may offer the
// weekly VIP subscription as a way past the ad. It answers true only when the
// player subscribed here, after the celebration and the subscriber rewards.
class AdInterruptDialog : public BaseDialog {
  ENGINE_COMPONENT(AdInterruptDialog)
  ENGINE_REFS(BaseDialog, stateSwitch, timerLabel, subCostLabel)
 public:
  static constexpr float CountdownSeconds = 3;
  static constexpr const char* PurchaseLocation = "itt_interrupt";

  static Engine::Task<bool> Display();

  void Show() override;
  void OnUpdate() override;
  void Close() override;
  void OnSkipWithSubscription();
  void UpdateTimerLabel();
  bool DidSkip() const { return didSkip; }
  float TimeLeft() const { return timeLeft; }

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<TextLabel> timerLabel;
  Engine::Ref<TextLabel> subCostLabel;

 private:
  void SetUp();
  Engine::Task<void> BeginSubscription();

  bool didSkip = false;
  bool timerTicking = false;
  float timeLeft = CountdownSeconds;
  const game::EntityTemplate* subscriptionEt = nullptr;
};

}  // namespace Vevidu::Game
