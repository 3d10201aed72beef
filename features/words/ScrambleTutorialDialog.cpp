/*
 * Opens the scramble tutorial and reports its closing through a promise held in the dialog's
 * parameters. Display hands out the promise's task, Show records the seen flag that ShouldShow
 * tests, and Close completes the task.
 */
#include "features/words/ScrambleTutorialDialog.h"

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "engine/scene/Node.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> ScrambleTutorialDialog::Display() {
  auto parameters = std::make_shared<Params>();
  parameters->IsSystemDialog = true;
  Engine::Task<bool> answer = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

bool ScrambleTutorialDialog::ShouldShow() {
  const Player* player = GameState::Player();
  // Without a player there is no flag to consult, so the tutorial counts as unseen.
  return player == nullptr || !player->CheckFlag(SeenFlag, false, 0);
}

void ScrambleTutorialDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<Params>(BaseParameters());
  if (CloseButton) CloseButton->SetActive(false);
  if (ContinueButton) ContinueButton->SetActive(true);
  if (Slides) {
    Slides->Reset();
    Slides->OnAllContentViewed = [this] {
      if (CloseButton) CloseButton->SetActive(true);
      if (ContinueButton) ContinueButton->SetActive(false);
    };
  }
  // The flag is set on opening, not on closing, so a player who leaves before the last slide still
  // counts as having seen it.
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(SeenFlag, 1)));
}

void ScrambleTutorialDialog::Close() {
  BaseDialog::Close();
  if (parameters_) parameters_->promise.TrySetResult(false);
}

}  // namespace Vevidu::Game
