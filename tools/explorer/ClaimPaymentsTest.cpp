/*
 * Holds payment findings to account by feeding made-up commands, results and record states to the
 * claim checker and comparing its findings word for word. One table drives the stateless check: a
 * command, its result, and the names settled before and after it, with a content pack giving the
 * tiers that collects don't name. The later tests run sequences through a follower that keeps
 * state between commands: it must be told that a command starts, then the record changes, then it
 * hears the result on the same player. Payment is read from the result's resource changes, so the
 * tests write the raises by hand and leave the wallet alone, except where a cap matters.
 */
#include "tools/explorer/ClaimPayments.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "features/events/LogEventRewardClaimedCommand.h"
#include "features/ladders/rankingchallenge/RankingChallengeCommands.h"
#include "game/player/player.pb.h"
#include "player/Player.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Tools::Explorer {

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace that
// encloses ClaimPayments, outside the unnamed one. Without it a failed comparison would print a
// Finding as raw bytes instead of its kind and text.
void PrintTo(const ClaimPayments::Finding& finding, std::ostream* out) {
  *out << (finding.What == ClaimPayments::Finding::Kind::Unpaid ? "unpaid: " : "paid twice: ") << finding.Text;
}

namespace {

using Finding = ClaimPayments::Finding;
using Kind = Finding::Kind;
using Settled = ClaimPayments::Settled;

// The number is also spelled out in the expected names and texts ("event 4104 tier 2"), and its
// successors 4105 and 4106 in the last test, so a change here has to be carried into those
// strings.
constexpr std::int64_t kEvent = 4104;
// Spelled out in the expected texts too. It is the key of the week's state in the record and, when
// the week's end is claimed from the rewards dialog, the event id of that end.
constexpr std::int64_t kWeek = 77;

// What most commands here owe: 50 of resource 1. Raised() defaults to the same resource, so
// Raised(50) pays it exactly and Raised(49) falls one short.
std::vector<game::Grant> Coins() {
  game::Grant grant;
  grant.set_grant_type(game::ResourceGrant);
  grant.set_grant_subject_id(1);
  grant.set_grant_amount(50);
  return {grant};
}

// A tier of -1 claims the event's end reward instead of a threshold tier. With no grants the
// command names nothing it owes, so a result that raises nothing still passes.
game::PlayerCommand ClaimTier(std::int32_t tier, bool withGrants = true) {
  return Game::LogEventRewardClaimedCommand::Create(kEvent, withGrants ? Coins() : std::vector<game::Grant>{}, tier);
}

// The claim carries its grants itself, so the season's cases depend on no content: it owes the 50
// of resource 1 added here.
game::PlayerCommand ClaimSeason(std::int32_t season) {
  game::PlayerCommand envelope;
  auto& claim = *envelope.mutable_claim_league_rewards();
  claim.set_season(season);
  for (const game::Grant& grant : Coins()) *claim.add_grants() = grant;
  return envelope;
}

// The day is an index from zero, and -1 settles the whole week. Without rewards a null pointer
// goes in place of the list, and the command then owes nothing.
game::PlayerCommand SettleDay(int day, bool withRewards = true) {
  const std::vector<game::Grant> rewards = Coins();
  return Game::RankingChallengeEventOverCommand::Create(kWeek, day, withRewards ? &rewards : nullptr);
}

// A second resource beside resource 1, so that one week can grant two and only one of them stand
// at its cap. The results and expected texts spell it as "111965".
constexpr std::int32_t kTicket = 111965;

// The type matters at the cap: a plain resource grant owes only what fitted into a full balance,
// while an expiring one is owed in full.
game::Grant Grant(std::int32_t resource, std::int32_t amount, game::GrantType type = game::ResourceGrant) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(resource);
  grant.set_grant_amount(amount);
  return grant;
}

// Like SettleDay(-1), but with grants chosen by the case, which the cap cases need in order to
// name two resources or tickets alone.
game::PlayerCommand SettleWeek(const std::vector<game::Grant>& rewards) {
  return Game::RankingChallengeEventOverCommand::Create(kWeek, -1, &rewards);
}

// The command names a rank and no grants. Rank 40 lies in the content's tier for ranks 1 to 50, so
// this collect owes 50 of resource 1.
game::PlayerCommand CollectHighScore() {
  game::PlayerCommand envelope;
  auto& collect = *envelope.mutable_event_high_score_collect();
  collect.set_event_id(kEvent);
  collect.set_rank(40);
  return envelope;
}

// The content built below has no total score event, so this command's case holds only that the
// collect counts as the end reward's own claim and not as a foreign marker.
game::PlayerCommand CollectTotalScore() {
  game::PlayerCommand envelope;
  auto& collect = *envelope.mutable_event_total_score_collect();
  collect.set_event_id(kEvent);
  collect.set_rank(-1);
  return envelope;
}

// Moves the rank out of the tier: 51 is one past the last rank that earns anything, so the collect
// owes nothing and an empty result is right.
game::PlayerCommand CollectHighScoreAt(std::int32_t rank) {
  game::PlayerCommand envelope = CollectHighScore();
  envelope.mutable_event_high_score_collect()->set_rank(rank);
  return envelope;
}

// One command serves both boards, and the flag decides which tiers apply. The default rank 2 lies
// in both: it owes 100 on the daily board and 500 on the weekly one. Rank 4 is past the daily
// board's last place and owes nothing there.
game::PlayerCommand CollectBoard(bool daily, std::int32_t rank = 2) {
  game::PlayerCommand envelope;
  auto& collect = *envelope.mutable_daily_leaderboard_collect();
  collect.set_event_id(kEvent);
  collect.set_rank(rank);
  collect.set_is_daily(daily);
  return envelope;
}

// The mutable accessor alone makes the message present in the envelope, though none of its fields
// is set. The command is the claim of nothing, so a marker that appears while it runs was set by
// the wrong command.
game::PlayerCommand Unrelated() {
  game::PlayerCommand envelope;
  envelope.mutable_ranking_challenge_begin();
  return envelope;
}

// The event names its resource as text, not as a number. The amount may be negative for a spend,
// or zero for a credit that met a full balance. Raised(0) still carries a resource change and so
// counts as a payment there, unlike NothingRaised(), which carries none.
game::PlayerCommandResult Raised(std::int32_t amount, const char* resource = "1") {
  game::PlayerCommandResult result;
  result.set_successful(true);
  auto& changed = *result.add_model_events()->mutable_resource_changed();
  changed.set_resource_changed(resource);
  changed.set_amount_changed(amount);
  return result;
}

// Writes one change event for each resource, for commands that grant several. Tickets raised by 1
// of 3 beside a fully paid resource 1 show that the resources are held one by one and not as a
// sum.
game::PlayerCommandResult RaisedEach(const std::map<std::string, std::int32_t>& amounts) {
  game::PlayerCommandResult result;
  result.set_successful(true);
  for (const auto& [resource, amount] : amounts) {
    auto& changed = *result.add_model_events()->mutable_resource_changed();
    changed.set_resource_changed(resource);
    changed.set_amount_changed(amount);
  }
  return result;
}

// The command succeeds but reports no change at all. For a claim just settled that means its goods
// are missing; for one settled earlier it is the right answer, since nothing was paid again.
game::PlayerCommandResult NothingRaised() {
  game::PlayerCommandResult result;
  result.set_successful(true);
  return result;
}

// The settled names go in directly, with no record behind them, so a case can pair any command
// with any change of markers.
struct Case {
  const char* name;
  game::PlayerCommand command;
  game::PlayerCommandResult result;
  Settled before;
  Settled after;
  // Compared as a whole and in order: an empty list says that the command was right, and one
  // finding too many fails the case like one missing.
  std::vector<Finding> expected;
  // The resources whose balance stood at its cap once the command ran.
  ClaimPayments::Capped capped = {};
};

// A case prints as its name, which CTest's names carry.
void PrintTo(const Case& each, std::ostream* out) { *out << each.name; }

// The tiers of the content that the collects name no grants of: a score event's ranks 1 to 50 earn 50 of
// resource 1, a daily board's first three places 100 and a weekly board's first ten 500.
Game::TestContentPack TieredContent() {
  Game::TestContentPack pack;
  Game::TestResources::Add(pack, 1, 0, 1000000);
  // Fills the reward in place through the reference that the add call returned. The grant always
  // goes to resource 1, so only ranks and amounts tell the tiers apart.
  const auto tier = [](game::BaseEventReward& reward, std::int32_t from, std::int32_t to, std::int32_t amount) {
    reward.set_min_rank(from);
    reward.set_max_rank(to);
    *reward.add_grants() = Grant(1, amount);
  };
  // The tiers hang on the feature's template and no event id is set here, yet the collects for
  // event 4104 are held to them.
  auto& highScore = *pack.Add(Game::KnownETs::FeatureHighScoreEvent, "FeatureHighScoreEvent")
                         .mutable_components()
                         ->mutable_high_score_event();
  tier(*highScore.add_rewards(), 1, 50, 50);
  // Daily and weekly tiers are separate lists whose ranks overlap. Rank 2 on the weekly board with
  // 100 raised is therefore a finding: that would pay the daily tier, but the weekly one owes 500.
  auto& boards = *pack.Add(Game::KnownETs::FeatureDailyLeaderboards, "FeatureDailyLeaderboards")
                      .mutable_components()
                      ->mutable_daily_leaderboard();
  tier(*boards.add_daily_rewards(), 1, 3, 100);
  tier(*boards.add_weekly_rewards(), 1, 10, 500);
  return pack;
}

class ClaimPaymentsTest : public ::testing::TestWithParam<Case> {
 protected:
  // Held is static and takes no content, so the tiers it looks up for a collect must come from the
  // content this bed puts in place. As a member it is ready before the test body runs and lasts
  // until the body ends.
  Game::PlayerRulesTestBed content{TieredContent()};
};

TEST_P(ClaimPaymentsTest, HoldsWhatACommandSettledAgainstWhatItPaid) {
  const Case& each = GetParam();
  EXPECT_EQ(ClaimPayments::Held(each.command, each.result, each.before, each.after, each.capped), each.expected);
}

// For tiers, end rewards, seasons and days, a name that appears between before and after is the
// claim being settled. The same name on both sides means it was settled earlier, and any credit
// for it is a double.
const Settled kNone;
// The record keeps one tier for an event, so settling the next tier replaces the name: the set
// goes from tier 1 to tier 2 and does not hold both.
const Settled kTier1{"event 4104 tier 1"};
const Settled kTier2{"event 4104 tier 2"};
const Settled kSeason3{"league season 3"};
// Weeks and boards read the other way round: the name stands while the claim is open, and its
// disappearance is the settling. From open to none is a week settled now; none on both sides is a
// week already closed, so a payment then is a double.
const Settled kWeekOpen{"ranking challenge week 77 open"};
// Settling a day leaves its week open, so both names stand together. When the week itself is
// settled they vanish together, as WeekSettledAndPaid has it.
const Settled kDay2{"ranking challenge week 77 open", "ranking challenge week 77 day 2"};
const Settled kDailyOpen{"daily board 4104 open"};
const Settled kWeeklyOpen{"weekly board 4104 open"};

// Two wordings tell shortfalls apart. If no resource rose, the goods "never reached the wallet";
// if one did, the text gives the count, even "0 of the 50" when only another resource rose. The
// cap decides the rest: 3 tickets named and 1 raised passes with tickets capped, and is unpaid
// without. The last argument turns the case name into the test's name, so names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EverySettledClaim, ClaimPaymentsTest,
    ::testing::Values(
        Case{"TierPaidByItsClaim", ClaimTier(2), Raised(50), kTier1, kTier2, {}},
        // The fault the marker alone let through: the tier marked, its goods never in the wallet.
        Case{"TierMarkedWithoutItsGoods",
             ClaimTier(2),
             NothingRaised(),
             kTier1,
             kTier2,
             {{Kind::Unpaid,
               "event 4104 tier 2: marked settled by ClaimEventRewardCommand, whose goods never reached the wallet"}}},
        // Some resource rose, but not what the tier names: a part of it, or another resource.
        Case{"TierPaidShortOfWhatItNames",
             ClaimTier(2),
             Raised(20),
             kTier1,
             kTier2,
             {{Kind::Unpaid,
               "event 4104 tier 2: marked settled by ClaimEventRewardCommand, resource 1 raised by 20 of the 50 it "
               "names"}}},
        Case{"SeasonPaidInAnotherResource",
             ClaimSeason(3),
             Raised(50, "2"),
             kNone,
             kSeason3,
             {{Kind::Unpaid,
               "league season 3: marked settled by ClaimLeagueRewards, resource 1 raised by 0 of the 50 it names"}}},
        Case{"WeekSettledShortOfWhatItNames",
             SettleDay(-1),
             Raised(49),
             kWeekOpen,
             kNone,
             {{Kind::Unpaid,
               "ranking challenge week 77: settled by RankingChallengeEventOver, resource 1 raised by 49 of the 50 "
               "it names"}}},
        // A balance at its cap takes what fits: the claim owes no more than that.
        Case{"WeekPaidUpToTheCap",
             SettleWeek({Grant(1, 600), Grant(kTicket, 3)}),
             RaisedEach({{"1", 600}, {"111965", 1}}),
             kWeekOpen,
             kNone,
             {},
             {kTicket}},
        Case{"WeekPaidIntoAFullBalance",
             SettleWeek({Grant(1, 600), Grant(kTicket, 3)}),
             Raised(600),
             kWeekOpen,
             kNone,
             {},
             {kTicket}},
        Case{"WeekOfTicketsPaidIntoAFullBalance",
             SettleWeek({Grant(kTicket, 3)}),
             NothingRaised(),
             kWeekOpen,
             kNone,
             {},
             {kTicket}},
        Case{"WeekPaidShortBelowTheCap",
             SettleWeek({Grant(1, 600), Grant(kTicket, 3)}),
             RaisedEach({{"1", 600}, {"111965", 1}}),
             kWeekOpen,
             kNone,
             {{Kind::Unpaid,
               "ranking challenge week 77: settled by RankingChallengeEventOver, resource 111965 raised by 1 of the 3 "
               "it names"}}},
        // Units that expire are never held to the cap: a full balance still owes them.
        Case{"ExpiringUnitsOwedAtTheCap",
             SettleWeek({Grant(1, 600), Grant(kTicket, 3, game::ExpiringResourceGrant)}),
             Raised(600),
             kWeekOpen,
             kNone,
             {{Kind::Unpaid,
               "ranking challenge week 77: settled by RankingChallengeEventOver, resource 111965 raised by 0 of the 3 "
               "it names"}},
             {kTicket}},
        Case{"TierPaidBeyondWhatItNames", ClaimTier(2), Raised(80), kTier1, kTier2, {}},
        Case{"TierWithoutGrantsOwesNothing", ClaimTier(2, false), NothingRaised(), kTier1, kTier2, {}},
        Case{"TierClaimedAgainPaysNothing", ClaimTier(2), NothingRaised(), kTier2, kTier2, {}},
        Case{"TierPaidAgain",
             ClaimTier(2),
             Raised(50),
             kTier2,
             kTier2,
             {{Kind::PaidTwice, "event 4104 tier 2: paid again by ClaimEventRewardCommand, settled before"}}},
        Case{"TierMarkedByAnotherCommand",
             Unrelated(),
             Raised(50),
             kTier1,
             kTier2,
             {{Kind::Unpaid, "event 4104 tier 2: marked settled by RankingChallengeBegin, which is not its claim"}}},
        Case{"EndRewardMarkedWithoutItsGoods",
             ClaimTier(-1),
             NothingRaised(),
             kNone,
             {"the end reward of event 4104"},
             {{Kind::Unpaid,
               "the end reward of event 4104: marked settled by ClaimEventRewardCommand, whose goods "
               "never reached the wallet"}}},
        Case{"HighScoreEndRewardSettledByItsCollect",
             CollectHighScore(),
             Raised(50),
             kNone,
             {"the end reward of event 4104"},
             {}},
        // The collect carries no grants: what it owes is the content's tier for its rank.
        Case{"HighScoreEndRewardCollectedWithoutItsGoods",
             CollectHighScore(),
             NothingRaised(),
             kNone,
             {"the end reward of event 4104"},
             {{Kind::Unpaid,
               "the end reward of event 4104: marked settled by EventHighScoreCollect, whose goods never reached the "
               "wallet"}}},
        Case{"HighScoreEndRewardCollectedShortOfItsTier",
             CollectHighScore(),
             Raised(20),
             kNone,
             {"the end reward of event 4104"},
             {{Kind::Unpaid,
               "the end reward of event 4104: marked settled by EventHighScoreCollect, resource 1 raised by 20 of "
               "the 50 it names"}}},
        Case{"HighScoreRankNoTierCoversOwesNothing",
             CollectHighScoreAt(51),
             NothingRaised(),
             kNone,
             {"the end reward of event 4104"},
             {}},
        Case{"DailyBoardPaidByItsCollect", CollectBoard(true), Raised(100), kDailyOpen, kNone, {}},
        Case{"DailyBoardCollectedWithoutItsGoods",
             CollectBoard(true),
             NothingRaised(),
             kDailyOpen,
             kNone,
             {{Kind::Unpaid,
               "daily board 4104: settled by DailyLeaderboardCollect, whose goods never reached the wallet"}}},
        Case{"WeeklyBoardCollectedShortOfItsTier",
             CollectBoard(false),
             Raised(100),
             kWeeklyOpen,
             kNone,
             {{Kind::Unpaid,
               "weekly board 4104: settled by DailyLeaderboardCollect, resource 1 raised by 100 of the 500 it "
               "names"}}},
        Case{"BoardRankNoTierCoversOwesNothing", CollectBoard(true, 4), NothingRaised(), kDailyOpen, kNone, {}},
        Case{"BoardCollectedAgainPaysNothing", CollectBoard(true), NothingRaised(), kNone, kNone, {}},
        Case{"BoardPaidAgain",
             CollectBoard(true),
             Raised(100),
             kNone,
             kNone,
             {{Kind::PaidTwice, "daily board 4104: paid again by DailyLeaderboardCollect, settled before"}}},
        // A credit into a full balance raises it by nothing: the command paid all the same.
        Case{"TierPaidAgainIntoAFullBalance",
             ClaimTier(2),
             Raised(0),
             kTier2,
             kTier2,
             {{Kind::PaidTwice, "event 4104 tier 2: paid again by ClaimEventRewardCommand, settled before"}},
             {1}},
        Case{"SeasonPaidAgainIntoAFullBalance",
             ClaimSeason(3),
             Raised(0),
             kSeason3,
             kSeason3,
             {{Kind::PaidTwice, "league season 3: paid again by ClaimLeagueRewards, settled before"}},
             {1}},
        Case{"TotalScoreEndRewardSettledByItsCollect",
             CollectTotalScore(),
             Raised(50),
             kNone,
             {"the end reward of event 4104"},
             {}},
        Case{"ScoreEventEndRewardPaidTwice",
             CollectHighScore(),
             Raised(50),
             {"the end reward of event 4104"},
             {"the end reward of event 4104"},
             {{Kind::PaidTwice, "the end reward of event 4104: paid again by EventHighScoreCollect, settled before"}}},
        Case{"SeasonPaidByItsClaim", ClaimSeason(3), Raised(50), kNone, kSeason3, {}},
        // A season's claim run twice hands back what the first stored, paying nothing.
        Case{"SeasonClaimedAgainPaysNothing", ClaimSeason(3), NothingRaised(), kSeason3, kSeason3, {}},
        Case{"SeasonPaidTwice",
             ClaimSeason(3),
             Raised(50),
             kSeason3,
             kSeason3,
             {{Kind::PaidTwice, "league season 3: paid again by ClaimLeagueRewards, settled before"}}},
        Case{"DaySettledAndPaid", SettleDay(2), Raised(50), kWeekOpen, kDay2, {}},
        Case{"DaySettledWithoutAReward", SettleDay(2, false), NothingRaised(), kWeekOpen, kDay2, {}},
        Case{"DaySettledWhoseRewardNeverArrived",
             SettleDay(2),
             NothingRaised(),
             kWeekOpen,
             kDay2,
             {{Kind::Unpaid,
               "ranking challenge week 77 day 2: marked settled by RankingChallengeEventOver, whose "
               "goods never reached the wallet"}}},
        Case{"DaySettledTwice",
             SettleDay(2),
             Raised(50),
             kDay2,
             kDay2,
             {{Kind::PaidTwice,
               "ranking challenge week 77 day 2: paid again by RankingChallengeEventOver, settled before"}}},
        Case{"WeekSettledAndPaid", SettleDay(-1), Raised(50), kDay2, kNone, {}},
        Case{"WeekSettledWhoseRewardNeverArrived",
             SettleDay(-1),
             NothingRaised(),
             kWeekOpen,
             kNone,
             {{Kind::Unpaid,
               "ranking challenge week 77: settled by RankingChallengeEventOver, whose goods never reached the "
               "wallet"}}},
        Case{"WeekPaidOnceClosed",
             SettleDay(-1),
             Raised(50),
             kNone,
             kNone,
             {{Kind::PaidTwice, "ranking challenge week 77: paid again by RankingChallengeEventOver, settled before"}}},
        Case{"AWeekBegunIsNoClaim", Unrelated(), NothingRaised(), kNone, kWeekOpen, {}},
        Case{"ASpendIsNoPayment",
             ClaimSeason(3),
             Raised(-50),
             kNone,
             kSeason3,
             {{Kind::Unpaid,
               "league season 3: marked settled by ClaimLeagueRewards, whose goods never reached the wallet"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Each command is held against the record as it started, whatever player it ran on last.
TEST(ClaimPaymentsHeardTest, HoldsEachCommandAgainstTheRecordAsItStarted) {
  // The test changes only the tier marker and leaves the wallet as it is, since the follower takes
  // the raise from the result.
  Game::Player player;
  ClaimPayments payments;
  const game::PlayerCommand tier = ClaimTier(2);
  payments.Starts(tier, player);
  (*player.Record().mutable_claimed_event_reward_thresholds())[kEvent] = 2;
  // Nothing was settled at the start and tier 2 is now, with the full 50 raised: no finding, and
  // the claim is counted as settled by its own command.
  payments.Heard(tier, Raised(50), player);
  // Claimed again: the tier stood settled as the second claim started, and it paid again.
  payments.Starts(tier, player);
  // The record was not touched since the start, so tier 2 stands on both sides and the 50 raised
  // is a second payment.
  payments.Heard(tier, Raised(50), player);
  // Heard on another player than it started on (an account switched meanwhile): not held.
  Game::Player other;
  // If this were held after all, the other player's empty start against this player's tier 2 would
  // look like a tier just settled with nothing raised, and give a false unpaid finding.
  payments.Starts(tier, other);
  payments.Heard(tier, NothingRaised(), player);

  // The exact list also proves that the first command and the one heard on another player added
  // nothing.
  EXPECT_EQ(payments.Findings(),
            (std::vector<Finding>{
                {Kind::PaidTwice, "event 4104 tier 2: paid again by ClaimEventRewardCommand, settled before"}}));
  // One and not two: the repeated claim is a double and settles nothing new, and the command heard
  // on another player is left out.
  EXPECT_EQ(payments.SettledSeen(), (std::map<std::string, int>{{"event tier settled by its command", 1}}));
}

// The ranking challenge's week 77 lists event 4104 as its day 2.
std::optional<std::int64_t> DayTwoIsTheEvent(std::int64_t week, int day) {
  // Only the day needs this lookup. The week's own end goes by the week's id, so settling the week
  // pays the end of event 77, whatever its days name.
  if (week == kWeek && day == 2) return kEvent;
  return std::nullopt;
}

// One command as the pipeline runs it: heard as it starts, its change to the record, heard with its result.
struct Step {
  // The order of the fields is the order of use: the follower hears the command start, the change
  // is applied, then the result is heard. Applying the change before the start would make the
  // claim look settled already.
  game::PlayerCommand command;
  // Does to the record what running the command would: it sets or removes the claim's marker. A
  // refused command has an empty change.
  std::function<void(game::Player&)> change;
  game::PlayerCommandResult result;
};

// Days are indexed from zero, so resolving day 2 needs three entries. The loop adds those that are
// missing, because a repeated field must not be indexed past its end; days already there keep
// their state.
void Resolve(game::Player& record, int day) {
  auto& week = (*record.mutable_ranking_challenge_states())[kWeek];
  while (week.daily_states_size() <= day) week.add_daily_states();
  week.mutable_daily_states(day)->set_resolved(true);
}

// The day's own marker is its resolved flag, which says nothing of event 4104. The link to that
// event comes from the follower's day lookup.
Step DayPaid() {
  return {SettleDay(2), [](game::Player& record) { Resolve(record, 2); }, Raised(50)};
}
// Settling the week removes its whole state, days included, and pays the end of event 77.
Step WeekPaid() {
  return {SettleDay(-1), [](game::Player& record) { record.mutable_ranking_challenge_states()->erase(kWeek); },
          Raised(50)};
}
// The event id is captured by value, because the stored function runs after this call has
// returned. The marker is the id's place in the claimed list, a different one from those that a
// day, a week or a collect leaves.
Step EndClaimed(std::int64_t event) {
  return {Game::LogEventRewardClaimedCommand::Create(event, Coins(), -1),
          [event](game::Player& record) { record.add_claimed_event_rewards(event); }, Raised(50)};
}
// A collect marks itself by removing the event's score state. The tests put no such state in the
// record, so the erase finds nothing, and the end is known to be paid from the command and its
// credit.
Step HighScoreCollected() {
  return {CollectHighScore(), [](game::Player& record) { record.mutable_event_high_score_states()->erase(kEvent); },
          Raised(50)};
}

// Each of two commands of different kinds marks the end paid in its own way: only the event's end, held across
// them, sees that it was paid twice.
TEST(ClaimPaymentsEndTest, AnEndedEventsEndPaidByTwoCommandsOfAnyKindsIsADouble) {
  // In the first four cases both commands are right by their own markers. The others bound the
  // rule: a second claim that credits nothing is no double, event 4105 has an end of its own, and
  // a repeated end claim gives one finding, not one for the claim and another for the end.
  const struct {
    const char* name;
    std::vector<Step> steps;
    std::vector<Finding> expected;
  } cases[] = {
      {"the challenge's day, then the rewards dialog's end claim",
       {DayPaid(), EndClaimed(kEvent)},
       {{Kind::PaidTwice,
         "the end of event 4104: paid by RankingChallengeEventOver, and again by ClaimEventRewardCommand"}}},
      {"the rewards dialog's end claim, then the challenge's day",
       {EndClaimed(kEvent), DayPaid()},
       {{Kind::PaidTwice,
         "the end of event 4104: paid by ClaimEventRewardCommand, and again by RankingChallengeEventOver"}}},
      {"the challenge's week, then the rewards dialog's end claim",
       {WeekPaid(), EndClaimed(kWeek)},
       {{Kind::PaidTwice,
         "the end of event 77: paid by RankingChallengeEventOver, and again by ClaimEventRewardCommand"}}},
      {"a score event's collect, then the rewards dialog's end claim",
       {HighScoreCollected(), EndClaimed(kEvent)},
       {{Kind::PaidTwice,
         "the end of event 4104: paid by EventHighScoreCollect, and again by ClaimEventRewardCommand"}}},
      {"an end claim refused after the day", {DayPaid(), {ClaimTier(-1), [](game::Player&) {}, NothingRaised()}}, {}},
      {"the day and another event's end", {DayPaid(), EndClaimed(kEvent + 1)}, {}},
      // Its own claim's double is found once, as that claim's.
      {"the end claim twice",
       {EndClaimed(kEvent), {ClaimTier(-1), [](game::Player&) {}, Raised(50)}},
       {{Kind::PaidTwice, "the end reward of event 4104: paid again by ClaimEventRewardCommand, settled before"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player and a new follower for each case, since the follower remembers paid ends and
    // would carry them into the next one.
    Game::Player player;
    // The week open, none of its days settled.
    for (int day = 0; day < 7; ++day) (*player.Record().mutable_ranking_challenge_states())[kWeek].add_daily_states();
    // Without the lookup a settled day could not be tied to event 4104, and the cases that pair a
    // day with the end claim would find no double.
    ClaimPayments payments(DayTwoIsTheEvent);
    for (const Step& step : c.steps) {
      // Day, then end claim: hearing the day notes the end of 4104 as paid by
      // RankingChallengeEventOver. The end claim then sets its own marker for the first time with
      // 50 raised, which is right by itself; only the noted end makes it a double.
      payments.Starts(step.command, player);
      step.change(player.Record());
      payments.Heard(step.command, step.result, player);
    }
    EXPECT_EQ(payments.Findings(), c.expected);
  }
}

// The second payer of an end into a full balance raised it by nothing, and paid all the same.
TEST(ClaimPaymentsEndTest, AnEndPaidAgainIntoAFullBalanceIsStillADouble) {
  Game::TestContentPack pack;
  // The last argument is the resource's maximum. With the wallet set to 100 below, the balance
  // stands exactly at its cap, which is what lets a raise of zero count as a credit.
  Game::TestResources::Add(pack, 1, 0, 100);
  Game::PlayerRulesTestBed bed{pack};
  (*bed.Record().mutable_wallet())[1] = 100;
  // No day lookup is needed, as neither command settles a challenge's day.
  ClaimPayments payments;
  // The second step reports a change of zero, not an absence of change. With NothingRaised() it
  // would read as a claim that paid nothing, and no double would be found.
  const std::vector<Step> steps = {HighScoreCollected(),
                                   {Game::LogEventRewardClaimedCommand::Create(kEvent, Coins(), -1),
                                    [](game::Player& record) { record.add_claimed_event_rewards(kEvent); }, Raised(0)}};
  for (const Step& step : steps) {
    payments.Starts(step.command, bed.Player());
    step.change(bed.Record());
    payments.Heard(step.command, step.result, bed.Player());
  }
  EXPECT_EQ(payments.Findings(),
            (std::vector<Finding>{{Kind::PaidTwice,
                                   "the end of event 4104: paid by EventHighScoreCollect, and again by "
                                   "ClaimEventRewardCommand"}}));
}

// After a kill the new game's follower sees what the record held settled, and another player's end is its own.
TEST(ClaimPaymentsEndTest, AnEndTheRecordHeldSettledIsPaidAndAnotherPlayersIsNot) {
  Game::Player player;
  // Day 2 is resolved before the follower exists, so no command is seen paying it; only the record
  // can tell.
  Resolve(player.Record(), 2);
  ClaimPayments payments(DayTwoIsTheEvent);
  const Step claimed = EndClaimed(kEvent);
  Game::Player other;
  // Paid ends are kept by player id and event, so the two records need different ids to count as
  // two players.
  other.Record().set_id(player.Record().id() + 1);
  // The other player goes first. Were ends kept by event alone, this claim would be noted as the
  // payer, and the finding below would name ClaimEventRewardCommand twice instead of the record.
  payments.Starts(claimed.command, other);
  claimed.change(other.Record());
  payments.Heard(claimed.command, claimed.result, other);
  EXPECT_TRUE(payments.Findings().empty());

  // The first start on this player reads its record: day 2 is settled, the lookup makes that event
  // 4104, and the end is noted as paid by the record. The end claim's own marker is still absent,
  // so only this note can expose the 50 as a double.
  payments.Starts(claimed.command, player);
  claimed.change(player.Record());
  payments.Heard(claimed.command, claimed.result, player);
  EXPECT_EQ(payments.Findings(),
            (std::vector<Finding>{{Kind::PaidTwice,
                                   "the end of event 4104: paid by the record, as settled, and again by "
                                   "ClaimEventRewardCommand"}}));
}

// The cleanup takes a list of event ids, here of one, and names no grants. It settles an end
// without paying it, so it has to be told apart from a claim that credited nothing.
game::PlayerCommand TeamEventsRefused(std::int64_t event) {
  game::PlayerCommand envelope;
  envelope.mutable_team_event_cleanup()->add_event_ids(event);
  return envelope;
}

// What the walk saw settle an end, which the owed ends hold against the tier owed: the goods its payer credited
// (none, at times), the services' refusal for good, or the record's mark alone.
TEST(ClaimPaymentsEndTest, KeepsHowEachEndWasSettled) {
  using How = ClaimPayments::EndPayment::How;
  // An end claim that names no grants, sets its marker and raises nothing. It still counts as
  // Credited, by its command, with an empty credit.
  const Step nothingPaid{Game::LogEventRewardClaimedCommand::Create(kEvent, {}, -1),
                         [](game::Player& record) { record.add_claimed_event_rewards(kEvent); }, NothingRaised()};
  const struct {
    const char* name;
    std::vector<Step> steps;
    How seen;
    std::string by;
    // Keyed by the numeric resource id, although the result names resources as text: the "105"
    // raised by 2 is expected back as 105.
    std::map<std::int32_t, std::int64_t> raised;
  } cases[] = {
      {"a collect's credit", {HighScoreCollected()}, How::Credited, "EventHighScoreCollect", {{1, 50}}},
      {"the day's credit, of two resources",
       {{SettleDay(2), [](game::Player& record) { Resolve(record, 2); }, RaisedEach({{"1", 60}, {"105", 2}})}},
       How::Credited,
       "RankingChallengeEventOver",
       {{1, 60}, {105, 2}}},
      {"an end claim that credited nothing", {nothingPaid}, How::Credited, "ClaimEventRewardCommand", {}},
      // A payer that credited nothing leaves the end to the next, whose credit is the end's and no double.
      {"a day settled with nothing, then the end claim's credit",
       {{SettleDay(2, false), [](game::Player& record) { Resolve(record, 2); }, NothingRaised()}, EndClaimed(kEvent)},
       How::Credited,
       "ClaimEventRewardCommand",
       {{1, 50}}},
      {"the services' refusal for good",
       {{TeamEventsRefused(kEvent), [](game::Player& record) { record.mutable_team_event_states()->erase(kEvent); },
         NothingRaised()}},
       How::RefusedForGood,
       "TeamEventCleanup",
       {}},
      // Marked by a command that pays no end: seen as the next command starts.
      {"the record's mark alone",
       {{ClaimSeason(3), [](game::Player& record) { record.add_claimed_event_rewards(kEvent); }, Raised(50)},
        {ClaimSeason(4), [](game::Player&) {}, Raised(50)}},
       How::MarkedAlone,
       "the record, as settled",
       {}},
  };
  // The last case needs two commands. The mark appears while the first runs, which pays no end,
  // and is noticed when the second starts. As the player was followed by then, it reads as
  // MarkedAlone and not as settled before following.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Game::Player player;
    for (int day = 0; day < 7; ++day) (*player.Record().mutable_ranking_challenge_states())[kWeek].add_daily_states();
    ClaimPayments payments(DayTwoIsTheEvent);
    for (const Step& step : c.steps) {
      payments.Starts(step.command, player);
      step.change(player.Record());
      payments.Heard(step.command, step.result, player);
    }
    const auto paid = payments.EndPaymentsOf(player.Record().id());
    // An assertion and not an expectation, because the lookups below throw when the event is
    // missing. It ends the whole test, so the remaining cases don't run after such a failure.
    ASSERT_TRUE(paid.contains(kEvent));
    EXPECT_EQ(paid.at(kEvent).Seen, c.seen);
    EXPECT_EQ(paid.at(kEvent).By, c.by);
    EXPECT_EQ(paid.at(kEvent).Credited.Raised, c.raised);
    // Only doubles are ruled out, not all findings: in the last case the end reward is marked by a
    // season's claim, which is not its own, and that is rightly found unpaid.
    EXPECT_TRUE(std::ranges::none_of(payments.Findings(), [](const Finding& f) { return f.What == Kind::PaidTwice; }));
  }
}

// What the record held settled as the walk first followed the player was paid before the walk.
TEST(ClaimPaymentsEndTest, AMarkTheRecordHeldAsTheWalkBeganWasSettledBefore) {
  Game::Player player;
  // The marker has to be set before the first start. Set between a start and its result, the same
  // marker would read as made alone while the player was followed.
  player.Record().add_claimed_event_rewards(kEvent);
  ClaimPayments payments;
  // The season's claim has nothing to do with the event; any command would do, since its start is
  // what makes the follower read the record.
  payments.Starts(ClaimSeason(3), player);
  payments.Heard(ClaimSeason(3), Raised(50), player);
  EXPECT_EQ(payments.EndPaymentsOf(player.Record().id()).at(kEvent).Seen,
            ClaimPayments::EndPayment::How::SettledBeforeFollowing);
}

// The wallet's bounds come from the content: a balance at its maximum is capped, one below it is not.
TEST(ClaimPaymentsReadTest, NamesTheResourcesAtTheirCap) {
  Game::TestContentPack pack;
  Game::TestResources::Add(pack, 1, 0, 1000000);
  Game::TestResources::Add(pack, kTicket, 0, 10);
  Game::TestResources::Add(pack, kTicket + 1, 0, 10);
  // The bed puts the content in place. AtTheirCap takes only the record, so the maximum for each
  // balance has to come from there.
  Game::PlayerRulesTestBed bed{pack};
  auto& wallet = *bed.Record().mutable_wallet();
  wallet[1] = 600;
  wallet[kTicket] = 10;
  // One below the maximum of 10, beside a ticket balance exactly at it: the pair pins the
  // boundary, so a check that is off by one fails.
  wallet[kTicket + 1] = 9;

  EXPECT_EQ(ClaimPayments::AtTheirCap(bed.Record()), (ClaimPayments::Capped{kTicket}));
}

TEST(ClaimPaymentsReadTest, NamesEachClaimTheRecordSettled) {
  game::Player record;
  (*record.mutable_claimed_event_reward_thresholds())[kEvent] = 2;
  record.add_claimed_event_rewards(kEvent);
  (*record.mutable_league_rewards())[3].set_season(3);
  // The first day is added unresolved and must give no name. The second has index 1, hence "day
  // 1": days are counted from zero in the names too.
  auto& week = (*record.mutable_ranking_challenge_states())[kWeek];
  week.add_daily_states();
  week.add_daily_states()->set_resolved(true);
  // Looking a key up in a protobuf map creates its entry, and for a board the entry's presence is
  // what reads as open. The different ids, 4105 and 4106, would show the daily and weekly boards
  // being mixed up.
  auto& boards = *record.mutable_daily_leaderboard_state();
  (*boards.mutable_daily_leaderboard_event_states())[kEvent + 1];
  (*boards.mutable_weekly_leaderboard_event_states())[kEvent + 2];

  // Sets compare without regard to order but exactly, so a name too many, such as one for the
  // unresolved day 0, fails as well.
  EXPECT_EQ(
      ClaimPayments::Read(record),
      (Settled{"event 4104 tier 2", "the end reward of event 4104", "league season 3", "ranking challenge week 77 open",
               "ranking challenge week 77 day 1", "daily board 4105 open", "weekly board 4106 open"}));
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
