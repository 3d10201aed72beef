#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

class StarterBundlePromptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/StarterBundlePromptDialog";
  static constexpr const char* Asset099 = "UI/Dialogs/StarterBundle099PromptDialog";

  StarterBundlePromptDialogParams(std::int32_t iapEtid, Engine::Promise<bool> promise)
      : IapEtid(iapEtid), Promise(std::move(promise)) {
    AssetName = iapEtid == KnownETs::IapStarterBundle099 ? Asset099 : Asset;
  }

  std::int32_t IapEtid;
  Engine::Promise<bool> Promise;
};

// The starter bundle offer: one store product behind one buy button. Each
// showing counts in the prompt window it shares with the low gems offer; the
// main ad banner stays suppressed while it is open. It answers whether the
// product was bought, and refuses to close (the back key) while its sale is
// out; the answer comes from the sale's settlement, so a dialog torn down
// mid-sale still tells its caller the truth.
class StarterBundlePromptDialog : public BaseDialog {
  ENGINE_COMPONENT(StarterBundlePromptDialog)
  ENGINE_REFS(BaseDialog, Items, IAPPurchaseLabel)
 public:
  static constexpr const char* Location = "starter_dialog";

  static Engine::Task<bool> Display(std::int32_t iapEtid);

  void Show() override;
  void Close() override;
  void OnOkClicked();
  // The store sale of the product, owned by no dialog.
  Engine::Task<bool> BeginIAPPurchase();
  bool IsPurchasing() const { return purchasing_; }

  bool DidPurchase = false;
  std::vector<Engine::Ref<ShopBundleSingleItem>> Items;
  Engine::Ref<TextLabel> IAPPurchaseLabel;

 private:
  void EndPurchase(bool bought);

  std::shared_ptr<StarterBundlePromptDialogParams> parameters_;
  bool purchasing_ = false;
  BannerSuppression banner_;
};

}  // namespace Vevidu::Game
