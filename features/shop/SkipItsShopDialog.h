#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

class SkipItsShopDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SkipItsShopDialog";

  explicit SkipItsShopDialogParams(Engine::Promise<bool> promise) : promise(std::move(promise)) {
    AssetName = Asset;
    IsSystemDialog = true;
  }

  Engine::Promise<bool> promise;
};

// Sells the three skip-its packs, one per position; it closes itself after
// the celebration of a bought pack and answers whether one was bought. It
// refuses to close (the back key) while a sale is out; the answer comes from
// the sale's settlement, so a dialog torn down mid-sale still tells the truth.
class SkipItsShopDialog : public BaseDialog {
  ENGINE_COMPONENT(SkipItsShopDialog)
  ENGINE_REFS(BaseDialog, items, itemPriceLabels)
 public:
  static constexpr const char* Location = "skip_its_shop";
  static constexpr int PackCount = 3;

  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void SetupIapItem(int index, std::int32_t iapEtid);
  // Positions 0 to 2 buy the packs in order; any other does nothing.
  void OnPurchaseClicked(int index);
  bool DidPurchase() const { return didPurchase_; }
  bool IsPurchasing() const { return purchasing_; }

  std::vector<Engine::Ref<ShopBundleSingleItem>> items;
  std::vector<Engine::Ref<TextLabel>> itemPriceLabels;

 private:
  void EndPurchase(bool bought);

  bool didPurchase_ = false;
  bool purchasing_ = false;
};

}  // namespace Vevidu::Game
