#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/store/shop/SkipItsOfferSale.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

class SkipItsOfferDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SkipItsOfferDialog";

  explicit SkipItsOfferDialogParams(Engine::Promise<bool> promise) : promise(std::move(promise)) {
    AssetName = Asset;
    IsSystemDialog = true;
  }

  Engine::Promise<bool> promise;
};

// The one-pack skip-its offer. Each showing counts and blocks the next for
// 8 hours; the first needs an empty balance, at most four are shown, and a
// purchase ends the offer for good.
class SkipItsOfferDialog : public BaseDialog {
  ENGINE_COMPONENT(SkipItsOfferDialog)
  ENGINE_REFS(BaseDialog, items, priceLabel)
 public:
  static constexpr const char* CounterKey = SkipItsOfferSale::CounterKey;
  static constexpr const char* TimerKey = "SkipItsOfferDialog_Timer";
  static constexpr const char* Location = "skip_its_offer";
  static constexpr std::int32_t LastShowing = 3;
  static constexpr std::int32_t BoughtCounter = SkipItsOfferSale::BoughtCounter;
  static constexpr double HoursBetweenShowings = 8;

  static bool CanShow();
  // Completes, always with true, once the dialog has closed.
  static Engine::Task<bool> Display();

  void Show() override;
  void Close() override;
  void OnPurchaseClicked();
  Engine::Task<void> BeginPurchase(std::int32_t iapEtid);

  std::vector<Engine::Ref<ShopBundleSingleItem>> items;
  Engine::Ref<TextLabel> priceLabel;
};

}  // namespace Vevidu::Game
