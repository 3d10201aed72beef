/*
 * Carries one showing of the tutorial from opening to the answer its caller awaits. Display passes
 * a promise in through the dialog's parameters; Show takes it over and decides from a player flag
 * whether this is a first view. The carousel's completion leads to OnComplete, which records the
 * flag and logs the action, and didAward_ then tells the closing path to celebrate and wait for
 * that log before the promise is answered.
 */
#include "features/leagues/LeagueTutorialDialog.h"

#include <exception>
#include <string>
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

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.LeagueTutorialDialog"); }

GameLeagueManager* Leagues() { return dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues()); }

}  // namespace

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> LeagueTutorialDialog::Display() {
  auto parameters = std::make_shared<LeagueTutorialDialogParams>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void LeagueTutorialDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<LeagueTutorialDialogParams>(BaseParameters());
  if (parameters_ != nullptr) promise_ = parameters_->Promise;
  if (Slides) {
    Slides->Reset();
    Slides->OnAllContentViewed = [this] { OnComplete(); };
  }
  Player* player = GameState::Player();
  // An unset flag or a missing player reads as -1, so -1 and 0 both count as a first view and only
  // 1 or more ends it.
  firstTimeView_ = (player != nullptr ? player->GetFlag(CompletedFlag, -1) : -1) < 1;
  if (firstTimeView_) Stats::Count(StatsAction::leagues_start_tutorial);
  SetButtonsShown(!firstTimeView_);
}

void LeagueTutorialDialog::SetButtonsShown(bool shown) {
  if (CloseButton) CloseButton->SetActive(shown);
  if (ContinueButton) ContinueButton->SetActive(shown);
}

void LeagueTutorialDialog::OnComplete() {
  // The carousel may report completion on a later view too, or again on this one; neither may
  // award a second time.
  if (!firstTimeView_ || didAward_) return;
  SetButtonsShown(true);
  Stats::Count(StatsAction::leagues_complete_tutorial);
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetFlagCommand::Create(CompletedFlag, 1)));
  Common::TaskExtensions::WrapErrors(LogLeagueAction());
  didAward_ = true;
}

// The promise is resolved after a caught failure as well, since AwardAndClose waits on it and
// would otherwise hang.
Engine::Task<void> LeagueTutorialDialog::LogLeagueAction() {
  auto finished = std::make_shared<Engine::Promise<bool>>();
  logLeagueActionPromise_ = finished;
  GameLeagueManager* leagues = Leagues();
  try {
    const std::string action = CompletionAction;
    if (leagues != nullptr) co_await leagues->LogLeagueAction(action, 1);
  } catch (const std::exception& error) {
    Log().Error(std::string("Logging the tutorial's league action failed: ") + error.what());
  }
  finished->TrySetResult(true);
}

// A tap beside the dialog obeys the same gate as the close button: while that button is hidden or
// absent, nothing happens.
void LeagueTutorialDialog::OnUnderlayClicked() {
  if (CloseButton && CloseButton->ActiveSelf()) Close();
}

void LeagueTutorialDialog::Close() {
  if (closing_) return;
  closing_ = true;
  Common::TaskExtensions::WrapErrors(BeginClose());
}

Engine::Task<void> LeagueTutorialDialog::BeginClose() {
  const Engine::Ref<LeagueTutorialDialog> self(*this);
  // Without a carousel nothing else would report completion, so closing does it; OnComplete's own
  // guard makes this harmless on later views.
  if (!Slides) OnComplete();
  if (didAward_) co_await AwardAndClose();
  // Answered even when the dialog went meanwhile, so no caller waits for ever.
  if (promise_ != nullptr) {
    promise_->TrySetResult(true);
    promise_.reset();
  }
  // The base version is called directly because closing_ is already true and this class's Close
  // would return at once.
  if (self) BaseDialog::Close();
}

Engine::Task<void> LeagueTutorialDialog::AwardAndClose() {
  GetNode().SetActive(false);
  GameLeagueManager* leagues = Leagues();
  // An action worth no points gets no celebration, but its log is still awaited below.
  if (leagues != nullptr && leagues->GetLeaguePointsForAction(CompletionAction, 1, false) > 0) {
    game::Grant points;
    points.set_grant_type(game::LeagueScoreGrant);
    points.set_grant_subject(std::string(CompletionAction));
    std::vector<game::Grant> grants = {points};
    co_await IAPCelebrationDialog::Display(std::move(grants), false);
  }
  if (logLeagueActionPromise_ != nullptr) {
    co_await logLeagueActionPromise_->GetTask();
    logLeagueActionPromise_.reset();
  }
}

}  // namespace Vevidu::Game
