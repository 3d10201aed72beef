#pragma once

#include <memory>

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "features/store/shop/ShopManager.h"
#include "ui/widgets/ListCellItem.h"

namespace Vevidu::Game {

class ShopItemViewBase;

// A cell of the shop's list: it creates the view asset that the item names
// and draws the item with it. A recycled cell always gets a fresh view.
class ShopListVerticalItemContainer : public ListCellItem {
  ENGINE_COMPONENT(ShopListVerticalItemContainer)
  ENGINE_REFS(ListCellItem, Container, LoadedItem)
 public:
  void OnNewDataReceived() override;
  void Refresh() override;
  Engine::Task<void> LoadNewContents(std::shared_ptr<ShopViewItem> data);

  Engine::Ref<Engine::Node> Container;
  Engine::Ref<ShopItemViewBase> LoadedItem;
};

}  // namespace Vevidu::Game
