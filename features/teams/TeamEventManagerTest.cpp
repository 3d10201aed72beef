/*
 * Drives the team event manager and the begin and clean-up commands against a scripted social
 * service. The checks set three things side by side: the marks in the player's team_event_states,
 * the requests that went out, and the coins paid. A mark is what entitles the player to claim an
 * event's end, so much of the file is about when a mark appears, stays or goes. A test queues the
 * service's replies before the call that needs them, then awaits the call, or uses WaitFor and
 * Settle where Update starts work that goes on after it returns.
 */
#include "features/teams/TeamEventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/TestLogSink.h"
#include "features/events/EventCommands.h"
#include "features/events/EventsTestBed.h"
#include "features/teams/TeamCommands.h"
#include "features/teams/TeamEventCommands.h"
#include "player/Player.h"
#include "services/social/SocialErrorCodes.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventTypes.h"
#include "services/social/events/testing/EventObjects.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Services::Social::EventActionType;
using Services::Social::EventType;
using namespace Testing::EventsTestEvents;
namespace Objects = Services::Social::EventObjects;

constexpr std::int64_t kBest = 21;
constexpr std::int64_t kTotal = 22;

// Scope and action carry the names of the EventType and EventActionType asked for in the lookups;
// changing either one makes the event invisible to the manager.
EventSpec BestEvent(std::int64_t id = kBest) {
  return {.id = id, .scope = "TeamEventBest", .action = "TeamEventBest", .team = true, .templateName = "team_best"};
}
EventSpec TotalEvent(std::int64_t id = kTotal) {
  return {.id = id, .scope = "TeamEventTotal", .action = "TeamEventTotal", .team = true, .templateName = "team_total"};
}
// The tests treat kNoon as the present, so this event has been over for an hour. The spec is taken
// by value, which leaves the caller's own untouched.
EventSpec Ended(EventSpec spec) {
  spec.endsOn = kNoon - kHour;
  return spec;
}
// Moves both ends of the window: with startsIn of kHour the event runs from an hour after noon for
// one day.
EventSpec Upcoming(EventSpec spec, std::int64_t startsIn) {
  spec.startsOn = kNoon + startsIn;
  spec.endsOn = kNoon + startsIn + kDay;
  return spec;
}

// Also checks that each entry's event_id agrees with its map key. Protobuf maps iterate in no
// fixed order, hence the sort before ids are compared with a literal list.
std::vector<std::int64_t> StateIds(const game::Player& record) {
  std::vector<std::int64_t> ids;
  for (const auto& [id, state] : record.team_event_states()) {
    EXPECT_EQ(state.event_id(), id);
    ids.push_back(id);
  }
  std::ranges::sort(ids);
  return ids;
}

// Tests without a catalogue may skip StartEvents and work on the record directly; `manager` is
// then still null.
class TeamEventManagerTest : public ::testing::Test, protected Testing::EventsTestBed {
 protected:
  TeamEventManagerTest() {
    TeamCommands::Register(bed.Registry);
    EventCommands::Register(bed.Registry);
  }
  // The locator holds a bare pointer to the manager, which the base class destroys after this body
  // has run. Clearing it here keeps the pointer from outliving its object.
  ~TeamEventManagerTest() override { ServiceLocator::SetEvents(nullptr); }

  // Start creates the manager, so the locator can be given its address only afterwards. The
  // default `states` is an empty list: the player has no standing in any event.
  void StartEvents(std::vector<EventSpec> events, JsonValue states = JsonValue::array()) {
    Start(std::move(events), std::move(states));
    ServiceLocator::SetEvents(manager.get());
  }
  // Writes the record directly, without the begin command. Marking an id twice leaves one entry.
  void Mark(std::int64_t eventId) { (*bed.Record().mutable_team_event_states())[eventId].set_event_id(eventId); }
  // Keeps just the posts that raise a score, as claims and other actions must not be counted as
  // amounts. The list covers the posts since the bed began, so tests that submit in rounds compare
  // its size with an earlier one.
  std::vector<std::int32_t> SentAmounts() const {
    std::vector<std::int32_t> amounts;
    for (const auto& post : social.Posts("/SocialCompressed")) {
      if (post.target.find("EventAction=IncrementScore") == std::string::npos) continue;
      amounts.push_back(JsonValue::parse(post.body)["Amount"]);
    }
    return amounts;
  }
  std::int32_t Coins() { return bed.Player().GetResourceValue(Testing::Content::Coins, bed.Time.GameTime(), true); }
  // The paid list is apart from the marks: an id can be in both when the game stops after the
  // payment and before the mark is removed.
  static bool EndPaid(const game::Player& record, std::int64_t eventId) {
    return std::ranges::find(record.claimed_event_rewards(), eventId) != record.claimed_event_rewards().end();
  }
  // The service's answer to the end claim of `eventId`: first place, with a tier of `coins` coins.
  static std::string ClaimedAtFirst(std::int64_t eventId, std::int32_t coins) {
    // Replaces the tier's grants with one coin grant, so the balance rises by exactly `coins`.
    JsonValue tier = Objects::Tier(0, 0);
    tier["Rewards"]["Grants"] =
        JsonValue::array({{{"grantType", "ResourceGrant"},
                           {"grantSubjectId", "e_resource_" + std::to_string(Testing::Content::Coins)},
                           {"grantAmount", coins}}});
    EventSpec spec = Ended(BestEvent(eventId));
    // Ranks count from zero, so 0 is first place.
    return Ok({{"Rank", 0}, {"FullConfiguration", Event(spec)}, {"PrizeTier", tier}}).dump();
  }
  // Lets the fire-and-forget commands run.
  void Settle() { social.loop.Advance(1); }
  // The refusal is in the reply's body; the HTTP status is set separately through SetSocialStatus.
  static std::string Refused(std::int32_t code) { return JsonValue{{"Successful", false}, {"ErrorCode", code}}.dump(); }

  // Takes a getter instead of the manager itself, because this member is built before StartEvents
  // creates one. The getter reads the current pointer, so a test can put a manager in place later.
  TeamEventManager teams{[this] { return manager.get(); }};
};

// Each row has a fresh bed holding just its `before` marks. Commands that change nothing must
// still succeed: removing 7 and 8 from {5} leaves {5}, and naming 6 twice removes it once.
TEST(TeamEventCommandsTest, BeginAndCleanupTable) {
  struct Case {
    const char* name;
    std::vector<std::int64_t> before;
    game::PlayerCommand command;
    std::vector<std::int64_t> after;
  };
  const Case cases[] = {
      {"begin adds a mark", {}, TeamEventBeginCommand::Create(5), {5}},
      {"begin keeps an existing mark", {5, 6}, TeamEventBeginCommand::Create(5), {5, 6}},
      {"cleanup of an existing id", {5, 6}, TeamEventCleanupCommand::Create(5), {6}},
      {"cleanup of absent ids", {5}, TeamEventCleanupCommand::Create(std::vector<std::int64_t>{7, 8}), {5}},
      {"cleanup of one id twice", {5, 6}, TeamEventCleanupCommand::Create(std::vector<std::int64_t>{6, 6}), {5}},
      {"cleanup of nothing", {5}, TeamEventCleanupCommand::Create(std::vector<std::int64_t>{}), {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerTestBed bed(Testing::EventsTestContent::Pack());
    TeamCommands::Register(bed.Registry);
    for (const std::int64_t id : c.before) (*bed.Record().mutable_team_event_states())[id].set_event_id(id);
    EXPECT_TRUE(bed.Run(c.command).successful());
    EXPECT_EQ(StateIds(bed.Record()), c.after);
  }
}

// The factory neither sorts nor removes duplicates, so {9, 3, 9} arrives as three ids. Coping with
// the repeated id is the command's part when it runs.
TEST(TeamEventCommandsTest, TheCleanupFactoryKeepsTheIdsInOrder) {
  const auto envelope = TeamEventCleanupCommand::Create(std::vector<std::int64_t>{9, 3, 9});
  const auto& ids = envelope.team_event_cleanup().event_ids();
  EXPECT_EQ(std::vector<std::int64_t>(ids.begin(), ids.end()), (std::vector<std::int64_t>{9, 3, 9}));
  EXPECT_EQ(TeamEventBeginCommand::Create(4).team_event_begin().event_id(), 4);
}

// A match needs scope and action on the same event, and then the right time. Events 41 and 42 both
// wait for their start, in two hours and in one; 42 is the answer although 41 is listed first.
TEST_F(TeamEventManagerTest, EventsAreFoundByScopeAndRegistrationAction) {
  // A solo event registering on the team action, and a team scope registering on another action, never match.
  EventSpec wrongScope = BestEvent(30);
  wrongScope.scope = "Solo";
  EventSpec wrongAction = TotalEvent(31);
  wrongAction.action = "PlayWord";
  // The two decoys lead the list, so a lookup that tested just one of the fields would meet them
  // before the right events.
  StartEvents({wrongScope, wrongAction, TotalEvent(), BestEvent(), Upcoming(TotalEvent(41), 2 * kHour),
               Upcoming(TotalEvent(42), kHour)},
              JsonValue::array(
                  {Objects::State(kBest, 0), Objects::State(kTotal, 0), Objects::State(30, 0), Objects::State(31, 0)}));
  const auto* best = teams.TryGetActiveEvent(EventType::TeamEventBest, EventActionType::TeamEventBest);
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->UniqueId, kBest);
  const auto* total = teams.TryGetActiveEvent(EventType::TeamEventTotal, EventActionType::TeamEventTotal);
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->UniqueId, kTotal);
  // Both kinds are running here, but no single event has this pair of scope and action.
  EXPECT_EQ(teams.TryGetActiveEvent(EventType::TeamEventBest, EventActionType::TeamEventTotal), nullptr);
  const auto* next = teams.TryGetUpcomingEvent(EventType::TeamEventTotal, EventActionType::TeamEventTotal);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->UniqueId, 42) << "the earliest start wins";
  EXPECT_EQ(teams.TryGetUpcomingEvent(EventType::TeamEventBest, EventActionType::TeamEventBest), nullptr);
}

// The service adds what it is sent, so a best score goes out as the difference from the stored
// one: against 300, a score of 301 sends 1 and a score of 300 sends nothing.
TEST_F(TeamEventManagerTest, ABestSubmissionSendsOnlyAnImprovement) {
  StartEvents({BestEvent()}, JsonValue::array({Objects::State(kBest, 300)}));
  Await(teams.SubmitLeaderboardScore(EventType::TeamEventBest, EventActionType::TeamEventBest, 300));
  // Gives a wrongly started command the chance to run, so that the empty results below mean
  // something.
  Settle();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(StateIds(bed.Record()).empty()) << "an equal score adds no mark";

  social.Reply({Ok().dump()});
  Await(teams.SubmitLeaderboardScore(EventType::TeamEventBest, EventActionType::TeamEventBest, 301));
  EXPECT_EQ(SentAmounts(), std::vector<std::int32_t>{1});
  WaitFor([&] { return !bed.Record().team_event_states().empty(); });
  EXPECT_EQ(StateIds(bed.Record()), std::vector<std::int64_t>{kBest});
}

// A total is sent as it comes: 50 stays 50, whatever the 900 already stored. The second half shows
// that the mark is written even when the submission then fails.
TEST_F(TeamEventManagerTest, ATotalSubmissionSendsTheAmountAndARefusalStillMarks) {
  StartEvents({TotalEvent()}, JsonValue::array({Objects::State(kTotal, 900)}));
  social.Reply({Ok().dump()});
  Await(teams.SubmitLeaderboardScore(EventType::TeamEventTotal, EventActionType::TeamEventTotal, 50));
  EXPECT_EQ(SentAmounts(), std::vector<std::int32_t>{50});

  // Without the game event manager behind the facade the action answers false.
  ServiceLocator::SetEvents(nullptr);
  bed.Record().clear_team_event_states();
  Engine::TestLogSink log;
  // Passes the instance itself, which skips the lookup by kind.
  Await(teams.SubmitLeaderboardScore(*client->GetEventInstanceById(kTotal), EventActionType::TeamEventTotal, 50));
  EXPECT_EQ(log.Matching("failed to submit team event score type TeamEventTotal action TeamEventTotal").size(), 1u);
  WaitFor([&] { return !bed.Record().team_event_states().empty(); });
  // Still the one post of the first submission.
  EXPECT_EQ(SentAmounts().size(), 1u);
}

// The record holds the mark before the score reaches the services: a game that goes while they count it, its reply
// unread, still claims the end at the next run.
TEST_F(TeamEventManagerTest, TheMarkIsKeptBeforeTheScoreGoesOut) {
  struct Kind {
    EventSpec event;
    EventActionType action;
  };
  for (const Kind& kind :
       {Kind{BestEvent(), EventActionType::TeamEventBest}, Kind{TotalEvent(), EventActionType::TeamEventTotal}}) {
    const EventSpec& spec = kind.event;
    SCOPED_TRACE(spec.scope);
    StartEvents({spec}, JsonValue::array({Objects::State(spec.id, 0)}));
    // Removes what the former kind left, so the check below can find just this kind's mark.
    bed.Record().clear_team_event_states();
    social.Reply({Ok().dump()});
    // The post goes out but its answer is held back, which opens the window in which the record is
    // examined.
    social.HoldReplies(true);
    const std::size_t sentBefore = SentAmounts().size();
    // The task is kept and not awaited yet, since it cannot finish while replies are held.
    const Engine::Task<void> submitted =
        teams.SubmitLeaderboardScore(*client->GetEventInstanceById(spec.id), kind.action, 50);
    WaitFor([&] { return SentAmounts().size() > sentBefore; });
    EXPECT_EQ(StateIds(bed.Record()), std::vector<std::int64_t>{spec.id}) << "marked while the score is in flight";
    // Has to come before the Await, which would otherwise wait for a reply that is never let
    // through.
    social.HoldReplies(false);
    Await(submitted);
  }
}

// Neither the running event of the other kind nor the right kind's event an hour ahead stands in
// for a running one.
TEST_F(TeamEventManagerTest, ASubmissionWithoutARunningEventOfTheKindDoesNothing) {
  StartEvents({TotalEvent(), Upcoming(BestEvent(), kHour)}, JsonValue::array({Objects::State(kTotal, 0)}));
  Await(teams.SubmitLeaderboardScore(EventType::TeamEventBest, EventActionType::TeamEventBest, 50));
  Settle();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(StateIds(bed.Record()).empty());
}

// The bare instance has the id of a running, configured event, yet nothing goes out: the instance
// passed in is what counts, not the catalogue's entry under that id.
TEST_F(TeamEventManagerTest, AnInstanceWithoutItsConfigurationSubmitsNothing) {
  StartEvents({TotalEvent()}, JsonValue::array({Objects::State(kTotal, 0)}));
  Services::Social::EventInstance unconfigured;
  unconfigured.UniqueId = kTotal;
  Engine::TestLogSink log;
  Await(teams.SubmitLeaderboardScore(unconfigured, EventActionType::TeamEventTotal, 50));
  Settle();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(StateIds(bed.Record()).empty());
  EXPECT_EQ(log.Matching("No configuration for team event").size(), 1U);
}

// A tick without an event manager does not use up the single clean-up of the run. Once events are
// there, 77 is not in the catalogue and the service refuses it as unknown, so its mark goes; kBest
// is listed and keeps its mark.
TEST_F(TeamEventManagerTest, TheCleanupRunsOncePerRunWhenTheEventsAreReady) {
  Mark(kBest);
  Mark(77);
  social.Reply({Refused(Services::Social::SocialErrorCodes::EventUnknown)});
  teams.Update();
  EXPECT_FALSE(teams.CheckedOldEvents()) << "no events yet";
  StartEvents({BestEvent()});
  teams.Update();
  EXPECT_TRUE(teams.CheckedOldEvents());
  WaitFor([&] { return !bed.Record().team_event_states().contains(77); });
  EXPECT_EQ(StateIds(bed.Record()), std::vector<std::int64_t>{kBest});
  // Never again in this run, even for a new stale mark.
  Mark(78);
  teams.Update();
  Settle();
  EXPECT_EQ(StateIds(bed.Record()), (std::vector<std::int64_t>{kBest, 78}));
}

// A disabled event service lists nothing, which does not show that event 77 is gone. The check
// therefore stays undone and the mark stays, however many ticks pass.
TEST_F(TeamEventManagerTest, TheCleanupNeverRunsWhileTheEventsAreDisabled) {
  Mark(77);
  // The game manager takes a reference to the client, so the client is created first.
  client = std::make_unique<Services::Social::EventManager>();
  client->InitDisabled();
  manager = std::make_unique<GameEventManager>(*client, nullptr);
  for (int i = 0; i < 3; ++i) teams.Update();
  Settle();
  EXPECT_FALSE(teams.CheckedOldEvents());
  EXPECT_EQ(StateIds(bed.Record()), std::vector<std::int64_t>{77});
}

// The event is still running, yet the marked claim is sent: ClaimTeamEvent leaves the timing to
// its caller, and it is Update that picks out ended events.
TEST_F(TeamEventManagerTest, ClaimingNeedsAMarkAndASuccessfulReply) {
  StartEvents({BestEvent()});
  Await(teams.ClaimTeamEvent(kBest));
  EXPECT_TRUE(Sent().empty()) << "no mark, no request";

  Mark(kBest);
  social.Reply({R"({"Successful": false, "ErrorCode": 1000})"});
  Await(teams.ClaimTeamEvent(kBest));
  EXPECT_EQ(Sent(), std::vector<std::string>{"ClaimRewards"});
  EXPECT_EQ(StateIds(bed.Record()), std::vector<std::int64_t>{kBest}) << "a failed claim keeps the mark";

  social.Reply(
      {Ok({{"Rank", 1}, {"FullConfiguration", Event(BestEvent())}, {"PrizeTier", Objects::Tier(1, 4)}}).dump()});
  Await(teams.ClaimTeamEvent(kBest));
  EXPECT_TRUE(StateIds(bed.Record()).empty());
}

// One successful claim has three effects: the coins are paid, the id joins the paid list and the
// mark goes.
TEST_F(TeamEventManagerTest, AClaimPaysTheRepliedTierOnceAndMarksTheEndPaid) {
  StartEvents({Ended(BestEvent())}, JsonValue::array({Objects::State(kBest, 300)}));
  Mark(kBest);
  social.Reply({ClaimedAtFirst(kBest, 40)});
  Await(teams.ClaimTeamEvent(kBest));
  EXPECT_EQ(Coins(), 40);
  EXPECT_TRUE(EndPaid(bed.Record(), kBest));
  EXPECT_TRUE(StateIds(bed.Record()).empty());

  // The game went between the payment and the mark's removal: the next claim drops the mark and pays nothing.
  Mark(kBest);
  // No reply is queued for this claim, because the paid list settles it before any request.
  Await(teams.ClaimTeamEvent(kBest));
  EXPECT_EQ(Coins(), 40);
  EXPECT_TRUE(StateIds(bed.Record()).empty());
  EXPECT_EQ(Sent(), std::vector<std::string>{"ClaimRewards"}) << "a paid end is not claimed again";
}

// Of three marked events, 21 is ended and unpaid and gets claimed, 23 is ended but already on the
// paid list, and 24 is still running. The tick passes over 23 without dropping its mark, unlike a
// direct ClaimTeamEvent.
TEST_F(TeamEventManagerTest, TheTickClaimsTheEndedTeamEventsTheRecordHasNotPaid) {
  const std::int64_t paidBefore = 23;
  const std::int64_t running = 24;
  StartEvents(
      {Ended(BestEvent()), Ended(TotalEvent(paidBefore)), TotalEvent(running)},
      JsonValue::array({Objects::State(kBest, 300), Objects::State(paidBefore, 10), Objects::State(running, 10)}));
  for (const std::int64_t id : {kBest, paidBefore, running}) Mark(id);
  bed.Record().add_claimed_event_rewards(paidBefore);
  social.Reply({ClaimedAtFirst(kBest, 40)});
  teams.Update();
  WaitFor([&] { return EndPaid(bed.Record(), kBest) && !bed.Record().team_event_states().contains(kBest); });
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(LastBody()["EventId"], kBest);

  // The next ticks find nothing more to claim: the running event waits for its end.
  teams.Update();
  teams.Update();
  Settle();
  EXPECT_EQ(Sent(), std::vector<std::string>{"ClaimRewards"});
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(StateIds(bed.Record()), (std::vector<std::int64_t>{paidBefore, running}));
}

// A listed event's end that the service refuses for good at a tick's claim: its mark goes then, not at the next
// run's clean-up, so the next tick claims it no more.
TEST_F(TeamEventManagerTest, TheTickLetsGoOfAMarkTheServiceRefusesForGood) {
  using Codes = Services::Social::SocialErrorCodes;
  // Both codes are final answers, so asking again could not bring a payment.
  for (const std::int32_t code : {Codes::EventUnknown, Codes::EventNotRegistered}) {
    SCOPED_TRACE(code);
    StartEvents({Ended(BestEvent())}, JsonValue::array({Objects::State(kBest, 300)}));
    Mark(kBest);
    social.Reply({Refused(code)});
    const std::size_t sentBefore = Sent().size();
    Engine::TestLogSink log;
    // A new manager per code stands for a new run, so nothing one round left in a manager reaches
    // the next.
    TeamEventManager run{[this] { return manager.get(); }};
    run.Update();
    WaitFor([&] { return !bed.Record().team_event_states().contains(kBest); });
    EXPECT_EQ(log.Matching("Team event " + std::to_string(kBest) + " will never be paid").size(), 1U);

    // Each further tick is settled on its own, so a second claim would have time to show up among
    // the requests.
    run.Update();
    Settle();
    run.Update();
    Settle();
    const std::vector<std::string> sent = Sent();
    // Cuts off the requests of the earlier round before comparing.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent.end()),
              std::vector<std::string>{"ClaimRewards"})
        << "no second claim";
    // Dropping the mark is not a payment, so the id must not enter the paid list.
    EXPECT_FALSE(EndPaid(bed.Record(), kBest));
    EXPECT_EQ(Coins(), 0);
  }
}

// The catalogue no longer has event 77, so the tick's search for ended events cannot find it and
// the clean-up has to claim it. The 25 coins come from the tier in the reply.
TEST_F(TeamEventManagerTest, TheCleanupClaimsAMarkOfAnEventTheCatalogueDroppedBeforeItGoes) {
  constexpr std::int64_t kDropped = 77;
  Mark(kDropped);
  StartEvents({TotalEvent()});
  social.Reply({ClaimedAtFirst(kDropped, 25)});
  teams.Update();
  WaitFor([&] { return !bed.Record().team_event_states().contains(kDropped); });
  EXPECT_EQ(Sent(), std::vector<std::string>{"ClaimRewards"});
  EXPECT_EQ(LastBody()["EventId"], kDropped);
  EXPECT_EQ(Coins(), 25);
  EXPECT_TRUE(EndPaid(bed.Record(), kDropped));
}

// The clean-up claims each mark of an event the catalogue dropped: the mark goes once the end is paid or the service
// refuses it for good; any other failure keeps it for the next run's clean-up.
TEST_F(TeamEventManagerTest, TheCleanupDropsAMarkOnlyOncePaidOrRefusedForGood) {
  using Codes = Services::Social::SocialErrorCodes;
  // `status` and `reply` make up the service's answer. `kept` tells whether the mark survives, and
  // `coins` is the rise in the balance; above zero it also means that the end is recorded as paid.
  struct Case {
    const char* name;
    int status;
    std::string reply;
    bool kept;
    std::int32_t coins;
  };
  // Row i uses the id 70 + i. The paid row is at index 7, so its reply is built for first + 7;
  // inserting a row before it means changing that number too.
  const std::int64_t first = 70;
  const std::vector<Case> cases = {
      {"a reply cut on its way", 200, R"({"Successful": true, "Rank")", true, 0},
      {"a server error", 503, "", true, 0},
      // The services' code of an end not over yet, which a later claim may still turn into a payment.
      {"a refusal of an end not over yet", 200, Refused(17004), true, 0},
      {"an expired session", 200, Refused(Codes::ExpiredUserSessionToken), true, 0},
      {"a refusal without a code", 200, R"({"Successful": false})", true, 0},
      {"an event the service does not know", 200, Refused(Codes::EventUnknown), false, 0},
      {"an event the player had no part in", 200, Refused(Codes::EventNotRegistered), false, 0},
      {"paid", 200, ClaimedAtFirst(first + 7, 25), false, 25},
  };
  StartEvents({TotalEvent()});
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    // An id of its own for each row keeps the paid list and log lines of earlier rows from
    // matching.
    const std::int64_t dropped = first + static_cast<std::int64_t>(i);
    bed.Record().clear_team_event_states();
    Mark(dropped);
    social.SetSocialStatus(c.status);
    social.Reply({c.reply});
    // Balances carry over between rows, so the difference is compared.
    const std::int32_t coinsBefore = Coins();
    Engine::TestLogSink log;
    // A new run: the clean-up runs once per manager.
    TeamEventManager run{[this] { return manager.get(); }};
    run.Update();
    // A kept mark looks the same as a claim not answered yet. The log line tells them apart, so
    // the wait ends on either outcome.
    WaitFor([&] {
      return !bed.Record().team_event_states().contains(dropped) ||
             !log.Matching("Kept team event " + std::to_string(dropped)).empty();
    });
    // Lets a removal that came after the log line still show.
    Settle();
    EXPECT_EQ(bed.Record().team_event_states().contains(dropped), c.kept);
    EXPECT_EQ(Coins() - coinsBefore, c.coins);
    EXPECT_EQ(EndPaid(bed.Record(), dropped), c.coins > 0);
    social.SetSocialStatus(200);
  }
}

}  // namespace
}  // namespace Vevidu::Game
