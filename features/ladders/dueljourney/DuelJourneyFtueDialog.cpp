/*
 * Shows the introduction and lets the caller wait until it closes: Display hands a promise to the
 * dialog inside its parameters, Show picks those parameters up, and Close settles the promise.
 */
#include "features/ladders/dueljourney/DuelJourneyFtueDialog.h"

#include <utility>

#include "ui/core/UIManager.h"

namespace Vevidu::Game {

DuelJourneyFtueDialogParams::DuelJourneyFtueDialogParams(std::shared_ptr<Engine::Promise<bool>> promise)
    : Promise(std::move(promise)) {
  AssetName = Asset;
}

Engine::Task<void> DuelJourneyFtueDialog::Display() {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // Taken before the promise moves into the parameters, since the local pointer is empty after
  // that.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<DuelJourneyFtueDialogParams>(std::move(promise));
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  co_await closed;
}

void DuelJourneyFtueDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<DuelJourneyFtueDialogParams>(BaseParameters());
}

void DuelJourneyFtueDialog::Close() {
  BaseDialog::Close();
  if (parameters_ != nullptr && parameters_->Promise != nullptr) {
    // Emptying the field first lets a second Close find nothing to settle.
    auto promise = std::exchange(parameters_->Promise, nullptr);
    promise->TrySetResult(true);
  }
}

}  // namespace Vevidu::Game
