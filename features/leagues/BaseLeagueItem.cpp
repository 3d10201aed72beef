/*
 * Stores the view, row and index before calling the redraw hook, so an override can read them;
 * null data gives index 0.
 */
#include "features/leagues/BaseLeagueItem.h"

#include "features/leagues/LeagueListView.h"

namespace Vevidu::Game {

void BaseLeagueItem::SetData(std::shared_ptr<const LeagueLeaderboardCellData> data, LeagueListView* containingView) {
  ContainingView = containingView;
  const bool changed = data != Data;
  Data = std::move(data);
  CellIndex = Data != nullptr ? Data->CellIndex : 0;
  if (changed) OnNewDataReceived();
}

}  // namespace Vevidu::Game
