#pragma once

#include <cstdint>
#include <memory>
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

class LowGemsDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/LowGemsDialog";

  LowGemsDialogParams(std::int32_t iapEtid, Engine::Promise<bool> promise)
      : IapEtid(iapEtid), Promise(std::move(promise)) {
    AssetName = Asset;
    IsSystemDialog = true;
  }

  std::int32_t IapEtid;
  Engine::Promise<bool> Promise;
};

// The offer to a player short of premium currency: one store product behind
// one buy button, its close control faded in after a moment. It cannot be
// closed while its purchase runs; a purchase that faults makes it closable
// again. Each showing counts in the window it shares with the starter bundle.
class LowGemsDialog : public BaseDialog {
  ENGINE_COMPONENT(LowGemsDialog)
  ENGINE_REFS(BaseDialog, Items, IAPPurchaseLabel, CloseButton)
 public:
  static constexpr const char* Location = "low_gems_prompt";
  static constexpr int CloseButtonDelayMs = 1500;
  static constexpr float CloseButtonFadeSeconds = 0.35F;

  static Engine::Task<bool> Display(std::int32_t iapEtid);

  void Show() override;
  void Close() override;
  void OnBuyClicked();
  Engine::Task<void> BeginPurchase();
  Engine::Task<bool> BeginIAPPurchase();
  bool IsPurchasing() const { return isPurchasing_; }
  bool DidPurchase() const { return didPurchase_; }

  std::vector<Engine::Ref<ShopBundleSingleItem>> Items;
  Engine::Ref<TextLabel> IAPPurchaseLabel;
  Engine::Ref<Engine::CanvasGroup> CloseButton;

 private:
  Engine::Task<void> ShowCloseButtonIfNeeded();

  const game::EntityTemplate* product_ = nullptr;
  std::shared_ptr<LowGemsDialogParams> parameters_;
  bool didPurchase_ = false;
  bool isPurchasing_ = false;
};

}  // namespace Vevidu::Game
