/*
 * Checks how OwedEnds judges hand-built ends against a hand-built player record and payments, with
 * no services behind them. Each parameterized case gives one end to the same OwedEnds object at
 * two lobby rests: the first must report nothing due, and the second is compared with the expected
 * counts and full message texts. EventEnd is the base end, which the other builders and the cases
 * alter copy by copy. The last test follows two ends through three rests and takes their marks out
 * of the record before the third.
 */
#include "tools/explorer/OwedEnds.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <set>
#include <string>

#include "game/player/player.pb.h"
#include "schema/game/competitions/RankingChallengeState.h"
#include "tools/explorer/ClaimPayments.h"
#include "tools/explorer/testing/TierGrants.h"

namespace Vevidu::Tools::Explorer {
namespace {

using Earned = OwedEnds::Earned;
using Kind = OwedEnds::Kind;
using Payment = ClaimPayments::EndPayment;
using How = Payment::How;
using Payments = OwedEnds::Payments;

// This second is 2027-01-15 08:00 UTC, the end time the expected messages spell out, so moving it
// means rewriting those texts as well.
constexpr std::int64_t kEnd = 1'800'000'000;
// The 64-bit operand makes the product 64-bit too, 86,400 seconds, so sums such as kEnd + 7 * kDay
// stay in the type of the times they are added to.
constexpr std::int64_t kDay = std::int64_t{24} * 3600;
// The lobby rests an hour after the end, and again a day later, where the end is held.
constexpr std::int64_t kFirstRest = kEnd + 3600;
// This is 1,800,090,000, or 25 hours after the end. The base end can be claimed until
// 1,800,604,800, so both rests fall inside its window unless a case changes the times.
constexpr std::int64_t kSecondRest = kFirstRest + kDay;
// Payments are looked up by event id, and so are the record's team event states and its list of
// claimed rewards. A case that pays or marks an end must therefore use the id that end carries.
constexpr std::int64_t kEvent = 4112;
// The same id serves as the event id of a ranking week's end, as the WeekId of a ranking day's end
// and as the key of the week's state in the record.
constexpr std::int64_t kWeek = 4109;
using Testing::GemChest;
using Testing::kCoins;
using Testing::kGems;
using Testing::kHints;

// First place's 150 coins and 2 hints, then ranks 2 to 10's 60 coins; the place takes the second.
Earned EventEnd() {
  // OwedTier is a zero-based index into Tiers, so 1 means the 60 coins and 0 the 150 coins with 2
  // hints. The two tiers share no amount of coins, which lets a credit be told apart: 60 matches
  // the owed tier, 150 with 2 hints matches the other, and 90 matches neither.
  return {.What = Kind::Event,
          .EventId = kEvent,
          .Name = "TeamTotalsWeek",
          .Score = 120,
          .EndsOn = kEnd,
          .ClaimableUntil = kEnd + 7 * kDay,
          .Tiers = {{"the tier of rank 1",
                     TierGoods::Of(std::vector{Testing::Resources(kCoins, 150), Testing::Resources(kHints, 2)})},
                    {"the tier of ranks 2 to 10", TierGoods::Of(std::vector{Testing::Resources(kCoins, 60)})}},
          .OwedTier = 1};
}

// What a payer credited.
Payments CreditOf(std::int64_t event, std::map<std::int32_t, std::int64_t> raised, std::set<std::int32_t> atCap = {}) {
  // Raised holds how much each balance went up and AtCap the resources whose balance was full.
  // CreditedAny is set whatever the amounts, so a credit of 60 coins into a full balance can be
  // given as a rise of 0 with coins at their cap and still count as paid.
  return {{event,
           {.Seen = How::Credited,
            .By = "EventHighScoreCollect",
            .Credited = {.Raised = std::move(raised), .AtCap = std::move(atCap)},
            .CreditedAny = true}}};
}
// Builds a payment that carries an outcome but no goods. The outcome alone then decides the case:
// RefusedForGood and SettledBeforeFollowing count as paid, while MarkedAlone leaves the end a
// loss.
Payments Seen(std::int64_t event, How how) { return {{event, {.Seen = how, .By = "the record, as settled"}}}; }

// Daily and weekly boards share this id and name, so a daily board's expected message also reads
// "WeeklyWinsBoard". The kind picks the wording and the cycle, and the type is what gets looked up
// in that cycle's list.
Earned Board(Kind kind, const std::string& type) {
  Earned end = EventEnd();
  end.What = kind;
  end.EventId = 4108;
  end.Name = "WeeklyWinsBoard";
  end.BoardType = type;
  // Boards are owed first place here, unlike the base end, so a paid board needs the 150 coins and
  // 2 hints.
  end.OwedTier = 0;
  return end;
}

// The day is paid under its own event id, 4110, but its resolved flag lives in the state of week
// 4109 at the index given here. The owed tier stays the base end's 60 coins.
Earned RankingDay(int day) {
  Earned end = EventEnd();
  end.What = Kind::RankingDay;
  end.EventId = 4110;
  end.Name = "RankingChallengeDay";
  end.WeekId = kWeek;
  end.DayIndex = day;
  return end;
}

// The week's event id is the week id itself, so a credit for the week and its state in the record
// are both found under 4109.
Earned RankingWeek() {
  Earned end = EventEnd();
  end.What = Kind::RankingWeek;
  end.EventId = kWeek;
  end.Name = "RankingChallengeWeek";
  return end;
}

// Takes the end by value, so each case changes a copy of its own and the builders' results stay
// the same for the other cases.
template <class Change>
Earned With(Earned end, Change change) {
  change(end);
  return end;
}

// The weekly cycle at its first board, which ended a week before the board held.
void WeeklyCycleAtItsFirst(game::Player& record) {
  auto& state = *record.mutable_daily_leaderboard_state();
  state.set_weekly_leaderboard_cycle_index(0);
  // Seven days before kEnd is 1,799,395,200, or 2027-01-08 08:00 UTC. The expected loss quotes
  // both this time and index 0 to show where the cycle stood when the board went untaken.
  state.mutable_weekly_leaderboard_end_time()->set_seconds(kEnd - 7 * kDay);
}

// Puts the week into the record with at most one day resolved; -1 resolves none. The unresolved
// case resolves day 1 and holds day 2, so a neighbouring day's flag must not pass for the held
// day's own.
void OpenWeek(game::Player& record, int resolvedDay) {
  game::RankingChallengeState& week = (*record.mutable_ranking_challenge_states())[kWeek];
  week = game::NewRankingChallengeState(kWeek, {});
  // The accessor needs an element that already exists at that index, so the week has to be built
  // first and the day must be one the new state contains.
  if (resolvedDay >= 0) week.mutable_daily_states(resolvedDay)->set_resolved(true);
}

// The cases fill these fields by position, so a new field belongs at the end with a default, or
// every case has to change. An end paid the wrong tier expects owed 1, paid 0 and an empty loss,
// because a wrong tier is reported apart from losses.
struct Case {
  const char* name;
  Earned end;
  // Null leaves the record with nothing but its id, which stands for a player whose record holds
  // no mark, board entry or week.
  std::function<void(game::Player&)> record;
  // The same payments are given at both rests. An empty map means no payer was seen for the end.
  Payments payments;
  int owed;
  int paid;
  std::string loss;       // what the one loss says, "" for none
  std::string wrongTier;  // what the one wrong tier says, "" for none
  bool walksEnd = true;   // the second rest is the walk's last
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its output;
// without it, a struct like this would be shown as raw bytes.
void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

// The weekly list has a single type, so whatever board follows the one at index 0 is a Wins board
// again. The daily list puts TotalScore second, and the case with an untouched record expects such
// a board not to be owed.
const OwedEnds::Cycles kCycles{{"HighScore", "TotalScore", "Wins"}, {"Wins"}};

// Keeps no state of its own. OwedEnds remembers earlier rests and what the record held at them, so
// the test body creates a new one for each case.
class OwedEndsTest : public testing::TestWithParam<Case> {};

TEST_P(OwedEndsTest, HoldsTheEndAgainstTheRecord) {
  const Case& each = GetParam();
  game::Player record;
  record.set_id(7);
  if (each.record) each.record(record);
  OwedEnds owed;
  // This call is needed for more than its result: it leaves the earlier rest behind, without which
  // the end would not be due at the second one. The walk's end is passed as false here whatever
  // the case says.
  const OwedEnds::Held first = owed.Hold({each.end}, kCycles, record, each.payments, kFirstRest, false);
  EXPECT_EQ(first.Owed, 0) << "an end is due at the rest after the one that followed it";
  // The record and payments are unchanged since the first rest, so any difference in the result
  // comes from the later time, the remembered rest and the walksEnd flag.
  const OwedEnds::Held held = owed.Hold({each.end}, kCycles, record, each.payments, kSecondRest, each.walksEnd);
  EXPECT_EQ(held.Owed, each.owed);
  EXPECT_EQ(held.Paid, each.paid);
  // The message after the check is evaluated only when the check fails, so front() is not called
  // on an empty list.
  if (each.loss.empty()) {
    EXPECT_TRUE(held.Losses.empty()) << held.Losses.front();
  } else {
    // ASSERT stops the test on a wrong size, since the next line would otherwise call front() on a
    // list that may be empty.
    ASSERT_EQ(held.Losses.size(), 1U);
    EXPECT_EQ(held.Losses.front(), each.loss);
  }
  // Checked apart from the losses, so a case that expects a loss also proves that no wrong tier
  // was reported with it, and the other way round.
  if (each.wrongTier.empty()) {
    EXPECT_TRUE(held.WrongTiers.empty()) << held.WrongTiers.front();
  } else {
    ASSERT_EQ(held.WrongTiers.size(), 1U);
    EXPECT_EQ(held.WrongTiers.front(), each.wrongTier);
  }
}

// Case names become test names, so they must be unique and made of letters and digits. The window
// cases fix its edges: an end at kFirstRest + 60 has no earlier rest behind it and is not due, and
// a window closing exactly at kFirstRest counts as having had no visit. With neither payment nor
// state in the record, a ranking week counts as settled before the walk and paid, whereas a
// ranking day whose week is missing is a loss.
INSTANTIATE_TEST_SUITE_P(Ends, OwedEndsTest,
                         testing::Values(
                             Case{"EndedOwedAndUnpaidIsALoss",
                                  EventEnd(),
                                  nullptr,
                                  {},
                                  1,
                                  0,
                                  "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services "
                                  "owe the tier of ranks "
                                  "2 to 10, never paid in the record"},
                             // Paid only as the owed tier's goods reach the wallet, or as the services refuse the claim
                             // for good.
                             Case{"TheOwedTiersGoodsCredited", EventEnd(), nullptr, CreditOf(kEvent, {{kCoins, 60}}), 1,
                                  1, ""},
                             Case{"TheOwedTiersGoodsCreditedIntoAFullBalance", EventEnd(), nullptr,
                                  CreditOf(kEvent, {{kCoins, 0}}, {kCoins}), 1, 1, ""},
                             Case{"AnotherTiersGoodsCredited", EventEnd(), nullptr,
                                  CreditOf(kEvent, {{kCoins, 150}, {kHints, 2}}), 1, 0, "",
                                  "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services "
                                  "owe the tier of ranks "
                                  "2 to 10 (60 of resource 101), EventHighScoreCollect paid the tier of rank 1 (150 of "
                                  "resource 101 and 2 "
                                  "of resource 105)"},
                             Case{"GoodsOfNoTierCredited", EventEnd(), nullptr, CreditOf(kEvent, {{kCoins, 90}}), 1, 0,
                                  "",
                                  "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services "
                                  "owe the tier of ranks "
                                  "2 to 10 (60 of resource 101), EventHighScoreCollect paid 90 of resource 101, the "
                                  "goods of no tier"},
                             // A tier of chests alone is owed as any other.
                             Case{"AnAllChestTierUnpaid",
                                  With(EventEnd(),
                                       [](Earned& e) { e.Tiers[1].Goods = TierGoods::Of(std::vector{GemChest()}); }),
                                  nullptr,
                                  {},
                                  1,
                                  0,
                                  "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services "
                                  "owe the tier of ranks 2 to 10, never paid in the record"},
                             Case{"AnAllChestTierPaidByItsDraw",
                                  With(EventEnd(),
                                       [](Earned& e) { e.Tiers[1].Goods = TierGoods::Of(std::vector{GemChest()}); }),
                                  nullptr, CreditOf(kEvent, {{kGems, 10}}), 1, 1, ""},
                             // Two tiers that differ by a chest alone: the coins without it are the other tier.
                             Case{"TheOwedTierPaidWithoutItsChest",
                                  With(EventEnd(),
                                       [](Earned& e) {
                                         // The coins equal the 60 of the tier of ranks 2 to 10, so
                                         // the chest's 5 to 10 of resource 102 are all that tells
                                         // the two tiers apart.
                                         e.Tiers[0].Goods =
                                             TierGoods::Of(std::vector{Testing::Resources(kCoins, 60), GemChest()});
                                         // The base end owes index 1, which the credited 60 coins
                                         // would match, and the case would then count as paid.
                                         e.OwedTier = 0;
                                       }),
                                  nullptr, CreditOf(kEvent, {{kCoins, 60}}), 1, 0, "",
                                  "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services "
                                  "owe the tier of rank 1 (60 of resource 101 and a chest of its own loot (5 to 10 of "
                                  "resource 102)), EventHighScoreCollect paid the tier of ranks 2 to 10 (60 of "
                                  "resource 101)"},
                             Case{"SettledByItsPayerWithNoCredit",
                                  EventEnd(),
                                  [](game::Player& r) { r.add_claimed_event_rewards(kEvent); },
                                  {{kEvent, {.Seen = How::Credited, .By = "ClaimEventRewardCommand"}}},
                                  1,
                                  0,
                                  "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services "
                                  "owe the tier of ranks "
                                  "2 to 10, settled by ClaimEventRewardCommand, which credited nothing"},
                             Case{"MarkedInTheRecordWithNoPayer", EventEnd(),
                                  [](game::Player& r) { r.add_claimed_event_rewards(kEvent); },
                                  Seen(kEvent, How::MarkedAlone), 1, 0,
                                  "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services "
                                  "owe the tier of ranks "
                                  "2 to 10, marked settled in the record with no payer seen"},
                             Case{"RefusedForGood", EventEnd(), nullptr, Seen(kEvent, How::RefusedForGood), 1, 1, ""},
                             Case{"SettledBeforeTheWalkFollowedIt", EventEnd(), nullptr,
                                  Seen(kEvent, How::SettledBeforeFollowing), 1, 1, ""},
                             Case{"NotYetDue",
                                  With(EventEnd(), [](Earned& e) { e.EndsOn = kFirstRest + 60; }),
                                  nullptr,
                                  {},
                                  0,
                                  0,
                                  ""},
                             // A visit fell inside its window: left payable past it, the end is lost, not skipped,
                             // before the walk's end.
                             Case{"LeftPayablePastItsWindow",
                                  With(EventEnd(), [](Earned& e) { e.ClaimableUntil = kSecondRest; }),
                                  nullptr,
                                  {},
                                  1,
                                  0,
                                  "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services "
                                  "owe the tier of ranks "
                                  "2 to 10, never paid in the record, and its claim window closed",
                                  "",
                                  false},
                             Case{"NoVisitInsideItsWindow",
                                  With(EventEnd(), [](Earned& e) { e.ClaimableUntil = kFirstRest; }),
                                  nullptr,
                                  {},
                                  0,
                                  0,
                                  ""},
                             Case{"NeverScored",
                                  With(EventEnd(), [](Earned& e) { e.Score = 0; }),
                                  nullptr,
                                  {},
                                  0,
                                  0,
                                  ""},
                             Case{"RankWithoutATier",
                                  With(EventEnd(), [](Earned& e) { e.OwedTier = -1; }),
                                  nullptr,
                                  {},
                                  0,
                                  0,
                                  ""},
                             // Fallen below every tier (a rival passed the player at the last place paid): a
                             // credit of a tier is the place above paid.
                             Case{"RankWithoutATierPaidATier", With(EventEnd(), [](Earned& e) { e.OwedTier = -1; }),
                                  nullptr, CreditOf(kEvent, {{kCoins, 60}}), 0, 0, "",
                                  "the end of event 4112 (TeamTotalsWeek, ended 2027-01-15 08:00 UTC): the services "
                                  "owe no tier with goods, EventHighScoreCollect paid the tier of ranks 2 to 10 (60 of "
                                  "resource 101)"},
                             Case{"ATierWithoutGoods",
                                  With(EventEnd(), [](Earned& e) { e.Tiers[1].Goods = {}; }),
                                  nullptr,
                                  {},
                                  0,
                                  0,
                                  ""},
                             Case{"WeeklyBoardItsCycleNeverTookUp",
                                  Board(Kind::WeeklyBoard, "Wins"),
                                  WeeklyCycleAtItsFirst,
                                  {},
                                  1,
                                  0,
                                  "the end of the weekly board 4108 (WeeklyWinsBoard, ended 2027-01-15 08:00 UTC): the "
                                  "services owe the "
                                  "tier of rank 1, its cycle never took it up (the record's weekly cycle stands at "
                                  "index 0, ended 2027-01-08 "
                                  "08:00 UTC)"},
                             Case{"WeeklyBoardCollected", Board(Kind::WeeklyBoard, "Wins"), WeeklyCycleAtItsFirst,
                                  CreditOf(4108, {{kCoins, 150}, {kHints, 2}}), 1, 1, ""},
                             Case{"DailyBoardOfAnotherTypeThanTheCyclesNext",
                                  Board(Kind::DailyBoard, "TotalScore"),
                                  nullptr,
                                  {},
                                  0,
                                  0,
                                  ""},
                             Case{"DailyBoardEntryNeverCollected",
                                  Board(Kind::DailyBoard, "TotalScore"),
                                  [](game::Player& r) {
                                    (*r.mutable_daily_leaderboard_state()
                                          ->mutable_daily_leaderboard_event_states())[4108]
                                        .set_event_id(4108);
                                  },
                                  {},
                                  1,
                                  0,
                                  "the end of the daily board 4108 (WeeklyWinsBoard, ended 2027-01-15 08:00 UTC): the "
                                  "services owe the "
                                  "tier of rank 1, never collected: its entry stands in the record"},
                             Case{"RankingDayUnresolved",
                                  RankingDay(2),
                                  [](game::Player& r) { OpenWeek(r, 1); },
                                  {},
                                  1,
                                  0,
                                  "the end of ranking challenge day 2 (event 4110) of week 4109 (RankingChallengeDay, "
                                  "ended 2027-01-15 "
                                  "08:00 UTC): the services owe the tier of ranks 2 to 10, the day stands unresolved "
                                  "in its week"},
                             Case{"RankingDayResolvedWithItsTier", RankingDay(2),
                                  [](game::Player& r) { OpenWeek(r, 2); }, CreditOf(4110, {{kCoins, 60}}), 1, 1, ""},
                             Case{"RankingDayWhoseWeekNeverStoodInTheRecord",
                                  RankingDay(2),
                                  nullptr,
                                  {},
                                  1,
                                  0,
                                  "the end of ranking challenge day 2 (event 4110) of week 4109 (RankingChallengeDay, "
                                  "ended 2027-01-15 "
                                  "08:00 UTC): the services owe the tier of ranks 2 to 10, its week never stood in the "
                                  "record"},
                             Case{"RankingWeekUnsettled",
                                  RankingWeek(),
                                  [](game::Player& r) { OpenWeek(r, -1); },
                                  {},
                                  1,
                                  0,
                                  "the end of ranking challenge week 4109 (RankingChallengeWeek, ended 2027-01-15 "
                                  "08:00 UTC): the services "
                                  "owe the tier of ranks 2 to 10, the week stands unsettled in the record"},
                             Case{"RankingWeekSettledWithItsTier", RankingWeek(), nullptr,
                                  CreditOf(kWeek, {{kCoins, 60}}), 1, 1, ""},
                             Case{"RankingWeekSettledBeforeTheWalk", RankingWeek(), nullptr, {}, 1, 1, ""}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// At a rest within the walk, an end the record still holds payable waits for a later visit; one whose mark
// went unpaid since an earlier rest is lost there.
TEST(OwedEndsTest, AMarkThatLeftTheRecordUnpaidIsALossBeforeTheWalksEnd) {
  game::Player record;
  record.set_id(7);
  (*record.mutable_daily_leaderboard_state()->mutable_daily_leaderboard_event_states())[4108].set_event_id(4108);
  (*record.mutable_team_event_states())[kEvent].set_event_id(kEvent);
  // The order matters: the checks at the end expect the board's loss first and the event's second.
  // Each end has its own mark in the record, an entry for the board and a team event state for the
  // event.
  const std::vector<Earned> ends{Board(Kind::DailyBoard, "TotalScore"), EventEnd()};
  OwedEnds owed;
  // The result is dropped because nothing is due yet. The call makes this rest the earlier one and
  // notes the entry and the mark while the record still holds them.
  owed.Hold(ends, kCycles, record, {}, kFirstRest, false);
  // Both ends are now due, but their marks still stand and the walk goes on, so they count as owed
  // without being lost.
  const OwedEnds::Held waiting = owed.Hold(ends, kCycles, record, {}, kSecondRest, false);
  EXPECT_EQ(waiting.Owed, 2);
  EXPECT_TRUE(waiting.Losses.empty()) << waiting.Losses.front();

  // The marks go while the payments stay empty, as when the game drops them without crediting
  // anything.
  record.mutable_daily_leaderboard_state()->mutable_daily_leaderboard_event_states()->clear();
  record.mutable_team_event_states()->clear();
  // A minute later is still days inside the claim window, and the walk's end is still false, so
  // the missing marks are the one thing that can turn these ends into losses.
  const OwedEnds::Held dropped = owed.Hold(ends, kCycles, record, {}, kSecondRest + 60, false);
  ASSERT_EQ(dropped.Losses.size(), 2U);
  // Only the reason at the end of the message is compared here; the wording before it is covered
  // in full by the cases above.
  EXPECT_TRUE(dropped.Losses[0].ends_with("its entry left the record uncollected")) << dropped.Losses[0];
  EXPECT_TRUE(dropped.Losses[1].ends_with("its mark left the record unpaid")) << dropped.Losses[1];
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
