#include "tools/explorer/OwedEnds.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "game/player/player.pb.h"
#include "schema/game/competitions/RankingChallengeState.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Earned = OwedEnds::Earned;
using Kind = OwedEnds::Kind;

constexpr std::int64_t kEnd = 1'800'000'000;
constexpr std::int64_t kDay = std::int64_t{24} * 3600;
// The lobby rests an hour after the end, and again a day later, where the end is held.
constexpr std::int64_t kFirstRest = kEnd + 3600;
constexpr std::int64_t kSecondRest = kFirstRest + kDay;
constexpr std::int64_t kEvent = 4112;
constexpr std::int64_t kWeek = 4109;

Earned EventEnd() {
  return {.What = Kind::Event,
          .EventId = kEvent,
          .Name = "TeamTotalsWeek",
          .Score = 120,
          .EndsOn = kEnd,
          .ClaimableUntil = kEnd + 7 * kDay,
          .Tier = "the tier of ranks 2 to 10"};
}

Earned Board(Kind kind, const std::string& type) {
  Earned end = EventEnd();
  end.What = kind;
  end.EventId = 4108;
  end.Name = "WeeklyWinsBoard";
  end.BoardType = type;
  end.Tier = "the tier of rank 1";
  return end;
}

Earned RankingDay(int day) {
  Earned end = EventEnd();
  end.What = Kind::RankingDay;
  end.EventId = 4110;
  end.Name = "RankingChallengeDay";
  end.WeekId = kWeek;
  end.DayIndex = day;
  return end;
}

Earned RankingWeek() {
  Earned end = EventEnd();
  end.What = Kind::RankingWeek;
  end.EventId = kWeek;
  end.Name = "RankingChallengeWeek";
  return end;
}

template <class Change>
Earned With(Earned end, Change change) {
  change(end);
  return end;
}

// The weekly cycle at its first board, which ended a week before the board held.
void WeeklyCycleAtItsFirst(game::Player& record) {
  auto& state = *record.mutable_daily_leaderboard_state();
  state.set_weekly_leaderboard_cycle_index(0);
  state.mutable_weekly_leaderboard_end_time()->set_seconds(kEnd - 7 * kDay);
}

void OpenWeek(game::Player& record, int resolvedDay) {
  game::RankingChallengeState& week = (*record.mutable_ranking_challenge_states())[kWeek];
  week = game::NewRankingChallengeState(kWeek, {});
  if (resolvedDay >= 0) week.mutable_daily_states(resolvedDay)->set_resolved(true);
}

struct Case {
  const char* name;
  Earned end;
  std::function<void(game::Player&)> record;
  std::set<std::int64_t> paidByCommands;
  int owed;
  int paid;
  std::string loss;  // what the one loss says, "" for none
};

void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

const OwedEnds::Cycles kCycles{{"HighScore", "TotalScore", "Wins"}, {"Wins"}};

class OwedEndsTest : public testing::TestWithParam<Case> {};

TEST_P(OwedEndsTest, HoldsTheEndAgainstTheRecord) {
  const Case& each = GetParam();
  game::Player record;
  record.set_id(7);
  if (each.record) each.record(record);
  OwedEnds owed;
  const OwedEnds::Held first = owed.Hold({each.end}, kCycles, record, each.paidByCommands, kFirstRest, false);
  EXPECT_EQ(first.Owed, 0) << "an end is due at the rest after the one that followed it";
  const OwedEnds::Held held = owed.Hold({each.end}, kCycles, record, each.paidByCommands, kSecondRest, true);
  EXPECT_EQ(held.Owed, each.owed);
  EXPECT_EQ(held.Paid, each.paid);
  if (each.loss.empty()) {
    EXPECT_TRUE(held.Losses.empty()) << held.Losses.front();
  } else {
    ASSERT_EQ(held.Losses.size(), 1U);
    EXPECT_EQ(held.Losses.front(), each.loss);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ends, OwedEndsTest,
    testing::Values(
        Case{"EndedOwedAndUnpaidIsALoss",
             EventEnd(),
             nullptr,
             {},
             1,
             0,
             "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services owe the tier of ranks "
             "2 to 10, never paid in the record"},
        Case{"PaidInTheRecord", EventEnd(), [](game::Player& r) { r.add_claimed_event_rewards(kEvent); }, {}, 1, 1, ""},
        Case{"PaidByACommandSeen", EventEnd(), nullptr, {kEvent}, 1, 1, ""},
        Case{"NotYetDue", With(EventEnd(), [](Earned& e) { e.EndsOn = kFirstRest + 60; }), nullptr, {}, 0, 0, ""},
        Case{"PastItsWindow",
             With(EventEnd(), [](Earned& e) { e.ClaimableUntil = kSecondRest; }),
             nullptr,
             {},
             0,
             0,
             ""},
        Case{"NeverScored", With(EventEnd(), [](Earned& e) { e.Score = 0; }), nullptr, {}, 0, 0, ""},
        Case{"RankWithoutATier", With(EventEnd(), [](Earned& e) { e.Tier.clear(); }), nullptr, {}, 0, 0, ""},
        Case{
            "WeeklyBoardItsCycleNeverTookUp",
            Board(Kind::WeeklyBoard, "Wins"),
            WeeklyCycleAtItsFirst,
            {},
            1,
            0,
            "the end of the weekly board 4108 (WeeklyWinsBoard, ended 2027-01-15 08:00 UTC): the services owe the "
            "tier of rank 1, its cycle never took it up (the record's weekly cycle stands at index 0, ended 2027-01-08 "
            "08:00 UTC)"},
        Case{"WeeklyBoardCollected", Board(Kind::WeeklyBoard, "Wins"), WeeklyCycleAtItsFirst, {4108}, 1, 1, ""},
        Case{"DailyBoardOfAnotherTypeThanTheCyclesNext", Board(Kind::DailyBoard, "TotalScore"), nullptr, {}, 0, 0, ""},
        Case{"DailyBoardEntryNeverCollected",
             Board(Kind::DailyBoard, "TotalScore"),
             [](game::Player& r) {
               (*r.mutable_daily_leaderboard_state()->mutable_daily_leaderboard_event_states())[4108].set_event_id(
                   4108);
             },
             {},
             1,
             0,
             "the end of the daily board 4108 (WeeklyWinsBoard, ended 2027-01-15 08:00 UTC): the services owe the "
             "tier of rank 1, never collected: its entry stands in the record"},
        Case{"RankingDayUnresolved",
             RankingDay(2),
             [](game::Player& r) { OpenWeek(r, 1); },
             {},
             1,
             0,
             "the end of ranking challenge day 2 (event 4110) of week 4109 (RankingChallengeDay, ended 2027-01-15 "
             "08:00 UTC): the services owe the tier of ranks 2 to 10, the day stands unresolved in its week"},
        Case{"RankingDayResolved", RankingDay(2), [](game::Player& r) { OpenWeek(r, 2); }, {}, 1, 1, ""},
        Case{"RankingDayWhoseWeekNeverStoodInTheRecord",
             RankingDay(2),
             nullptr,
             {},
             1,
             0,
             "the end of ranking challenge day 2 (event 4110) of week 4109 (RankingChallengeDay, ended 2027-01-15 "
             "08:00 UTC): the services owe the tier of ranks 2 to 10, its week never stood in the record"},
        Case{"RankingWeekUnsettled",
             RankingWeek(),
             [](game::Player& r) { OpenWeek(r, -1); },
             {},
             1,
             0,
             "the end of ranking challenge week 4109 (RankingChallengeWeek, ended 2027-01-15 08:00 UTC): the services "
             "owe the tier of ranks 2 to 10, the week stands unsettled in the record"},
        Case{"RankingWeekSettled", RankingWeek(), nullptr, {}, 1, 1, ""}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// At a rest within the walk, an end the record still holds payable waits for a later visit; one whose mark
// went unpaid since an earlier rest is lost there.
TEST(OwedEndsTest, AMarkThatLeftTheRecordUnpaidIsALossBeforeTheWalksEnd) {
  game::Player record;
  record.set_id(7);
  (*record.mutable_daily_leaderboard_state()->mutable_daily_leaderboard_event_states())[4108].set_event_id(4108);
  (*record.mutable_team_event_states())[kEvent].set_event_id(kEvent);
  const std::vector<Earned> ends{Board(Kind::DailyBoard, "TotalScore"), EventEnd()};
  OwedEnds owed;
  owed.Hold(ends, kCycles, record, {}, kFirstRest, false);
  const OwedEnds::Held waiting = owed.Hold(ends, kCycles, record, {}, kSecondRest, false);
  EXPECT_EQ(waiting.Owed, 2);
  EXPECT_TRUE(waiting.Losses.empty()) << waiting.Losses.front();

  record.mutable_daily_leaderboard_state()->mutable_daily_leaderboard_event_states()->clear();
  record.mutable_team_event_states()->clear();
  const OwedEnds::Held dropped = owed.Hold(ends, kCycles, record, {}, kSecondRest + 60, false);
  ASSERT_EQ(dropped.Losses.size(), 2U);
  EXPECT_TRUE(dropped.Losses[0].ends_with("its entry left the record uncollected")) << dropped.Losses[0];
  EXPECT_TRUE(dropped.Losses[1].ends_with("its mark left the record unpaid")) << dropped.Losses[1];
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
