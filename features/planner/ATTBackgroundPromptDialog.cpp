/*
 * Puts up a backdrop, runs a caller-supplied request over it and reports the answer through a
 * task. Display packs a promise, the context and the request into the parameters; Show picks them
 * up and arms a frame counter; OnUpdate counts it down and starts BeginNativePrompt, which awaits
 * the request, closes the dialog and resolves the promise.
 */
#include "features/planner/ATTBackgroundPromptDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

Engine::Task<bool> ATTBackgroundPromptDialog::Display(std::string context,
                                                      std::function<Engine::Task<bool>(std::string)> nativePrompt) {
  auto parameters = std::make_shared<ATTBackgroundPromptDialogParams>(Engine::Promise<bool>(), std::move(context),
                                                                      std::move(nativePrompt));
  Engine::Task<bool> answer = parameters->Callback.GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(parameters);
  } else {
    // With no UI manager there is no dialog to resolve the promise, so it is answered here to keep
    // the caller from waiting forever.
    parameters->Callback.TrySetResult(false);
  }
  return answer;
}

void ATTBackgroundPromptDialog::Show() {
  Parameters = std::dynamic_pointer_cast<ATTBackgroundPromptDialogParams>(BaseParameters());
  if (Parameters != nullptr) _promise = Parameters->Callback;
  banner_.Begin();
  Player* player = GameState::Player();
  const std::int32_t variant = player != nullptr && player->Experiments() != nullptr
                                   ? player->Experiments()->GetVariant("idfa_background_prompt", 0, true)
                                   : 0;
  if (variantSwitch) variantSwitch->SetState(std::to_string(variant));
  framesToRequest_ = FramesBeforeRequest;
}

// Waits out the frames in which the backdrop is drawn, then starts the request.
void ATTBackgroundPromptDialog::OnUpdate() {
  if (framesToRequest_ < 0) return;
  // The decrement comes after the test: from 2, two updates return, and the third sees 0, leaves
  // -1 and starts the request. The check above then stops later updates from starting it again.
  if (framesToRequest_-- > 0) return;
  Common::TaskExtensions::WrapErrors(BeginNativePrompt());
}

Engine::Task<bool> ATTBackgroundPromptDialog::BeginNativePrompt() {
  bool granted = false;
  if (Parameters != nullptr && Parameters->NativePrompt)
    granted = co_await Parameters->NativePrompt(Parameters->Context);
  // The dialog may have been destroyed during the await. Closing comes before the promise is
  // resolved, so the waiting caller continues with the backdrop already closed.
  if (!IsDestroyed()) Close();
  if (_promise) {
    _promise->TrySetResult(granted);
    _promise.reset();
  }
  co_return granted;
}

void ATTBackgroundPromptDialog::Close() {
  framesToRequest_ = -1;
  BaseDialog::Close();
  banner_.End();
}

}  // namespace Vevidu::Game
