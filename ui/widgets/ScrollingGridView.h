#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollerDelegate.h"
#include "ui/widgets/GridCellData.h"
#include "ui/widgets/GridRowData.h"
#include "ui/widgets/GridRowItem.h"

namespace Vevidu::Game {

// A recycling grid: the items packed in order into rows of CellsPerRow, of
// which only the last may be short. Its rows come from a copy of the row
// template made at Init with its columns spawned and a fresh identifier.
class ScrollingGridView : public Engine::Component, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(ScrollingGridView)
  ENGINE_REFS(Component, Scroller, RowPrefab, GeneratedPrefab)
 public:
  Engine::Ref<Engine::RecyclingScroller> Scroller;
  std::int32_t CellsPerRow = 1;  // at least 1
  Engine::Ref<GridRowItem> RowPrefab;
  Engine::Ref<GridRowItem> GeneratedPrefab;
  float RowHeight = 100;

  void Init();
  void Populate(const std::vector<std::shared_ptr<GridCellData>>& cellData);
  // `index` is a row index.
  void SnapToCell(int index, std::function<void()> callback);
  const std::vector<GridRowData>& Rows() const { return rows_; }

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

 private:
  std::vector<GridRowData> rows_;
};

}  // namespace Vevidu::Game
