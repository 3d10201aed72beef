#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/ui/CellView.h"
#include "features/leagues/LeagueLeaderboardRows.h"

namespace Vevidu::Game {

class LeagueListView;

// The cell base of the league table's rows: it keeps the row it shows and
// redraws only when handed a different row object, so a recycled widget
// handed its own row again does no work.
class BaseLeagueItem : public Engine::CellView {
  ENGINE_COMPONENT(BaseLeagueItem)
  ENGINE_REFS(CellView, ContainingView)
 public:
  virtual void SetData(std::shared_ptr<const LeagueLeaderboardCellData> data, LeagueListView* containingView);
  virtual float GetCellHeight(const LeagueLeaderboardCellData& /*data*/) const { return CellHeight; }
  virtual void OnNewDataReceived() {}
  virtual void Refresh() {}

  // Per template, in the scroller's units.
  float CellHeight = 0;
  Engine::Ref<LeagueListView> ContainingView;
  std::shared_ptr<const LeagueLeaderboardCellData> Data;
  std::int32_t CellIndex = 0;
};

}  // namespace Vevidu::Game
