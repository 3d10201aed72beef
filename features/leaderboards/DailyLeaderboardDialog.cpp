/*
 * Opens the leaderboard dialog and answers its opener through a promise once it closes. Display
 * packs the promise into the parameters and hands them to the UI manager; Show takes them back and
 * prepares both tabs; OnUpdate then drives the countdowns until Close settles the promise.
 */
#include "features/leaderboards/DailyLeaderboardDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "features/leaderboards/DailyLeaderboardDialogTabContent.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "match/play/PellmoraGameManager.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> DailyLeaderboardDialog::Display(std::string source, bool defaultDailyTab) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task is taken before the promise is moved into the parameters, which leaves the local
  // pointer empty.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters =
      std::make_shared<DailyLeaderboardDialogParameters>(std::move(promise), std::move(source), defaultDailyTab);
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void DailyLeaderboardDialog::Show() {
  _parameters = std::dynamic_pointer_cast<DailyLeaderboardDialogParameters>(BaseParameters());
  _promise = _parameters != nullptr ? _parameters->Promise : nullptr;
  GetNode().SetActive(true);
  for (DailyLeaderboardDialogTabContent* content : {DailyTabContent.Get(), WeeklyTabContent.Get()}) {
    if (content == nullptr) continue;
    // A tab asks its parent for the source when it counts a view, so the parent is set before a
    // tab can be displayed.
    content->SetParentDialog(this);
    content->GetNode().SetActive(false);
  }
  if (TabContainer) TabContainer->Init("");
  // The weekly tab is opened by acting out a click, after Init has set up the container.
  if (_parameters != nullptr && !_parameters->DefaultDailyTab && WeeklyTabButton) WeeklyTabButton->OnClicked();
  // The next frame refreshes the countdowns.
  ticked_ = false;
}

void DailyLeaderboardDialog::OnUpdate() {
  BaseDialog::OnUpdate();
  const float now = Engine::Clock::Main().RealtimeSinceStartup();
  // The flag lets the first frame after Show through whatever lastTick holds. After a tick at 10.0
  // seconds, a frame at 11.0 still waits and one at 11.1 renders.
  if (ticked_ && now - lastTick <= TickRate) return;
  ticked_ = true;
  lastTick = now;
  for (DailyLeaderboardDialogTabContent* content : {DailyTabContent.Get(), WeeklyTabContent.Get()}) {
    if (content != nullptr) content->RenderTimer();
  }
}

void DailyLeaderboardDialog::Close() {
  BaseDialog::Close();
  if (_promise) _promise->TrySetResult(true);
}

void DailyLeaderboardDialog::OnPlayClicked() {
  // Closing first settles the opener's task before the match starts.
  Close();
  if (PellmoraGameManager* game = ServiceLocator::Pellmora())
    Common::TaskExtensions::WrapErrors(game->BeginPlayNewMatch("daily_leaderboard"));
}

}  // namespace Vevidu::Game
