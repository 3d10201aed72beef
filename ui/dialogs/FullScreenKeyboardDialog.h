#pragma once

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScreenKeyboard.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Node;
}  // namespace Engine

namespace Vevidu::Game {

struct KeyboardEntryResult {
  bool DidSubmit = false;
  std::string TextEntry;
};

class FullScreenKeyboardDialogParams : public BaseDialogParams {
 public:
  FullScreenKeyboardDialogParams() { AssetName = "UI/Dialogs/FullScreenKeyboardDialog"; }

  Engine::ScreenKeyboard::Kind KeyboardType = Engine::ScreenKeyboard::Kind::Default;
  // Characters; 0: no limit.
  int MaxLength = 0;
  Engine::Promise<KeyboardEntryResult> Promise;
  std::string InitialText;
};

// Asks for one text through the device's on-screen keyboard. It opens the
// keyboard as it shows and answers once, before it closes: submitted when the
// keyboard was dismissed, the submit button or the back key closed it, not
// submitted when the player cancelled; with the text typed so far either way.
class FullScreenKeyboardDialog : public BaseDialog {
  ENGINE_COMPONENT(FullScreenKeyboardDialog)
  ENGINE_REFS(BaseDialog, Visuals)
 public:
  static Engine::Task<KeyboardEntryResult> Display(std::string initialText, Engine::ScreenKeyboard::Kind keyboardType,
                                                   int maxLength);

  void Show() override;
  void Close() override;

  void OnSubmitClicked();
  void OnCloseButtonClicked();
  void OnUnderlayClicked();
  void OnTransparentUnderlayClicked();

  Engine::Ref<Engine::Node> Visuals;
  // Real time the keyboard's own input line stays hidden while it slides in.
  float AnimKeyboardDelay = 0.3F;
  bool DidCancel = false;
  const KeyboardEntryResult& Result() const { return result_; }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Cancel();
  // Fills the result and completes the promise.
  void Answer();

  std::shared_ptr<FullScreenKeyboardDialogParams> parameters_;
  KeyboardEntryResult result_;
  float animKeyboardStart_ = std::numeric_limits<float>::max();
  std::shared_ptr<Engine::ScreenKeyboard> keyboard_;
  bool answered_ = false;
};

}  // namespace Vevidu::Game
