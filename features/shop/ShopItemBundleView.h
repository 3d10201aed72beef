#pragma once

#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/shop/ShopItemViewBase.h"

namespace Vevidu::Game {

class ShopBundleSingleItem;

// A bundle: its name and one row per good. Bought through the store, after
// which the shop closes when the bundle was only visible to some players.
class ShopItemBundleView : public ShopItemViewBase {
  ENGINE_COMPONENT(ShopItemBundleView)
  ENGINE_REFS(ShopItemViewBase, BundleName, AdFreeDaysLabel, Items)
 public:
  void Render(std::shared_ptr<ShopViewItem> item) override;
  void OnPremiumPurchased() override;
  void Refresh() override {}
  Engine::Task<bool> StartPurchaseBundle();

  Engine::Ref<TextLabel> BundleName;
  Engine::Ref<TextLabel> AdFreeDaysLabel;
  std::vector<Engine::Ref<ShopBundleSingleItem>> Items;

 private:
  Common::LocSubstitutions bundleSubs_;
};

}  // namespace Vevidu::Game
