#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "ui/dialogs/BaseDialog.h"

namespace game {
class EntityTemplate;
}

namespace Vevidu::Game {

class InterstitialPlanner;
class InterstitialResult;
class TextLabel;

enum class VipAdInterstitialResult { WatchAd = 0, Subscribed = 1 };

class VipAdInterstitialDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/VIPAdInterstitialDialog";

  VipAdInterstitialDialogParams() { AssetName = Asset; }

  Engine::Promise<VipAdInterstitialResult> Promise;
  // The interstitial the dialog stands in for, shown by `planner` when the player chooses it.
  std::shared_ptr<InterstitialResult> chainedAdResult;
  InterstitialPlanner* planner = nullptr;
  // 0: the subscription offer; otherwise the store template of a bundle to offer instead.
  std::int32_t iapBundleEtid = 0;
};

// Shown in place of a forced interstitial: the VIP subscriptions, or the ad.
// It always ends with a subscription or the chained ad, unless the back key
// closes it (then it answers WatchAd without the ad).
class VipAdInterstitialDialog : public BaseDialog {
  ENGINE_COMPONENT(VipAdInterstitialDialog)
  ENGINE_REFS(BaseDialog, SubscriptionContainer, WeeklyPrices, MonthlyPrices, AnnualPrices, IapBundleContainer,
              IapBundlePriceLabel, IapBundleCoinContainer, IapBundleCoinReward, IapBundleAdFreeReward)
 public:
  using Result = VipAdInterstitialResult;
  static constexpr const char* BundlePurchaseLocation = "would_you_rather";

  static Engine::Task<Result> Display(InterstitialPlanner& planner,
                                      std::shared_ptr<InterstitialResult> chainedAdResult);

  void Show() override;
  void Close() override;
  void OnWatchClicked();
  void OnTrySubClicked();
  void OnIapBundleClicked();
  Engine::Task<bool> BeginIapPurchase(std::int32_t iapEtid);

  Engine::Ref<Engine::Node> SubscriptionContainer;
  std::vector<Engine::Ref<TextLabel>> WeeklyPrices;
  std::vector<Engine::Ref<TextLabel>> MonthlyPrices;
  std::vector<Engine::Ref<TextLabel>> AnnualPrices;
  Engine::Ref<Engine::Node> IapBundleContainer;
  Engine::Ref<TextLabel> IapBundlePriceLabel;
  Engine::Ref<Engine::Node> IapBundleCoinContainer;
  Engine::Ref<TextLabel> IapBundleCoinReward;
  Engine::Ref<TextLabel> IapBundleAdFreeReward;

 private:
  Engine::Task<void> BeginWatch();
  Engine::Task<void> BeginTrySub();
  Engine::Task<void> BeginBundle();
  Engine::Task<void> ShowChainedAd();
  void ShowBundleOffer(std::int32_t iapEtid);
  void Count(const char* choice) const;

  std::shared_ptr<VipAdInterstitialDialogParams> Parameters;
  Result result = Result::WatchAd;
};

}  // namespace Vevidu::Game
