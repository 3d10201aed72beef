#include "features/events/GameEventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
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
#include "services/social/events/EventFacade.h"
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

  // The bodies of the posts of one event action, oldest first: the ticks' board refreshes left out.
  std::vector<JsonValue> Bodies(const std::string& action) const {
    std::vector<JsonValue> bodies;
    for (const auto& post : social.Posts("/SocialCompressed")) {
      const std::string key = "EventAction=" + action;
      const auto at = post.target.find(key);
      if (at == std::string::npos) continue;
      const auto after = at + key.size();
      if (after == post.target.size() || post.target[after] == '&') bodies.push_back(JsonValue::parse(post.body));
    }
    return bodies;
  }
  std::size_t Scores() const { return Bodies("IncrementScore").size(); }
  std::size_t Registrations() const { return Bodies("EventRegister").size(); }
  JsonValue LastScore() const { return Bodies("IncrementScore").back(); }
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

constexpr const char* kLost = R"({"Successful": false, "ErrorCode": 1000})";

JsonValue Registered(const std::vector<JsonValue>& states) {
  return Ok({{"UpdatedState", Objects::Participant(kMe, JsonValue(states))}});
}

// The tokens and amounts of the record's owed scores, as "event:amount".
std::vector<std::string> OwedScores(const game::Player& record) {
  std::vector<std::string> owed;
  for (const auto& request : record.owed_service_requests()) {
    if (request.has_event_score())
      owed.push_back(std::to_string(request.event_score().event_id()) + ":" +
                     std::to_string(request.event_score().amount()));
  }
  return owed;
}

// A registration lost twice (at the feature's calls) is tried again by the ticks alone, one attempt at a time, until
// it holds; then each amount a call said the event lacked is sent once.
TEST_F(GameEventManagerTest, ALostRegistrationIsTriedAgainAtEachTickUntilItHoldsThenScoresWhatItLacks) {
  Start({{.id = 3}});
  const auto registrations = [&] { return Registrations(); };
  social.Reply({kLost});
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 40)));
  EXPECT_EQ(manager->PrimaryScore(*client->GetEventInstanceById(3)), 40) << "what is owed counts for the feature";
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 30))) << "a later call owes what the event lacks beyond that";
  ASSERT_EQ(registrations(), 2);
  EXPECT_EQ(OwedScores(bed.Record()), (std::vector<std::string>{"3:40", "3:30"}));
  // The tick alone tries again; a call then joins its attempt, which is lost too.
  manager->Update();
  WaitFor([&] { return registrations() == 3; });
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 0)));
  EXPECT_EQ(registrations(), 3);

  // Back: the tick's attempt holds. A call while it is under way waits for it, with no request of its own.
  social.Reply({Registered({Objects::State(3, 0)}).dump(), Ok().dump()});
  manager->Update();
  const Engine::Task<bool> meanwhile = manager->RegisterAgain(3, 0);
  manager->Update();
  EXPECT_TRUE(Await(meanwhile));
  const auto scores = [&] { return Scores(); };
  WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
  EXPECT_EQ(registrations(), 4);
  EXPECT_EQ(scores(), 2);
  EXPECT_EQ(client->Me()->GetEventState(3)->Scores.at("Points"), 70);

  // Registered and paid: the ticks register and score no more.
  manager->Update();
  manager->Update();
  social.loop.Advance(1);
  EXPECT_EQ(registrations(), 4);
  EXPECT_EQ(scores(), 2);
}

// A score whose request is lost, or refused for a while (an expired or unknown session, a body changed on the way,
// which fails the service's integrity check), stays in the record and counts locally; the tick sends it again under
// its token until the service acknowledges it, and a later gain is reckoned from the acknowledged score plus what is
// owed.
TEST_F(GameEventManagerTest, ALostScoreIsKeptAndSentAgainWithItsTokenUntilAcknowledged) {
  const struct {
    const char* name;
    std::int32_t code;
  } cases[] = {
      {"lost", 1000},
      {"an expired session", 1005},
      {"an unknown session", 1004},
      {"a body changed on the way", 1002},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Record().clear_owed_service_requests();
    Start({{.id = 2}}, JsonValue::array({Objects::State(2, 10)}));
    const std::size_t before = Scores();
    social.Reply({JsonValue{{"Successful", false}, {"ErrorCode", c.code}}.dump()});
    Engine::TestLogSink log;
    EXPECT_FALSE(Await(manager->RecordScoreAction(EventActionType::PlayWord, nullptr, 7))) << "a failure is told";
    ASSERT_EQ(OwedScores(bed.Record()), std::vector<std::string>{"2:7"});
    const std::string token = bed.Record().owed_service_requests(0).token();
    EXPECT_EQ(LastScore()["AdToken"], token);
    EXPECT_EQ(manager->PrimaryScore(*client->GetEventInstanceById(2)), 17);
    EXPECT_EQ(log.Matching("Failed to submit the score 7 Points of event 2 (" + std::to_string(c.code) +
                           "); it is kept and sent again")
                  .size(),
              1U);
    EXPECT_EQ(log.Matching(token).size(), 0U) << "the token stays out of the log";

    manager->Update();
    WaitFor([&] { return Scores() == before + 2; });
    EXPECT_EQ(LastScore()["AdToken"], token) << "the same request, which the service counts once";
    WaitFor([&] { return log.Matching("it is kept and sent again").size() == 2; });
    social.Reply({Ok().dump()});
    manager->Update();
    WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
    EXPECT_EQ(LastScore()["AdToken"], token);
    EXPECT_EQ(client->Me()->GetEventState(2)->Scores.at("Points"), 17) << "counted once locally";
    manager->Update();
    social.loop.Advance(1);
    EXPECT_EQ(Scores(), before + 3);
  }
}

// After a boot the participant is the service's: what the record still owes is added back and sent; one the service
// refuses for good, or whose event ended, is let go and leaves the local score.
TEST_F(GameEventManagerTest, ABootAddsBackAndSendsWhatIsOwedAndLetsGoWhatCanNeverCount) {
  const struct {
    const char* name;
    std::int64_t endsOn;
    std::string reply;
    std::int32_t scoreAfter;
    std::size_t posts;
  } cases[] = {
      {"acknowledged", kNoon + kDay, Ok().dump(), 15, 1},
      {"refused for good", kNoon + kDay, R"({"Successful": false, "ErrorCode": 17002})", 10, 1},
      {"its event ended", kNoon + 1, Ok().dump(), 10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
    game::OwedServiceRequest owed;
    owed.set_token("boot-token");
    owed.mutable_event_score()->set_event_id(2);
    owed.mutable_event_score()->set_score_name("Points");
    owed.mutable_event_score()->set_amount(5);
    bed.Record().clear_owed_service_requests();
    *bed.Record().add_owed_service_requests() = owed;
    const std::size_t before = Scores();
    Start({{.id = 2, .endsOn = c.endsOn}}, JsonValue::array({Objects::State(2, 10)}));
    EXPECT_EQ(client->Me()->GetEventState(2)->Scores.at("Points"), 15);
    bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2));
    social.Reply({c.reply});
    manager->Update();
    WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
    EXPECT_EQ(Scores() - before, c.posts);
    if (c.posts > 0) EXPECT_EQ(LastScore()["AdToken"], "boot-token");
    EXPECT_EQ(client->Me()->GetEventState(2)->Scores.at("Points"), c.scoreAfter);
  }
}

// A registration lost at the action's own attempt (the instance posts once per run) keeps the event's scores: they
// wait in the record, the tick registers, and then they are sent.
TEST_F(GameEventManagerTest, AFailedRegistrationKeepsTheScoresOfTheRunAndTheTickDeliversThem) {
  Start({{.id = 3}});
  social.Reply({kLost});
  EXPECT_TRUE(Await(manager->RecordRegistrationAction(EventActionType::PlayWord, nullptr)));
  EXPECT_TRUE(manager->IsRegistrationOwed(3));
  EXPECT_FALSE(Await(manager->RecordScoreAction(EventActionType::PlayWord, nullptr, 12)));
  EXPECT_EQ(OwedScores(bed.Record()), std::vector<std::string>{"3:12"});
  EXPECT_EQ(Sent(), std::vector<std::string>{"EventRegister"}) << "the score waits for its registration";
  EXPECT_FALSE(Await(manager->RecordRegistrationAction(EventActionType::PlayWord, nullptr))) << "the tick's to send";

  social.Reply({Registered({Objects::State(3, 0)}).dump(), Ok().dump()});
  manager->Update();
  WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
  EXPECT_EQ(Registrations(), 2U);
  ASSERT_EQ(Scores(), 1U);
  EXPECT_EQ(LastScore()["Amount"], 12);
  EXPECT_EQ(client->Me()->GetEventState(3)->Scores.at("Points"), 12);
}

// The service made a registration whose reply was lost; another event's registration reply then lists the first
// among the player's states: the tick lets the registration go and sends the points it kept out.
TEST_F(GameEventManagerTest, ARegistrationMadeByTheServiceWhoseReplyWasLostStillSendsItsPoints) {
  Start({{.id = 3}, {.id = 4}});
  social.Reply({kLost});
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 40)));
  social.Reply({Registered({Objects::State(3, 0), Objects::State(4, 0)}).dump(), Ok().dump()});
  EXPECT_TRUE(Await(manager->RegisterAgain(4, 0)));
  ASSERT_TRUE(client->GetEventInstanceById(3)->IsRegistered());
  manager->Update();
  WaitFor([&] { return bed.Record().owed_service_requests().empty(); });
  EXPECT_EQ(Registrations(), 2U);
  ASSERT_EQ(Scores(), 1U);
  EXPECT_EQ(LastScore()["EventId"], 3);
  EXPECT_EQ(LastScore()["Amount"], 40);
  EXPECT_EQ(client->Me()->GetEventState(3)->Scores.at("Points"), 40);
}

// The facade's answer, which the features' "failed to submit" lines read, tells a request that failed.
TEST_F(GameEventManagerTest, TheFacadeAnswersFalseWhenTheRegistrationOrTheScoreDidNotComeThrough) {
  const struct {
    const char* name;
    JsonValue states;
    std::vector<std::string> replies;
    bool logged;
  } cases[] = {
      {"registered, scored", JsonValue::array(), {Registered({Objects::State(3, 0)}).dump(), Ok().dump()}, true},
      {"registered, score lost", JsonValue::array(), {Registered({Objects::State(3, 0)}).dump(), kLost}, false},
      {"registration lost", JsonValue::array(), {kLost}, false},
      {"already registered, scored", JsonValue::array({Objects::State(3, 0)}), {Ok().dump()}, true},
      {"already registered, score lost", JsonValue::array({Objects::State(3, 0)}), {kLost}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Record().clear_owed_service_requests();
    Start({{.id = 3}}, c.states);
    ServiceLocator::SetEvents(manager.get());
    social.Reply(c.replies);
    EXPECT_EQ(Await(Services::Social::EventFacade::LogAction(EventActionType::PlayWord, nullptr, 5)), c.logged);
    EXPECT_EQ(bed.Record().owed_service_requests().empty(), c.logged) << "what did not come through is kept";
    ServiceLocator::SetEvents(nullptr);
  }
}

// A tier is claimed from what the service counted: points still owed reach none.
TEST_F(GameEventManagerTest, ATierIsClaimedOnlyOnceThePointsThatReachItAreAcknowledged) {
  Start({{.id = 9, .tiers = JsonValue::array({Objects::Tier(0, 100)})}}, JsonValue::array({Objects::State(9, 90)}));
  social.Reply({kLost});
  EXPECT_FALSE(Await(manager->RecordScoreAction(EventActionType::PlayWord, nullptr, 20)));
  EXPECT_TRUE(Await(manager->CheckForClaimableThresholdRewards()).empty());
  EXPECT_EQ(Sent(), (std::vector<std::string>{"IncrementScore", "IncrementScore"})) << "the look sends what is owed";

  social.Reply({Ok().dump()});
  EXPECT_EQ(Await(manager->CheckForClaimableThresholdRewards()).at(9).TierNum, 0);
  EXPECT_EQ(Sent(),
            (std::vector<std::string>{"IncrementScore", "IncrementScore", "IncrementScore", "ClaimThresholdRewards"}));
  EXPECT_EQ(bed.Record().claimed_event_reward_thresholds().at(9), 1);
}

// An event that ends before its lost registration holds is let go: the ticks after its end post nothing.
TEST_F(GameEventManagerTest, ALostRegistrationIsLetGoWhenItsEventEnds) {
  Start({{.id = 3}});
  social.Reply({kLost});
  EXPECT_FALSE(Await(manager->RegisterAgain(3, 40)));
  bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + kDay));
  manager->Update();
  manager->Update();
  social.loop.Advance(1);
  EXPECT_EQ(Sent(), std::vector<std::string>{"EventRegister"});
  EXPECT_TRUE(bed.Record().owed_service_requests().empty()) << "the registration and its points are let go";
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
