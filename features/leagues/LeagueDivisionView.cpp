/*
 * Feeds a recycling scroller with the rows of the division list. RenderDivisions builds the row
 * objects, and the scroller then asks through the delegate methods for their number, their heights
 * and their views. The cell type of a row selects one of three templates, which gives both the
 * height and the view. Init has to run before rendered rows can reach the scroller.
 */
#include "features/leagues/LeagueDivisionView.h"

#include "common/Guid.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/leagues/GameLeagueManager.h"
#include "services/social/leagues/LeagueConfiguration.h"

namespace Vevidu::Game {
namespace {

void PrepareTemplate(LeagueDivisionBaseItem* cellTemplate) {
  if (cellTemplate == nullptr) return;
  // Each template gets an identifier of its own, which tells the three kinds of cell apart. The
  // template itself is hidden, as it only serves as the source for views.
  cellTemplate->cellIdentifier = Common::Guid::NewGuid();
  cellTemplate->GetNode().SetActive(false);
}

}  // namespace

void LeagueDivisionView::Init() {
  PrepareTemplate(PlayerCell.Get());
  PrepareTemplate(BreakerCell.Get());
  PrepareTemplate(MyCell.Get());
  if (Engine::RecyclingScroller* scroller = Scroller.Get()) {
    scroller->SetDelegate(this);
    scroller->Init();
  }
}

// The rows keep pointers into divisions, so that vector must outlive them and must not be
// reallocated while they are in use.
void LeagueDivisionView::RenderDivisions(const std::vector<Services::Social::LeagueTier>& divisions) {
  cellData_.clear();
  auto* leagues = dynamic_cast<GameLeagueManager*>(ServiceLocator::Leagues());
  const Services::Social::LeagueTier* current = leagues != nullptr ? leagues->CurrentTier() : nullptr;
  const std::size_t count = divisions.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read from the back, so the last tier comes first. Three tiers give five rows: tier 2,
    // breaker, tier 1, breaker, tier 0.
    const Services::Social::LeagueTier& tier = divisions[count - 1 - i];
    auto cell = std::make_shared<LeagueDivisionCellData>();
    // Without a current tier no row becomes MyTier.
    cell->CellType =
        current != nullptr && tier.Id == current->Id ? LeagueDivisionCellType::MyTier : LeagueDivisionCellType::Tier;
    cell->Tier = &tier;
    cellData_.push_back(std::move(cell));
    // No breaker follows the last tier, so the list doesn't end with a separator.
    if (i + 1 < count) {
      auto breaker = std::make_shared<LeagueDivisionCellData>();
      breaker->CellType = LeagueDivisionCellType::Breaker;
      cellData_.push_back(std::move(breaker));
    }
  }
  // Before Init has set this view as delegate, only cellData_ is filled and no reload is asked
  // for.
  if (Engine::RecyclingScroller* scroller = Scroller.Get(); scroller != nullptr && scroller->Delegate() == this) {
    scroller->ReloadData(0);
  }
}

LeagueDivisionBaseItem* LeagueDivisionView::GetCellTemplate(int dataIndex) const {
  // An index outside the rows falls back to the breaker template instead of reading past the
  // vector.
  if (dataIndex < 0 || dataIndex >= static_cast<int>(cellData_.size())) return BreakerCell.Get();
  return GetCellTemplate(*cellData_[static_cast<std::size_t>(dataIndex)]);
}

LeagueDivisionBaseItem* LeagueDivisionView::GetCellTemplate(const LeagueDivisionCellData& data) const {
  switch (data.CellType) {
    case LeagueDivisionCellType::Tier: return PlayerCell.Get();
    case LeagueDivisionCellType::MyTier: return MyCell.Get();
    case LeagueDivisionCellType::Breaker: break;
  }
  return BreakerCell.Get();
}

int LeagueDivisionView::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(cellData_.size());
}

float LeagueDivisionView::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  if (dataIndex < 0 || dataIndex >= static_cast<int>(cellData_.size())) return 0;
  const LeagueDivisionBaseItem* cellTemplate = GetCellTemplate(dataIndex);
  return cellTemplate != nullptr ? cellTemplate->GetCellHeight(*cellData_[static_cast<std::size_t>(dataIndex)]) : 0;
}

Engine::CellView* LeagueDivisionView::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex,
                                                  int /*cellIndex*/) {
  const LeagueDivisionBaseItem* cellTemplate = GetCellTemplate(dataIndex);
  if (cellTemplate == nullptr) return nullptr;
  auto* view = dynamic_cast<LeagueDivisionBaseItem*>(scroller.GetCellView(*cellTemplate));
  // For an index outside the rows the view is returned without new data.
  if (view != nullptr && dataIndex >= 0 && dataIndex < static_cast<int>(cellData_.size())) {
    view->SetData(cellData_[static_cast<std::size_t>(dataIndex)], this);
  }
  return view;
}

}  // namespace Vevidu::Game
