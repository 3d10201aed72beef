#pragma once

#include <cstdint>

#include "common/text/ILocalizer.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/shop/StoreProductPromptDialog.h"

namespace Vevidu::Game {

class TextLabel;

class NoAdsBundlePromptDialogParams : public StoreProductPromptParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/NoAdsDialog";

  NoAdsBundlePromptDialogParams(std::int32_t iapEtid, Engine::Promise<bool> promise)
      : StoreProductPromptParams(Asset, iapEtid, std::move(promise)) {}
};

// The bundle that removes ads for some days: its goods, the ad-free days and
// the former price when it has one.
class NoAdsBundlePromptDialog : public StoreProductPromptDialog {
  ENGINE_COMPONENT(NoAdsBundlePromptDialog)
  ENGINE_REFS(StoreProductPromptDialog, AdFreeDaysLabel, DiscountedLabel)
 public:
  static constexpr const char* Location = "lto_dialog";

  static Engine::Task<bool> Display(std::int32_t iapEtid);

  Engine::Ref<TextLabel> AdFreeDaysLabel;
  Engine::Ref<TextLabel> DiscountedLabel;

 protected:
  const char* PurchaseLocation() const override { return Location; }
  void ShowDetails() override;

 private:
  void SetDiscountedPrice();
  void SetAdFreeDays();

  Common::LocSubstitutions subs_{{"amount", ""}};
};

}  // namespace Vevidu::Game
