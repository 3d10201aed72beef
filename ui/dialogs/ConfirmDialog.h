#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

enum class ConfirmDisposition { Unknown = 0, Neutral = 1, Positive = 2, Warning = 3 };

class ConfirmDialogParameters : public BaseDialogParams {
 public:
  ConfirmDialogParameters() { AssetName = "UI/Dialogs/ConfirmDialog"; }

  std::string Header;
  std::string Body;
  // Empty: the localized defaults.
  std::string ConfirmText;
  std::string CancelText;
  ConfirmDisposition Disposition = ConfirmDisposition::Unknown;
  // The answer; called exactly once, before the dialog closes. May be empty.
  std::function<void(bool)> Callback;
};

// A question with a confirm and a cancel button, green or (for a warning)
// red. Every way out answers the callback once: confirm with true, cancel,
// the back key and any other close with false.
class ConfirmDialog : public BaseDialog {
  ENGINE_COMPONENT(ConfirmDialog)
  ENGINE_REFS(BaseDialog, HeaderText, BodyText, OKButtonText, RedOKButtonText, CancelButtonText, GreenButton, RedButton)
 public:
  static std::shared_ptr<ConfirmDialogParameters> Display(ConfirmDisposition disposition, std::string header,
                                                          std::string body, std::function<void(bool)> callback,
                                                          std::string buttonText, std::string cancelText,
                                                          bool systemLayer);
  static Engine::Task<bool> DisplayAsync(ConfirmDisposition disposition, std::string header, std::string body,
                                         std::string buttonText, std::string cancelText, bool systemLayer);
  static std::shared_ptr<ConfirmDialogParameters> DisplayWarning(std::string body, std::function<void(bool)> callback);

  void Show() override;
  void Close() override;
  void OnConfirmClicked();
  void OnCancelClicked();

  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> BodyText;
  Engine::Ref<TextLabel> OKButtonText;
  Engine::Ref<TextLabel> RedOKButtonText;
  Engine::Ref<TextLabel> CancelButtonText;
  Engine::Ref<Engine::Node> GreenButton;
  Engine::Ref<Engine::Node> RedButton;

 private:
  void Answer(bool confirmed);

  bool didCallback_ = false;
  std::shared_ptr<ConfirmDialogParameters> parameters_;
};

}  // namespace Vevidu::Game
