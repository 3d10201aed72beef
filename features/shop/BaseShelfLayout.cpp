/*
 * Draws a shop shelf's items through a scrolling list. The dialog calls for Init, which records
 * the dialog and the shelf, then Render with the items, and Refresh to redraw what is already
 * there. The two list layouts share one fill helper and differ in that the vertical list takes its
 * cell heights from ShopDialog.
 */
#include "features/shop/BaseShelfLayout.h"

#include <stdexcept>

#include "features/shop/ShopDialog.h"
#include "ui/widgets/ScrollingListView.h"

namespace Vevidu::Game {
namespace {

// Does nothing when the layout has no list. The items are copied into a vector of base pointers
// because vectors of derived and base pointers do not convert; the copies share ownership of the
// same items.
void Show(ScrollingListView* list, const std::vector<std::shared_ptr<ShopViewItem>>& items) {
  if (list == nullptr) return;
  const std::vector<std::shared_ptr<ListCellData>> cells(items.begin(), items.end());
  list->Init();
  list->Populate(cells);
}

}  // namespace

void BaseShelfLayout::Init(ShopDialog& containingDialog, const ShopViewShelf& shelf) {
  ContainingDialog = containingDialog;
  Shelf = shelf;
}

void BaseShelfLayout::Render(const std::vector<std::shared_ptr<ShopViewItem>>& /*items*/) {
  throw std::logic_error("Render must be implemented for a shelf layout");
}

void BaseShelfLayout::Refresh() { throw std::logic_error("Refresh must be implemented for a shelf layout"); }

void ShelfLayoutVerticalList::Init(ShopDialog& containingDialog, const ShopViewShelf& shelf) {
  BaseShelfLayout::Init(containingDialog, shelf);
  // Set in Init, ahead of Render, so that the heights are known when the cells are laid out.
  if (ScrollingListView* list = List.Get()) list->CellHeightCallback = &ShopDialog::GetShopItemSize;
}

void ShelfLayoutVerticalList::Render(const std::vector<std::shared_ptr<ShopViewItem>>& items) {
  Show(List.Get(), items);
}

void ShelfLayoutVerticalList::Refresh() {
  if (ScrollingListView* list = List.Get()) list->Refresh();
}

void ShelfLayoutSpecial::Render(const std::vector<std::shared_ptr<ShopViewItem>>& items) { Show(List.Get(), items); }

void ShelfLayoutSpecial::Refresh() {
  if (ScrollingListView* list = List.Get()) list->Refresh();
}

}  // namespace Vevidu::Game
