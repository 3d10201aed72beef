#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/shop/LTOPresentationComponents.h"
#include "game/shop/player_offers.pb.h"
#include "game/templates/content.pb.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/BannerSuppression.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

class LTOPromptDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* DefaultAsset = "UI/Dialogs/LTOPromptDialog";

  // The offer's presentation names the dialog asset, and with it the kind.
  LTOPromptDialogParams(std::int32_t entityTemplateId, Engine::Promise<bool> promise);

  std::int32_t EntityTemplateId;
  Engine::Promise<bool> Promise;
};

// A running limited-time offer sold in a dialog: its texts, its countdown and
// its product. It closes when the offer expires while no purchase runs, after
// a purchase, or at once when the player has no record of the offer, and it
// answers whether a purchase succeeded. The multi-offer and holiday kinds
// derive from it; the asset decides which kind is shown.
class LTOPromptDialog : public BaseDialog {
  ENGINE_COMPONENT(LTOPromptDialog)
  ENGINE_REFS(BaseDialog, HeaderLabel, TimeRemainingLabel, DiscountTextLabel, DetailsTextLabel, IAPPurchaseLabel, Items,
              NormallyText, ClickCatch, presentation)
 public:
  static constexpr const char* Location = "lto_dialog";
  static constexpr float TickRate = 0.2F;

  static Engine::Task<bool> Display(std::int32_t ltoEntityTemplateId);

  void Show() override;
  void Close() override;
  virtual void SetPurchaseDetails();

  void OnPurchaseClicked();
  Engine::Task<void> BeginPurchase();
  Engine::Task<void> BeginPurchase(std::int32_t iapEtid);
  Engine::Task<bool> BeginIAPPurchase(std::int32_t iapEtid);
  void UpdateTimeRemaining();

  bool IsPurchasing() const { return isPurchasing_; }
  bool DidPurchase = false;
  const std::optional<game::LTOState>& State() const { return state_; }

  Engine::Ref<TextLabel> HeaderLabel;
  Engine::Ref<TextLabel> TimeRemainingLabel;
  Engine::Ref<TextLabel> DiscountTextLabel;
  Engine::Ref<TextLabel> DetailsTextLabel;
  Engine::Ref<TextLabel> IAPPurchaseLabel;
  std::vector<Engine::Ref<ShopBundleSingleItem>> Items;
  Engine::Ref<TextLabel> NormallyText;
  game::LocalizationSheet normallyLocSheet = game::General;
  std::string normallyLocKey = "value_text";
  LTOPresentationComponents presentation;
  Engine::Ref<Engine::Node> ClickCatch;

 protected:
  void OnUpdate() override;
  // The single and holiday kinds sell this product.
  void ShowProduct(const std::vector<game::Grant>& grants);

  const game::EntityTemplate* ltoEntityTemplate_ = nullptr;
  const game::EntityTemplate* iapEntityTemplate_ = nullptr;
  const game::LimitedTimeOfferComponent* config_ = nullptr;
  std::optional<game::LTOState> state_;
  std::shared_ptr<LTOPromptDialogParams> parameters_;

 private:
  void ShowNormalPrice();

  float lastTick_ = 0;
  bool isPurchasing_ = false;
  BannerSuppression banner_;
};

}  // namespace Vevidu::Game
