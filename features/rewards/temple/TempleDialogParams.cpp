/*
 * Ties a dialog to an awaitable result: Show hands out the task of a new promise, and Complete
 * later finds that promise through the parameters and resolves it.
 */
#include "features/rewards/temple/TempleDialogParams.h"

#include <utility>

#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> TempleDialogParams::Show(const char* asset) {
  auto parameters = std::make_shared<TempleDialogParams>(asset);
  // Taken first, because the call below moves the pointer away.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void TempleDialogParams::Complete(const std::shared_ptr<BaseDialogParams>& parameters) {
  auto temple = std::dynamic_pointer_cast<TempleDialogParams>(parameters);
  if (temple != nullptr && temple->Promise) temple->Promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
