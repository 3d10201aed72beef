#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class CanvasGroup;
}

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

class StoreProductPromptParams : public BaseDialogParams {
 public:
  StoreProductPromptParams(std::string asset, std::int32_t iapEtid, Engine::Promise<bool> promise)
      : IapEtid(iapEtid), Promise(std::move(promise)) {
    AssetName = std::move(asset);
    IsSystemDialog = true;
  }

  std::int32_t IapEtid;
  Engine::Promise<bool> Promise;
};

// A system dialog offering one store product behind one buy button: its
// goods in rows, its close control faded in after a moment. It cannot be
// closed while its purchase runs; a purchase that faults makes it closable
// again. It answers whether the product was bought.
class StoreProductPromptDialog : public BaseDialog {
  ENGINE_REFS(BaseDialog, Items, IAPPurchaseLabel, CloseButton)
 public:
  static constexpr int CloseButtonDelayMs = 1500;
  static constexpr float CloseButtonFadeSeconds = 0.35F;

  void Show() final;
  void Close() override;
  void OnBuyClicked();
  Engine::Task<void> BeginPurchase();
  Engine::Task<bool> BeginIAPPurchase();
  bool IsPurchasing() const { return isPurchasing_; }
  bool DidPurchase() const { return didPurchase_; }

  std::vector<Engine::Ref<ShopBundleSingleItem>> Items;
  Engine::Ref<TextLabel> IAPPurchaseLabel;
  Engine::Ref<Engine::CanvasGroup> CloseButton;

 protected:
  static Engine::Task<bool> DisplayPrompt(std::shared_ptr<StoreProductPromptParams> parameters);

  // The store's purchase location of this dialog.
  virtual const char* PurchaseLocation() const = 0;
  // What a dialog draws beyond the rows and the buy label.
  virtual void ShowDetails() {}

  const game::EntityTemplate* Product() const { return product_; }

 private:
  Engine::Task<void> ShowCloseButtonIfNeeded();

  const game::EntityTemplate* product_ = nullptr;
  std::shared_ptr<StoreProductPromptParams> parameters_;
  bool didPurchase_ = false;
  bool isPurchasing_ = false;
};

}  // namespace Vevidu::Game
