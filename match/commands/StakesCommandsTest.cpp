/*
 * Plays high-stakes matches through their commands: seating, deposit and conclusion. Each test
 * checks the result of a command against three things: the match's record, the player's gems and
 * the audit trail. The count of audit lines shows whether a command really did something, as a
 * repeated one succeeds without adding a line. The amounts come from a small content pack with a
 * single stakes table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "match/commands/ConcludeStakesMatchCommand.h"
#include "match/commands/DepositTableStakesCommand.h"
#include "match/commands/InitializeHighStakesMatchCommand.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "schema/game/match/HighStakesState.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kTable = 9001;
// Buy-in and reward differ, so a test can tell from the gems alone which of the two was moved.
constexpr std::int32_t kBuyIn = 60;
constexpr std::int32_t kReward = 110;

TestContentPack StakesPack() {
  TestContentPack pack = Testing::MatchTestBed::BasicPack();
  Testing::AddPremiumCurrency(pack);
  game::StakesTableComponent& table = *pack.Add(kTable, "e_table_small").mutable_components()->mutable_table_stakes();
  table.set_buy_in(kBuyIn);
  table.set_reward_amount(kReward);
  return pack;
}

// A refused command stops its pipeline, so each refusal gets a bed of its own.
class StakesBed {
 public:
  // The bed is a member with its own initializer, so it is ready before this body runs. The wallet
  // is written directly, which leaves the audit trail empty at the start.
  explicit StakesBed(std::int32_t gems) { (*bed.Record().mutable_wallet())[KnownETs::PremiumCurrency] = gems; }

  std::int32_t Gems() { return bed.ActivePlayer().GetCash(bed.Clock.GameTime()); }
  // Points into the live record, or is null when the match was never seated. Copy the state to
  // compare it across a later command.
  const game::HighStakesMatchState* Record(const std::string& matchId) {
    return game::GetMatchState(bed.Record().high_stakes(), matchId);
  }
  int AuditLines() { return bed.Record().high_stakes().audit_trail_size(); }
  std::string LastAuditLine() {
    const auto& trail = bed.Record().high_stakes().audit_trail();
    // The guard matters, as an empty trail would otherwise be indexed at -1.
    return trail.empty() ? "" : trail[trail.size() - 1];
  }

  Testing::MatchTestBed bed{StakesPack()};
};

TEST(StakesCommandsTest, SeatingStoresTheTablesAmountsOnceAndPaysNothing) {
  StakesBed world(500);
  // The command's own amount is carried for the record only: the table's buy-in is stored.
  ASSERT_TRUE(world.bed.Run(InitializeHighStakesMatchCommand::Create("m1", kTable, 999)).successful());
  const game::HighStakesMatchState* record = world.Record("m1");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->match_id(), "m1");
  EXPECT_EQ(record->table_entity_template_id(), kTable);
  EXPECT_EQ(record->stakes_amount(), kBuyIn);
  EXPECT_EQ(record->reward_amount(), kReward);
  // Seating sets none of the three progress flags; the deposit and the conclusion do that later.
  EXPECT_FALSE(record->has_deposited() || record->did_win() || record->did_conclude());
  EXPECT_TRUE(record->has_created_date());
  // All 500 gems remain, because the buy-in is taken by the deposit and not by the seating.
  EXPECT_EQ(world.Gems(), 500);
  EXPECT_EQ(world.AuditLines(), 1);
  EXPECT_NE(world.LastAuditLine().find(" - Initialized high stakes state m1 - for gems 60"), std::string::npos)
      << world.LastAuditLine();

  // A second seating, even after a deposit, leaves the first record as it was.
  ASSERT_TRUE(world.bed.Run(DepositTableStakesCommand::Create("m1", kTable)).successful());
  // A copy is needed here: a pointer would show the state after the second seating and the
  // comparison would prove nothing.
  const game::HighStakesMatchState before = *world.Record("m1");
  EXPECT_TRUE(world.bed.Run(InitializeHighStakesMatchCommand::Create("m1", kTable, kBuyIn)).successful());
  EXPECT_EQ(world.Record("m1")->SerializeAsString(), before.SerializeAsString());
  // One line from the first seating and one from the deposit; the second seating adds none.
  EXPECT_EQ(world.AuditLines(), 2);
}

TEST(StakesCommandsTest, ADepositChargesTheBuyInOnceAndRefusesTooFewGemsBeforeAnyCharge) {
  struct Case {
    const char* name;
    std::int32_t gems;
    bool seated;
    bool charged;
    // What is left after the command: 100 - 60 = 40 when charged, and the starting gems when
    // refused.
    std::int32_t gemsAfter;
    int auditLines;
  };
  const Case cases[] = {
      {"more than the buy-in", 100, true, true, 40, 2},
      {"exactly the buy-in", kBuyIn, true, true, 0, 2},
      {"one gem short", kBuyIn - 1, true, false, kBuyIn - 1, 1},
      {"none at all", 0, true, false, 0, 1},
      // An unseated match is seated first: its own audit line, then the deposit's.
      {"unseated", 100, false, true, 40, 2},
      {"unseated and short: the seat stays", 10, false, false, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StakesBed world(c.gems);
    // Cases that skip this step leave the seating to the deposit command itself.
    if (c.seated) {
      ASSERT_TRUE(world.bed.Run(InitializeHighStakesMatchCommand::Create("m1", kTable, kBuyIn)).successful());
    }
    const game::PlayerCommandResult result = world.bed.Run(DepositTableStakesCommand::Create("m1", kTable));
    EXPECT_EQ(result.successful(), c.charged);
    // A successful result has an empty error message, so one comparison serves both outcomes.
    EXPECT_EQ(result.error_message(), c.charged ? "" : DepositTableStakesCommand::NotEnoughGemsText);
    EXPECT_EQ(world.Gems(), c.gemsAfter);
    // Holds for refused deposits too, since the seat is made before the gems are checked.
    ASSERT_NE(world.Record("m1"), nullptr);
    EXPECT_EQ(world.Record("m1")->has_deposited(), c.charged);
    EXPECT_EQ(world.AuditLines(), c.auditLines);
    if (c.charged) {
      EXPECT_NE(world.LastAuditLine().find(" - Bought into match m1 - for gems 60"), std::string::npos);
    }
  }
}

TEST(StakesCommandsTest, ASecondDepositOfTheSameMatchChargesNothing) {
  StakesBed world(200);
  ASSERT_TRUE(world.bed.Run(DepositTableStakesCommand::Create("m1", kTable)).successful());
  EXPECT_TRUE(world.bed.Run(DepositTableStakesCommand::Create("m1", kTable)).successful());
  EXPECT_EQ(world.Gems(), 200 - kBuyIn);
  // The first deposit wrote two lines, one for seating the match and one for buying in; the second
  // wrote none.
  EXPECT_EQ(world.AuditLines(), 2);
  // Another match is another deposit.
  ASSERT_TRUE(world.bed.Run(DepositTableStakesCommand::Create("m2", kTable)).successful());
  // Deposits are tracked by match id, so "m2" is charged although "m1" is paid: 200 - 2 * 60 = 80.
  EXPECT_EQ(world.Gems(), 200 - 2 * kBuyIn);
}

TEST(StakesCommandsTest, AConclusionPaysTheAmountItCarriesOnceAndKeepsWhatWasPaid) {
  struct Case {
    const char* name;
    std::int32_t payout;
    bool didWin;
  };
  // The refund row pays 60 with didWin false, which shows that the payout follows the carried
  // amount and not the win flag.
  const Case cases[] = {{"the reward", kReward, true}, {"a refund", kBuyIn, false}, {"nothing", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StakesBed world(100);
    // The match is not seated beforehand, so this one command both seats it and takes the 60 gems.
    ASSERT_TRUE(world.bed.Run(DepositTableStakesCommand::Create("m1", kTable)).successful());
    ASSERT_TRUE(world.bed.Run(ConcludeStakesMatchCommand::Create("m1", kTable, c.didWin, "the case", c.payout, true))
                    .successful());
    const game::HighStakesMatchState& record = *world.Record("m1");
    EXPECT_TRUE(record.did_conclude());
    EXPECT_EQ(record.did_win(), c.didWin);
    // The conclusion overwrites the 110 stored at seating with what was paid, so a refund leaves
    // 60 here.
    EXPECT_EQ(record.reward_amount(), c.payout);
    EXPECT_EQ(record.ending_disposition(), "the case");
    EXPECT_TRUE(record.has_ended_date());
    // Starting from 100, the reward ends at 150, the refund at 100 and no payout at 40.
    EXPECT_EQ(world.Gems(), 100 - kBuyIn + c.payout);
    EXPECT_NE(world.LastAuditLine().find(" - Match concluded m1 - reward gems " + std::to_string(c.payout) +
                                         " - disposition: the case"),
              std::string::npos)
        << world.LastAuditLine();

    // Concluded is final: a second conclusion, whatever it carries, pays and changes nothing.
    const game::HighStakesMatchState before = record;
    EXPECT_TRUE(
        world.bed.Run(ConcludeStakesMatchCommand::Create("m1", kTable, true, "again", kReward, true)).successful());
    EXPECT_EQ(world.Record("m1")->SerializeAsString(), before.SerializeAsString());
    EXPECT_EQ(world.Gems(), 100 - kBuyIn + c.payout);
    // Seating, deposit and first conclusion give one line each.
    EXPECT_EQ(world.AuditLines(), 3);
  }
}

// Unlike a deposit, a conclusion does not seat a missing match: it succeeds, yet leaves no record,
// no payout and no audit line.
TEST(StakesCommandsTest, AConclusionOfAnUnseatedMatchChangesNothing) {
  StakesBed world(100);
  EXPECT_TRUE(world.bed.Run(ConcludeStakesMatchCommand::Create("m9", kTable, true, "win", kReward, true)).successful());
  EXPECT_EQ(world.Record("m9"), nullptr);
  EXPECT_EQ(world.Gems(), 100);
  EXPECT_EQ(world.AuditLines(), 0);
}

}  // namespace
}  // namespace Vevidu::Game
