/*
 * Runs a league rules dialog from the call that opens it to the answer its caller awaits. Display
 * puts a promise into the parameters, Show takes it over, and CompletePromise settles it, either
 * near the end of BeginClose or from OnDestroy if the dialog goes away first. On a first viewing
 * OnComplete starts the league report and sets didAward_, which BeginClose reads to decide whether
 * Award runs before the dialog closes.
 */
#include "features/tutorials/LeagueRulesDialog.h"

#include <exception>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "features/analytics/Stats.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/Carousel.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LeagueRulesDialog"); }

GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> LeagueRulesDialog::Display(std::shared_ptr<LeagueRulesDialogParams> parameters) {
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  // The task is taken before the parameters are moved to the manager, which leaves this pointer
  // empty.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

Engine::Task<bool> Rules2Dialog::Display() {
  return LeagueRulesDialog::Display(std::make_shared<Rules2DialogParams>());
}

Engine::Task<bool> Rules3Dialog::Display() {
  return LeagueRulesDialog::Display(std::make_shared<Rules3DialogParams>());
}

void LeagueRulesDialog::Show() {
  const auto parameters = std::dynamic_pointer_cast<LeagueRulesDialogParams>(BaseParameters());
  promise_ = parameters != nullptr ? parameters->Promise : nullptr;
  if (Slides) {
    Slides->Reset();
    Slides->OnAllContentViewed = [this] { OnComplete(); };
  }
  const Player* player = GameState::Player();
  // A missing player and an unset flag both read as -1, so -1 and 0 make a first viewing and 1 a
  // later one. The flag read here is the shared tutorial flag, not the completionFlag_ that
  // OnComplete sets.
  firstTimeView_ = (player != nullptr ? player->GetFlag(LeaguesTutorialFlag, -1) : -1) < 1;
  if (firstTimeView_) Stats::Count(StatsAction::leagues_start_tutorial);
  SetButtonsShown(!firstTimeView_);
}

void LeagueRulesDialog::SetButtonsShown(bool shown) {
  if (CloseButton) CloseButton->SetActive(shown);
  if (ContinueButton) ContinueButton->SetActive(shown);
}

void LeagueRulesDialog::OnComplete() {
  // Once per dialog: paging on after the last page must not report the points again.
  if (!firstTimeView_ || didAward_) return;
  SetButtonsShown(true);
  Stats::Count(StatsAction::leagues_complete_tutorial);
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(completionFlag_, 1)));
  Common::TaskExtensions::WrapErrors(LogLeagueAction());
  didAward_ = true;
}

Engine::Task<void> LeagueRulesDialog::LogLeagueAction() {
  auto finished = std::make_shared<Engine::Promise<bool>>();
  // Award waits on this promise. It is settled after the try block, so a report that throws is
  // logged and still lets the dialog close.
  logLeagueActionPromise_ = finished;
  try {
    const std::string action = CompletionAction;
    if (GameLeagueManager* leagues = Leagues()) co_await leagues->LogLeagueAction(action, 1);
  } catch (const std::exception& error) {
    Log().Error(std::string("Reporting the league tutorial's points failed: ") + error.what());
  }
  finished->TrySetResult(true);
}

void LeagueRulesDialog::OnUnderlayClicked() {
  // While the close button is hidden a tap beside the dialog does nothing, so a first viewer
  // cannot leave that way before the last page.
  if (CloseButton && CloseButton->ActiveSelf()) Close();
}

void LeagueRulesDialog::Close() {
  // Award can keep the dialog closing for a while; further calls in that time must not start a
  // second celebration.
  if (closing_) return;
  closing_ = true;
  Common::TaskExtensions::WrapErrors(BeginClose());
}

Engine::Task<void> LeagueRulesDialog::BeginClose() {
  // A dialog without pages counts as fully seen.
  if (!Slides) OnComplete();
  if (didAward_) co_await Award();
  // A destroyed dialog answered its caller on the way out.
  CompletePromise();
  BaseDialog::Close();
}

Engine::Task<void> LeagueRulesDialog::Award() {
  GetNode().SetActive(false);
  GameLeagueManager* leagues = Leagues();
  if (leagues != nullptr && leagues->GetLeaguePointsForAction(CompletionAction, 1, false) > 0) {
    game::Grant points;
    points.set_grant_type(game::LeagueScoreGrant);
    points.set_grant_subject(std::string(CompletionAction));
    std::vector<game::Grant> grants = {points};
    co_await IAPCelebrationDialog::Display(std::move(grants), false);
  }
  if (logLeagueActionPromise_ != nullptr) {
    // The local copy keeps the promise alive across the wait, whatever happens to the member
    // meanwhile.
    const std::shared_ptr<Engine::Promise<bool>> report = logLeagueActionPromise_;
    co_await report->GetTask();
    logLeagueActionPromise_.reset();
  }
}

void LeagueRulesDialog::OnDestroy() {
  CompletePromise();
  BaseDialog::OnDestroy();
}

void LeagueRulesDialog::CompletePromise() {
  if (promise_ == nullptr) return;
  // The member is emptied before the result is set, so a later or nested call finds nothing left
  // to answer.
  const std::shared_ptr<Engine::Promise<bool>> promise = std::move(promise_);
  promise_.reset();
  promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
