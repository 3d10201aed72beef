#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/match/tuning_match.pb.h"
#include "game/templates/content.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {

class PlayerProfileWidget;
class ShopBundleSingleItem;
class StateSwitch;
class TextLabel;

class HardBotOfferDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/HardBotOfferDialog";

  HardBotOfferDialogParams(Engine::Promise<bool> promise, bool veryHard, std::string matchId)
      : Promise(std::move(promise)), VeryHard(veryHard), MatchId(std::move(matchId)) {
    AssetName = Asset;
  }

  Engine::Promise<bool> Promise;
  bool VeryHard;
  std::string MatchId;
};

// The offer before a match against a hard bot: the opponent and the hard-bot
// feature's offer of the moment, a store product, goods for premium currency
// or goods for a rewarded video. It answers whether the player took it. Only
// one claim runs at a time, and it cannot be closed during a store purchase.
class HardBotOfferDialog : public BaseDialog {
  ENGINE_COMPONENT(HardBotOfferDialog)
  ENGINE_REFS(BaseDialog, ProfileWidget, VeryHardSwitch, OfferTypeSwitch, ButtonSwitch, IapItems, GemRvItems,
              IAPPurchaseLabel, GemCostLabel, GemOriginalCostLabel, GemDiscountLabel, GemOriginalContainer)
 public:
  static constexpr const char* Source = "hard_bot_offer";
  static constexpr const char* CounterKey = "hard_bot_offer";
  // The store location it shares with the low-gems prompt.
  static constexpr const char* Location = "low_gems_prompt";

  static Engine::Task<bool> Display(bool veryHard, std::string matchId);

  void Show() override;
  void Close() override;
  void OnRvClicked();
  void OnGemsPurchaseClicked();
  void OnIapPurchaseClicked();
  Engine::Task<void> OnRvAsync();
  // A skip-it that stood in for the video (`skipItSource`) goes with the claim, and only with it.
  Engine::Task<void> ClaimOfferAsync(std::optional<std::string> skipItSource = std::nullopt);
  Engine::Task<void> BeginPurchase();
  Engine::Task<bool> BeginIAPPurchase();

  const std::optional<game::HardBotOffer>& Offer() const { return offer_; }
  bool DidPurchase() const { return didPurchase_; }
  bool IsPurchasing() const { return isPurchasing_; }
  bool IsClaiming() const { return isClaiming_; }

  Engine::Ref<PlayerProfileWidget> ProfileWidget;
  Engine::Ref<StateSwitch> VeryHardSwitch;
  Engine::Ref<StateSwitch> OfferTypeSwitch;
  Engine::Ref<StateSwitch> ButtonSwitch;
  std::vector<Engine::Ref<ShopBundleSingleItem>> IapItems;
  std::vector<Engine::Ref<ShopBundleSingleItem>> GemRvItems;
  Engine::Ref<TextLabel> IAPPurchaseLabel;
  Engine::Ref<TextLabel> GemCostLabel;
  Engine::Ref<TextLabel> GemOriginalCostLabel;
  Engine::Ref<TextLabel> GemDiscountLabel;
  Engine::Ref<Engine::Node> GemOriginalContainer;

 private:
  void ShowGemRvOffer();
  void ShowIapOffer();
  // One claim at a time: a second tap while one runs would pay twice.
  Engine::Task<void> RunClaim(bool afterVideo);

  std::optional<game::HardBotOffer> offer_;
  const game::EntityTemplate* iapEntityTemplate_ = nullptr;
  std::shared_ptr<HardBotOfferDialogParams> parameters_;
  bool didPurchase_ = false;
  bool isPurchasing_ = false;
  bool isClaiming_ = false;
};

}  // namespace Vevidu::Game
