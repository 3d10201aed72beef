#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/store/shop/ShopManager.h"

namespace Vevidu::Game {

class ScrollingListView;
class ShopDialog;

// One shelf of the shop drawn on its own tab. A layout must replace Render
// and Refresh; the base's raise an error that says so.
class BaseShelfLayout : public Engine::Component {
  ENGINE_COMPONENT(BaseShelfLayout)
  ENGINE_REFS(Engine::Component, ContainingDialog)
 public:
  virtual void Init(ShopDialog& containingDialog, const ShopViewShelf& shelf);
  virtual void Render(const std::vector<std::shared_ptr<ShopViewItem>>& items);
  virtual void Refresh();

  Engine::Ref<ShopDialog> ContainingDialog;
  ShopViewShelf Shelf;
};

// A shelf as a list whose cells take their shop items' heights.
class ShelfLayoutVerticalList : public BaseShelfLayout {
  ENGINE_COMPONENT(ShelfLayoutVerticalList)
  ENGINE_REFS(BaseShelfLayout, List)
 public:
  void Init(ShopDialog& containingDialog, const ShopViewShelf& shelf) override;
  void Render(const std::vector<std::shared_ptr<ShopViewItem>>& items) override;
  void Refresh() override;

  Engine::Ref<ScrollingListView> List;
};

// The special shelf: a list that keeps its own cell heights.
class ShelfLayoutSpecial : public BaseShelfLayout {
  ENGINE_COMPONENT(ShelfLayoutSpecial)
  ENGINE_REFS(BaseShelfLayout, List)
 public:
  void Render(const std::vector<std::shared_ptr<ShopViewItem>>& items) override;
  void Refresh() override;

  Engine::Ref<ScrollingListView> List;
};

// A grid shelf; it draws nothing of its own.
class ShelfLayoutVerticalGrid : public BaseShelfLayout {
  ENGINE_COMPONENT(ShelfLayoutVerticalGrid)
 public:
  void Render(const std::vector<std::shared_ptr<ShopViewItem>>& /*items*/) override {}
  void Refresh() override {}
};

}  // namespace Vevidu::Game
