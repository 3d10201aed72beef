#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class StateSwitch;

class DuelJourneyConceedMatchParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/DuelJourney/DuelJourneyConceedMatchDialog";

  explicit DuelJourneyConceedMatchParams(std::shared_ptr<Engine::Promise<bool>> promise);

  // True: conceded (the loss is recorded); false: resumed.
  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Asked when the player leaves a running ladder match: conceding counts as a
// lost match and costs the life its hearts mark. The back key does nothing.
class DuelJourneyConceedMatchDialog : public BaseDialog {
  ENGINE_COMPONENT(DuelJourneyConceedMatchDialog)
  ENGINE_REFS(BaseDialog, lifeHeartTemplate)
 public:
  static Engine::Task<bool> Display();

  void Show() override;
  void OnEscapePressed() override {}
  void OnResumeClicked();
  void OnConceedClicked();

  Engine::Ref<StateSwitch> lifeHeartTemplate;

 private:
  Engine::Task<void> BeginConceed();
  void Resolve(bool conceded);

  std::shared_ptr<DuelJourneyConceedMatchParams> parameters_;
  bool conceding_ = false;
};

}  // namespace Vevidu::Game
