/*
 * Exercises the high-score and total-score event managers against scripted social replies, a
 * settable game clock and recorders that stand in for the presenter, the notifications, the
 * achievements and the match screens. The fixture registers the event commands and turns the
 * feature flag on; tests that need events then call StartEvents, which starts the event service
 * before initialising the two managers over it. Tries and claims are set up or checked directly in
 * the player's record, while ranks come from leaderboards loaded into the client. The early tests
 * isolate single rules, and the last plays one event from its free match to its reward.
 */
#include "features/events/ScoreEventManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/TimeZoneInfo.h"
#include "features/events/EventCommands.h"
#include "features/events/EventsTestBed.h"
#include "features/events/IEventRewardPresenter.h"
#include "features/events/ScoreEventCommands.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/IMatchFlowScreens.h"
#include "match/play/PellmoraGameManager.h"
#include "match/testing/FakeLoadingHold.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ILocalNotifManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using namespace Testing::EventsTestEvents;
using Content = Testing::EventsTestContent;
namespace Objects = Services::Social::EventObjects;

// The ids must differ: player states, boards and requests are keyed by them, and some tests run
// both events at once.
constexpr std::int64_t kHigh = 153201;
constexpr std::int64_t kTotal = 153202;

// Keeps only the time and the body of each reminder. The list grows across calls, so a test that
// schedules more than once clears it in between.
struct RecordingNotifications : ILocalNotifManager {
  void ScheduleLocalNotification(DateTime utcTime, const std::string& body, const std::string&, const std::string&,
                                 const std::string&, const std::string&, const std::string&) override {
    scheduled.emplace_back(utcTime, body);
  }
  std::vector<std::pair<DateTime, std::string>> scheduled;
};

// Records each presentation as one line and completes at once.
struct RecordingPresenter : IEventRewardPresenter {
  // The line holds the number of grants, not their contents: a gold chest with one grant at rank 1
  // reads "chest gold x1 rank 1 high_score".
  Engine::Task<void> ShowChestOverlay(std::string chestType, std::vector<game::Grant> grants, std::int32_t rank,
                                      std::string eventType) override {
    lines.push_back("chest " + chestType + " x" + std::to_string(grants.size()) + " rank " + std::to_string(rank) +
                    " " + eventType);
    return Engine::CompletedTask();
  }
  Engine::Task<void> ShowDailyLeaderboardOver(bool isDaily, game::BaseEventReward, std::int32_t rank, std::int32_t,
                                              game::DailyLeaderboardType) override {
    lines.push_back(std::string("over ") + (isDaily ? "daily" : "weekly") + " rank " + std::to_string(rank));
    return Engine::CompletedTask();
  }
  std::vector<std::string> lines;
};

// Counts the achievement actions scored.
struct RecordingAchievements : IAchievementsManager {
  // One entry per call, whatever the values or the increment, so a test can count how often an
  // action was attempted.
  Engine::Task<void> TryScore(game::AchievementScoreActionType action, std::optional<game::AchievementScoreValues>,
                              std::int32_t) override {
    scored.push_back(action);
    return Engine::CompletedTask();
  }
  // A report's step scores as any attempt does; the step's mark is the real manager's.
  Engine::Task<bool> TryScoreReportStep(game::MatchEndReportStep, game::AchievementScoreActionType type,
                                        std::optional<game::AchievementScoreValues> values,
                                        std::int32_t increment) override {
    co_await TryScore(type, std::move(values), increment);
    co_return true;
  }
  std::vector<game::AchievementScoreActionType> scored;
};

// The match screens the play flow opens, one line per call.
struct RecordingScreens : IMatchFlowScreens {
  void ShowMatch(const std::string& matchId) override { lines.push_back("show " + matchId); }
  std::unique_ptr<LoadingHold> HoldLoadingScreen() override { return std::make_unique<Testing::FakeLoadingHold>(); }
  Engine::Task<void> DisplayAlert(std::string header, std::string) override {
    lines.push_back("alert " + header);
    return Engine::CompletedTask();
  }
  std::vector<std::string> lines;
};

// The default window reaches one day to each side of kNoon, the time at which the bed's clock
// stands. Tests pass their own bounds to move the start, the end or the length.
EventSpec HighScoreEvent(std::int64_t startsOn = kNoon - kDay, std::int64_t endsOn = kNoon + kDay) {
  return {.id = kHigh, .startsOn = startsOn, .endsOn = endsOn, .scope = "HighScore", .action = "HighScoreEvent"};
}
EventSpec TotalScoreEvent() { return {.id = kTotal, .scope = "TotalScore", .action = "TotalScoreEvent"}; }

class ScoreEventManagerTest : public ::testing::Test, protected Testing::EventsTestBed {
 protected:
  // The events content over the match driver's, whose match tunings the event matches play by.
  static TestContentPack Pack() {
    TestContentPack pack = Testing::LocalMatchDriver::Pack();
    Content::AddTo(pack);
    return pack;
  }

  ScoreEventManagerTest() : Testing::EventsTestBed(Pack()) {
    // The reminder tests check local hours and days of the month, so the local zone is pinned; the
    // machine's own zone would shift them.
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::Utc());
    EventCommands::Register(bed.Registry);
    SetFlag(Content::ScoreEventsFlag, 1);
    ServiceLocator::SetLocalNotifs(&notifications);
  }
  ~ScoreEventManagerTest() override {
    // A test that installs the match-play service and a score event leaves them even when it fails midway.
    ServiceLocator::SetPellmora(nullptr);
    ServiceLocator::SetHighScoreEventManager(nullptr);
    // The local zone is shared by the whole process, so the pinned one must not stay for tests
    // that run later.
    Common::TimeZoneInfo::ResetLocal();
  }

  // The order counts: Start comes first because the locator takes the pointer found in manager,
  // and the Init calls come last so that a lookup made there finds the started service. A test may
  // call this again; the player's record is not cleared here, so entries from an earlier round
  // have to be removed by the test.
  void StartEvents(std::vector<EventSpec> events, JsonValue states = JsonValue::array()) {
    Start(std::move(events), std::move(states));
    ServiceLocator::SetEvents(manager.get());
    high.Init();
    total.Init();
  }
  // A board of `above` other players followed by the player with `score`.
  void CacheBoard(std::int64_t eventId, int above, std::int32_t score) {
    // Rows go best first, so the player's rank is above + 1 as long as score stays below the
    // others. CacheBoard(kHigh, 2, 1) lists 1000, 999 and 1, which puts the player third.
    JsonValue rows = JsonValue::array();
    for (int i = 0; i < above; ++i) rows.push_back({{"PlayerId", 100 + i}, {"Score", 1000 - i}});
    rows.push_back({{"PlayerId", kMe}, {"Score", score}});
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(client->AddLoadedLeaderboard({{"EventId", eventId}, {"Scores", rows}}, false));
  }
  // The match-play service and the match commands over this bed's player, the screens recorded; made at the first ask.
  Testing::MatchTestBed& PlayMatches() {
    if (!matches) {
      matches.emplace(bed);
      matches->Pellmora.SetScreens(&screens);
    }
    return *matches;
  }
  // Gives the amounts in the order they were sent. A submission that sends nothing leaves no
  // entry, which is how tests tell a skipped score from a sent one.
  std::vector<std::int32_t> SentAmounts() const {
    std::vector<std::int32_t> amounts;
    for (const auto& post : social.Posts("/SocialCompressed")) {
      // Posts for other actions, such as registering, are passed over; the action is named in the
      // request target, the amount in the JSON body.
      if (post.target.find("EventAction=IncrementScore") == std::string::npos) continue;
      amounts.push_back(JsonValue::parse(post.body)["Amount"]);
    }
    return amounts;
  }

  RecordingNotifications notifications;
  RecordingPresenter presenter;
  // The managers are built before StartEvents has run, so they take a callback that reads manager
  // when it is needed instead of a pointer read now.
  HighScoreEventManager high{{[this] { return manager.get(); }, &presenter}};
  TotalScoreEventManager total{{[this] { return manager.get(); }, &presenter}};
  RecordingScreens screens;
  // Stays empty until PlayMatches, so a test can first see what a play does without the match-play
  // service. It is declared after screens because it is given that member's address: members are
  // destroyed in reverse order, so it goes first.
  std::optional<Testing::MatchTestBed> matches;
};

TEST_F(ScoreEventManagerTest, AFreePlayNeedsNoScoreAndAFreeTryLeft) {
  StartEvents({HighScoreEvent()});
  EXPECT_TRUE(high.HasFreePlay());
  // Beginning one try uses up the free one, so the free play goes although no board holds a score
  // yet.
  ASSERT_TRUE(bed.Run(EventHighScoreBeginCommand::Create(kHigh, false)).successful());
  EXPECT_FALSE(high.HasFreePlay());

  // With the tries removed, the score of 5 on the board is the only thing left that can refuse the
  // free play.
  bed.Record().clear_event_high_score_states();
  CacheBoard(kHigh, 0, 5);
  EXPECT_FALSE(high.HasFreePlay());
  // No event of its kind, or the feature locked: none.
  EXPECT_FALSE(total.HasFreePlay());
  // Tries are cleared and the board score is back at 0, which leaves the switched-off flag as the
  // reason for the refusal.
  bed.Record().clear_event_high_score_states();
  CacheBoard(kHigh, 0, 0);
  SetFlag(Content::ScoreEventsFlag, 0);
  EXPECT_FALSE(high.HasFreePlay());
}

TEST_F(ScoreEventManagerTest, TheRankPicksTheFirstCoveringTierWithGrants) {
  StartEvents({HighScoreEvent()});
  const auto& event = *client->GetEventInstanceById(kHigh);
  // Before a board is loaded there is no rank to judge: the tier is null and the rank is -1, not
  // 0.
  const ScoreEventReward none = high.GetRewardForEvent(event);
  EXPECT_EQ(none.rewardTier, nullptr);
  EXPECT_EQ(none.rewardedRank, -1);
  // The rank is reported even where nothing is paid: with 10 players above, it is 11 while the
  // tier stays null.
  const struct {
    int above;
    std::int32_t rank;
    const char* chest;
  } cases[] = {{0, 1, "gold"}, {2, 3, "silver"}, {10, 11, nullptr}, {11, 12, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rank);
    CacheBoard(kHigh, c.above, 1);
    const ScoreEventReward reward = high.GetRewardForEvent(event);
    EXPECT_EQ(reward.rewardedRank, c.rank);
    if (c.chest == nullptr) {
      EXPECT_EQ(reward.rewardTier, nullptr);
    } else {
      ASSERT_NE(reward.rewardTier, nullptr);
      EXPECT_EQ(reward.rewardTier->chest_type(), c.chest);
    }
  }
}

TEST_F(ScoreEventManagerTest, TheRankIsTheLatestLoadsEvenWhenTheBoardNoLongerListsThePlayer) {
  StartEvents({HighScoreEvent()});
  const auto& event = *client->GetEventInstanceById(kHigh);
  // This first board puts the player at rank 1, so a rank kept from an earlier load would show in
  // the cases below.
  CacheBoard(kHigh, 0, 1);
  ASSERT_EQ(high.GetRewardForEvent(event).rewardedRank, 1);
  // The service lists only the top rows and sends the player's position apart.
  const struct {
    const char* name;
    std::int64_t position;
    std::int32_t rank;
    const char* chest;
  } cases[] = {{"fallen out of the listed rows", 60, 61, nullptr}, {"listed nowhere, third", 2, 3, "silver"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The only row belongs to another player, so the rank can come from MyPosition alone.
    const JsonValue others = JsonValue::array({{{"PlayerId", 100}, {"Score", 1000}}});
    ASSERT_TRUE(
        client->AddLoadedLeaderboard({{"EventId", kHigh}, {"Scores", others}, {"MyPosition", c.position}}, false));
    const ScoreEventReward reward = high.GetRewardForEvent(event);
    EXPECT_EQ(reward.rewardedRank, c.rank);
    if (c.chest == nullptr) {
      EXPECT_EQ(reward.rewardTier, nullptr);
    } else {
      ASSERT_NE(reward.rewardTier, nullptr);
      EXPECT_EQ(reward.rewardTier->chest_type(), c.chest);
    }
  }
}

TEST_F(ScoreEventManagerTest, HighScoresSendTheGainAndTotalScoresEveryMatch) {
  // The high-score state starts at 300, the score that later matches have to beat.
  StartEvents({HighScoreEvent(), TotalScoreEvent()},
              JsonValue::array({Objects::State(kHigh, 300), Objects::State(kTotal, 0)}));
  social.Reply({Ok().dump()});
  // 250 is below the 300 already held, so no request goes out.
  Await(high.SubmitLeaderboardScore(250));
  EXPECT_TRUE(SentAmounts().empty());
  // Only the gain is sent: 420 - 300 = 120.
  Await(high.SubmitLeaderboardScore(420));
  EXPECT_EQ(SentAmounts(), std::vector<std::int32_t>{120});
  // Total scores add up, so both matches send their full 250, even though the second is no better
  // than the first.
  Await(total.SubmitLeaderboardScore(250));
  Await(total.SubmitLeaderboardScore(250));
  EXPECT_EQ(SentAmounts(), (std::vector<std::int32_t>{120, 250, 250}));

  // Not yet registered: the action registers first, then the whole score goes.
  StartEvents({HighScoreEvent()});
  // The first reply answers the registration and brings back a state with score 0, so the gain is
  // 420 - 0 and the full 420 goes out. The second answers the score itself.
  social.Reply({Ok({{"UpdatedState", Objects::Participant(kMe, JsonValue::array({Objects::State(kHigh, 0)}))}}).dump(),
                Ok().dump()});
  Await(high.SubmitLeaderboardScore(420));
  EXPECT_EQ(Sent().back(), "IncrementScore");
  EXPECT_EQ(SentAmounts().back(), 420);
}

TEST_F(ScoreEventManagerTest, TheReminderTimeSearchEnds) {
  const DateTime nine(2024, 5, 1, 9, 0, 0, DateTimeKind::Local);
  // The search steps from the start by the duration and looks at the hour reached. A length of 3
  // days and 2 hours moves the hour by 2 each time, and 13:00 is the first one taken. Where the
  // steps never reach a suitable hour, the search has to stop all the same and give back the
  // start.
  const struct {
    std::int64_t duration;
    int hour;
  } cases[] = {
      {3 * kDay + 2 * kHour, 13},  // 09:00, 11:00, 13:00
      {0, 9},                      // never moves: the start itself
      {kDay, 9},                   // whole days keep the time of day
      {12 * kHour, 9},             // 09:00 and 21:00 only
      {5 * kHour, 14},             // 09:00, 14:00
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.duration);
    EXPECT_EQ(HighScoreEventManager::FindReminderTime(nine, c.duration).Hour(), c.hour);
  }
}

TEST_F(ScoreEventManagerTest, StartingRemindersFallOnTheNextFiveEvenDays) {
  // Starts 09:00 and repeats every 3 days and 2 hours: 13:00 is the third repeat's start.
  StartEvents({HighScoreEvent(kNoon - 3 * kHour, kNoon - 3 * kHour + 3 * kDay + 2 * kHour)});
  high.ScheduleLocalNotifications();
  ASSERT_EQ(notifications.scheduled.size(), 5u);
  // Beginning with the current time makes the first reminder lie in the future; the strict
  // comparison then demands rising times and rules out duplicates.
  DateTime previous = bed.Time.GameTime();
  for (const auto& [at, body] : notifications.scheduled) {
    EXPECT_EQ(body, "event_high_score_starting");
    // The port receives UTC times, while the even-day and hour rules are about the player's local
    // calendar.
    const DateTime local = at.ToLocalTime();
    EXPECT_EQ(local.Day() % 2, 0);
    EXPECT_EQ(local.Hour(), 13);
    EXPECT_GT(at, previous);
    previous = at;
  }
}

TEST_F(ScoreEventManagerTest, TheEndingReminderComesHalfAnHourBeforeTheEndWhenFarEnough) {
  // The reminder is due 30 minutes before the end. With 40 minutes left that is 10 minutes from
  // now; with 20 left the moment has passed and none is set. The third case has time enough but no
  // entry in the player's record, so there is nobody to remind.
  const struct {
    std::int64_t endsIn;
    bool played;
    bool reminded;
  } cases[] = {{20 * kMinute, true, false}, {40 * kMinute, true, true}, {40 * kMinute, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.endsIn);
    StartEvents({HighScoreEvent(kNoon - kDay, kNoon + c.endsIn)});
    // The record outlives StartEvents, so the entry of the previous case has to go before this one
    // decides whether the player has played.
    bed.Record().clear_event_high_score_states();
    if (c.played) (*bed.Record().mutable_event_high_score_states())[kHigh].set_event_id(kHigh);
    notifications.scheduled.clear();
    high.ScheduleLocalNotifications();
    std::vector<DateTime> ending;
    for (const auto& [at, body] : notifications.scheduled) {
      // Starting reminders may land in the same list, so the ending ones are picked out by their
      // body.
      if (body == "event_high_score_ending") ending.push_back(at);
    }
    EXPECT_EQ(ending.size(), c.reminded ? 1u : 0u);
    // A failed EXPECT does not stop the test, so the empty check protects the index below.
    if (c.reminded && !ending.empty()) {
      // 40 minutes to the end less 30 of notice leaves 600 seconds.
      EXPECT_EQ(ending[0], bed.Time.GameTime().AddSeconds(600));
    }
  }
}

TEST_F(ScoreEventManagerTest, TheRewardSequenceCollectsOnceAndShowsTheChest) {
  StartEvents({HighScoreEvent()});
  const auto& event = *client->GetEventInstanceById(kHigh);
  // The player has no entry and no tier is given, so the sequence must end without showing a
  // chest.
  Await(high.TriggerRewardSequence(event, 1, nullptr));
  EXPECT_TRUE(presenter.lines.empty());

  (*bed.Record().mutable_event_high_score_states())[kHigh].set_event_id(kHigh);
  CacheBoard(kHigh, 0, 900);
  const ScoreEventReward reward = high.GetRewardForEvent(event);
  Await(high.TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier));
  EXPECT_EQ(presenter.lines, std::vector<std::string>{"chest gold x1 rank 1 high_score"});
  EXPECT_EQ(bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true), 100);
  // The first collect removed the entry, so the same arguments now find nothing: no second chest,
  // and the coins stay at 100.
  Await(high.TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier));
  EXPECT_EQ(presenter.lines.size(), 1u);
  EXPECT_EQ(bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true), 100);
}

// Two payers of one first place at once (the events tab and the home tab's prompt): both find the entry, one
// collect pays it, and only that one scores the win.
TEST_F(ScoreEventManagerTest, TwoRewardSequencesAtOnceScoreTheWinOnce) {
  // A local object, so the locator must let go of it before the test ends.
  RecordingAchievements achievements;
  ServiceLocator::SetAchievements(&achievements);
  StartEvents({HighScoreEvent()});
  const auto& event = *client->GetEventInstanceById(kHigh);
  (*bed.Record().mutable_event_high_score_states())[kHigh].set_event_id(kHigh);
  CacheBoard(kHigh, 0, 900);
  const ScoreEventReward reward = high.GetRewardForEvent(event);
  // The win action belongs to first place, so the count at the end means something only at rank 1.
  ASSERT_EQ(reward.rewardedRank, 1);
  // A command still running holds the pipeline, so both find the entry before either collect runs.
  Engine::Promise<void> release;
  // Replaces the handler of a command the test does not otherwise need with one that waits. The
  // lambda holds a copy of the promise, and the SetResult further down reaches it through the
  // shared state.
  bed.Registry.Register(game::PlayerCommand::kRankingChallengeBegin,
                        [release](Player&, const auto&, const auto&, auto&) -> Engine::Task<game::PlayerCommandResult> {
                          co_await release.GetTask();
                          co_return game::PlayerCommandResultOK();
                        });
  game::PlayerCommand holding;
  holding.mutable_ranking_challenge_begin();
  // Must be queued before the two sequences, or the first collect could run before the second
  // sequence has looked for the entry.
  const Engine::Task<game::PlayerCommandResult> held = game::Enqueue(std::move(holding));
  const Engine::Task<void> first = high.TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier);
  const Engine::Task<void> second = high.TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier);
  release.SetResult();
  // The pipeline moves on only when Update is called, so each turn of the loop drives it until the
  // held command and both sequences are done.
  Engine::PumpUntil(social.loop, [&] {
    bed.Manager().Update();
    return held.IsCompleted() && first.IsCompleted() && second.IsCompleted();
  });
  ServiceLocator::SetAchievements(nullptr);
  EXPECT_EQ(bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true), 100) << "paid once";
  // The coin check alone would miss a second sequence that collects nothing but still scores a
  // win.
  EXPECT_EQ(std::ranges::count(achievements.scored, HighScoreEventKind::WinAction), 1);
}

TEST_F(ScoreEventManagerTest, TheCleanupRunsOnceWhenTheEventsAreReady) {
  (*bed.Record().mutable_event_high_score_states())[kHigh].set_event_id(kHigh);
  (*bed.Record().mutable_event_high_score_states())[77].set_event_id(77);
  // No events are started yet. The check must not be marked as done here, or the cleanup would
  // never happen once they arrive.
  high.Update();
  EXPECT_FALSE(high.CheckedOldEvents());
  StartEvents({HighScoreEvent()});
  high.Update();
  EXPECT_TRUE(high.CheckedOldEvents());
  // The removal has not necessarily finished when Update returns, so the test waits for it. Entry
  // 77 goes because no started event has that id; the entry of the listed event must survive.
  WaitFor([&] { return !bed.Record().event_high_score_states().contains(77); });
  EXPECT_TRUE(bed.Record().event_high_score_states().contains(kHigh));
}

TEST_F(ScoreEventManagerTest, APlayOpensTheEventMatchAndCountsTheTryOnce) {
  StartEvents({HighScoreEvent(), TotalScoreEvent()});
  // Without the match-play service there is nothing to play in.
  Await(high.Play("event_screen", kHigh, false));
  EXPECT_TRUE(bed.Record().local_matches().empty());

  PlayMatches();
  Await(high.Play("event_screen", kHigh, false));
  // Played on while its match is open: no second try.
  Await(high.Play("event_screen", kHigh, false));
  // The last argument marks a play paid by a rewarded video, which is counted in num_rv as well as
  // in num_tries.
  Await(total.Play("event_screen", kTotal, true));

  // The second play of the high-score event shows the match again, although it does not count as
  // another try.
  EXPECT_EQ(screens.lines,
            (std::vector<std::string>{"show high_score_event", "show high_score_event", "show total_score_event"}));
  EXPECT_EQ(bed.Record().local_matches().at("high_score_event").event_id(), kHigh);
  EXPECT_EQ(bed.Record().local_matches().at("total_score_event").event_id(), kTotal);
  EXPECT_EQ(bed.Record().event_high_score_states().at(kHigh).num_tries(), 1);
  EXPECT_EQ(bed.Record().event_total_score_states().at(kTotal).num_tries(), 1);
  EXPECT_EQ(bed.Record().event_total_score_states().at(kTotal).num_rv(), 1);
}

// A whole event through the match-play service: each play's match is played
// hand by hand against the bot and ends through the turn handler, so the
// score the event receives is the one played; the event then ends on the game
// clock and its reward is collected once; paid plays charge as they go.
TEST_F(ScoreEventManagerTest, AnEventPlayedFromItsFreeMatchToItsReward) {
  StartEvents({HighScoreEvent()});
  Testing::LocalMatchDriver driver(PlayMatches());
  // The match end finds the event's manager through the locator, so without this the played score
  // would not reach the event.
  ServiceLocator::SetHighScoreEventManager(&high);
  const auto tickets = [&] {
    return bed.Player().GetResourceValue(KnownETs::ResourceEventTicket, bed.Time.GameTime(), true);
  };
  const auto coins = [&] { return bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true); };
  // Opens the event's match from the event screen and plays it to its end.
  const auto play = [&](const char* source, bool isRv, std::uint32_t seed) {
    // The seed goes in before the match opens, so that each play gets its own repeatable match.
    driver.Seed(seed);
    Await(high.Play(source, kHigh, isRv));
    const Testing::LocalMatchDriver::Result result = driver.PlayOn("high_score_event");
    EXPECT_TRUE(bed.Record().event_high_score_states().contains(kHigh));
    EXPECT_GT(result.myScore, 0) << result.transcript;
    return result.myScore;
  };
  (*bed.Record().mutable_wallet())[KnownETs::ResourceEventTicket] = 2;

  // The free try comes first, and the two tickets put in the wallet above must still be there
  // after it.
  ASSERT_TRUE(high.HasFreePlay());
  // The match end registers the player for the event, then sends the score.
  social.Reply({Ok({{"UpdatedState", Objects::Participant(kMe, JsonValue::array({Objects::State(kHigh, 0)}))}}).dump(),
                Ok().dump()});
  const std::int32_t free = play("event_screen", false, 7);
  EXPECT_EQ(tickets(), 2);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"EventRegister", "IncrementScore"}));
  // The registration reply sets the score to 0, so the first match sends all of its points.
  EXPECT_EQ(SentAmounts(), std::vector<std::int32_t>{free});
  EXPECT_EQ(bed.Record().event_high_score_states().at(kHigh).num_tries(), 1);
  EXPECT_FALSE(high.HasFreePlay());

  // The seeds play a better match, which sends its gain, then a worse one, which sends nothing.
  const std::int32_t ticket = play("event_screen_ticket", false, 2024);
  // The ticket play takes both tickets, the event's price for one try. The video play after it
  // works with an empty wallet.
  EXPECT_EQ(tickets(), 0);
  const std::int32_t video = play("event_screen", true, 99);
  EXPECT_EQ(tickets(), 0);
  // The sends checked next depend on this order of scores. A change to the match rules or the bot
  // may call for other seeds.
  ASSERT_GT(ticket, free);
  ASSERT_LT(video, ticket);
  // The second match sends only what it adds to the first; the third is lower than the best and
  // sends nothing, so there are two amounts for three matches.
  EXPECT_EQ(SentAmounts(), (std::vector<std::int32_t>{free, ticket - free}));
  const auto& state = bed.Record().event_high_score_states().at(kHigh);
  EXPECT_EQ(state.num_tries(), 3);
  EXPECT_EQ(state.num_rv(), 1);
  EXPECT_EQ(screens.lines,
            (std::vector<std::string>{"show high_score_event", "show high_score_event", "show high_score_event"}));
  // Each play's match is a new one, opened once by the flow.
  EXPECT_EQ(bed.Record().counters().at(Player::Counter_MatchesStarted), 3);
  const auto& resolved = bed.Record().resolved_matches();
  EXPECT_NE(std::find(resolved.begin(), resolved.end(), "high_score_event"), resolved.end());

  // The event ends one day after kNoon, so two days after is past its end. It is no longer active,
  // yet it can still be fetched by id to be claimed.
  bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(kNoon + 2 * kDay));
  EXPECT_EQ(high.GetActiveEvent(), nullptr);
  // The player is alone on this board and so ranks first, which earns the gold tier.
  CacheBoard(kHigh, 0, std::max({free, ticket, video}));
  const auto& event = *client->GetEventInstanceById(kHigh);
  const ScoreEventReward reward = high.GetRewardForEvent(event);
  // The reward is checked as a difference, so coins the player already holds do not matter.
  const std::int32_t before = coins();
  Await(high.TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier));
  EXPECT_EQ(coins(), before + 100);
  // A repeated claim finds no entry, so the balance and the single chest line stay as they are.
  Await(high.TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier));
  EXPECT_EQ(coins(), before + 100);
  EXPECT_EQ(presenter.lines, std::vector<std::string>{"chest gold x1 rank 1 high_score"});
}

}  // namespace
}  // namespace Vevidu::Game
