// The planner's bound event rewards over the events' screens world: the ended
// events they claim in the rewards dialog, and the score events they leave to
// the home tab's collect.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "features/events/EventRewardsDialog.h"
#include "features/events/testing/EventScreensWorld.h"
#include "features/planner/GamePlannerServices.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/planner/InterstitialResult.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {
namespace {

using namespace Testing::EventsTestEvents;
using Testing::EventsTestContent;
using Testing::kHigh;
namespace Objects = Services::Social::EventObjects;

constexpr std::int64_t kSolo = 72;

// A prize tier of the service's own table paying `coins`.
JsonValue CoinsTier(std::int32_t coins) {
  const JsonValue grants =
      JsonValue::array({{{"grantType", "ResourceGrant"},
                         {"grantSubjectId", "e_resource_" + std::to_string(EventsTestContent::Coins)},
                         {"grantAmount", coins}}});
  return {{"ThresholdType", 0},
          {"StartThreshold", 0},
          {"EndThreshold", 300},
          {"Presentation", "UI/Icons/Trophy"},
          {"Rewards", {{"ChestType", "gold"}, {"Grants", grants}}}};
}

class GamePlannerServicesTest : public ::testing::Test, protected Testing::EventScreensWorld {
 protected:
  GamePlannerServicesTest() { GamePlannerServices::Bind(planner, nullptr, nullptr); }

  // `spec` ended a minute ago, with the player's state in it and first on its board.
  void StartEnded(EventSpec spec) {
    events.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
    spec.endsOn = kNoon - kMinute;
    events.Start({spec}, JsonValue::array({Objects::State(spec.id, 900)}));
    ServiceLocator::SetEvents(events.manager.get());
    high.Init();
    ServiceLocator::SetHighScoreEventManager(&high);
    ASSERT_TRUE(events.client->AddLoadedLeaderboard(Objects::Board(spec.id, {{kMe, 900}}), false));
    // Were the service asked for the end reward, it would answer first place with its own table's tier.
    JsonValue claim = Ok({{"Rank", 0}, {"FullConfiguration", Testing::EventsTestEvents::Event(spec)}});
    claim["PrizeTier"] = CoinsTier(kServicesTierCoins);
    events.social.Reply({claim.dump()});
  }
  // The planner's event rewards, run until they answer or a claim landed, then whatever they opened closed.
  void RunEventRewards() {
    const Engine::Task<bool> shown = planner.Services().Presentations.at(KnownETs::FeatureEvents)(InterstitialResult{});
    const int claimedBefore = events.bed.Record().claimed_event_rewards_size();
    FramesUntil(
        [&] { return shown.IsCompleted() || events.bed.Record().claimed_event_rewards_size() > claimedBefore; });
    if (BaseDialog* dialog = ui.UI.CurrentlyDisplayedDialog(0)) dialog->Close();
    FramesUntil([&] { return shown.IsCompleted(); });
    dialogsShown += shown.IsCompleted() && shown.Result() ? 1 : 0;
  }
  // The home tab's collect of the high-score event at the rank its board gives.
  void Collect() {
    const Services::Social::EventInstance& event = *Event();
    const ScoreEventReward reward = high.GetRewardForEvent(event);
    events.Await(high.TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier));
  }
  std::int32_t Coins() {
    return events.bed.Player().GetResourceValue(EventsTestContent::Coins, events.bed.Time.GameTime(), true);
  }
  int ClaimsAsked() const {
    int asked = 0;
    for (const std::string& action : events.Sent()) asked += action == "ClaimRewards" ? 1 : 0;
    return asked;
  }

  static constexpr std::int32_t kServicesTierCoins = 98;
  // First place in the events content's score-event tuning.
  static constexpr std::int32_t kTuningTierCoins = 100;
  InterstitialPlanner planner{InterstitialPlannerServices{}};
  int dialogsShown = 0;
};

TEST_F(GamePlannerServicesTest, AScoreEventsEndIsPaidByItsCollectAtTheTuningsTierOnce) {
  StartEnded({.id = kHigh, .scope = "HighScore", .action = "HighScoreEvent"});
  State(1, 0);
  RunEventRewards();
  Collect();
  EXPECT_EQ(Coins(), kTuningTierCoins);
  // The planner's next look and a second collect pay nothing more.
  RunEventRewards();
  Collect();
  EXPECT_EQ(Coins(), kTuningTierCoins);
  EXPECT_EQ(dialogsShown, 0);
  EXPECT_EQ(ClaimsAsked(), 0) << "the service's end claim is not the score event's";
  EXPECT_FALSE(events.bed.Record().event_high_score_states().contains(kHigh));
}

TEST_F(GamePlannerServicesTest, AnEndedSoloEventIsClaimedInTheRewardsDialogOnce) {
  StartEnded({.id = kSolo});
  RunEventRewards();
  RunEventRewards();
  EXPECT_EQ(Coins(), kServicesTierCoins);
  EXPECT_EQ(dialogsShown, 1);
  EXPECT_EQ(ClaimsAsked(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
