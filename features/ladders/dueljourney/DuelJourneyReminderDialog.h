#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Engine {
class Node;
}

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class TextLabel;

class DuelJourneyReminderDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/DJReminderDialog";

  explicit DuelJourneyReminderDialogParams(std::shared_ptr<Engine::Promise<bool>> promise);

  std::shared_ptr<Engine::Promise<bool>> Promise;
};

// Brings the player back to a running ladder: the boss waiting at its top
// and a button to the journey screen.
class DuelJourneyReminderDialog : public BaseDialog {
  ENGINE_COMPONENT(DuelJourneyReminderDialog)
  ENGINE_REFS(BaseDialog, bossContainer, bodyText)
 public:
  // Completes when the dialog closes.
  static Engine::Task<void> Display();

  void Show() override;
  void Close() override;
  void Render();
  void SetBossIcon();
  void OnGoClicked();

  Engine::Ref<Engine::Node> bossContainer;
  Engine::Ref<TextLabel> bodyText;
  const Services::Social::EventInstance* curEventInstance = nullptr;

 private:
  std::shared_ptr<DuelJourneyReminderDialogParams> parameters_;
};

}  // namespace Vevidu::Game
