// The attribution manager over the attribution SDK's stand-in: once-only
// events kept in the player's flags, the match and chest milestones, and the
// hand-over of a new attribution to the store and analytics managers.

#include "features/analytics/AdjustManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/UpdateManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "features/analytics/AnalyticsManager.h"
#include "features/analytics/PermissiveAnalyticsSampler.h"
#include "player/Player.h"
#include "player/ports/IIAPManager.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {
namespace {

using Platform::Attribution::AdjustAttribution;
using Platform::Attribution::AdjustSdk;

// The manager queues its flag and counter commands without awaiting them. These passes let them
// run, so that the next call reads what they wrote.
void Settle(PlayerTestBed& bed) {
  for (int i = 0; i < 20; ++i) bed.Loop.Pump();
}

// Keeps the order in which the SDK lists its events, so comparisons check the sequence as well as
// the content.
std::vector<std::string> Tokens(const AdjustSdk& sdk) {
  std::vector<std::string> tokens;
  for (const auto& event : sdk.Events()) tokens.push_back(event.token);
  return tokens;
}

// Buys and offers nothing; it exists to keep the attributions handed to it, so a test can count
// deliveries and compare their content.
class RecordingStore : public IIAPManager {
 public:
  void PreInit() override {}
  Engine::Task<bool> Init() override { co_return true; }
  Engine::Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& /*et*/, const std::string& /*location*/,
                                                  const std::vector<game::Grant>* /*purchaseGrants*/) override {
    co_return PurchaseResult{};
  }
  Engine::Task<PurchaseResult> PurchaseOffer(const game::EntityTemplate& /*et*/, const std::string& /*location*/,
                                             std::int32_t /*offerEtid*/) override {
    co_return PurchaseResult{};
  }
  Engine::Task<bool> PurchaseSubscription(const game::EntityTemplate& /*et*/,
                                          const std::string& /*location*/) override {
    co_return false;
  }
  const game::EntityTemplate* GetPurchaseableItem(std::int32_t /*entityTemplateId*/) const override { return nullptr; }
  std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& /*groupId*/) const override {
    return {};
  }
  Engine::Task<bool> RecoverPurchases() override { co_return false; }
  bool HasCompletedLoading() const override { return false; }
  std::optional<Engine::Task<bool>> CompletionPromise() const override { return std::nullopt; }
  void ReceiveAdjustAttributionInformation(const AdjustAttribution& attribution) override {
    received.push_back(attribution);
  }
  std::vector<AdjustAttribution> received;
};

// Ignores counted actions and keeps each attribution as a row of eight strings in parameter order,
// which lets a test catch two swapped arguments.
class AttributionRecorder : public IAnalyticsProvider {
 public:
  void Count(const std::string& /*action*/, AnalyticsProperties& /*properties*/) override {}
  void SetAttribution(const std::string& adgroup, const std::string& adid, const std::string& campaign,
                      const std::string& creative, const std::string& network, const std::string& clickLabel,
                      const std::string& trackerName, const std::string& trackerToken) override {
    received.push_back({adgroup, adid, campaign, creative, network, clickLabel, trackerName, trackerToken});
  }
  std::vector<std::vector<std::string>> received;
};

class AdjustManagerTest : public ::testing::Test {
 protected:
  // Init runs before any player is started, so the load-start event is already in the SDK when a
  // test body begins.
  AdjustManagerTest() {
    manager.Init();
    // The SDK answers with the device id and the attribution after a moment.
    bed.Loop.Advance(1.5, 0.25);
  }
  // The scheduler is a shared instance, so it is dropped here to keep one test's registration from
  // reaching the next.
  ~AdjustManagerTest() override { Common::UpdateManager::DestroyInstance(); }
  AdjustManagerTest(const AdjustManagerTest&) = delete;
  AdjustManagerTest& operator=(const AdjustManagerTest&) = delete;

  void StartPlayer() {
    ASSERT_TRUE(bed.Init().Successful);
    // With just the load-start event tracked so far this is 1, and NewTokens then begins at the
    // second event.
    startEvents_ = sdk.Events().size();
  }
  // The events since the player started; the start's own event is left out.
  std::vector<std::string> NewTokens() const {
    // Copied once, because both iterators below must come from the same vector.
    auto all = Tokens(sdk);
    return {all.begin() + static_cast<std::ptrdiff_t>(startEvents_), all.end()};
  }

  // Declaration order matters: the bed needs the directory's path and the manager needs the SDK.
  // Destruction runs the other way, so the manager goes while its SDK still stands.
  Common::TempDirectory dir;
  PlayerTestBed bed{dir.Path()};
  Engine::TestLogSink log;
  AdjustSdk sdk;
  AdjustManager manager{sdk, {.AppToken = "apptoken1", .SandboxMode = true}};

 private:
  std::size_t startEvents_ = 0;
};

TEST_F(AdjustManagerTest, StartsTheSdkTracksTheLoadStartAndKnowsNoAttributionYet) {
  EXPECT_TRUE(sdk.IsStarted());
  EXPECT_EQ(sdk.Environment(), Platform::Attribution::AdjustEnvironment::Sandbox);
  // Exactly one event is expected, so this also shows that Init tracks nothing besides the load
  // start.
  EXPECT_EQ(Tokens(sdk), std::vector<std::string>{AdjustManager::load_start});
  EXPECT_TRUE(sdk.Refusals().empty());
  // Includes the token for 100 matches, "mtc100", which drops a letter to stay at six characters.
  for (const char* token : {AdjustManager::match_complete_100, AdjustManager::purchase, AdjustManager::rewarded_ad}) {
    EXPECT_TRUE(AdjustSdk::IsValidEventToken(token)) << token;
  }
  EXPECT_EQ(manager.InstallNetwork(), "Unknown");
  EXPECT_EQ(manager.InstallCampaign(), "Unknown");
  EXPECT_EQ(manager.AdId(), "standin-adid-0001") << "the SDK's answer, once it came";
  // The app token was passed to Start by now, and no log line may contain it.
  EXPECT_EQ(log.Matching("apptoken1").size(), 0U);
}

TEST_F(AdjustManagerTest, AnEventOnceIsTrackedOncePerPlayerRecord) {
  EXPECT_FALSE(manager.LogEventOnce("lgue01")) << "no player yet";
  StartPlayer();
  EXPECT_TRUE(manager.LogEventOnce("lgue01"));
  // The flag has to be written before the second call can find it.
  Settle(bed);
  EXPECT_FALSE(manager.LogEventOnce("lgue01"));
  EXPECT_EQ(NewTokens(), std::vector<std::string>{"lgue01"});
  EXPECT_EQ(bed.Player().GetFlag("Adjust_lgue01", -1), 1);

  // A new account's player record has no flag yet.
  Common::TempDirectory otherDir;
  PlayerTestBed other(otherDir.Path());
  ASSERT_TRUE(other.Init().Successful);
  // The manager is the same one, so a true answer here shows that the memory lies in the player's
  // record and not in the manager.
  EXPECT_TRUE(manager.LogEventOnce("lgue01"));
  EXPECT_EQ(NewTokens(), (std::vector<std::string>{"lgue01", "lgue01"}));
}

TEST_F(AdjustManagerTest, TheGamesPlayedMilestonesFireOnceAtTheirCount) {
  StartPlayer();
  struct Case {
    std::int32_t gamesPlayed;
    std::vector<std::string> tokens;
  };
  // The cases run in order on one record. The second 100 sends just the general event because the
  // flag is set by then; 99 and 101 show that a milestone needs its exact count.
  const Case cases[] = {
      {1, {AdjustManager::match_complete_1, AdjustManager::match_complete}},
      {99, {AdjustManager::match_complete}},
      {100, {AdjustManager::match_complete_100, AdjustManager::match_complete}},
      {100, {AdjustManager::match_complete}},
      {101, {AdjustManager::match_complete}},
  };
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    bed.Record().mutable_player_stats()->set_games_played(c.gamesPlayed);
    manager.LogMatchComplete();
    Settle(bed);
    // Grows from case to case, because NewTokens returns everything since the player started and
    // not just the last call's events.
    expected.insert(expected.end(), c.tokens.begin(), c.tokens.end());
    EXPECT_EQ(NewTokens(), expected) << c.gamesPlayed;
  }
}

TEST_F(AdjustManagerTest, ChestOpeningsTrackTheirFirstFiveByKind) {
  StartPlayer();
  struct Case {
    const char* kind;
    int openings;
    std::vector<std::string> tokens;
    std::vector<StatsAction> counted;
    std::int32_t counter;
  };
  // Wood goes one past the limit: the sixth opening sends nothing and leaves the counter at 5.
  // Ruby has no row, so seven openings send nothing, yet its counter also stops at 5.
  const std::vector<Case> cases = {
      {"wood",
       6,
       {"wtch01", "wtch02", "wtch03", "wtch04", "wtch05"},
       {StatsAction::wooden_turn_chest_1, StatsAction::wooden_turn_chest_2, StatsAction::wooden_turn_chest_3,
        StatsAction::wooden_turn_chest_4, StatsAction::wooden_turn_chest_5},
       5},
      {"gold", 2, {"gtch01", "gtch02"}, {StatsAction::golden_turn_chest_1, StatsAction::golden_turn_chest_2}, 2},
      {"silver", 1, {"stch01"}, {StatsAction::silver_turn_chest_1}, 1},
      {"ruby", 7, {}, {}, 5},
  };
  for (const auto& c : cases) {
    // The SDK keeps the events of earlier kinds, so this kind's tokens are read from here on; the
    // recorded stats are cleared instead.
    const std::size_t before = Tokens(sdk).size();
    bed.Stats.Counts.clear();
    for (int i = 0; i < c.openings; ++i) {
      manager.FireTurnChestUAStat(c.kind);
      // Needed after each opening, not just after the loop: the next one picks its token from the
      // counter that this command raises.
      Settle(bed);
    }
    const auto all = Tokens(sdk);
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.tokens)
        << c.kind;
    std::vector<StatsAction> counted;
    for (const auto& count : bed.Stats.Counts) counted.push_back(count.Action);
    EXPECT_EQ(counted, c.counted) << c.kind;
    EXPECT_EQ(bed.Player().GetCounterValue(std::string("chest_opened_") + c.kind), c.counter) << c.kind;
  }
}

TEST_F(AdjustManagerTest, AnAttributionReachesStoreAndAnalyticsThenTheManagerLeavesTheScheduler) {
  StartPlayer();
  RecordingStore store;
  ServiceLocator::SetIapManager(&store);
  AnalyticsManager analytics({});
  auto provider = std::make_unique<AttributionRecorder>();
  // Taken before the move below, which leaves provider empty; the recorder itself lives on inside
  // analytics.
  AttributionRecorder* recorder = provider.get();
  analytics.AddProvider(std::move(provider), std::make_unique<PermissiveAnalyticsSampler>());
  ServiceLocator::SetAnalytics(&analytics);
  ServiceLocator::SetAdjust(&manager);

  // The values run in the order tracker token, tracker name, network, campaign, ad group,
  // creative, click label. The recorder expects another order, so distinct values show that each
  // one lands in its place.
  const AdjustAttribution attribution{"tt-1", "Tracker", "net-a", "camp-b", "group-c", "creative-d", "label-e"};
  sdk.ScriptAttributionChange(0, attribution);
  bed.Loop.Frame(0.1);
  ASSERT_EQ(store.received.size(), 1U) << "delivered at once";
  EXPECT_EQ(store.received[0], attribution);
  ASSERT_EQ(recorder->received.size(), 1U);
  EXPECT_EQ(recorder->received[0], (std::vector<std::string>{"group-c", "standin-adid-0001", "camp-b", "creative-d",
                                                             "net-a", "label-e", "Tracker", "tt-1"}));
  ASSERT_EQ(bed.Stats.Counts.size(), 1U);
  EXPECT_EQ(bed.Stats.Counts[0].Action, StatsAction::adjust_attribution_changed);
  EXPECT_EQ(manager.InstallNetwork(), "net-a");
  EXPECT_EQ(manager.InstallCampaign(), "camp-b");
  EXPECT_EQ(log.Matching("Received new attribution data").size(), 1U);
  // Both receivers have the attribution, but the manager leaves the scheduler only in its next
  // Update.
  EXPECT_TRUE(manager.IsRegisteredForUpdates());

  // Moves past the manager's update interval of one second, so that the scheduler has a reason to
  // call it.
  bed.Loop.Advance(1.5, 0.25);
  Common::UpdateManager::Instance().Update();
  bed.Loop.Advance(1.5, 0.25);
  Common::UpdateManager::Instance().Update();
  EXPECT_FALSE(manager.IsRegisteredForUpdates()) << "both have it: the next update deregisters";
  // Still one each after the extra updates, as the sent flags hold back a second delivery.
  EXPECT_EQ(store.received.size(), 1U);
  EXPECT_EQ(recorder->received.size(), 1U) << "nothing delivered twice";
}

TEST_F(AdjustManagerTest, AnAttributionWithoutAnalyticsIsHandedOverOnceTheManagerExists) {
  RecordingStore store;
  ServiceLocator::SetIapManager(&store);
  // Only the network is given, as this test counts deliveries and does not compare fields.
  sdk.ScriptAttributionChange(0, {.network = "net-a"});
  bed.Loop.Frame(0.1);
  EXPECT_EQ(store.received.size(), 1U);
  // The store has been served and analytics does not exist yet, so the hand-over is half done and
  // Update has work left.
  EXPECT_TRUE(manager.IsRegisteredForUpdates());

  AnalyticsManager analytics({});
  auto provider = std::make_unique<AttributionRecorder>();
  AttributionRecorder* recorder = provider.get();
  analytics.AddProvider(std::move(provider), std::make_unique<PermissiveAnalyticsSampler>());
  ServiceLocator::SetAnalytics(&analytics);
  bed.Loop.Advance(1.5, 0.25);
  // This one call both delivers to analytics and deregisters, because Update checks the two flags
  // after its deliveries.
  Common::UpdateManager::Instance().Update();
  EXPECT_EQ(recorder->received.size(), 1U);
  EXPECT_FALSE(manager.IsRegisteredForUpdates());
}

TEST_F(AdjustManagerTest, RevenueReportsAndTheFixedAnswers) {
  manager.LogPurchase(4.99, "USD", "tx-1");
  manager.LogSubscriptionRevenue(2.5, "EUR");
  manager.LogAdImpression("REWARDED", "unit-1", "net-a", "DE", "net-place", "daily_bonus", "cr", 0.02, "deprecated");
  // Index 0 is the load start from Init, so the purchase is at 1 and the subscription at 2. The ad
  // impression is not among them: it goes to AdRevenues.
  ASSERT_EQ(sdk.Events().size(), 3U);
  EXPECT_EQ(sdk.Events()[1].token, AdjustManager::purchase);
  EXPECT_EQ(sdk.Events()[1].revenue.value_or(0), 4.99);
  EXPECT_EQ(sdk.Events()[1].transactionId, "tx-1");
  EXPECT_EQ(sdk.Events()[2].token, AdjustManager::subscription_revenue);
  // Checks the short form of amounts as well: 4.99 and 2.5, with no trailing zeros.
  EXPECT_EQ(log.Matching("Attributing 4.99 USD transaction id tx-1").size(), 1U);
  EXPECT_EQ(log.Matching("Attributing subs revenue 2.5 EUR").size(), 1U);
  ASSERT_EQ(sdk.AdRevenues().size(), 1U);
  EXPECT_EQ(sdk.AdRevenues()[0].source, "applovin_max_sdk");
  EXPECT_EQ(sdk.AdRevenues()[0].currency, "USD");
  EXPECT_EQ(sdk.AdRevenues()[0].unit, "unit-1");
  // The network's placement must arrive, not "daily_bonus", the game's own placement passed in the
  // same call.
  EXPECT_EQ(sdk.AdRevenues()[0].placement, "net-place");
  EXPECT_TRUE(sdk.Refusals().empty());

  EXPECT_EQ(manager.AdTrackingStatus(), AdjustManager::IncorrectPlatform);
  const auto prompt = manager.DoATTPrompt();
  // No loop pass comes between the call and this check, so the prompt must finish without waiting.
  ASSERT_TRUE(prompt.IsCompleted());
  EXPECT_FALSE(prompt.Result());
  // Covers the six statuses as plain numbers, then 4, which lies outside the enum and reaches the
  // default.
  const std::pair<std::int32_t, const char*> names[] = {
      {-2, "ATTrackingManagerAuthorizationStatusIncorrectPlatform"},
      {-1, "ATTrackingManagerAuthorizationStatusUnavailable"},
      {0, "ATTrackingManagerAuthorizationStatusNotDetermined"},
      {1, "ATTrackingManagerAuthorizationStatusRestricted"},
      {2, "ATTrackingManagerAuthorizationStatusDenied"},
      {3, "ATTrackingManagerAuthorizationStatusAuthorized"},
      {4, "UNKNOWN"},
  };
  for (const auto& [status, name] : names) EXPECT_EQ(AdjustManager::GetStatStringForStatus(status), name);
}

}  // namespace
}  // namespace Vevidu::Game
