#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class TextLabel;

class PNTestDialogParams : public BaseDialogParams {
 public:
  PNTestDialogParams() { AssetName = "UI/Dialogs/PNTestDialog"; }
};

// The push tokens the social service holds for the player, the permission
// prompt, and three test pushes that the service sends back after 60, 90
// and 180 seconds.
class PNTestDialog : public BaseDialog {
  ENGINE_COMPONENT(PNTestDialog)
  ENGINE_REFS(BaseDialog, DebugLabel)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/PNTestDialog";
  static constexpr int TestDelaysSeconds[] = {60, 90, 180};

  static std::shared_ptr<PNTestDialogParams> Display();

  Engine::Ref<TextLabel> DebugLabel;
  std::string LastDebugString;

  void Show() override;
  void OnRegisterClicked();
  void OnTestSendClicked();
  void UpdateDebugString();

 private:
  Engine::Task<void> BeginRegister();
  Engine::Task<void> BeginTestSend();
};

}  // namespace Vevidu::Game
