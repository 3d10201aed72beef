/*
 * Opens a rules dialog and gives the caller a task that ends when that dialog goes away. Display
 * puts a promise into the dialog's parameters, Show takes it over, and Close or OnDestroy settles
 * it through CompletePromise. The named display methods choose the page asset, and those that go
 * through DisplayRules count a start and a finish around the wait.
 */
#include "match/screen/FtueRulesDialog.h"

#include <string>
#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/Carousel.h"

namespace Vevidu::Game {
namespace {

void Count(StatsAction action) {
  if (IStats* stats = ServiceLocator::Stats()) stats->Count(action, {});
}

}  // namespace

bool FtueRulesDialog::ShouldShowBasicRules() {
  const Player* player = GameState::Player();
  if (player == nullptr) return false;
  // A flag that was never set reads as 0, so a new player in variant 0 gets true; once the flag is
  // 1 the answer is false.
  return player->GetFlag(BasicRulesFlag, 0) <= 0 && player->GetExperimentVariant(NoTutorialPopupExperiment, 0) == 0;
}

Engine::Task<bool> FtueRulesDialog::DisplayBasicRules() {
  co_await DisplayRules(BasicRules, StatsAction::ftue_basic_rules_start, StatsAction::ftue_basic_rules_finished);
  // Reached only after the dialog has gone, so a session ended with the page still open leaves the
  // flag unset and the rules show again.
  co_await game::Enqueue(SetFlagCommand::Create(BasicRulesFlag, 1));
  co_return true;
}

Engine::Task<bool> FtueRulesDialog::DisplayScoreRules() {
  return DisplayRules(ScoreRules, StatsAction::ftue_score_rules_start, StatsAction::ftue_score_rules_finished);
}

Engine::Task<bool> FtueRulesDialog::DisplayComboRules() {
  return DisplayRules(ComboRules, StatsAction::ftue_combo_rules_start, StatsAction::ftue_combo_rules_finished);
}

Engine::Task<bool> FtueRulesDialog::DisplayMajorHandRules() {
  return DisplayRules(MajorHandRules, StatsAction::ftue_major_rules_start, StatsAction::ftue_major_rules_finished);
}

Engine::Task<bool> FtueRulesDialog::DisplayGameRules() { return Display(GameRules); }

Engine::Task<bool> FtueRulesDialog::DisplayRules(const char* assetPath, StatsAction startAction,
                                                 StatsAction finishedAction) {
  Count(startAction);
  co_await Display(assetPath);
  Count(finishedAction);
  co_return true;
}

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> FtueRulesDialog::Display(const char* assetName) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // Taken before the promise is moved into the parameters, as the local pointer is null
  // afterwards.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<FtueRulesDialogParams>(std::move(promise), assetName);
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void FtueRulesDialog::Show() {
  const auto parameters = std::dynamic_pointer_cast<FtueRulesDialogParams>(BaseParameters());
  // Parameters of another type leave the promise null, and closing then has nobody to answer.
  promise_ = parameters != nullptr ? parameters->Promise : nullptr;
  if (Slides) {
    Slides->Reset();
    Slides->OnAllContentViewed = [this] { OnComplete(); };
  }
  if (CloseButton) CloseButton->SetActive(false);
  if (ContinueButton) ContinueButton->SetActive(true);
}

// Runs when the carousel reports that all pages were viewed, and swaps the way forward for the way
// out.
void FtueRulesDialog::OnComplete() {
  if (CloseButton) CloseButton->SetActive(true);
  if (ContinueButton) ContinueButton->SetActive(false);
}

void FtueRulesDialog::OnUnderlayClicked() {
  // The close button's active state doubles as the record that all pages were seen; there is no
  // separate flag.
  if (CloseButton && CloseButton->ActiveSelf()) Close();
}

void FtueRulesDialog::Close() {
  // Settled before the base class closes, so a caller resumed inline runs ahead of that work. A
  // later OnDestroy finds the promise already cleared and does not answer twice.
  CompletePromise();
  BaseDialog::Close();
}

void FtueRulesDialog::OnDestroy() {
  CompletePromise();
  BaseDialog::OnDestroy();
}

void FtueRulesDialog::CompletePromise() {
  if (promise_ == nullptr) return;
  // Cleared before it is completed: a caller resumed inline may close again.
  const std::shared_ptr<Engine::Promise<bool>> promise = std::move(promise_);
  promise_.reset();
  promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
