#include "features/events/GameEventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/TestHttpServer.h"
#include "features/events/EventCommands.h"
#include "features/events/EventsTestBed.h"
#include "features/events/EventsTestContent.h"
#include "features/events/LogEventRewardClaimedCommand.h"
#include "features/events/ScoreEventCommands.h"
#include "game/progression/tuning_achievements.pb.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/events/testing/EventObjects.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Services::Social::EventActionType;
using namespace Testing::EventsTestEvents;
using Content = Testing::EventsTestContent;
namespace Objects = Services::Social::EventObjects;

class GameEventManagerTest : public ::testing::Test, protected Testing::EventsTestBed {
 protected:
  GameEventManagerTest() { EventCommands::Register(bed.Registry); }
};

TEST_F(GameEventManagerTest, LockedThenUnlockedByTheNextCommand) {
  SetFlag(Content::EventsFlag, 0);
  Start({{.id = 2}}, JsonValue::array({Objects::State(2, 0)}), false);
  manager->Init();
  EXPECT_TRUE(manager->GetActiveEvents().empty());
  EXPECT_FALSE(Await(manager->RecordScoreAction(EventActionType::PlayWord, nullptr, 5)));
  EXPECT_FALSE(Await(manager->RegisterIfRequired()));
  EXPECT_FALSE(manager->DidRegister());
  EXPECT_TRUE(Sent().empty());

  SetFlag(Content::EventsFlag, 1);
  social.Reply({Ok().dump()});
  ASSERT_TRUE(bed.Run(EventHighScoreCleanupCommand::Create({})).successful());
  // The request reaches the service in its own time, not the loop's.
  Engine::PumpUntil(social.loop, [&] { return !Sent().empty(); });
  EXPECT_EQ(Sent(), std::vector<std::string>{"GlobalRegister"});
  EXPECT_TRUE(manager->DidRegister());
  // Tried once per manager.
  ASSERT_TRUE(bed.Run(EventHighScoreCleanupCommand::Create({})).successful());
  social.loop.Advance(1);
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(GameEventManagerTest, ARegistrationWhoseManagerWentMeanwhileEndsWithoutIt) {
  Start({{.id = 2}}, JsonValue::array(), false);
  social.Reply({Ok().dump()});
  const Engine::Task<bool> registering = manager->RegisterIfRequired();
  ASSERT_FALSE(registering.IsCompleted()) << "the registration waits for the service";
  // A restart takes the manager before the reply comes.
  manager.reset();
  EXPECT_FALSE(Await(registering)) << "nothing subscribed for a manager that went";
  EXPECT_EQ(Sent(), std::vector<std::string>{"GlobalRegister"});
}

TEST_F(GameEventManagerTest, AParticipantRegisteredGloballySendsNothing) {
  Start({{.id = 2}}, JsonValue::array(), true);
  manager->Init();
  EXPECT_FALSE(Await(manager->RegisterIfRequired()));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GameEventManagerTest, RegistrationRequirementsFilterTheLists) {
  game::SeasonalAchievementComponent seasonal;
  seasonal.add_valid_event_template_names("autumn");
  Start({{.id = 2, .vipOnly = true},
         {.id = 3, .vipOnly = true},
         {.id = 4, .scope = "Seasonal", .vipOnly = true, .templateName = "autumn"},
         {.id = 5, .startsOn = kNoon + kDay, .endsOn = kNoon + 5 * kDay},
         {.id = 6, .startsOn = kNoon + 2 * kDay, .endsOn = kNoon + 3 * kDay},
         {.id = 7, .startsOn = kNoon - 3 * kDay, .endsOn = kNoon - 2 * kDay},
         {.id = 8, .startsOn = kNoon - 3 * kDay, .endsOn = kNoon - kDay}},
        JsonValue::array({Objects::State(3, 0), Objects::State(4, 0)}));
  // Unregistered and failing: hidden; registered: listed whatever it requires.
  EXPECT_EQ(Ids(manager->GetActiveEvents()), (std::vector<std::int64_t>{3, 4}));
  // By end, earliest first, though 5 starts first; ended ones latest end first.
  EXPECT_EQ(Ids(manager->GetUpcomingEvents()), (std::vector<std::int64_t>{6, 5}));
  EXPECT_EQ(Ids(manager->GetEndedEvents()), (std::vector<std::int64_t>{8, 7}));
  // The seasonal lookup checks the registered event's requirements too.
  EXPECT_FALSE(manager->GetActiveSeasonalEvent(seasonal).has_value());
  SetFlag(kVipFlag, 1);
  EXPECT_EQ(Ids(manager->GetActiveEvents()), (std::vector<std::int64_t>{2, 3, 4}));
  ASSERT_TRUE(manager->GetActiveSeasonalEvent(seasonal).has_value());
  EXPECT_EQ(Ids(*manager->GetActiveSeasonalEvent(seasonal)), std::vector<std::int64_t>{4});
  seasonal.clear_valid_event_template_names();
  EXPECT_TRUE(manager->GetActiveSeasonalEvent(seasonal)->empty());
}

TEST_F(GameEventManagerTest, AnActionRegistersWhenTheEventsRequirementsPass) {
  Start({{.id = 2, .vipOnly = true}, {.id = 3}});
  social.Reply({Ok({{"UpdatedState", Objects::Participant(kMe, JsonValue::array({Objects::State(3, 0)}))}}).dump()});
  EXPECT_TRUE(Await(manager->RecordRegistrationAction(EventActionType::PlayWord, nullptr)));
  EXPECT_EQ(Sent(), std::vector<std::string>{"EventRegister"});
  EXPECT_EQ(LastBody()["EventId"], 3);
  EXPECT_TRUE(client->GetEventInstanceById(3)->IsRegistered());
  // Already registered, and 2 still fails: nothing more.
  EXPECT_FALSE(Await(manager->RecordRegistrationAction(EventActionType::PlayWord, nullptr)));
  EXPECT_FALSE(Await(manager->RecordRegistrationAction(EventActionType::DailyWins, nullptr)));
  EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(GameEventManagerTest, ScoringSendsTheSumOfTheMatchingActions) {
  Start({{.id = 2, .scoringActions = 2}, {.id = 3}}, JsonValue::array({Objects::State(2, 10)}));
  social.Reply({Ok().dump()});
  // 3 matches too but is not registered: it gains nothing.
  EXPECT_TRUE(Await(manager->RecordScoreAction(EventActionType::PlayWord, nullptr, 7)));
  EXPECT_EQ(Sent(), std::vector<std::string>{"IncrementScore"});
  EXPECT_EQ(LastBody()["Amount"], 14);
  EXPECT_EQ(LastBody()["EventId"], 2);
  EXPECT_EQ(client->Me()->GetEventState(2)->Scores.at("Points"), 24);
  // A matching action of no amount sends nothing, yet it matched.
  EXPECT_TRUE(Await(manager->RecordScoreAction(EventActionType::PlayWord, nullptr, 0)));
  EXPECT_FALSE(Await(manager->RecordScoreAction(EventActionType::DailyWins, nullptr, 7)));
  EXPECT_EQ(Sent().size(), 1u);

  Start({{.id = 3}});
  EXPECT_FALSE(Await(manager->RecordScoreAction(EventActionType::PlayWord, nullptr, 7)));
  EXPECT_EQ(Sent().size(), 1u);
}

// A registration lost twice (at the feature's call and at its retry) is tried again at each tick, one attempt at a
// time, until it holds; then the event is scored what the latest call said it lacks, once.
TEST_F(GameEventManagerTest, ALostRegistrationIsTriedAgainAtEachTickUntilItHoldsThenScoresWhatItLacks) {
  constexpr const char* kRefused = R"({"Successful": false, "ErrorCode": 1000})";
  Start({{.id = 3}});
  const auto registrations = [&] { return std::ranges::count(Sent(), "EventRegister"); };
  social.Reply({kRefused});
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 40)));
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 70))) << "the latest call's amount is what the event lacks";
  ASSERT_EQ(registrations(), 2);
  manager->Update();
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 70))) << "a call joins the tick's attempt, which is lost too";
  EXPECT_EQ(registrations(), 3);

  // Back: the tick's attempt holds. A call while it is under way waits for it, with no request of its own.
  social.Reply({Ok({{"UpdatedState", Objects::Participant(kMe, JsonValue::array({Objects::State(3, 0)}))}}).dump(),
                Ok().dump()});
  manager->Update();
  const Engine::Task<bool> meanwhile = manager->RegisterAgain(3, 90);
  manager->Update();
  EXPECT_TRUE(Await(meanwhile));
  const auto scores = [&] { return std::ranges::count(Sent(), "IncrementScore"); };
  EXPECT_EQ(registrations(), 4);
  ASSERT_EQ(scores(), 1);
  EXPECT_EQ(LastBody()["EventId"], 3);
  EXPECT_EQ(LastBody()["Amount"], 90);
  EXPECT_EQ(client->Me()->GetEventState(3)->Scores.at("Points"), 90);

  // Registered: the ticks register and score no more.
  manager->Update();
  manager->Update();
  social.loop.Advance(1);
  EXPECT_EQ(registrations(), 4);
  EXPECT_EQ(scores(), 1);
}

// An event that ends before its lost registration holds is let go: the ticks after its end post nothing.
TEST_F(GameEventManagerTest, ALostRegistrationIsLetGoWhenItsEventEnds) {
  Start({{.id = 3}});
  social.Reply({R"({"Successful": false, "ErrorCode": 1000})"});
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 40)));
  bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + kDay));
  manager->Update();
  manager->Update();
  social.loop.Advance(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"EventRegister"});
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 40))) << "an ended event is not registered for";
  EXPECT_EQ(Sent().size(), 1U);
}

TEST_F(GameEventManagerTest, EndedSoloEventsAreClaimableUntilClaimedAndTeamEventsNever) {
  Start({{.id = 7, .endsOn = kNoon - 1}, {.id = 8, .endsOn = kNoon - 1, .team = true}, {.id = 9}},
        JsonValue::array({Objects::State(7, 5), Objects::State(8, 5), Objects::State(9, 5)}));
  EXPECT_EQ(manager->CheckForClaimableEvents(false), std::vector<std::int64_t>{7});
  EXPECT_EQ(manager->CheckForClaimableEvents(true), std::vector<std::int64_t>{8});
  bed.Record().add_claimed_event_rewards(7);
  EXPECT_TRUE(manager->CheckForClaimableEvents(false).empty());
}

TEST_F(GameEventManagerTest, ThresholdsAreClaimedOneTierPerCallAndAFailedClaimIsTriedAgain) {
  const JsonValue tiers = JsonValue::array({Objects::Tier(0, 100), Objects::Tier(100, 200), Objects::Tier(200, 300)});
  Start({{.id = 9, .tiers = tiers}}, JsonValue::array({Objects::State(9, 250)}));
  social.Reply({Ok().dump()});
  EXPECT_EQ(Await(manager->CheckForClaimableThresholdRewards()).at(9).TierNum, 0);
  EXPECT_EQ(LastBody()["ThresholdClaimed"], 1);
  EXPECT_EQ(bed.Record().claimed_event_reward_thresholds().at(9), 1);
  EXPECT_EQ(Await(manager->CheckForClaimableThresholdRewards()).at(9).TierNum, 1);
  EXPECT_EQ(bed.Record().claimed_event_reward_thresholds().at(9), 2);
  EXPECT_TRUE(Await(manager->CheckForClaimableThresholdRewards()).empty());
  EXPECT_EQ(Sent(), (std::vector<std::string>{"ClaimThresholdRewards", "ClaimThresholdRewards"}));

  Start({{.id = 9, .tiers = tiers}}, JsonValue::array({Objects::State(9, 250)}));
  bed.Record().clear_claimed_event_reward_thresholds();
  Engine::TestLogSink log;
  social.Reply({R"({"Successful": false, "ErrorCode": 1000})"});
  EXPECT_TRUE(Await(manager->CheckForClaimableThresholdRewards()).empty());
  EXPECT_EQ(client->Me()->GetEventState(9)->HighestThresholdClaimed, 0);
  EXPECT_FALSE(bed.Record().claimed_event_reward_thresholds().contains(9));
  EXPECT_EQ(log.MessagesAt(Engine::LogLevel::Error).back(),
            "Failed to claim event reward for tier 1 our existing high tier was 0 and our score was 250");
  // The failed tier is claimed again, not skipped, and paid once.
  social.Reply({Ok().dump()});
  EXPECT_EQ(Await(manager->CheckForClaimableThresholdRewards()).at(9).TierNum, 0);
  EXPECT_EQ(LastBody()["ThresholdClaimed"], 1);
  EXPECT_EQ(bed.Record().claimed_event_reward_thresholds().at(9), 1);
}

// Tier `number` of three 100-point tiers, paying `number` coins so that a balance tells which tiers were paid.
JsonValue CoinTier(std::int32_t number) {
  JsonValue tier = Objects::Tier((number - 1) * 100, number * 100);
  tier["Rewards"]["Grants"] = JsonValue::array({{{"grantType", "ResourceGrant"},
                                                 {"grantSubjectId", "e_resource_" + std::to_string(Content::Coins)},
                                                 {"grantAmount", number}}});
  return tier;
}

TEST_F(GameEventManagerTest, ATierCountedByTheServiceWhileTheManagerWentIsPaidOnceByTheNextLook) {
  const JsonValue tiers = JsonValue::array({CoinTier(1), CoinTier(2), CoinTier(3)});
  auto coins = [&] { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); };
  Start({{.id = 9, .tiers = tiers}}, JsonValue::array({Objects::State(9, 150)}));
  social.Reply({Ok().dump()});
  const auto claiming = manager->CheckForClaimableThresholdRewards();
  ASSERT_FALSE(claiming.IsCompleted()) << "the claim waits for the service";
  // A restart takes the manager before the reply: the service counts tier 1, the record never hears of it.
  manager.reset();
  EXPECT_TRUE(Await(claiming).empty());
  EXPECT_FALSE(bed.Record().claimed_event_reward_thresholds().contains(9));

  JsonValue counted = Objects::State(9, 150);
  counted["HighestThresholdClaimed"] = 1;
  Start({{.id = 9, .tiers = tiers}}, JsonValue::array({counted}));
  EXPECT_EQ(Await(manager->CheckForClaimableThresholdRewards()).at(9).TierNum, 0);
  EXPECT_EQ(bed.Record().claimed_event_reward_thresholds().at(9), 1);
  EXPECT_EQ(coins(), 1);
  // Paid, never again; nothing more is asked of the service for it.
  EXPECT_TRUE(Await(manager->CheckForClaimableThresholdRewards()).empty());
  EXPECT_EQ(coins(), 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"ClaimThresholdRewards"});
}

TEST_F(GameEventManagerTest, EachLookPaysTheCountedTiersTheRecordLacksAndNoOthers) {
  const JsonValue tiers = JsonValue::array({CoinTier(1), CoinTier(2), CoinTier(3)});
  auto coins = [&] { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); };
  const struct {
    std::int32_t counted;
    std::int32_t paid;
    std::int32_t coinsPaid;
    std::int32_t paidAfter;
  } cases[] = {{2, 0, 3, 2}, {2, 1, 2, 2}, {2, 2, 0, 2}, {3, 1, 5, 3}, {2, 3, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.counted) + " counted, " + std::to_string(c.paid) + " paid");
    // 250 points reach no tier the service has not counted, so each look sends nothing.
    JsonValue state = Objects::State(9, 250);
    state["HighestThresholdClaimed"] = c.counted;
    Start({{.id = 9, .tiers = tiers}}, JsonValue::array({state}));
    bed.Record().clear_claimed_event_reward_thresholds();
    if (c.paid > 0) (*bed.Record().mutable_claimed_event_reward_thresholds())[9] = c.paid;
    const std::int32_t before = coins();
    Await(manager->CheckForClaimableThresholdRewards());
    Await(manager->CheckForClaimableThresholdRewards());
    EXPECT_EQ(bed.Record().claimed_event_reward_thresholds().at(9), c.paidAfter);
    EXPECT_EQ(coins() - before, c.coinsPaid);
  }
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GameEventManagerTest, ATierTheServiceCountedBeforeTheEndIsPaidOnceAfterTheEnd) {
  const JsonValue tiers = JsonValue::array({CoinTier(1), CoinTier(2), CoinTier(3)});
  auto coins = [&] { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); };
  // The service counted tier 2 just before the end; the game went before the record heard of it. 350 points
  // reach tier 3 too, but an ended event claims no new tier.
  JsonValue state = Objects::State(9, 350);
  state["HighestThresholdClaimed"] = 2;
  Start({{.id = 9, .endsOn = kNoon - 1, .tiers = tiers}}, JsonValue::array({state}));
  (*bed.Record().mutable_claimed_event_reward_thresholds())[9] = 1;
  EXPECT_EQ(Await(manager->CheckForClaimableThresholdRewards()).at(9).TierNum, 1);
  EXPECT_EQ(bed.Record().claimed_event_reward_thresholds().at(9), 2);
  EXPECT_EQ(coins(), 2);
  EXPECT_TRUE(Await(manager->CheckForClaimableThresholdRewards()).empty());
  EXPECT_EQ(coins(), 2);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(GameEventManagerTest, TheClaimCommandGrantsEachClaimOnce) {
  const std::vector<game::Grant> coins = {TestResources::ResourceGrant(Content::Coins, 10)};
  auto balance = [&] { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); };
  const struct {
    std::int32_t threshold;
    std::int32_t balanceAfter;
  } claims[] = {{3, 10}, {2, 10}, {3, 10}, {4, 20}, {-1, 30}, {-1, 30}};
  for (const auto& claim : claims) {
    SCOPED_TRACE(claim.threshold);
    EXPECT_TRUE(bed.Execute(LogEventRewardClaimedCommand::Create(12, coins, claim.threshold)).successful());
    EXPECT_EQ(balance(), claim.balanceAfter);
  }
  EXPECT_EQ(bed.Record().claimed_event_reward_thresholds().at(12), 4);
  EXPECT_EQ(bed.Record().claimed_event_rewards_size(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
