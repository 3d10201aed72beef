#include "features/lobby/LobbyCompletedHeaderCellView.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "match/play/GameMatchManager.h"

namespace Vevidu::Game {

void LobbyCompletedHeaderCellView::OnTrashClicked() {
  GameMatchManager* matches = ServiceLocator::GameMatches();
  if (matches == nullptr || !matches->Enabled()) return;
  Common::TaskExtensions::WrapErrors(ClearFinishedMatches(*matches));
}

// Bound to the match manager: a restart that frees it while the clear is out ends the flow there.
Engine::Task<void> LobbyCompletedHeaderCellView::ClearFinishedMatches(GameMatchManager& matches) {
  co_await matches.ClearRecentMatches();
  if (Services::Social::MatchManager* service = matches.Service()) co_await service->RefreshMatches(true);
}

}  // namespace Vevidu::Game
