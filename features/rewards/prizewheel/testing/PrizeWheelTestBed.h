#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "content/testing/TestContentPack.h"
#include "engine/test/Harness.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "player/ports/IExperimentManager.h"
#include "player/ports/IIAPManager.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/PlayerTestBed.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game::Testing {

// A store that answers every purchase with `answer` at once and records what was bought, granting nothing.
class AnsweringStore : public IIAPManager {
 public:
  void PreInit() override {}
  Engine::Task<bool> Init() override { return Engine::Task<bool>::FromResult(true); }
  Engine::Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& et, const std::string& location,
                                                  const std::vector<game::Grant>* purchaseGrants) override {
    bought.push_back({et.entity_template_id(), location});
    soldGrants.push_back(purchaseGrants != nullptr ? *purchaseGrants : std::vector<game::Grant>{});
    return Engine::Task<PurchaseResult>::FromResult(answer);
  }
  Engine::Task<PurchaseResult> PurchaseOffer(const game::EntityTemplate& et, const std::string& location,
                                             std::int32_t /*offerEtid*/) override {
    return PurchaseConsumable(et, location, nullptr);
  }
  Engine::Task<bool> PurchaseSubscription(const game::EntityTemplate&, const std::string&) override {
    return Engine::Task<bool>::FromResult(false);
  }
  const game::EntityTemplate* GetPurchaseableItem(std::int32_t) const override { return nullptr; }
  std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string&) const override {
    return {};
  }
  Engine::Task<bool> RecoverPurchases() override { return Engine::Task<bool>::FromResult(true); }
  bool HasCompletedLoading() const override { return true; }
  game::IAPStoreFields StoreFieldsOf(const game::IAPComponent& iap) const override {
    game::IAPStoreFields fields;
    fields.LocalizedPrice = "$" + std::to_string(iap.msrp_pennies() / 100) + "." +
                            std::to_string(iap.msrp_pennies() % 100 / 10) + std::to_string(iap.msrp_pennies() % 10);
    return fields;
  }
  std::optional<Engine::Task<bool>> CompletionPromise() const override { return std::nullopt; }

  PurchaseResult answer{.Successful = true};
  std::vector<std::pair<std::int32_t, std::string>> bought;
  // The purchase grants of each sale, which a real store grants with the product.
  std::vector<std::vector<game::Grant>> soldGrants;
};

// The world of the prize wheels' tests: the UI over a harness, a player over
// a pack of wheels whose every prize has a wedge (coins and hints with icons
// drawn in code), the baked English sheets, rewarded videos and a store that
// answer as told, and experiments set by name. The wheel, ad and store
// commands are registered. The deluxe wheel opens with the counter
// DeluxeOpenCounter; the shop's wheel cools down for ShopRouletteCooldown
// seconds. Use it for the widget and every wheel dialog.
class PrizeWheelTestBed {
 public:
  static constexpr std::int32_t Hints = 166001;
  static constexpr const char* DeluxeOpenCounter = "deluxe_wheel_open";
  static constexpr const char* WedgeAsset = "UI/PrizeWheel/Wedge";
  static constexpr std::int32_t ShopRouletteCooldown = 600;

  explicit PrizeWheelTestBed(Engine::HarnessConfig config = {});
  ~PrizeWheelTestBed();
  PrizeWheelTestBed(const PrizeWheelTestBed&) = delete;
  PrizeWheelTestBed& operator=(const PrizeWheelTestBed&) = delete;

  static TestContentPack Pack();
  // Frames of the game for `seconds`: the harness's loop, then the command pipeline.
  void Run(double seconds);
  template <class T>
  bool RunUntil(const Engine::Task<T>& task, double seconds = 30) {
    for (double waited = 0; waited < seconds && !task.IsCompleted(); waited += 0.05) Run(0.05);
    return task.IsCompleted();
  }
  // Runs until a node matching `glob` is shown and takes a click, at most `seconds`.
  bool Click(const std::string& glob, double seconds = 10);
  bool Exists(const std::string& glob);
  std::int32_t Coins();
  std::vector<const StatsProperties*> Counted(StatsAction action) const;
  static std::filesystem::path ScreenshotDirectory();

  UiTestBed UI;
  PlayerTestBed Player;
  Common::FakeLocalizer Localizer;
  FakeRewardedVideoAds Ads;
  AnsweringStore Store;
  MapExperiments* Experiments = nullptr;
};

}  // namespace Vevidu::Game::Testing
