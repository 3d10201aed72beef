/*
 * Declares a list view that is its own scroller delegate: one vector of row objects answers the
 * scroller's questions, and the cell templates supply the views.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollerDelegate.h"
#include "features/leagues/LeagueDivisionBaseItem.h"

namespace Vevidu::Game {

// The old division list: every tier from the highest to the lowest with a
// separator between two, the player's tier drawn with the player's card.
class LeagueDivisionView : public Engine::Component, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(LeagueDivisionView)
  ENGINE_REFS(Component, Scroller, PlayerCell, BreakerCell, MyCell)
 public:
  void Init();
  void RenderDivisions(const std::vector<Services::Social::LeagueTier>& divisions);
  // Looks the row up by index and passes it to the overload below, which decides by cell type
  // alone.
  LeagueDivisionBaseItem* GetCellTemplate(int dataIndex) const;
  LeagueDivisionBaseItem* GetCellTemplate(const LeagueDivisionCellData& data) const;

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  // Gives 0 for an index outside the rows or a template that isn't set.
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

  const std::vector<std::shared_ptr<LeagueDivisionCellData>>& Cells() const { return cellData_; }

  Engine::Ref<Engine::RecyclingScroller> Scroller;
  // Template for tiers other than the player's; MyCell takes the player's own.
  Engine::Ref<LeagueDivisionBaseItem> PlayerCell;
  Engine::Ref<LeagueDivisionBaseItem> BreakerCell;
  Engine::Ref<LeagueDivisionBaseItem> MyCell;

 private:
  // Shared with the cells that show the rows, so a row lives on in its cell after a new render
  // clears this vector.
  std::vector<std::shared_ptr<LeagueDivisionCellData>> cellData_;
};

}  // namespace Vevidu::Game
