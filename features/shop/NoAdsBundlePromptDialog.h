#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/text/ILocalizer.h"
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

class NoAdsBundlePromptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/NoAdsDialog";

  NoAdsBundlePromptDialogParams(std::int32_t iapEtid, Engine::Promise<bool> promise)
      : IapEtid(iapEtid), Promise(std::move(promise)) {
    AssetName = Asset;
    IsSystemDialog = true;
  }

  std::int32_t IapEtid;
  Engine::Promise<bool> Promise;
};

// The bundle that removes ads for some days: its goods, the ad-free days, the
// former price when it has one, and one buy button; the close control fades
// in after a moment. It cannot be closed while its purchase runs; a purchase
// that faults makes it closable again.
class NoAdsBundlePromptDialog : public BaseDialog {
  ENGINE_COMPONENT(NoAdsBundlePromptDialog)
  ENGINE_REFS(BaseDialog, AdFreeDaysLabel, Items, IAPPurchaseLabel, DiscountedLabel, CloseButton)
 public:
  static constexpr const char* Location = "lto_dialog";
  static constexpr int CloseButtonDelayMs = 1500;
  static constexpr float CloseButtonFadeSeconds = 0.35F;

  static Engine::Task<bool> Display(std::int32_t iapEtid);
  // Whole days of ad-free minutes, halves to even: 2160 minutes is 2, 720 is 0.
  static std::int32_t AdFreeDays(std::int32_t minutes);

  void Show() override;
  void Close() override;
  void OnBuyClicked();
  Engine::Task<void> BeginPurchase();
  Engine::Task<bool> BeginIAPPurchase();
  bool IsPurchasing() const { return isPurchasing_; }
  bool DidPurchase() const { return didPurchase_; }

  Engine::Ref<TextLabel> AdFreeDaysLabel;
  std::vector<Engine::Ref<ShopBundleSingleItem>> Items;
  Engine::Ref<TextLabel> IAPPurchaseLabel;
  Engine::Ref<TextLabel> DiscountedLabel;
  Engine::Ref<Engine::CanvasGroup> CloseButton;

 private:
  Engine::Task<void> ShowCloseButtonIfNeeded();
  void SetAdFreeDays();

  const game::EntityTemplate* product_ = nullptr;
  std::shared_ptr<NoAdsBundlePromptDialogParams> parameters_;
  bool didPurchase_ = false;
  bool isPurchasing_ = false;
  Common::LocSubstitutions subs_{{"amount", ""}};
};

}  // namespace Vevidu::Game
