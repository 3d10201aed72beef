#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RecyclingScroller.h"
#include "engine/ui/ScrollerDelegate.h"
#include "ui/widgets/ListCellData.h"
#include "ui/widgets/ListCellItem.h"

namespace Vevidu::Game {

// A list item's height; 0 or less means the template's.
using CellHeightDelegate = std::function<float(const ListCellData&)>;

// A recycling list with one cell a data item. Its template gets a fresh
// identifier at Init, so two lists built from one template never share views.
class ScrollingListView : public Engine::Component, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(ScrollingListView)
  ENGINE_REFS(Component, Scroller, ListItemPrefab)
 public:
  Engine::Ref<Engine::RecyclingScroller> Scroller;
  CellHeightDelegate CellHeightCallback;
  Engine::Ref<ListCellItem> ListItemPrefab;

  void Init();
  // Shows `cellData` from its start, numbering the items 0, 1, 2 ...
  void Populate(const std::vector<std::shared_ptr<ListCellData>>& cellData);
  // Redraws the shown cells in place; cells off screen are left alone.
  void Refresh();
  void SnapToCell(int index, std::function<void()> callback);
  const std::vector<std::shared_ptr<ListCellData>>& Items() const { return cellData_; }

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

 private:
  std::vector<std::shared_ptr<ListCellData>> cellData_;
};

}  // namespace Vevidu::Game
