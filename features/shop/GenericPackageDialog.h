#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/dialogs/IPackageOffer.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

class GenericPackageDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/GenericPackageDialog";

  GenericPackageDialogParams(std::int32_t entityTemplateId, Engine::Promise<bool> promise)
      : Promise(std::move(promise)), EntityTemplateId(entityTemplateId) {
    AssetName = Asset;
  }

  Engine::Promise<bool> Promise;
  std::int32_t EntityTemplateId;
};

// Any store package with the title and description its own content names,
// as the out-of-premium alert offers the one that covers what the player
// lacks. It answers whether the package was bought, and refuses to close
// (the back key) while its sale is out; the answer comes from the sale's
// settlement, so a dialog torn down mid-sale still tells its caller the truth.
class GenericPackageDialog : public BaseDialog {
  ENGINE_COMPONENT(GenericPackageDialog)
  ENGINE_REFS(BaseDialog, HeaderText, DescriptionText, Items, IAPPurchaseLabel, ClickCatch)
 public:
  static constexpr const char* Location = "generic_package_dialog";

  static Engine::Task<bool> Display(std::int32_t packageEntityTemplateId);

  void Show() override;
  void Close() override;
  void OnPurchaseClicked();
  // The store sale of the package, owned by no dialog.
  Engine::Task<bool> BeginIAPPurchase();
  bool IsPurchasing() const { return purchasing_; }

  bool DidPurchase = false;
  Engine::Ref<TextLabel> HeaderText;
  Engine::Ref<TextLabel> DescriptionText;
  std::vector<Engine::Ref<ShopBundleSingleItem>> Items;
  Engine::Ref<TextLabel> IAPPurchaseLabel;
  Engine::Ref<Engine::Node> ClickCatch;

 private:
  void EndPurchase(bool bought);

  std::shared_ptr<GenericPackageDialogParams> parameters_;
  bool purchasing_ = false;
};

// The out-of-premium alert's door to the package dialog; nobody waits for it.
class GenericPackageOffer : public IPackageOffer {
 public:
  void DisplayPackage(std::int32_t iapEntityTemplateId) override;
};

}  // namespace Vevidu::Game
