#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "game/player/content_features.pb.h"
#include "game/player/tuning_features.pb.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class StateSwitch;

class FeatureUnlockedDialogParams : public BaseDialogParams {
 public:
  std::int32_t FeatureEtid = 0;
  game::FeatureUnlockedPrompt Prompt;
};

// The one-time announcement of a feature that opened for the player, on the
// object template its prompt names. It reads "new" to a player who installed
// at or after the feature's release and "unlocked" to an older one. Closing
// it tells the view-event bus once.
class FeatureUnlockedDialog : public BaseDialog {
  ENGINE_COMPONENT(FeatureUnlockedDialog)
  ENGINE_REFS(BaseDialog, stateSwitch)
 public:
  static constexpr const char* NewState = "new";
  static constexpr const char* UnlockedState = "unlocked";

  // Shown or queued by the UI manager; nobody awaits it.
  static void Display(std::int32_t featureEtid, const game::FeatureUnlockedPrompt& prompt);

  void Show() override;
  void Close() override;

  std::shared_ptr<FeatureUnlockedDialogParams> FeatureUnlockedDialogParameters() const;
  // Null when the template is gone or has no feature component.
  const game::FeatureComponent* Feature() const;
  bool IsNewToPlayer() const;

  Engine::Ref<StateSwitch> stateSwitch;

 private:
  bool closed_ = false;
};

}  // namespace Vevidu::Game
