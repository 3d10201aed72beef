#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/BaseDialogParams.h"

namespace Vevidu::Game {

class GameButton;
class TextLabel;

class ComplianceTestDialogParams : public BaseDialogParams {
 public:
  ComplianceTestDialogParams() { AssetName = "UI/Dialogs/ComplianceTestDialog"; }
};

// The consent state as the consent SDK keeps it, with buttons that show the
// privacy form, forget or re-ask the consent, force GDPR on or off and
// switch the consent test-device whitelist. Refreshed every frame.
class ComplianceTestDialog : public BaseDialog {
  ENGINE_COMPONENT(ComplianceTestDialog)
  ENGINE_REFS(BaseDialog, debugText, privacySettingsButton, toggleGDPRWhitelistText)
 public:
  static constexpr const char* AssetPath = "UI/Dialogs/ComplianceTestDialog";

  static std::shared_ptr<ComplianceTestDialogParams> Display();

  Engine::Ref<TextLabel> debugText;
  Engine::Ref<GameButton> privacySettingsButton;
  Engine::Ref<TextLabel> toggleGDPRWhitelistText;

  void OnPrivacySettingsButtonClicked();
  void OnResetCmpClicked();
  void OnRewshowCmpClicked();
  void OnSetGDPRAppliesTrue();
  void OnSetGDPRAppliesFalse();
  void OnToggleGDPRWhitelistClicked();
  void UpdateUI();

 protected:
  void OnUpdate() override { UpdateUI(); }

 private:
  Engine::Task<void> ShowPrivacySettings();
  Engine::Task<void> ReshowCmp();

  // No handler sets it: the body is the consent text alone.
  std::string lastResult_;
};

}  // namespace Vevidu::Game
