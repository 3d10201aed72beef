#include "features/ladders/rankingchallenge/RankingChallengeManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "content/grants/RandomManager.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/TestHttpServer.h"
#include "features/ladders/rankingchallenge/RankingChallengeCommands.h"
#include "features/ladders/rankingchallenge/testing/RankingChallengeEventsWorld.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IExperimentManager.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventRewardStructure.h"

namespace Vevidu::Game {
namespace {

using Services::Social::EventActionType;
using Services::Social::EventInstance;
using Services::Social::EventLeaderboard;
using Services::Social::EventType;
using Member = RankingChallengeManager::Member;
using RankingChallengeTesting::BotPool;
using RankingChallengeTesting::Day;
using RankingChallengeTesting::EventsWorld;
using RankingChallengeTesting::Hour;
using RankingChallengeTesting::T;
using RankingChallengeTesting::TierCoins;
using RankingChallengeTesting::WeekId;

// The bot tuning gives a range that is easy to check: a roll of 10 to 20 times 5 makes each daily
// bot score a multiple of 5 from 50 to 100. Coins need a resource entry with a high cap so that
// paid tiers show in full in the player's balance.
TestContentPack Pack() {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  auto& components =
      *pack.Add(KnownETs::FeatureRankingChallenge, "e_FeatureRankingChallenge", {game::Feature}).mutable_components();
  components.mutable_feature();
  auto& tuning = *components.mutable_ranking_challenge();
  tuning.set_botdailyscoremin(10);
  tuning.set_botdailyscoremax(20);
  tuning.set_botdailyscoremult(5);
  tuning.set_maxplaysperday(3);
  return pack;
}

// Answers each experiment query with the same number, which a test can change between calls
// through the public field.
class FixedExperiments : public IExperimentManager {
 public:
  std::int32_t variant = 0;
  std::int32_t GetVariant(const std::string&, std::int32_t, bool) override { return variant; }
};

// Holds one player, one event world and the manager that tests exercise. The weekly state lives in
// the player's record, so a test may replace the manager and keep what was filed before.
class RankingChallengeManagerTest : public ::testing::Test {
 protected:
  RankingChallengeManagerTest() {
    // The callback returns the member by reference, so commands work with whichever manager stands
    // there when they run. Tests that assign a new manager need no second registration.
    RankingChallengeCommands::Register(bed.Registry, [this]() -> const RankingChallengeManager& { return manager; });
    // One hour into day 0, clear of the boundary, so a test that adds the week finds both the week
    // and its first day running.
    At(Hour);
  }

  void At(std::int64_t secondsFromT) { bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(T + secondsFromT)); }
  template <class V>
  V Await(Engine::Task<V> task) {
    // Pumps the loop until the network-backed task is done and hands back its value. The overload
    // below does the same for tasks without a value.
    return Engine::AwaitNetwork(bed.Loop, task);
  }
  void Await(Engine::Task<void> task) {
    Engine::PumpUntil(bed.Loop, [&] { return task.IsCompleted(); });
    task.Result();
  }
  // What the match resolution does at a challenge match's end.
  void Play(std::int32_t score) {
    // Attaching files the week's state in the record if it is not there yet, which a plain read
    // does not do. The play is counted before the score is reported, and it counts even if the
    // score improves nothing.
    auto& today = *manager.AttachState(WeekId, bed.Record())->mutable_daily_states(manager.GetCurrentDayIndex());
    today.set_play_count(today.play_count() + 1);
    Await(manager.SetTodaysScore(score));
  }
  // Needs the week to be filed already, since at() does not tolerate a missing key. After the
  // week's result has removed it, tests ask contains() instead.
  const game::RankingChallengeState& Stored() { return bed.Record().ranking_challenge_states().at(WeekId); }
  std::int32_t Coins() { return bed.Player().GetCoins(); }
  std::map<std::int64_t, std::int32_t> Scores(int day) {
    const auto& scores = Stored().daily_states(day).bot_scores();
    // Copied into an ordered map so that two readings can be compared as a whole, whatever order
    // the stored map iterates in.
    return {scores.begin(), scores.end()};
  }

  // Results shown by the stand-in of the result dialog, whose close claims place 1's tier for a day and place
  // 0's for the week; day -1 is the week's.
  void ShowResultsThatClaim() {
    RankingChallengeManager::Sources sources = world.Sources();
    sources.showResult = [this](const EventInstance& weekly, const EventInstance* daily) -> Engine::Task<void> {
      const std::int32_t day = daily != nullptr ? manager.GetDayIndex(weekly, *daily) : -1;
      // Noted before the claim, so the list tells what was offered even when nothing is paid.
      shown.push_back(day);
      // The tier is used without a null check, which holds because places 0 and 1 both have one:
      // 500 coins for a week's first place, 200 for a day's second.
      const auto* tier = RankingChallengeManager::GetRewardTier(day == -1 ? 0 : 1, daily != nullptr ? daily : &weekly);
      co_await game::Enqueue(RankingChallengeEventOverCommand::Create(weekly.UniqueId, day, &tier->Rewards));
    };
    manager = RankingChallengeManager(std::move(sources));
  }

  // The order matters: the world is built on the bed and the manager on the world's sources, and
  // they are destroyed in the reverse order.
  PlayerTestBed bed{Pack()};
  EventsWorld world{bed};
  RankingChallengeManager manager{world.Sources()};
  std::vector<std::int32_t> shown;
};

// Follows one week through several days. A score is posted as the gain over the day's best, to the
// day and to the week alike, and the bots' scores for a day are rolled when its first gain
// arrives.
TEST_F(RankingChallengeManagerTest, AWeekOnTheGameClockReportsOnlyImprovementsAndRollsTheDaysBotsOnce) {
  world.AddWeek();
  ASSERT_TRUE(manager.IsActive());
  EXPECT_FALSE(manager.IsTodayComplete());
  EXPECT_EQ(manager.GetCurrentDayIndex(), 0);

  Play(100);
  EXPECT_TRUE(manager.IsTodayComplete());
  // Kept as the reference for the later steps: if a second improvement rolled the bots again, the
  // comparison with this copy would fail.
  const std::map<std::int64_t, std::int32_t> rolled = Scores(0);
  ASSERT_EQ(rolled.size(), 50U);
  for (const auto& [bot, score] : rolled) {
    EXPECT_EQ(score % 5, 0) << bot;
    EXPECT_GE(score, 50) << bot;
    EXPECT_LE(score, 100) << bot;
  }

  // One further play on day 0, with the posts it should cause and the day's best afterwards. After
  // 100, a score of 80 posts nothing and 120 posts a gain of 20 twice, once for the day and once
  // for the week.
  struct Step {
    std::int32_t score;
    std::vector<std::pair<EventActionType, std::int32_t>> posted;
    std::int32_t best;
  };
  const Step steps[] = {
      {80, {}, 100},
      {120, {{EventActionType::RankingChallengeDaily, 20}, {EventActionType::RankingChallengeWeekly, 20}}, 120},
  };
  for (const Step& step : steps) {
    // Cleared so that each step is compared with its own posts and not with those of the plays
    // before it.
    world.posted.clear();
    Play(step.score);
    EXPECT_EQ(world.posted, step.posted) << step.score;
    EXPECT_EQ(manager.GetCurrentEventScore(), step.best) << step.score;
    // Rolled at the day's first improvement only.
    EXPECT_EQ(Scores(0), rolled) << step.score;
  }
  // The plays of 100, 80 and 120 all count, including the one that reported nothing.
  EXPECT_EQ(manager.GetCurrentDayPlayCount(), 3);

  // Day 1 is skipped on purpose: its state must stay untouched while day 2 starts with no plays
  // and bots of its own.
  At(2 * Day + Hour);
  EXPECT_EQ(manager.GetCurrentDayIndex(), 2);
  EXPECT_EQ(manager.GetCurrentDayPlayCount(), 0);
  EXPECT_FALSE(manager.IsTodayComplete());
  Play(70);
  EXPECT_EQ(world.scores[EventsWorld::DayId(2)], 70);
  // The week adds up each day's best: 120 from day 0 and 70 from day 2.
  EXPECT_EQ(world.scores[WeekId], 190);
  EXPECT_EQ(Stored().daily_states(2).bot_scores().size(), 50U);
  EXPECT_TRUE(Stored().daily_states(1).bot_scores().empty());
  EXPECT_EQ(Stored().daily_states(2).play_count(), 1);

  // Days 0 and 1 have ended; day 1 was never played.
  const auto days = manager.GetDailyEvents();
  // The list has a slot for each of the seven days. Days that ended or are running carry their
  // event, and days 3 to 6 are still null.
  ASSERT_EQ(days.size(), 7U);
  for (int day = 0; day < 7; ++day) {
    EXPECT_EQ(days[day] != nullptr ? days[day]->UniqueId : 0, day <= 2 ? EventsWorld::DayId(day) : 0) << day;
  }
}

// A score of 0 does not improve on the empty best of 0, so nothing is posted and no bots are
// rolled. The day also stays incomplete although its play count is 1, so completion does not
// follow from having played.
TEST_F(RankingChallengeManagerTest, TheFirstMatchScoringNothingReportsNothing) {
  world.AddWeek();
  Play(0);
  EXPECT_TRUE(world.posted.empty());
  EXPECT_TRUE(Stored().daily_states(0).bot_scores().empty());
  EXPECT_FALSE(manager.IsTodayComplete());
}

// Just a daily event exists here, with no week around it. The play can still be filed under
// WeekId, but the score goes nowhere and the day index falls back to 0.
TEST_F(RankingChallengeManagerTest, WithoutAWeekOrADayAScoreIsNotReported) {
  world.Add(EventsWorld::DayId(0), EventType::RankingChallengeDaily, T, T + Day);
  Play(50);
  EXPECT_TRUE(world.posted.empty());
  EXPECT_FALSE(manager.IsActive());
  EXPECT_EQ(manager.GetCurrentDayIndex(), 0);
}

// Outside debug mode the index is the number of whole days between the two starts, cut toward
// zero. Under variant 999 it counts hours and drops the whole days, so a start 29 hours in gives
// 5.
TEST_F(RankingChallengeManagerTest, TheDayIndexCountsWholeDaysOrInDebugModeHours) {
  auto owned = std::make_unique<FixedExperiments>();
  // Taken before ownership moves to the player. The object itself stays where it is, so the
  // reference remains usable for changing the variant as long as the player keeps these
  // experiments.
  FixedExperiments& experiments = *owned;
  bed.Player().SetExperiments(std::move(owned));
  // This reference is held while the loop adds more events, so the world must not move its stored
  // events when it grows.
  const EventInstance& week = world.Add(WeekId, EventType::RankingChallengeWeekly, T, T + 7 * Day);
  struct Case {
    std::int64_t dailyStart;
    std::int32_t variant;
    std::int32_t index;
  };
  // One second short of three days is 259,199 s and gives index 2. Twelve hours before the week is
  // minus half a day and gives 0, not -1. Variant 998 shows that the neighbouring number leaves
  // the day count in force.
  const Case cases[] = {
      {T, 0, 0},
      {T + 3 * Day, 0, 3},
      {T + 3 * Day - 1, 0, 2},
      {T - 12 * Hour, 0, 0},  // toward zero
      {T + 3 * Hour, 999, 3},
      {T + Day + 5 * Hour, 999, 5},
      {T + 3 * Day, 998, 3},
  };
  std::int64_t id = 900;
  for (const Case& c : cases) {
    experiments.variant = c.variant;
    // Each case adds a daily event under a fresh id, so earlier cases' events are not overwritten.
    const EventInstance& daily = world.Add(++id, EventType::RankingChallengeDaily, c.dailyStart, c.dailyStart + Day);
    EXPECT_EQ(manager.GetDayIndex(week, daily), c.index) << (c.dailyStart - T) << " s, variant " << c.variant;
    EXPECT_EQ(manager.IsDebugMode(), c.variant == 999);
  }
}

// Reads the expected bot ids, leaving out blank lines and those starting with '#', and ends each
// kept line with one newline to match the form Listed gives. A file that cannot be opened yields
// an empty text, so the comparison fails instead of passing.
std::string Golden() {
  std::ifstream in(std::string(VEVIDU_RANKINGCHALLENGE_TESTDATA) + "/weekly_bots.txt");
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() != '#') text += line + "\n";
  }
  return text;
}

// Keeps the stored order, so the comparison covers the order of the draw as well as its members.
std::string Listed(const game::RankingChallengeState& state) {
  std::string text;
  for (const std::int64_t id : state.bot_ids()) text += std::to_string(id) + "\n";
  return text;
}

// The draw depends on the week's id: asking again gives the same fifty bots and the next id gives
// others. This has to hold because a state that was never filed is built anew at each reading.
TEST_F(RankingChallengeManagerTest, TheSameWeekAlwaysGetsTheSameFiftyBots) {
  const game::RankingChallengeState first = manager.GetState(WeekId);
  EXPECT_EQ(first.daily_states_size(), 7);
  EXPECT_EQ(first.bot_ids_size(), 50);
  EXPECT_EQ(Listed(first), Golden()) << "week " << WeekId << " drew:\n" << Listed(first);
  // Unfiled until a command files it, and a fresh copy each time.
  EXPECT_TRUE(bed.Record().ranking_challenge_states().empty());
  game::RankingChallengeState second = manager.GetState(WeekId);
  // Changes just the local copy; the next reading still has a play count of 0.
  second.mutable_daily_states(0)->set_play_count(3);
  EXPECT_EQ(manager.GetState(WeekId).daily_states(0).play_count(), 0);
  EXPECT_EQ(Listed(manager.GetState(WeekId)), Listed(first));
  EXPECT_NE(Listed(manager.GetState(WeekId + 1)), Listed(first));
  // Id 0 stands for no week, so nothing is attached and the caller gets null.
  EXPECT_EQ(manager.AttachState(0, bed.Record()), nullptr);
}

// A server board of (player id, score) rows in their order.
void Fill(EventLeaderboard& board, const std::vector<std::pair<std::int64_t, std::int32_t>>& rows) {
  // Replaces the rows alone. Marks set on the board beforehand, such as IsDirty, survive the call.
  board.Members.clear();
  for (const auto& [id, score] : rows) {
    Member row;
    row.PlayerId = id;
    row.Score = score;
    // The rank is the number of rows already there, so it counts from 0 and follows the given
    // order; the scores are not sorted.
    row.Rank = static_cast<std::int32_t>(board.Members.size());
    board.Members.push_back(row);
  }
}

// One line of rank, player id and score for each row, so a mismatch prints both boards in readable
// form.
std::string Table(const std::vector<Member>& rows) {
  std::string text;
  for (const Member& row : rows) {
    text += std::to_string(row.Rank) + " " + std::to_string(row.PlayerId) + " " + std::to_string(row.Score) + "\n";
  }
  return text;
}

// Merges server rows with the bots' scores, by one day or summed over the week. On equal scores
// the server's row goes first, and ranks are counted anew over the merged list.
TEST_F(RankingChallengeManagerTest, TheMergedLeaderboardPlacesBotsBelowEqualScores) {
  world.AddWeek();
  At(2 * Day + Hour);
  const std::int64_t me = bed.Record().id();
  game::RankingChallengeState& state = *manager.AttachState(WeekId, bed.Record());
  const std::int64_t a = state.bot_ids(0), b = state.bot_ids(1), c = state.bot_ids(2);
  auto& day0 = *state.mutable_daily_states(0)->mutable_bot_scores();
  auto& day2 = *state.mutable_daily_states(2)->mutable_bot_scores();
  // Bot a has 300 on day 0 and 200 on day 2. It therefore stands at 200 on the day's board but at
  // 500 on the week's, where it ties with the player and is placed below.
  day0[a] = 300;
  day2[a] = 200;
  day2[b] = 150;
  day2[c] = 150;
  // A board is handed out for events the player is registered with, so both ids are needed for the
  // two cases.
  world.registered = {WeekId, EventsWorld::DayId(2)};
  // Marks the day's board for a reload and leaves the week's as it is, which the refresh count at
  // the end tells apart.
  world.boards[EventsWorld::DayId(2)].IsDirty = true;
  Fill(world.boards[EventsWorld::DayId(2)], {{77, 400}, {me, 150}, {78, 100}});
  Fill(world.boards[WeekId], {{77, 600}, {me, 500}, {78, 100}});

  struct Case {
    const char* name;
    const EventInstance* daily;
    std::string table;
  };
  const EventInstance* today = manager.GetCurrentDailyEvent();
  const Case cases[] = {
      {"day 2", today,
       "0 77 400\n1 " + std::to_string(a) + " 200\n2 " + std::to_string(me) + " 150\n3 " + std::to_string(b) +
           " 150\n4 " + std::to_string(c) + " 150\n5 78 100\n"},
      {"week", nullptr,
       "0 77 600\n1 " + std::to_string(me) + " 500\n2 " + std::to_string(a) + " 500\n3 " + std::to_string(b) +
           " 150\n4 " + std::to_string(c) + " 150\n5 78 100\n"},
  };
  for (const Case& c : cases) {
    const auto board = Await(manager.GetLeaderboard(manager.GetWeeklyEvent(), c.daily));
    ASSERT_TRUE(board.has_value()) << c.name;
    EXPECT_EQ(Table(board->members), c.table) << c.name;
    ASSERT_TRUE(board->playerMember.has_value()) << c.name;
    EXPECT_EQ(board->playerMember->PlayerId, me) << c.name;
    // Three server rows and three scored bots make six profiles; the 47 bots without a score are
    // not looked up.
    EXPECT_EQ(world.profilesLoaded.size(), 6U) << c.name;
  }
  // Only the dirty day board was refreshed; the week's was cached and clean.
  EXPECT_EQ(world.refreshes, 1);

  // Not taking part: no board.
  world.registered.erase(WeekId);
  EXPECT_FALSE(Await(manager.GetLeaderboard(manager.GetWeeklyEvent(), nullptr)).has_value());
  EXPECT_FALSE(Await(manager.GetLeaderboard(nullptr, nullptr)).has_value());
}

// Shows that the player's own row is found before the list is cut, so it is returned even when it
// lies beyond the 200 rows shown.
TEST_F(RankingChallengeManagerTest, ALongBoardIsCutToTwoHundredRowsAndKeepsThePlayersRow) {
  world.AddWeek();
  const std::int64_t me = bed.Record().id();
  game::RankingChallengeState& state = *manager.AttachState(WeekId, bed.Record());
  // 50 bots at 1000 down to 951 over 210 server rows: the player's row is the server's 180th, 230th merged.
  for (int i = 0; i < state.bot_ids_size(); ++i)
    (*state.mutable_daily_states(0)->mutable_bot_scores())[state.bot_ids(i)] = 1000 - i;
  std::vector<std::pair<std::int64_t, std::int32_t>> rows;
  // Server scores fall from 900 to 691, all below the lowest bot at 951, so the 50 bots take the
  // first places. The player's score, at index 179, is 721.
  for (int i = 0; i < 210; ++i) rows.push_back({i == 179 ? me : 100 + i, 900 - i});
  Fill(world.boards[EventsWorld::DayId(0)], rows);
  world.registered = {WeekId, EventsWorld::DayId(0)};

  const auto board = Await(manager.GetLeaderboard(manager.GetWeeklyEvent(), manager.GetCurrentDailyEvent()));
  ASSERT_TRUE(board.has_value());
  ASSERT_EQ(board->members.size(), 200U);
  EXPECT_EQ(board->members.front().PlayerId, state.bot_ids(0));
  EXPECT_EQ(board->members.back().Rank, 199);
  ASSERT_TRUE(board->playerMember.has_value());
  // 50 bots and 179 server rows stand ahead, which gives rank 229 counted from 0. It is the place
  // in the full merged list, not in the cut one.
  EXPECT_EQ(board->playerMember->Rank, 229);
  EXPECT_EQ(board->playerMember->Score, 900 - 179);
  // Profiles are loaded for the 200 rows kept, not for all 260 merged rows.
  EXPECT_EQ(world.profilesLoaded.size(), 200U);
}

// With each refresh failing and no cached board, the bots still make a list. One bot has a score,
// so one row is shown, and the player has no row because the server sent none.
TEST_F(RankingChallengeManagerTest, WithoutAServerBoardTheRowsAreTheScoredBotsAlone) {
  world.AddWeek();
  game::RankingChallengeState& state = *manager.AttachState(WeekId, bed.Record());
  (*state.mutable_daily_states(0)->mutable_bot_scores())[state.bot_ids(3)] = 40;
  world.registered = {WeekId, EventsWorld::DayId(0)};
  world.refreshesFail = true;
  const auto board = Await(manager.GetLeaderboard(manager.GetWeeklyEvent(), manager.GetCurrentDailyEvent()));
  ASSERT_TRUE(board.has_value());
  EXPECT_EQ(Table(board->members), "0 " + std::to_string(state.bot_ids(3)) + " 40\n");
  EXPECT_FALSE(board->playerMember.has_value());
}

// The stand-in of the result dialog that claims as the dialog does: the tier of the player's place on the board
// the manager merges, nothing without a place.
class RankingChallengeResultTest : public RankingChallengeManagerTest {
 protected:
  RankingChallengeResultTest() {
    RankingChallengeManager::Sources sources = world.Sources();
    // A coroutine made from a lambda reads its captures from the closure object. That object lives
    // on in the manager's sources, so the manager must not be replaced while a result is still
    // being shown.
    sources.showResult = [this](const EventInstance& weekly, const EventInstance* daily) -> Engine::Task<void> {
      shown.push_back(daily != nullptr ? manager.GetDayIndex(weekly, *daily) : -1);
      const std::optional<RankingChallengeManager::Leaderboard> board = co_await manager.GetLeaderboard(&weekly, daily);
      // Leaving without a claim keeps the result unresolved, so a later check can offer it again.
      if (!board || !board->playerMember) co_return;
      const EventInstance* event = daily != nullptr ? daily : &weekly;
      const auto* tier = RankingChallengeManager::GetRewardTier(board->playerMember->Rank, event);
      const std::int32_t day = daily != nullptr ? manager.GetDayIndex(weekly, *daily) : -1;
      // A place without a tier still sends the command, with null rewards, so that the result is
      // settled although it pays nothing.
      co_await game::Enqueue(
          RankingChallengeEventOverCommand::Create(weekly.UniqueId, day, tier != nullptr ? &tier->Rewards : nullptr));
    };
    manager = RankingChallengeManager(std::move(sources));
  }
};

// The player led day 0 when its board was read; another player passed them before the end. The day is paid at
// the place it ended in, from a board loaded after the end, and waits while no such load comes through.
TEST_F(RankingChallengeResultTest, ADayIsPaidAtThePlaceItEndedInNotThePlaceReadBeforeTheEnd) {
  world.AddWeek();
  Play(100);
  const std::int64_t me = bed.Record().id();
  const std::int64_t day0 = EventsWorld::DayId(0);
  Fill(world.boards[day0], {{me, 100}, {77, 50}});
  // Dates the cached board one hour into day 0, before the day's end, so its first place must not
  // decide the reward.
  world.boards[day0].GameTimeLoaded = bed.Time.GameTime();
  // What the service hands out at the next refresh that works: the player has slipped to second
  // place behind 77.
  Fill(world.served[day0], {{77, 300}, {me, 100}, {78, 50}});
  const std::int32_t before = Coins();

  // The end passes while every refresh fails: the result waits, unpaid and unresolved.
  At(Day + Hour);
  world.refreshesFail = true;
  EXPECT_FALSE(Await(manager.CheckEventRewards()));
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Coins(), before);
  EXPECT_FALSE(Stored().daily_states(0).resolved());

  // Back online: second place's tier, once.
  world.refreshesFail = false;
  EXPECT_TRUE(Await(manager.CheckEventRewards()));
  // The day is resolved by now, so a repeated check shows nothing and reports false.
  EXPECT_FALSE(Await(manager.CheckEventRewards()));
  EXPECT_EQ(shown, std::vector<std::int32_t>{0});
  EXPECT_EQ(Coins() - before, TierCoins[1]) << "second place, not the first place read before the end";
  EXPECT_TRUE(Stored().daily_states(0).resolved());
}

// The lobby shown twice, or the lobby and the challenge's screen in one frame: two checks at once show the day's
// result once.
TEST_F(RankingChallengeResultTest, ASecondCheckWhileOneRunsWaitsForItAndShowsNothingAgain) {
  world.AddWeek();
  Play(100);
  const std::int32_t before = Coins();
  At(Day + Hour);
  // Holds the dialog open until the test completes the promise, which keeps the first check
  // running while the second starts.
  Engine::Promise<void> closed;
  RankingChallengeManager::Sources sources = world.Sources();
  sources.showResult = [&](const EventInstance& weekly, const EventInstance* daily) -> Engine::Task<void> {
    shown.push_back(daily != nullptr ? manager.GetDayIndex(weekly, *daily) : -1);
    co_await closed.GetTask();
    const auto* tier = RankingChallengeManager::GetRewardTier(0, daily);
    co_await game::Enqueue(RankingChallengeEventOverCommand::Create(weekly.UniqueId, 0, &tier->Rewards));
  };
  manager = RankingChallengeManager(std::move(sources));
  // Neither check is awaited here. The first runs right away up to the open dialog, so the result
  // is already noted in the list before the loop is pumped.
  const Engine::Task<bool> first = manager.CheckEventRewards();
  const Engine::Task<bool> second = manager.CheckEventRewards();
  EXPECT_EQ(shown, std::vector<std::int32_t>{0});
  EXPECT_FALSE(second.IsCompleted()) << "the second waits for the first";
  closed.TrySetResult();
  EXPECT_TRUE(Await(first));
  // The second check shares the first one's outcome: it reports true although it showed nothing
  // itself.
  EXPECT_TRUE(Await(second));
  EXPECT_EQ(shown, std::vector<std::int32_t>{0});
  EXPECT_EQ(Coins() - before, TierCoins[0]);
}

// Places count from 0, so the tiers cover place 0, places 1 to 2 and places 3 to 9. Place 10 and a
// negative place have no tier, and neither has a missing event.
TEST_F(RankingChallengeManagerTest, TheRewardTierFollowsThePlaceCountedFromZero) {
  const EventInstance& week = world.Add(WeekId, EventType::RankingChallengeWeekly, T, T + 7 * Day);
  struct Case {
    std::int32_t place;
    std::int32_t coins;  // 0: no tier
  };
  const Case cases[] = {{0, 500}, {1, 200}, {2, 200}, {3, 50}, {9, 50}, {10, 0}, {-1, 0}};
  for (const Case& c : cases) {
    const auto* tier = RankingChallengeManager::GetRewardTier(c.place, &week);
    EXPECT_EQ(tier != nullptr ? tier->Rewards.front().grant_amount() : 0, c.coins) << c.place;
  }
  EXPECT_EQ(RankingChallengeManager::GetRewardTier(0, nullptr), nullptr);
}

// Walks the clock through a week with days 0 and 2 played. Each ended day is offered once at the
// next check, the skipped day 1 not at all, and the week comes last and takes its state out of the
// record.
TEST_F(RankingChallengeManagerTest, EachEndedResultIsClaimedOnceAndTheWeeksResultRemovesTheWeek) {
  // The stand-in of the result dialog: closing it claims the tier of the player's rank.
  std::vector<std::int32_t> shown;
  RankingChallengeManager::Sources sources = world.Sources();
  sources.showResult = [&](const EventInstance& weekly, const EventInstance* daily) -> Engine::Task<void> {
    const std::int32_t day = daily != nullptr ? manager.GetDayIndex(weekly, *daily) : -1;
    shown.push_back(day);
    const auto* tier = RankingChallengeManager::GetRewardTier(day == -1 ? 0 : 1, daily != nullptr ? daily : &weekly);
    game::PlayerCommand close = RankingChallengeEventOverCommand::Create(weekly.UniqueId, day, &tier->Rewards);
    co_await game::Enqueue(std::move(close));
  };
  manager = RankingChallengeManager(std::move(sources));
  world.AddWeek();
  Play(100);
  At(2 * Day + Hour);
  Play(70);
  const std::int32_t before = Coins();

  struct Step {
    std::int64_t at;
    std::vector<std::int32_t> shown;
    std::int32_t paid;
    bool result;
  };
  // The steps build on each other, as resolved days carry over. Days claim place 1's tier of 200
  // coins, and the week claims place 0's tier of 500.
  const Step steps[] = {
      {2 * Day + Hour, {0}, 200, true},  // day 0 ended; day 1 never played; day 2 runs
      {2 * Day + 2 * Hour, {}, 0, false}, {3 * Day + Hour, {2}, 200, true},
      {7 * Day + Hour, {-1}, 500, true},  // the week ended: its result removes it
      {7 * Day + 2 * Hour, {}, 0, false},
  };
  std::int32_t paid = before;
  for (const Step& step : steps) {
    At(step.at);
    shown.clear();
    EXPECT_EQ(Await(manager.CheckEventRewards()), step.result) << step.at;
    EXPECT_EQ(shown, step.shown) << step.at;
    // Measured from the balance after the step before, so a payment repeated later would show as
    // an extra amount.
    EXPECT_EQ(Coins() - paid, step.paid) << step.at;
    paid = Coins();
  }
  EXPECT_FALSE(bed.Record().ranking_challenge_states().contains(WeekId));
}

// A week's result must not be settled while one of its played days is unresolved, because settling
// the week erases its state and the day's reward with it.
TEST_F(RankingChallengeManagerTest, TheWeeksResultWaitsForADayWhoseBoardFailedAndErasesNothing) {
  // The stand-in of the result dialog: without its board it resolves nothing, as the dialog does. The days'
  // boards fail to load; the week's loads.
  bool daysLoad = false;
  std::vector<std::int32_t> shown;
  RankingChallengeManager::Sources sources = world.Sources();
  sources.showResult = [&](const EventInstance& weekly, const EventInstance* daily) -> Engine::Task<void> {
    const std::int32_t day = daily != nullptr ? manager.GetDayIndex(weekly, *daily) : -1;
    shown.push_back(day);
    // Shown but not claimed: the day has been offered, yet its stored state does not change.
    if (daily != nullptr && !daysLoad) co_return;
    const auto* tier = RankingChallengeManager::GetRewardTier(day == -1 ? 0 : 1, daily != nullptr ? daily : &weekly);
    game::PlayerCommand close = RankingChallengeEventOverCommand::Create(weekly.UniqueId, day, &tier->Rewards);
    co_await game::Enqueue(std::move(close));
  };
  manager = RankingChallengeManager(std::move(sources));
  world.AddWeek();
  Play(100);
  const std::int32_t before = Coins();

  // The week ended while day 0's board could not be loaded: only the day is offered.
  At(7 * Day + Hour);
  // True tells that a result was shown, not that it was paid; the coins and the resolved mark
  // below are unchanged.
  EXPECT_TRUE(Await(manager.CheckEventRewards()));
  EXPECT_EQ(shown, std::vector<std::int32_t>{0});
  ASSERT_TRUE(bed.Record().ranking_challenge_states().contains(WeekId)) << "the week is kept";
  EXPECT_FALSE(Stored().daily_states(0).resolved());
  EXPECT_EQ(Coins(), before);

  // Back online: the day pays, then the week.
  daysLoad = true;
  shown.clear();
  EXPECT_TRUE(Await(manager.CheckEventRewards()));
  EXPECT_EQ(shown, (std::vector<std::int32_t>{0, -1}));
  // Day 0 pays 200 and the week 500, both within one check and in that order.
  EXPECT_EQ(Coins() - before, 700);
  EXPECT_FALSE(bed.Record().ranking_challenge_states().contains(WeekId));
}

TEST_F(RankingChallengeManagerTest, ADayIsPaidThoughItsWeeksRegistrationWasLostAndTheNextScoreRegistersTheWeek) {
  ShowResultsThatClaim();
  world.AddWeek();
  // The week's registration fails while the day's succeeds, so the two events disagree about
  // whether the player takes part.
  world.lostRegistrations = {WeekId};
  Play(100);
  ASSERT_TRUE(world.registered.contains(EventsWorld::DayId(0)));
  ASSERT_FALSE(world.registered.contains(WeekId));
  EXPECT_EQ(world.retried, std::vector<std::int64_t>{WeekId}) << "tried again at once, and lost again";
  const std::int32_t before = Coins();

  At(Day + Hour);
  EXPECT_TRUE(Await(manager.CheckEventRewards()));
  EXPECT_EQ(shown, std::vector<std::int32_t>{0});
  EXPECT_EQ(Coins() - before, TierCoins[1]);

  // Day 1's score: the week is registered again and gets both days' bests.
  world.lostRegistrations.clear();
  Play(40);
  EXPECT_TRUE(world.registered.contains(WeekId));
  // Day 0's best of 100 and day 1's 40 arrive together, so the score missed earlier is made up in
  // full.
  EXPECT_EQ(world.scores[WeekId], 140);

  At(7 * Day + Hour);
  shown.clear();
  EXPECT_TRUE(Await(manager.CheckEventRewards()));
  EXPECT_EQ(shown, (std::vector<std::int32_t>{1, -1}));
  // Two days at 200 each and the week at 500 make 900 coins.
  EXPECT_EQ(Coins() - before, 2 * TierCoins[1] + TierCoins[0]);
  EXPECT_FALSE(bed.Record().ranking_challenge_states().contains(WeekId));
}

TEST_F(RankingChallengeManagerTest, AScoreBelowTheDaysBestStillMakesGoodWhatTheWeekMissed) {
  world.AddWeek();
  world.lostRegistrations = {WeekId};
  Play(100);
  ASSERT_FALSE(world.registered.contains(WeekId));
  world.lostRegistrations.clear();
  world.posted.clear();
  // Below the day's best of 100, so on its own it would post nothing. The week is still missing
  // the 100, and this play is the occasion on which it is sent.
  Play(60);
  EXPECT_EQ(world.scores[WeekId], 100);
  EXPECT_EQ(world.scores[EventsWorld::DayId(0)], 100);
  // Once whole, a lower score reports nothing again.
  world.posted.clear();
  Play(60);
  EXPECT_TRUE(world.posted.empty());
}

TEST_F(RankingChallengeManagerTest, AWeekTheCatalogueNoLongerListsIsDroppedOnceACatalogueIsRead) {
  ShowResultsThatClaim();
  world.AddWeek();
  Play(100);
  const std::int32_t before = Coins();
  At(30 * Day);
  world.unlisted = {WeekId};
  // The days go together with the week, so nothing of it can be found in the catalogue.
  for (int day = 0; day < 7; ++day) world.unlisted.insert(EventsWorld::DayId(day));

  // No catalogue read this run: nothing tells the week is gone.
  world.catalogueRead = false;
  // A missing week counts as gone just when a catalogue has been read. Without that condition,
  // starting offline would throw away rewards that are still due.
  EXPECT_FALSE(Await(manager.CheckEventRewards()));
  EXPECT_TRUE(bed.Record().ranking_challenge_states().contains(WeekId));

  Engine::TestLogSink log;
  world.catalogueRead = true;
  EXPECT_FALSE(Await(manager.CheckEventRewards()));
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(bed.Record().ranking_challenge_states().contains(WeekId)) << "dropped, not kept unpaid";
  EXPECT_EQ(log.Matching("Dropping ranking challenge week " + std::to_string(WeekId)).size(), 1U);
  EXPECT_EQ(Coins(), before);
}

// A played day that has left the catalogue can no longer be paid and would hold up the week for
// good, so that day alone is dropped. Day 2 and the week still pay, 200 and 500 coins.
TEST_F(RankingChallengeManagerTest, APlayedDayNoLongerListedIsDroppedAndTheWeeksResultFollows) {
  ShowResultsThatClaim();
  world.AddWeek();
  Play(100);
  At(2 * Day + Hour);
  Play(70);
  const std::int32_t before = Coins();
  At(7 * Day + Hour);
  world.unlisted = {EventsWorld::DayId(0)};

  Engine::TestLogSink log;
  EXPECT_TRUE(Await(manager.CheckEventRewards()));
  EXPECT_EQ(shown, (std::vector<std::int32_t>{2, -1}));
  EXPECT_EQ(Coins() - before, TierCoins[1] + TierCoins[0]);
  EXPECT_EQ(log.Matching("Dropping day 0 of ranking challenge week " + std::to_string(WeekId)).size(), 1U);
  EXPECT_TRUE(log.Matching("Dropping day 2").empty());
}

// Beginning a match has to remove what the last one left under the same fixed match id. The
// resolved mark goes first of all, since a match with that mark does not count as active, while
// other matches' marks stay.
TEST_F(RankingChallengeManagerTest, ABeginMatchClearsTheLastMatchAndTodaysMatchIsActiveUntilResolved) {
  world.AddWeek();
  game::Player& record = bed.Record();
  record.add_resolved_matches("other");
  record.add_resolved_matches(RankingChallengeManager::RankingChallengeMatchId);
  (*record.mutable_player_turn_states())[RankingChallengeManager::RankingChallengeMatchId];
  (*record.mutable_local_matches())[RankingChallengeManager::RankingChallengeMatchId].set_event_id(
      EventsWorld::DayId(0));
  EXPECT_FALSE(manager.ActiveMatchExists());
  bed.Run(RankingChallengeBeginCommand::Create());
  EXPECT_EQ(std::vector<std::string>(record.resolved_matches().begin(), record.resolved_matches().end()),
            std::vector<std::string>{"other"});
  EXPECT_FALSE(record.player_turn_states().contains(RankingChallengeManager::RankingChallengeMatchId));
  EXPECT_TRUE(manager.ActiveMatchExists());
  // Yesterday's match is not today's.
  At(Day + Hour);
  // The match still carries day 0's event id, and the current event is now day 1's, so it no
  // longer counts.
  EXPECT_FALSE(manager.ActiveMatchExists());
}

// Writes each notice down as its time in seconds from T followed by title and body, so a schedule
// can be compared as plain text.
class RecordedNotifs : public ILocalNotifManager {
 public:
  void ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body, const std::string& title,
                                 const std::string&, const std::string&, const std::string&,
                                 const std::string&) override {
    scheduled.push_back(std::to_string(static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(utcTime)) - T) +
                        " " + title + " / " + body);
  }
  std::vector<std::string> scheduled;
};

TEST_F(RankingChallengeManagerTest, NoticesAnnounceTheWeeksEndWhenTakingPartAndEachNewDay) {
  RecordedNotifs notifs;
  ServiceLocator::SetLocalNotifs(&notifs);
  world.AddWeek();
  const std::string weekEnd =
      std::to_string(7 * Day) + " ranking_challenge_weekly_end_title / ranking_challenge_weekly_end_body";
  const auto newDay = [](std::int64_t at) {
    return std::to_string(at) + " ranking_challenge_new_day_title / ranking_challenge_new_day_body";
  };
  struct Case {
    std::int64_t at;
    bool registered;
    std::vector<std::string> scheduled;
  };
  // At one hour in, the next new day is at one day, and the week's end is announced just to a
  // registered player. On the last day there is no further day to announce, and after the week
  // nothing is scheduled.
  const Case cases[] = {
      {Hour, false, {newDay(Day)}},
      {Hour, true, {weekEnd, newDay(Day)}},
      {6 * Day + Hour, true, {weekEnd}},  // the last day ends with the week
      {7 * Day + Hour, true, {}},         // no week running
  };
  for (const Case& c : cases) {
    At(c.at);
    world.registered.clear();
    if (c.registered) world.registered.insert(WeekId);
    notifs.scheduled.clear();
    manager.ScheduleLocalNotifications();
    EXPECT_EQ(notifs.scheduled, c.scheduled) << c.at << " registered " << c.registered;
  }
  // The locator keeps a plain pointer to a local object, so it has to be cleared before this
  // function returns.
  ServiceLocator::SetLocalNotifs(nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
