/*
 * Runs the event manager against a loopback social service: a test queues a reply, awaits the
 * call, then checks the answer, the posted body or target, and the state left in the manager. The
 * fixture's `Init` hands the "EventInit" block over directly, so post counts start at 0 and cover
 * only what the test itself sends. Time comes from a fake clock that starts at noon and moves only
 * when a test moves it, which is how events cross their start and end. The last two tests go one
 * layer out, to a whole social start-up and to the facade that the game calls.
 */
#include "services/social/events/EventManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Files.h"
#include "services/social/events/EventCatalog.h"
#include "services/social/events/EventFacade.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventParticipant.h"
#include "services/social/events/testing/EventObjects.h"
#include "services/social/testing/SocialLoopbackBed.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;
using Common::TimeSpan;

constexpr std::int64_t kMe = 3;
// 2024-05-01 12:00:00 UTC in Unix seconds.
constexpr std::int64_t kNoon = 1'714'564'800;
constexpr std::int64_t kDay = 86'400;

// Adds the success fields to `blocks`. Without an argument it gives the barest success reply,
// which some calls accept and others refuse for lack of a block they need.
JsonValue Ok(JsonValue blocks = JsonValue::object()) {
  blocks["Successful"] = true;
  blocks["ErrorCode"] = 0;
  return blocks;
}

// Builds the smallest start-up reply that enables a manager: a participant record for `kMe` beside
// a catalogue. `states` are the player's registrations, none by default.
JsonValue EventInit(JsonValue events, JsonValue states = JsonValue::array()) {
  return {{"EventInit",
           {{"MyEventState", EventObjects::Participant(kMe, std::move(states))},
            {"Catalog", {{"ActiveEvents", std::move(events)}}}}}};
}

// An event manager over the loopback bed, on a game clock the test moves.
class EventManagerTest : public ::testing::Test {
 protected:
  // The manager keeps the address of `clock`, so moving the clock after this call moves the
  // manager's time as well.
  bool Init(const JsonValue& raw) {
    InitSocialResult init;
    init.RawResponse = raw;
    return bed.Await(manager.Init(bed.social, init, &clock));
  }
  std::vector<std::int64_t> Ids(const std::vector<EventInstance*>& events) const {
    std::vector<std::int64_t> ids;
    for (const EventInstance* event : events) ids.push_back(event->UniqueId);
    return ids;
  }
  std::size_t SocialPosts() const { return bed.Posts("/SocialCompressed").size(); }
  // Needs an earlier post, since it reads the last element of the list. It shows the request and
  // not its outcome, so it serves after a refused call too.
  JsonValue LastBody() const { return JsonValue::parse(bed.Posts("/SocialCompressed").back().body); }
  std::string LastTarget() const { return bed.Posts("/SocialCompressed").back().target; }

  // Members are destroyed in reverse order, so `manager` goes first, while the clock and the
  // social manager it points to still stand. Keep it declared last.
  Game::FakeTimeManager clock{Common::DateTimeExtensions::FromUnixTime(kNoon)};
  Game::HubScope hubs;
  SocialLoopbackBed bed;
  EventManager manager;
};

TEST_F(EventManagerTest, EnabledOnlyWithAParticipantAndACatalogue) {
  struct Case {
    const char* name;
    JsonValue raw;
    bool enabled;
  };
  // Both broken blocks start from a good one and lose a single key, so a refusal can only come
  // from that key.
  JsonValue badParticipant = EventInit(JsonValue::array());
  badParticipant["EventInit"]["MyEventState"].erase("PlayerId");
  JsonValue noCatalog = EventInit(JsonValue::array());
  noCatalog["EventInit"].erase("Catalog");
  const std::vector<Case> cases = {
      {"no block", JsonValue::object(), false},
      {"block of another kind", {{"EventInit", 5}}, false},
      {"bad participant", badParticipant, false},
      {"no catalogue", noCatalog, false},
      {"empty catalogue",
       {{"EventInit", {{"MyEventState", EventObjects::Participant(kMe)}, {"Catalog", JsonValue::object()}}}},
       true},
  };
  for (const Case& c : cases) {
    // A new manager for each case, so nothing loaded by one case can enable the next.
    EventManager fresh;
    InitSocialResult init;
    init.RawResponse = c.raw;
    EXPECT_EQ(bed.Await(fresh.Init(bed.social, init, &clock)), c.enabled) << c.name;
    EXPECT_EQ(fresh.IsEnabled(), c.enabled) << c.name;
    // The lists are empty in the enabled case too, because its catalogue holds no events. They
    // must be callable in either state.
    EXPECT_TRUE(fresh.GetCurrentActiveEvents().empty()) << c.name;
    EXPECT_TRUE(fresh.GetEndedEvents().empty()) << c.name;
    EXPECT_TRUE(fresh.GetUpcomingEvents().empty()) << c.name;
  }
  // `Init` works only from the reply it was given; no case sent a request.
  EXPECT_EQ(SocialPosts(), 0u);
}

TEST_F(EventManagerTest, TheCatalogueKeepsTheEntriesThatParse) {
  // The start of -5 counts as no start time, so the entry is dropped with a log line.
  JsonValue noStart = EventObjects::Event(5, -5, kNoon);
  JsonValue broken = EventObjects::Event(6, kNoon, kNoon + kDay);
  broken["Configuration"].erase("Scope");
  Engine::TestLogSink log;
  // Six entries go in and two events remain. Ids 5 and 6 fail to parse, the bare 3 is no object,
  // and the two entries of id 0 end up as one. A bad entry costs only itself: the manager is still
  // enabled.
  ASSERT_TRUE(Init(EventInit(JsonValue::array({EventObjects::Event(0, kNoon - kDay, kNoon + kDay, "first"), noStart,
                                               EventObjects::Event(7, kNoon - kDay, kNoon + kDay), broken, 3,
                                               EventObjects::Event(0, kNoon - kDay, kNoon + kDay, "again")}))));
  EXPECT_FALSE(log.Matching("No start time for event").empty());
  const auto& all = manager.Catalog()->AllEvents();
  ASSERT_EQ(all.size(), 2u);
  // The second entry of id 0 took the place of the first.
  EXPECT_EQ(all[0]->UniqueId, 0);
  EXPECT_EQ(all[0]->TemplateName, "again");
  EXPECT_EQ(all[1]->UniqueId, 7);
  // The load time is taken from the game clock, not from the device.
  EXPECT_EQ(manager.Catalog()->LoadedOn, clock.GameTime());
  EXPECT_EQ(manager.GetEventInstanceById(7)->ScoreboardName(), "7-Points-Score");
  EXPECT_EQ(manager.GetEventInstanceById(6), nullptr);
  // Looking an event up works while disabled too.
  manager.InitDisabled();
  EXPECT_NE(manager.GetEventInstanceById(7), nullptr);
  EXPECT_TRUE(manager.GetCurrentActiveEvents().empty());
}

// An event runs from its start, inclusive, to its end, exclusive. Event 2 starts at noon: at
// offset -1 it is still upcoming, at 0 it is active, at `kDay - 1` it is active for its last
// second, and at `kDay` it has ended while event 3 starts. Event 4, whose end lies before its
// start, shows that the ended and upcoming lists each look at one edge of the window: it is in
// both until its start passes, and then only in the ended one.
TEST_F(EventManagerTest, TheListsFollowTheGameClockWithItsOffset) {
  // 1 ended, 2 running, 3 upcoming, 4 starts in a day but ended yesterday.
  ASSERT_TRUE(Init(EventInit(JsonValue::array(
      {EventObjects::Event(1, kNoon - 2 * kDay, kNoon - kDay), EventObjects::Event(2, kNoon, kNoon + kDay),
       EventObjects::Event(3, kNoon + kDay, kNoon + 2 * kDay), EventObjects::Event(4, kNoon + kDay, kNoon - kDay)}))));
  // The device's own clock plays no part.
  Engine::Clock::Main().SetUtcSource([] { return std::chrono::system_clock::time_point(); });
  struct Step {
    std::int64_t offsetSeconds;  // the developer's offset, carried by the game clock
    std::vector<std::int64_t> active, ended, upcoming;
  };
  const std::vector<Step> steps = {
      {0, {2}, {1, 4}, {3, 4}},   {-1, {}, {1, 4}, {2, 3, 4}},      {kDay - 1, {2}, {1, 4}, {3, 4}},
      {kDay, {3}, {1, 2, 4}, {}}, {2 * kDay, {}, {1, 2, 3, 4}, {}},
  };
  for (const Step& step : steps) {
    clock.Set(Common::DateTimeExtensions::FromUnixTime(kNoon) +
              TimeSpan::FromSeconds(static_cast<double>(step.offsetSeconds)));
    EXPECT_EQ(Ids(manager.GetCurrentActiveEvents()), step.active) << step.offsetSeconds;
    EXPECT_EQ(Ids(manager.GetEndedEvents()), step.ended) << step.offsetSeconds;
    EXPECT_EQ(Ids(manager.GetUpcomingEvents()), step.upcoming) << step.offsetSeconds;
  }
  // The main clock is shared beyond this fixture, so the fake source must come off again. The loop
  // above uses only `EXPECT`, which carries on after a failure, so this line is still reached.
  Engine::Clock::Main().SetUtcSource(nullptr);
  clock.Set(Common::DateTimeExtensions::FromUnixTime(kNoon));
  // The remaining time is not cut off at zero: event 1 ended a day before noon and answers minus
  // 86400 seconds.
  EXPECT_EQ(manager.GetEventInstanceById(2)->TimeRemainingToEnd(), TimeSpan::FromSeconds(kDay));
  EXPECT_EQ(manager.GetEventInstanceById(1)->TimeRemainingToEnd(), TimeSpan::FromSeconds(-kDay));
}

// The mark that an attempt was made sits on the instance and is set even when the attempt fails.
// Only a new instance, which comes with a new manager, may ask again.
TEST_F(EventManagerTest, AnInstanceAttemptsItsRegistrationOncePerStartUp) {
  const JsonValue events = JsonValue::array({EventObjects::Event(2, kNoon, kNoon + kDay)});
  ASSERT_TRUE(Init(EventInit(events)));
  EventInstance& event = *manager.GetEventInstanceById(2);
  EXPECT_FALSE(event.IsRegistered());
  // Kept to show that a failed registration leaves the very same record in place, not an equal
  // copy.
  EventParticipant* before = manager.Me();
  // A reply without the new state fails, though the service says it worked.
  bed.Reply({Ok().dump()});
  EXPECT_FALSE(bed.Await(event.BeginRegister()));
  EXPECT_EQ(manager.Me(), before);
  EXPECT_EQ(SocialPosts(), 1u);
  EXPECT_NE(LastTarget().find("EventAction=EventRegister"), std::string::npos);
  EXPECT_EQ(LastBody()["EventId"], 2);
  // Not again in this start-up, whatever the service would answer now.
  bed.Reply({Ok({{"UpdatedState", EventObjects::Participant(kMe, {EventObjects::State(2, 0)})}}).dump()});
  EXPECT_FALSE(bed.Await(event.BeginRegister()));
  // The count is still 1, so the second call answered from the mark without a request.
  EXPECT_EQ(SocialPosts(), 1u);

  // The next start-up builds new instances, which try again.
  EventManager next;
  InitSocialResult init;
  init.RawResponse = EventInit(events);
  ASSERT_TRUE(bed.Await(next.Init(bed.social, init, &clock)));
  // This reply carries both the new record, which makes the registration count, and a board, which
  // goes into the cache without a separate refresh.
  bed.Reply({Ok({{"UpdatedState", EventObjects::Participant(kMe, {EventObjects::State(2, 0)})},
                 {"UpdatedLeaderboard", EventObjects::Board(2, {{8, 50}, {kMe, 0}})}})
                 .dump()});
  EventInstance& again = *next.GetEventInstanceById(2);
  EXPECT_TRUE(bed.Await(again.BeginRegister()));
  EXPECT_EQ(SocialPosts(), 2u);
  EXPECT_TRUE(again.IsRegistered());
  ASSERT_NE(again.Leaderboard(), nullptr);
  // Positions count from 0: player 8 leads with 50 points at 0, so the player with 0 points stands
  // at 1.
  EXPECT_EQ(again.Leaderboard()->GetMyPosition(), 1);
}

// Unlike an event's own registration, the global one needs no new record in the reply: a bare
// success is enough to mark the held participant. A refusal leaves the mark unset.
TEST_F(EventManagerTest, GlobalRegistrationMarksTheParticipant) {
  ASSERT_TRUE(Init(EventInit(JsonValue::array())));
  bed.Reply({R"({"Successful": false, "ErrorCode": 1000})"});
  EXPECT_FALSE(bed.Await(manager.DoGlobalRegistration()));
  EXPECT_FALSE(manager.HasRegistered());
  bed.Reply({Ok().dump()});
  EXPECT_TRUE(bed.Await(manager.DoGlobalRegistration()));
  EXPECT_TRUE(manager.HasRegistered());
  EXPECT_NE(LastTarget().find("Action=Event&EventAction=GlobalRegister"), std::string::npos);
}

TEST_F(EventManagerTest, ScoresGoOutUnderTheirScoreName) {
  ASSERT_TRUE(Init(EventInit(JsonValue::array({EventObjects::Event(2, kNoon, kNoon + kDay)}))));
  EventInstance& event = *manager.GetEventInstanceById(2);
  bed.Reply({Ok().dump()});
  // Without a name, the score goes out under the event's own score name, "Points" here. The
  // overload below names another one.
  EXPECT_TRUE(bed.Await(event.UpdateScore(25, false)));
  JsonValue body = LastBody();
  EXPECT_EQ(body["ScoreName"], "Points");
  EXPECT_EQ(body["Amount"], 25);
  EXPECT_EQ(body["EventId"], 2);
  EXPECT_EQ(body["IsTeamScoreLimitLeaderboard"], false);
  bed.Reply({R"({"Successful": false, "ErrorCode": 1000})"});
  EXPECT_FALSE(bed.Await(event.UpdateScore("Bonus", 3, true)));
  // The service refused this score, yet the request was sent, so its body can still be checked.
  body = LastBody();
  EXPECT_EQ(body["ScoreName"], "Bonus");
  EXPECT_EQ(body["IsTeamScoreLimitLeaderboard"], true);
}

TEST_F(EventManagerTest, ARefreshAnswersTheCachedBoardWhateverItsOutcome) {
  ASSERT_TRUE(Init(EventInit(JsonValue::array({EventObjects::Event(2, kNoon, kNoon + kDay)}))));
  const EventInstance& event = *manager.GetEventInstanceById(2);
  // Nothing is cached yet, so a reply that cannot be read leaves null to answer with.
  bed.Reply({"not json"});
  EXPECT_EQ(bed.Await(manager.GetLeaderboardForEvent(event)), nullptr);
  // The board is taken in even though the reply says it was not successful. The flag and the board
  // are judged apart.
  bed.Reply({JsonValue{{"Successful", false}, {"UpdatedLeaderboard", EventObjects::Board(2, {{kMe, 12}})}}.dump()});
  EventLeaderboard* board = bed.Await(manager.GetLeaderboardForEvent(event));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Me->Score, 12);
  EXPECT_EQ(LastBody()["EventId"], 2);
  // A failed refresh leaves the board as it was.
  bed.Reply({"not json"});
  // The same pointer comes back, so callers that hold the board keep a valid one across a failed
  // refresh.
  EXPECT_EQ(bed.Await(manager.GetLeaderboardForEvent(event)), board);
  EXPECT_EQ(board->Members.size(), 1u);
}

// A board is as recent as the request that asked for it: one asked for before the end and read after it may
// rank the player above someone who passed them at the last moment, so only a request sent after the end, whose
// rows all parsed, gives the final standings.
TEST_F(EventManagerTest, AnEndedEventsBoardIsFinalOnlyFromARequestSentAfterTheEnd) {
  // The event ends 60 seconds after the clock's starting time, so the test can pass the end while
  // a request is under way.
  ASSERT_TRUE(Init(EventInit(JsonValue::array({EventObjects::Event(2, kNoon - kDay, kNoon + 60)}))));
  const EventInstance& event = *manager.GetEventInstanceById(2);
  bed.Reply({Ok({{"UpdatedLeaderboard", EventObjects::Board(2, {{kMe, 12}})}}).dump()});
  // Holding the reply opens a gap between the sending and the reading, in which the clock can
  // move.
  bed.HoldReplies(true);
  const std::size_t before = SocialPosts();
  const Engine::Task<EventLeaderboard*> early = manager.GetLeaderboardForEvent(event);
  // Waits until the request has really gone out. Moving the clock sooner could stamp the request
  // with a time after the end, and the case would no longer be the early one.
  Engine::PumpUntil(bed.loop, [&] { return SocialPosts() > before; });
  clock.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 120));
  bed.HoldReplies(false);
  // The early board is cached and good enough for the ordinary call. Only the final one turns it
  // down.
  ASSERT_NE(bed.Await(early), nullptr);
  EXPECT_EQ(manager.GetFinalLeaderboardForEventImmediate(event), nullptr) << "asked for before the end";

  // One good row and one that is no object. The request was sent after the end, so the bad row
  // alone keeps this board from being final.
  JsonValue rowNoObject = EventObjects::Board(2, {{kMe, 12}});
  rowNoObject["Scores"].push_back("no row");
  bed.Reply({Ok({{"UpdatedLeaderboard", rowNoObject}}).dump()});
  EXPECT_EQ(bed.Await(manager.GetFinalLeaderboardForEvent(event)), nullptr) << "a row is no object";

  bed.Reply({Ok({{"UpdatedLeaderboard", EventObjects::Board(2, {{kMe, 12}})}}).dump()});
  EventLeaderboard* final = bed.Await(manager.GetFinalLeaderboardForEvent(event));
  ASSERT_NE(final, nullptr) << "asked for after the end";
  // Once a final board is in, the immediate call answers the same one without waiting.
  EXPECT_EQ(manager.GetFinalLeaderboardForEventImmediate(event), final);
}

TEST_F(EventManagerTest, ClaimsGrantOnlyWithAValidReply) {
  ASSERT_TRUE(Init(EventInit(JsonValue::array({EventObjects::Event(2, kNoon - kDay, kNoon)}))));
  // The service reports success with a rank and a tier but sends no "FullConfiguration". The claim
  // then fails as a whole, and neither the tier nor an event is handed over.
  bed.Reply({Ok({{"Rank", 0}, {"PrizeTier", EventObjects::Tier(0, 0)}}).dump()});
  EventCompletionResult claim = bed.Await(manager.BeginClaimEvent(2));
  EXPECT_FALSE(claim.Successful);
  EXPECT_FALSE(claim.RewardTier.has_value());
  EXPECT_EQ(claim.EventInfo, nullptr);

  // With the event's configuration present the same claim goes through, so the failed one did not
  // block a second try.
  bed.Reply({Ok({{"Rank", 1},
                 {"FullConfiguration", EventObjects::Event(2, kNoon - kDay, kNoon)},
                 {"PrizeTier", EventObjects::Tier(1, 4)}})
                 .dump()});
  claim = bed.Await(manager.BeginClaimEvent(2));
  EXPECT_TRUE(claim.Successful);
  EXPECT_EQ(claim.Rank, 1);
  ASSERT_TRUE(claim.RewardTier.has_value());
  EXPECT_EQ(claim.RewardTier->StartThreshold, 1);
  ASSERT_NE(claim.EventInfo, nullptr);
  EXPECT_EQ(claim.EventInfo->UniqueId, 2);
  EXPECT_NE(LastTarget().find("EventAction=ClaimRewards"), std::string::npos);

  Engine::TestLogSink log;
  bed.Reply({R"({"Successful": false, "ErrorCode": 1000})"});
  EXPECT_FALSE(bed.Await(manager.BeginClaimRewardTier(2, 1)));
  // The log line names the event, the tier and the service's code, since the caller itself learns
  // only `false`.
  EXPECT_FALSE(log.Matching("Failed to claim reward threshold for event id 2 threshold 1 error code 1000").empty());
  bed.Reply({Ok().dump()});
  EXPECT_TRUE(bed.Await(manager.BeginClaimRewardTier(2, 2)));
  // The body carries the count of tiers claimed once this succeeds, 2 here, not the number of
  // tiers added.
  EXPECT_EQ(LastBody()["ThresholdClaimed"], 2);
}

TEST_F(EventManagerTest, TheSocialStartUpLoadsTheEventsOnTheShellsClock) {
  Common::TempDirectory data;
  Engine::Files::SetPersistentDataPath(data.Path());
  // Set before the start-up, which is given no clock among its arguments. The clock is moved
  // further down to show that the events follow this one.
  Game::ServiceLocator::SetTime(&clock);
  // A single reply feeds the whole start-up: the event block and the player's own data travel side
  // by side.
  JsonValue reply = Ok(EventInit(JsonValue::array({EventObjects::Event(2, kNoon, kNoon + kDay)})));
  reply["CurrentPlayer"] = {{"PlayerId", kMe}, {"AppId", 5}, {"ScreenName", "Me#3"}, {"AvatarUrl", "Avatar:Cat"}};
  bed.Reply({reply.dump()});
  const InitSocialResult result = bed.Await(
      bed.social.Init(5, "game", "user", "1.0.0", "device", "{}", 7, true, "EN", nullptr, false, {}, nullptr, false));
  ASSERT_TRUE(result.Successful);
  const EventManager* events = bed.social.Events();
  ASSERT_NE(events, nullptr);
  ASSERT_TRUE(events->IsEnabled());
  EXPECT_EQ(events->PlayerId(), kMe);
  EXPECT_EQ(Ids(events->GetCurrentActiveEvents()), std::vector<std::int64_t>{2});
  // Moves exactly to the event's end, which already counts as ended.
  clock.Advance(TimeSpan::FromSeconds(kDay));
  EXPECT_EQ(Ids(events->GetEndedEvents()), std::vector<std::int64_t>{2});
}

// The game side as the facade reaches it: registers on high-score games, scores on words.
class ScriptedGameEvents : public Game::IGameEventManager {
 public:
  std::vector<std::string> GetActiveEventTemplateNames() const override { return {}; }
  Engine::Task<bool> RecordRegistrationAction(EventActionType type, const Game::EventActionValues*) override {
    calls.emplace_back("register");
    // Registration and scoring succeed for different action types, so a test can tell which half
    // made the facade's answer true.
    return Engine::Task<bool>::FromResult(type == EventActionType::HighScoreEvent);
  }
  Engine::Task<bool> RecordScoreAction(EventActionType type, const Game::EventActionValues*, std::int32_t,
                                       const std::string& = {}) override {
    calls.emplace_back("score");
    return Engine::Task<bool>::FromResult(type == EventActionType::PlayWord);
  }
  std::vector<const EventInstance*> GetActiveEvents() const override { return active; }
  bool ActionMeetsRequirements(EventActionType, const Game::EventActionValues* values,
                               const EventAction&) const override {
    // The null check must come first, since an action may be logged without values. Such an action
    // does not meet the requirement.
    return values != nullptr && values->contains(std::string(EVENT_REQUIREMENT_WORD_LENGTH));
  }

  std::vector<std::string> calls;
  std::vector<const EventInstance*> active;
};

// The facade makes both calls for each action and answers true when either succeeds. High score
// registers only, a played word scores only, and daily wins do neither, which gives true, true and
// false. The six recorded calls show that a failed registration does not stop the scoring, nor
// does a successful one replace it.
TEST_F(EventManagerTest, TheFacadeRegistersBeforeItScores) {
  // No game event manager is set yet, and the facade answers false instead of failing.
  EXPECT_FALSE(bed.Await(EventFacade::LogAction(EventActionType::HighScoreEvent, nullptr, 10)));
  ScriptedGameEvents game;
  Game::ServiceLocator::SetEvents(&game);
  EXPECT_TRUE(bed.Await(EventFacade::LogAction(EventActionType::HighScoreEvent, nullptr, 10)));
  EXPECT_TRUE(bed.Await(EventFacade::LogAction(EventActionType::PlayWord, nullptr, 10)));
  EXPECT_FALSE(bed.Await(EventFacade::LogAction(EventActionType::DailyWins, nullptr, 10)));
  EXPECT_EQ(game.calls, (std::vector<std::string>{"register", "score", "register", "score", "register", "score"}));

  ASSERT_TRUE(Init(EventInit(JsonValue::array({EventObjects::Event(2, kNoon, kNoon + kDay)}))));
  game.active = {manager.GetEventInstanceById(2)};
  const Game::EventActionValues word = {{std::string(EVENT_REQUIREMENT_WORD_LENGTH), 5}};
  const EventInstance* found = nullptr;
  EXPECT_TRUE(EventFacade::HasRelevantAction(EventActionType::HighScoreEvent, &word, found));
  EXPECT_EQ(found, manager.GetEventInstanceById(2));
  // `found` still holds the event from the call above, so the null checked next shows that a miss
  // clears it.
  EXPECT_FALSE(EventFacade::HasRelevantAction(EventActionType::HighScoreEvent, nullptr, found));
  EXPECT_EQ(found, nullptr);
  // The scripted requirement accepts `word` for any type, so the null comes from the action type,
  // which this event does not offer.
  EXPECT_EQ(EventFacade::FindRelevantEvent(EventActionType::PlayWord, &word), nullptr);
}

}  // namespace
}  // namespace Vevidu::Services::Social
