/*
 * Shows the skip prompt and turns the way it is left into a single boolean. Display puts a promise
 * into the dialog's parameters and returns its task. Close and OnDestroy both lead to Answer,
 * where answered_ lets only the first call count the choice and resolve the promise.
 */
#include "match/screen/SkipTutorialDialog.h"

#include <utility>

#include "common/hub/ServiceLocator.h"
#include "player/ports/IStats.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> SkipTutorialDialog::Display(bool first) {
  auto parameters = std::make_shared<Params>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  parameters->first = first;
  // Taken before the parameters are moved into the manager's call.
  Engine::Task<bool> answer = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return answer;
}

std::shared_ptr<SkipTutorialDialog::Params> SkipTutorialDialog::DialogParams() const {
  return std::dynamic_pointer_cast<Params>(BaseParameters());
}

void SkipTutorialDialog::Show() {
  BaseDialog::Show();
  const auto parameters = DialogParams();
  const bool first = parameters != nullptr && parameters->first;
  if (StateSwitch* states = stateSwitch.Get()) states->SetState(first ? FirstState : MidState);
}

void SkipTutorialDialog::OnSkip() {
  // Must be set before Close, which answers with its value.
  didSkip_ = true;
  Close();
}

void SkipTutorialDialog::Close() {
  BaseDialog::Close();
  Answer();
}

void SkipTutorialDialog::OnDestroy() {
  // Covers a dialog destroyed without being closed; after Close it does nothing.
  Answer();
  BaseDialog::OnDestroy();
}

void SkipTutorialDialog::Answer() {
  if (answered_) return;
  answered_ = true;
  const auto parameters = DialogParams();
  if (parameters == nullptr) return;
  if (parameters->first) {
    if (IStats* stats = ServiceLocator::Stats()) {
      stats->Count(StatsAction::ftue_skip_popup, {{StatsProp::skip, didSkip_ ? 1 : 0}});
    }
  }
  if (parameters->Promise != nullptr) parameters->Promise->TrySetResult(didSkip_);
}

}  // namespace Vevidu::Game
