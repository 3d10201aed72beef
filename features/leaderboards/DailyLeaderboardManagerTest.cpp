/*
 * Runs the leaderboard manager on a test bed whose events, player record, bots and random source
 * the tests control. A test starts a fresh manager over a list of events, sets the stored state it
 * needs, calls the manager, and compares what is left behind: the stored cycle index and event
 * states, the posted amounts, the merged board, the presenter's lines or the reminder texts. The
 * player record outlives each restart of the manager, which is how resuming and advancing are
 * checked. SetEndedCycle wipes the stored leaderboard state, so anything a case adds to that state
 * has to come after it.
 */
#include "features/leaderboards/DailyLeaderboardManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/random/Xoro128.h"
#include "engine/core/TestLogSink.h"
#include "features/events/EventsTestBed.h"
#include "features/events/IEventRewardPresenter.h"
#include "features/leaderboards/DailyLeaderboardCommands.h"
#include "features/leaderboards/DailyLeaderboardTestContent.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using namespace Testing::EventsTestEvents;
using Content = Testing::EventsTestContent;
namespace Objects = Services::Social::EventObjects;

// Ids of the events used as day-long boards. There are two for the high score, so that one
// submission can meet two running events of the same type.
constexpr std::int64_t kHigh = 153401;
constexpr std::int64_t kHigh2 = 153402;
constexpr std::int64_t kTotal = 153403;
constexpr std::int64_t kWins = 153404;

// Ids of the week-long boards, kept apart from the day-long ones because the tests tell which
// event a cycle took by its id alone.
constexpr std::int64_t kWeekHigh = 153406;
constexpr std::int64_t kWeekTotal = 153407;
constexpr std::int64_t kWeekWins = 153405;
constexpr std::int64_t kWeek = 7 * kDay;

// The window is centred on kNoon, the bed's present, so with the default end the event lasts
// exactly kDay and is running. Scope and action both carry the type, which leaves the length as
// the only difference between a day's board and a week's of one type.
EventSpec Daily(std::int64_t id, const std::string& type, std::int64_t endsOn = kNoon + kDay / 2) {
  return {.id = id, .startsOn = kNoon - kDay / 2, .endsOn = endsOn, .scope = type, .action = type};
}
// An event of that type running now for `seconds` in all.
EventSpec Lasting(std::int64_t id, const std::string& type, std::int64_t seconds) {
  // The start stays half a day before kNoon and only the end moves: 2 * kDay ends a day and a half
  // after kNoon, kWeek six and a half days after it.
  return Daily(id, type, kNoon - kDay / 2 + seconds);
}
EventSpec Week(std::int64_t id, const std::string& type) { return Lasting(id, type, kWeek); }

// Keeps only the bodies, in the order of the calls. The times are dropped, so a test sees which
// reminders were scheduled but not when they are due.
struct RecordingNotifications : ILocalNotifManager {
  void ScheduleLocalNotification(DateTime, const std::string& body, const std::string&, const std::string&,
                                 const std::string&, const std::string&, const std::string&) override {
    bodies.push_back(body);
  }
  std::vector<std::string> bodies;
};

// Stands in for the dialogs and writes one line per call, so a test can compare both the order of
// the dialogs and the rank each one was given.
struct RecordingPresenter : IEventRewardPresenter {
  Engine::Task<void> ShowChestOverlay(std::string chestType, std::vector<game::Grant> grants, std::int32_t rank,
                                      std::string eventType) override {
    lines.push_back("chest " + chestType + " x" + std::to_string(grants.size()) + " rank " + std::to_string(rank) +
                    " " + eventType);
    // The task is already complete, so a reward sequence that awaits the dialog goes straight on
    // without a player closing it.
    return Engine::CompletedTask();
  }
  Engine::Task<void> ShowDailyLeaderboardOver(bool isDaily, game::BaseEventReward, std::int32_t rank, std::int32_t,
                                              game::DailyLeaderboardType) override {
    lines.push_back(std::string("over ") + (isDaily ? "daily" : "weekly") + " rank " + std::to_string(rank));
    return Engine::CompletedTask();
  }
  std::vector<std::string> lines;
};

class DailyLeaderboardManagerTest : public ::testing::Test, protected Testing::EventsTestBed {
 protected:
  DailyLeaderboardManagerTest() : EventsTestBed(Testing::DailyLeaderboardTestContent::Pack()) {
    DailyLeaderboardCommands::Register(bed.Registry);
    // The flag unlocks the feature. Tests that need it locked set it to 0 later, and the manager
    // sees the change without being built again.
    SetFlag(Testing::DailyLeaderboardTestContent::DailyFlag, 1);
    // The boards name the player by the service's id.
    bed.Record().set_id(kMe);
    ServiceLocator::SetLocalNotifs(&notifications);
    // A fixed seed makes the bots' shuffle, targets and refresh times the same on every run of a
    // test.
    random.Init(7);
  }

  // Both the bed's event manager and the leaderboard manager are set up anew, but bed.Record() is
  // left alone. Calling this twice in a test therefore acts as a restart of the game with the
  // player's progress kept. The states are the player's scores on the events as the service
  // reports them.
  DailyLeaderboardManager& StartEvents(std::vector<EventSpec> events, JsonValue states = JsonValue::array()) {
    Start(std::move(events), std::move(states));
    ServiceLocator::SetEvents(manager.get());
    // A new run of the game: a new manager over the same record.
    daily = std::make_unique<DailyLeaderboardManager>(DailyLeaderboardManager::Sources{
        [this] { return manager.get(); }, &presenter, [this] { return hasBots ? &bots : nullptr; }, &random});
    daily->Init();
    return *daily;
  }
  // Reads through the const accessor, which gives default values for an unset message and does not
  // create it. A check for a record without leaderboard state relies on that.
  const game::DailyLeaderboardState& State() { return bed.Record().daily_leaderboard_state(); }
  // Changes the index and the end only; event states already stored stay. An end in the past makes
  // the next refresh start a new cycle, while one in the future would resume the stored one.
  void SetDailyState(std::int32_t index, DateTime end) {
    auto& state = *bed.Record().mutable_daily_leaderboard_state();
    state.set_daily_leaderboard_cycle_index(index);
    *state.mutable_daily_leaderboard_end_time() = game::ToTimestamp(end);
  }
  // The cycle's stored board, ended yesterday; -1 for a player without one.
  void SetEndedCycle(bool isWeekly, std::int32_t index) {
    bed.Record().clear_daily_leaderboard_state();
    // Returning before the mutable accessor matters: that call alone would create the message, and
    // has_daily_leaderboard_state() would then be true for a player who never had a board.
    if (index < 0) return;
    auto& state = *bed.Record().mutable_daily_leaderboard_state();
    const auto yesterday = game::ToTimestamp(bed.Time.GameTime().AddDays(-1));
    if (isWeekly) {
      state.set_weekly_leaderboard_cycle_index(index);
      *state.mutable_weekly_leaderboard_end_time() = yesterday;
    } else {
      state.set_daily_leaderboard_cycle_index(index);
      *state.mutable_daily_leaderboard_end_time() = yesterday;
    }
  }
  // Refreshes the cycle in a new run over `events`; the id of the board it took, 0 for none.
  std::int64_t RefreshOver(bool isWeekly, std::vector<EventSpec> events) {
    // The new manager has no active board yet, so the id returned can only come from this refresh
    // and not from an earlier case.
    StartEvents(std::move(events));
    Await(isWeekly ? daily->RefreshWeeklyLeaderboard() : daily->RefreshDailyLeaderboard());
    const auto& board = isWeekly ? daily->ActiveWeekly() : daily->ActiveDaily();
    return board && board->EventInstance != nullptr ? board->EventInstance->UniqueId : 0;
  }
  // Gives 0 both for a cycle stored at its first entry and for a player without any state, so a
  // test that expects 0 for a board taken also checks Holds.
  std::int32_t StoredIndex(bool isWeekly) {
    return isWeekly ? State().weekly_leaderboard_cycle_index() : State().daily_leaderboard_cycle_index();
  }
  bool Holds(bool isWeekly, std::int64_t eventId) {
    return (isWeekly ? State().weekly_leaderboard_event_states() : State().daily_leaderboard_event_states())
        .contains(eventId);
  }
  // Writes into the daily event states, creating the entry if there is none. Targets are set per
  // bot id, so bots already in the entry stay unless named again. With an empty list it just marks
  // the event as held by the daily record.
  void SetBots(std::int64_t eventId, std::int32_t estimate, std::vector<std::pair<std::int64_t, std::int32_t>> bots) {
    auto& entry = (*bed.Record().mutable_daily_leaderboard_state()->mutable_daily_leaderboard_event_states())[eventId];
    entry.set_event_id(eventId);
    entry.set_estimated_player_score(estimate);
    for (const auto& [id, target] : bots) (*entry.mutable_bot_id_to_target_max_score())[id] = target;
  }
  void CacheBoard(std::int64_t eventId, std::initializer_list<std::pair<std::int64_t, std::int32_t>> rows) {
    // A failed ASSERT returns from this helper only and the calling test runs on; it also requires
    // the helper to return void.
    ASSERT_TRUE(client->AddLoadedLeaderboard(Objects::Board(eventId, rows), false));
  }
  // "id:score" of the merged board, in rank order.
  std::vector<std::string> Merged(std::int64_t eventId, game::DailyLeaderboardType type, std::int32_t& myRank) {
    std::vector<std::string> rows;
    // The event must be one the client has loaded, since its pointer is dereferenced here. The
    // player's score comes from the cached rows, while the bots' targets and the estimate come
    // from the stored event state.
    for (const auto& row : daily->GetLeaderboardWithBots(*client->GetEventInstanceById(eventId), type, myRank)) {
      rows.push_back(std::to_string(row.PlayerId) + ":" + std::to_string(row.Score));
    }
    return rows;
  }
  std::vector<std::int32_t> SentAmounts() const {
    std::vector<std::int32_t> amounts;
    for (const auto& post : social.Posts("/SocialCompressed")) {
      // Other posts go to the same path, so the action in the target picks out the score
      // increments. The amounts are what the service is told to add, not the resulting totals.
      if (post.target.find("EventAction=IncrementScore") != std::string::npos) {
        amounts.push_back(JsonValue::parse(post.body)["Amount"]);
      }
    }
    return amounts;
  }

  RecordingNotifications notifications;
  RecordingPresenter presenter;
  Common::Xoro128 random;
  std::vector<std::int64_t> bots{11, 12, 13};
  bool hasBots = true;
  // Declared last and so destroyed first: the manager holds pointers to the presenter and the
  // random source, and its callbacks read the bots through the fixture.
  std::unique_ptr<DailyLeaderboardManager> daily;
};

// The daily list used here is high score at index 0, total score at 1 and wins at 2. The stored
// index keeps counting past the end of the list, so index 3 is the high score again (3 modulo 3 is
// 0).
TEST_F(DailyLeaderboardManagerTest, CyclesStartResumeAdvanceByOneAndWaitForTheirEvent) {
  // First start: index 0, the first daily type, and bots for every account.
  StartEvents({Daily(kHigh, "DailyHighScore")});
  Await(daily->RefreshDailyLeaderboard());
  EXPECT_EQ(State().daily_leaderboard_cycle_index(), 0);
  EXPECT_EQ(game::ToDateTime(State().daily_leaderboard_end_time()), client->GetEventInstanceById(kHigh)->EndsOn);
  EXPECT_EQ(State().daily_leaderboard_event_states().at(kHigh).bot_id_to_target_max_score().size(), 3u);
  ASSERT_TRUE(daily->ActiveDaily().has_value());
  EXPECT_EQ(daily->ActiveDaily()->EventInstance->UniqueId, kHigh);
  EXPECT_EQ(daily->ActiveDaily()->DailyLeaderboardType, game::DailyLeaderboardType_HighScore);

  // A restart before the end resumes the board: no command, no new bots.
  const std::string before = State().SerializeAsString();
  StartEvents({Daily(kHigh, "DailyHighScore")});
  Await(daily->RefreshDailyLeaderboard());
  EXPECT_EQ(State().SerializeAsString(), before);
  EXPECT_EQ(daily->ActiveDaily()->EventInstance->UniqueId, kHigh);

  // Days offline: the next index only.
  SetDailyState(0, bed.Time.GameTime().AddDays(-3));
  StartEvents({Daily(kTotal, "DailyTotalScore"), Daily(kWins, "DailyWins")});
  Await(daily->RefreshDailyLeaderboard());
  EXPECT_EQ(State().daily_leaderboard_cycle_index(), 1);
  EXPECT_EQ(daily->ActiveDaily()->DailyLeaderboardType, game::DailyLeaderboardType_TotalScore);

  // No event of any type of the cycle: nothing changes, and a later update tries the same index again.
  SetDailyState(1, bed.Time.GameTime().AddDays(-1));
  StartEvents({Week(kWeekHigh, "DailyHighScore")});
  Await(daily->RefreshDailyLeaderboard());
  EXPECT_EQ(State().daily_leaderboard_cycle_index(), 1);
  EXPECT_FALSE(daily->ActiveDaily().has_value());
  EXPECT_EQ(daily->UpdateFrequencySeconds(), 30);
  // Only the events are started again here, not the leaderboard manager. Its source callback asks
  // the fixture for the current event manager at each call, so the same manager finds the wins
  // event and moves on to index 2.
  Start({Daily(kWins, "DailyWins")});
  ServiceLocator::SetEvents(manager.get());
  Await(daily->RefreshDailyLeaderboard());
  EXPECT_EQ(State().daily_leaderboard_cycle_index(), 2);
  EXPECT_EQ(daily->ActiveDaily()->DailyLeaderboardType, game::DailyLeaderboardType_Wins);
}

// A day's board and a week's of one type share the event's scope and action: each cycle takes only an event of its
// own length, whichever the service lists first.
TEST_F(DailyLeaderboardManagerTest, ACycleTakesOnlyAnEventOfItsOwnLength) {
  // A taken id of 0 means that no board may start. The two-day cases show that the length has to
  // fit the cycle: longer than a day is not enough for the daily one, nor is shorter than a week
  // for the weekly one.
  const struct {
    const char* name;
    bool isWeekly;
    std::vector<EventSpec> events;
    std::int64_t taken;
  } cases[] = {
      {"the week's wins, not the day's listed first",
       true,
       {Daily(kWins, "DailyWins"), Week(kWeekWins, "DailyWins")},
       kWeekWins},
      {"no week-long wins: the day's is left alone", true, {Daily(kWins, "DailyWins")}, 0},
      {"the day's high score, not the week's listed first",
       false,
       {Week(kWeekHigh, "DailyHighScore"), Daily(kHigh, "DailyHighScore")},
       kHigh},
      {"no day-long board of any type: the week's is left alone", false, {Week(kWeekHigh, "DailyHighScore")}, 0},
      {"two days serve no day", false, {Lasting(kHigh, "DailyHighScore", 2 * kDay)}, 0},
      {"two days serve no week", true, {Lasting(kWins, "DailyWins", 2 * kDay)}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without stored state each cycle starts at index 0: the high score for the day, the wins for
    // the week.
    SetEndedCycle(c.isWeekly, -1);
    EXPECT_EQ(RefreshOver(c.isWeekly, c.events), c.taken);
    if (c.taken != 0) {
      EXPECT_TRUE(Holds(c.isWeekly, c.taken));
      EXPECT_EQ(StoredIndex(c.isWeekly), 0);
    } else {
      EXPECT_FALSE(bed.Record().has_daily_leaderboard_state()) << "nothing is stored";
    }
  }
}

// A new cycle whose type has no event of its length runs the next type of its list that has one, and says which
// it passed over; with none of them running it waits at its index.
TEST_F(DailyLeaderboardManagerTest, ACycleWhoseTypeHasNoEventOfItsLengthMovesOnToTheNextThatHas) {
  // The due index is endedIndex + 1, and each type passed over adds one more. With the day ended
  // at 0 and only the high score running, total score at 1 and wins at 2 are passed over and index
  // 3 runs. The weekly list gives wins at 0 and 2 and total score at 1 and 3. When nothing fits,
  // the index stays at endedIndex.
  const struct {
    const char* name;
    bool isWeekly;
    std::int32_t endedIndex;
    std::vector<EventSpec> events;
    std::int64_t taken;
    std::int32_t index;
    std::vector<std::string> passedOver;
  } cases[] = {
      {"the week due its total score, with only the day's, runs its wins",
       true,
       0,
       {Daily(kTotal, "DailyTotalScore"), Week(kWeekWins, "DailyWins")},
       kWeekWins,
       2,
       {"The weekly cycle passes over TotalScore: no running event of that type lasts a week"}},
      {"the day due its wins, with only the week's, runs its high score",
       false,
       1,
       {Week(kWeekWins, "DailyWins"), Daily(kHigh, "DailyHighScore")},
       kHigh,
       3,
       {"The daily cycle passes over Wins: no running event of that type lasts a day"}},
      {"the next entry of the list that has one, not the first listed",
       false,
       0,
       {Daily(kHigh, "DailyHighScore"), Daily(kWins, "DailyWins")},
       kWins,
       2,
       {"The daily cycle passes over TotalScore: no running event of that type lasts a day"}},
      {"two entries passed over, round the list",
       false,
       0,
       {Daily(kHigh, "DailyHighScore")},
       kHigh,
       3,
       {"The daily cycle passes over TotalScore: no running event of that type lasts a day",
        "The daily cycle passes over Wins: no running event of that type lasts a day"}},
      {"the week due its wins, with only the day's, runs its total score",
       true,
       1,
       {Daily(kWins, "DailyWins"), Week(kWeekTotal, "DailyTotalScore")},
       kWeekTotal,
       3,
       {"The weekly cycle passes over Wins: no running event of that type lasts a week"}},
      {"its own type running: nothing passed over",
       false,
       0,
       {Daily(kWins, "DailyWins"), Daily(kTotal, "DailyTotalScore")},
       kTotal,
       1,
       {}},
      {"no entry running: it waits at its index", false, 0, {Week(kWeekWins, "DailyWins")}, 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetEndedCycle(c.isWeekly, c.endedIndex);
    // Made anew for each case and before the refresh, so it gathers the lines of that refresh
    // alone.
    Engine::TestLogSink log;
    EXPECT_EQ(RefreshOver(c.isWeekly, c.events), c.taken);
    EXPECT_EQ(StoredIndex(c.isWeekly), c.index);
    if (c.taken != 0) EXPECT_TRUE(Holds(c.isWeekly, c.taken));
    std::vector<std::string> passedOver;
    for (const auto& line : log.Matching("cycle passes over")) passedOver.push_back(line.message);
    // The comparison covers order and number. The waiting case expects no line at all, so a cycle
    // that retries at every update does not fill the log.
    EXPECT_EQ(passedOver, c.passedOver);
  }
}

// A record from before the length rule may hold an event of the other cycle's length: that cycle's claim pays it,
// so this cycle leaves it alone (paid twice otherwise) and moves on.
TEST_F(DailyLeaderboardManagerTest, AnEventTheOtherCyclesRecordHoldsIsLeftToItsClaim) {
  // The day took the week's wins event; the week, due its wins, runs its total score.
  SetEndedCycle(true, -1);
  // This entry in the daily record is what blocks the week: its first type is wins, that event is
  // taken, and so it moves to the total score at index 1.
  SetBots(kWeekWins, 0, {});
  EXPECT_EQ(RefreshOver(true, {Week(kWeekWins, "DailyWins"), Week(kWeekTotal, "DailyTotalScore")}), kWeekTotal);
  EXPECT_EQ(StoredIndex(true), 1);
  EXPECT_FALSE(Holds(true, kWeekWins));
  // The week took a day's total score; the day, due its total score, runs its wins.
  SetEndedCycle(false, 0);
  // The same rule the other way round. The day ended at index 0 is due its total score, finds that
  // event in the weekly record and takes the wins at index 2.
  auto& weekly = *bed.Record().mutable_daily_leaderboard_state()->mutable_weekly_leaderboard_event_states();
  weekly[kTotal].set_event_id(kTotal);
  EXPECT_EQ(RefreshOver(false, {Daily(kTotal, "DailyTotalScore"), Daily(kWins, "DailyWins")}), kWins);
  EXPECT_EQ(StoredIndex(false), 2);
  EXPECT_FALSE(Holds(false, kTotal));
}

TEST_F(DailyLeaderboardManagerTest, SubmissionsSendOnlyAGainMeasuredOnce) {
  StartEvents({Daily(kHigh, "DailyHighScore"), Daily(kHigh2, "DailyHighScore"), Daily(kTotal, "DailyTotalScore")},
              JsonValue::array({Objects::State(kHigh, 300), Objects::State(kHigh2, 300), Objects::State(kTotal, 500)}));
  social.Reply({Ok().dump()});
  // The event stands at 300, so 250 is worse and 300 is merely equal; neither is a gain, and
  // nothing may be posted.
  Await(daily->SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, 250));
  Await(daily->SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, 300));
  EXPECT_TRUE(SentAmounts().empty());
  // A daily and a weekly board of one type: the gain over the first, added to both.
  Await(daily->SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, 420));
  EXPECT_EQ(SentAmounts(), (std::vector<std::int32_t>{120, 120}));
  // A total-score board adds every score whole: 200 is sent although the event already stands at
  // 500, where a best-of board would send nothing.
  Await(daily->SubmitLeaderboardScore(game::DailyLeaderboardType_TotalScore, 200));
  EXPECT_EQ(SentAmounts().back(), 200);
}

// What a match end's report learns of its board's step: the score owed, never to count, or to wait for the events.
TEST_F(DailyLeaderboardManagerTest, ASubmissionSaysWhetherItsScoreIsOwedCanNeverCountOrMustWait) {
  // The event source answers null, as it does before the social service is up. The answer has to
  // differ from NeverCounts, because this score can still count once the events are there.
  daily = std::make_unique<DailyLeaderboardManager>(
      DailyLeaderboardManager::Sources{[]() -> GameEventManager* { return nullptr; }, &presenter,
                                       []() -> const std::vector<std::int64_t>* { return nullptr; }, &random});
  EXPECT_EQ(Await(daily->SubmitLeaderboardScore(game::DailyLeaderboardType_HighScore, 420)), ScoreSubmission::NotYet)
      << "the events not loaded yet";
  StartEvents({Daily(kHigh, "DailyHighScore")}, JsonValue::array({Objects::State(kHigh, 300)}));
  social.Reply({Ok().dump()});
  const struct {
    const char* name;
    game::DailyLeaderboardType type;
    std::int32_t score;
    bool unlocked;
    ScoreSubmission submission;
  } cases[] = {
      {"no gain on a best-of board", game::DailyLeaderboardType_HighScore, 250, true, ScoreSubmission::NeverCounts},
      {"no board of its kind", game::DailyLeaderboardType_TotalScore, 250, true, ScoreSubmission::NeverCounts},
      {"the feature locked", game::DailyLeaderboardType_HighScore, 420, false, ScoreSubmission::NeverCounts},
      {"a gain", game::DailyLeaderboardType_HighScore, 420, true, ScoreSubmission::Owed},
  };
  // The locked case and the gain submit the same 420, so the flag alone decides between them. The
  // single 120 checked afterwards (420 over the stored 300) also shows that the three cases before
  // the gain posted nothing.
  for (const auto& c : cases) {
    SetFlag(Testing::DailyLeaderboardTestContent::DailyFlag, c.unlocked ? 1 : 0);
    EXPECT_EQ(Await(daily->SubmitLeaderboardScore(c.type, c.score, "m/daily")), c.submission) << c.name;
  }
  EXPECT_EQ(SentAmounts(), std::vector<std::int32_t>{120});
}

TEST_F(DailyLeaderboardManagerTest, TheEstimateAndTheBotTargets) {
  StartEvents({});
  std::int32_t estimate = -1;
  // Fewer accounts than bots wanted: every account, around the new player's value.
  auto targets = daily->GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType_HighScore, estimate);
  EXPECT_EQ(estimate, 300);
  EXPECT_EQ(targets.size(), 3u);
  // The targets are drawn between 120 and the estimate of 300, then shifted by a jitter of up to 8
  // either way, so they can end slightly outside that range.
  for (const auto& [id, target] : targets) {
    EXPECT_GE(target, 120 - 8);
    EXPECT_LE(target, 300 + 8);
  }
  // A history of 50 turns replaces the start value, scaled by 1.15; fewer turns do not.
  auto& state = *bed.Record().mutable_daily_leaderboard_state();
  state.set_player_history_turns_recorded(49);
  state.set_player_history_high_score(1000);
  daily->GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType_HighScore, estimate);
  EXPECT_EQ(estimate, 300);
  // The history counts from exactly 50 turns: at 49 the stored 1000 is ignored and the estimate
  // stays 300, at 50 it becomes 1000 * 1.15 = 1150.
  state.set_player_history_turns_recorded(50);
  daily->GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType_HighScore, estimate);
  EXPECT_EQ(estimate, 1150);
  // Without bot accounts: no bots and no history.
  hasBots = false;
  EXPECT_TRUE(daily->GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType_HighScore, estimate).empty());
  EXPECT_EQ(estimate, 300);
  // Wins: the jitter alone.
  hasBots = true;
  for (const auto& [id, target] : daily->GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType_Wins, estimate)) {
    EXPECT_GE(target, -8);
    EXPECT_LE(target, 8);
  }
  EXPECT_EQ(estimate, 0);
}

TEST_F(DailyLeaderboardManagerTest, BotsMoveWithThePlayersShareOfTheEstimate) {
  StartEvents({Daily(kHigh, "DailyHighScore"), Daily(kWins, "DailyWins")});
  SetBots(kHigh, 100, {{11, 80}, {12, 40}, {13, 39}, {14, 80}, {15, 100}});
  // Neither a rank nor the -1 for a missing row, so a call that failed to write the rank would be
  // noticed.
  std::int32_t myRank = -2;
  // At the estimate: full targets; 39 is below the minimum of 40; a tie goes to the player, then to the lower id.
  CacheBoard(kHigh, {{20, 90}, {kMe, 100}});
  EXPECT_EQ(Merged(kHigh, game::DailyLeaderboardType_HighScore, myRank),
            (std::vector<std::string>{"3:100", "15:100", "20:90", "11:80", "14:80", "12:40"}));
  EXPECT_EQ(myRank, 0);
  // Not yet refreshed: the bots keep their shown scores.
  CacheBoard(kHigh, {{20, 90}, {kMe, 50}});
  EXPECT_EQ(Merged(kHigh, game::DailyLeaderboardType_HighScore, myRank),
            (std::vector<std::string>{"15:100", "20:90", "11:80", "14:80", "3:50", "12:40"}));
  EXPECT_EQ(myRank, 4);
  // Moves the clock past every bot's next refresh time. The player now has 50 of the estimated
  // 100, so the targets are halved: 100 becomes 50 and 80 becomes 40, which just reaches the
  // minimum, while 40 becomes 20 and bot 12 drops out.
  social.loop.Advance(91, 1);
  EXPECT_EQ(Merged(kHigh, game::DailyLeaderboardType_HighScore, myRank),
            (std::vector<std::string>{"20:90", "3:50", "15:50", "11:40", "14:40"}));
  EXPECT_EQ(myRank, 1);
  // Past the estimate: still full targets.
  social.loop.Advance(91, 1);
  CacheBoard(kHigh, {{kMe, 400}});
  // The share stops at 1. With 400 against an estimate of 100, a share of 4 would lift bot 13 from
  // 39 to 156 and bring it onto the board as a sixth row.
  EXPECT_EQ(Merged(kHigh, game::DailyLeaderboardType_HighScore, myRank).size(), 5u);

  // Wins: an estimate of 0 shows the targets once the player scores, negative ones included.
  SetBots(kWins, 0, {{11, -5}, {12, 3}});
  CacheBoard(kWins, {{kMe, 0}});
  // With an estimate of 0 there is no share to compute, so the bots show 0 until the player
  // scores. The minimum of 40 does not apply to this type, or no bot would be listed.
  EXPECT_EQ(Merged(kWins, game::DailyLeaderboardType_Wins, myRank), (std::vector<std::string>{"3:0", "11:0", "12:0"}));
  social.loop.Advance(91, 1);
  CacheBoard(kWins, {{kMe, 1}});
  EXPECT_EQ(Merged(kWins, game::DailyLeaderboardType_Wins, myRank), (std::vector<std::string>{"12:3", "3:1", "11:-5"}));

  // The player's row gone from the board: no rank.
  CacheBoard(kWins, {{20, 4}});
  Merged(kWins, game::DailyLeaderboardType_Wins, myRank);
  EXPECT_EQ(myRank, -1);
}

TEST_F(DailyLeaderboardManagerTest, TheRewardIsCollectedOnceWithBothDialogs) {
  StartEvents({Daily(kHigh, "DailyHighScore")});
  Await(daily->RefreshDailyLeaderboard());
  const auto& event = *client->GetEventInstanceById(kHigh);
  // The new player's estimate is 300 and the bots' targets lie close to it at most, so 5000 puts
  // the player first whatever was drawn.
  CacheBoard(kHigh, {{kMe, 5000}});
  const DailyLeaderboardReward reward = daily->GetRewardForEvent(event, true);
  EXPECT_EQ(reward.rewardedRank, 1);
  EXPECT_EQ(reward.score, 5000);
  ASSERT_NE(reward.rewardTier, nullptr);
  Await(daily->TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier, true, reward.score));
  // The two dialogs count differently: the closing dialog gets the rank from 0 and the chest the
  // rank from 1, both for the same first place.
  EXPECT_EQ(presenter.lines, (std::vector<std::string>{"over daily rank 0", "chest gold x1 rank 1 daily_leaderboard"}));
  // The same call again must neither open a dialog nor grant anything: there are still two lines,
  // and the coins stay at the 100 of one reward.
  Await(daily->TriggerRewardSequence(event, reward.rewardedRank, reward.rewardTier, true, reward.score));
  EXPECT_EQ(presenter.lines.size(), 2u);
  EXPECT_EQ(bed.Player().GetResourceValue(Content::Coins, bed.Time.GameTime(), true), 100);
}

TEST_F(DailyLeaderboardManagerTest, AWeeklyRankIsTheLatestPositionEvenWhenTheRowsLeaveThePlayerOut) {
  StartEvents({Daily(kWins, "DailyWins")});
  const auto& event = *client->GetEventInstanceById(kWins);
  CacheBoard(kWins, {{kMe, 4}});
  // The flag passed in, not the event's length, selects the weekly rule. This first rank of 1 also
  // makes sure that the later boards replace it.
  ASSERT_EQ(daily->GetRewardForEvent(event, false).rewardedRank, 1);
  const struct {
    const char* name;
    std::int64_t position;
    std::int32_t weeklyRank;
    bool weeklyTier;
  } cases[] = {{"fallen out of the listed rows", 60, 61, false}, {"listed nowhere, fifth", 4, 5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    JsonValue board = Objects::Board(kWins, {{20, 9}});
    // The position counts from 0 and the rank from 1, so 60 gives rank 61 and 4 gives rank 5. Rank
    // 61 is still reported although no reward tier reaches that far.
    board["MyPosition"] = c.position;
    ASSERT_TRUE(client->AddLoadedLeaderboard(board, false));
    const DailyLeaderboardReward weekly = daily->GetRewardForEvent(event, false);
    EXPECT_EQ(weekly.rewardedRank, c.weeklyRank);
    EXPECT_EQ(weekly.rewardTier != nullptr, c.weeklyTier);
    // A daily rank counts the bots, which needs the player's own row.
    const DailyLeaderboardReward dailyReward = daily->GetRewardForEvent(event, true);
    EXPECT_EQ(dailyReward.rewardTier, nullptr);
    EXPECT_EQ(dailyReward.rewardedRank, -1);
  }
}

TEST_F(DailyLeaderboardManagerTest, RemindersWhoseTimeHasPassedAreNotScheduled) {
  // The week ends a day and a half from now.
  StartEvents({Daily(kHigh, "DailyHighScore"),
               {.id = kWeekWins,
                .startsOn = kNoon + kDay * 3 / 2 - kWeek,
                .endsOn = kNoon + kDay * 3 / 2,
                .scope = "DailyWins",
                .action = "DailyWins"}});
  // Both boards have to be active before the reminders are scheduled, as the expected list mixes
  // daily and weekly ones.
  Await(daily->RefreshDailyLeaderboard());
  Await(daily->RefreshWeeklyLeaderboard());
  ASSERT_TRUE(daily->ActiveWeekly().has_value());
  daily->ScheduleLocalNotifications();
  // The list is compared whole and in order, so a reminder whose time has passed would fail the
  // test as an extra entry. Of the reminders for the week's end, just the one remains.
  EXPECT_EQ(notifications.bodies,
            (std::vector<std::string>{"daily_leaderboard_starting", "daily_leaderboard_starting",
                                      "daily_leaderboard_starting", "daily_leaderboard_starting",
                                      "daily_leaderboard_starting", "weekly_leaderboard_ending_1"}));
}

}  // namespace
}  // namespace Vevidu::Game
