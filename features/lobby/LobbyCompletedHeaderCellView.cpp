#include "features/lobby/LobbyCompletedHeaderCellView.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "match/play/GameMatchManager.h"

namespace Vevidu::Game {

void LobbyCompletedHeaderCellView::OnTrashClicked() { Common::TaskExtensions::WrapErrors(ClearFinishedMatches()); }

Engine::Task<void> LobbyCompletedHeaderCellView::ClearFinishedMatches() {
  GameMatchManager* matches = ServiceLocator::GameMatches();
  if (matches == nullptr || !matches->Enabled()) co_return;
  const auto cleared = co_await matches->ClearRecentMatches();
  static_cast<void>(cleared);
  if (Services::Social::MatchManager* service = matches->Service()) co_await service->RefreshMatches(true);
}

}  // namespace Vevidu::Game
