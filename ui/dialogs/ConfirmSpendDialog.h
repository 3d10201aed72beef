#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

struct ConfirmSpendResult {
  std::int32_t Cost = 0;
  bool CanAfford = false;
  bool UserConfirmed = false;
};

class ConfirmSpendDialogParameters : public BaseDialogParams {
 public:
  ConfirmSpendDialogParameters() { AssetName = "UI/Dialogs/ConfirmSpendDialog"; }

  std::string Header;
  std::string Body;
  // Shown as given; there is no default.
  std::string CancelText;
  bool CanAfford = false;
  std::int32_t Cost = 0;
  Engine::Promise<ConfirmSpendResult> Promise;
};

// Asks to confirm spending a cost, which its OK button shows (in the invalid
// colour when it cannot be afforded; confirming is still allowed, the caller
// decides). It answers once, before it closes.
class ConfirmSpendDialog : public BaseDialog {
  ENGINE_COMPONENT(ConfirmSpendDialog)
  ENGINE_REFS(BaseDialog, HeaderText, BodyText, OKButtonText, CancelButtonText)
 public:
  // Never a system dialog.
  static Engine::Task<ConfirmSpendResult> Display(std::string header, std::string body, std::int32_t cost,
                                                  bool canAfford, std::string cancelText);

  void Show() override;
  void Close() override;
  void OnConfirmClicked();
  void OnCancelClicked();

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;
  Engine::Ref<TextLabel> OKButtonText;
  Engine::Ref<TextLabel> CancelButtonText;
  ConfirmSpendResult Result;

 private:
  void Answer(bool confirmed);

  bool didCallback_ = false;
  std::shared_ptr<ConfirmSpendDialogParameters> parameters_;
};

}  // namespace Vevidu::Game
