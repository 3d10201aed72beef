/*
 * Shows the dialog that ends a leaderboard and gives the caller a task that completes when it
 * closes. Display packs the result and a promise into one parameters object and passes it to the
 * UI manager. Show picks that object up again and Render turns it into a single player row, built
 * from the same cell data as the board's own rows. Close completes the promise, which is what a
 * caller awaiting the task resumes on.
 */
#include "features/leaderboards/DailyLeaderboardOverDialog.h"

#include <utility>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/IProfileManager.h"
#include "engine/scene/Node.h"
#include "features/leaderboards/DailyLeaderboardRows.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

// Not a coroutine: only the parameters own the promise.
Engine::Task<bool> DailyLeaderboardOverDialog::Display(bool isDaily, game::BaseEventReward rewardTier,
                                                       std::int32_t rank, std::int32_t score,
                                                       game::DailyLeaderboardType dailyLeaderboardType) {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // The task is taken first because the promise is moved away in the next statement and the local
  // pointer is null from then on.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<DailyLeaderboardOverDialogParameters>(
      std::move(promise), isDaily, std::move(rewardTier), rank, score, dailyLeaderboardType);
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void DailyLeaderboardOverDialog::Show() {
  // Parameters of another type cast to null; Render then draws nothing and Close has no promise to
  // complete.
  _parameters = std::dynamic_pointer_cast<DailyLeaderboardOverDialogParameters>(BaseParameters());
  _promise = _parameters != nullptr ? _parameters->Promise : nullptr;
  GetNode().SetActive(true);
  Render();
}

void DailyLeaderboardOverDialog::Render() {
  if (_parameters == nullptr) return;
  if (DailySwitch) DailySwitch->SetState(_parameters->IsDaily ? "daily" : "weekly");
  auto row = std::make_shared<DailyLeaderboardCellData>();
  row->type = static_cast<std::int32_t>(DailyLeaderboardCellType::LeaderboardPlayer);
  row->Reward = _parameters->RewardTier;
  row->DailyLeaderboardType = _parameters->DailyLeaderboardType;
  row->LeaderboardCellData = std::make_shared<EventLeaderboardCellData>();
  if (const Common::IProfileManager* profiles = ServiceLocator::Profiles())
    row->LeaderboardCellData->LoadedProfile = profiles->Me();
  const Player* player = GameState::Player();
  // With no player loaded the row carries id -1.
  row->LeaderboardCellData->Record.PlayerId = player != nullptr ? player->Record().id() : -1;
  row->LeaderboardCellData->Record.Rank = _parameters->Rank;
  row->LeaderboardCellData->Record.Score = _parameters->Score;
  if (LeaderboardCellView) LeaderboardCellView->Setup(std::move(row));
}

void DailyLeaderboardOverDialog::Close() {
  // The base closes first, so code resumed by the promise runs after that call has returned.
  BaseDialog::Close();
  if (_promise) _promise->TrySetResult(true);
}

}  // namespace Vevidu::Game
