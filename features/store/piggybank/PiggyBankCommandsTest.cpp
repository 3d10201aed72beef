/*
 * Runs the piggy bank commands through a player test bed, then checks the stored record, the
 * bank's events in the result and the manager's answers. The manager is given no player and reads
 * the current one, so its answers and the bed's record describe the same bank. Fills and resets
 * run directly as commands, while a sale is reached through the purchase command that grants the
 * goods. In the test content a bank can be bought from 500 and is full at 1000.
 */
#include "features/store/piggybank/PiggyBankCommands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "features/store/ApplyTrustedPurchaseCommand.h"
#include "features/store/StoreCommands.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;

class PiggyBankCommandsTest : public ::testing::Test {
 protected:
  PiggyBankCommandsTest() : bed(Content::OffersPack()) { StoreCommands::Register(bed.Registry); }

  // The bank's own events in the result, in order.
  std::vector<game::ModelEvent::ModelEventTypeCase> EventsOf(const game::PlayerCommandResult& result) {
    // Events of other kinds are dropped, so a test can compare the whole list and still notice a
    // missing, doubled or misplaced bank event.
    std::vector<game::ModelEvent::ModelEventTypeCase> cases;
    for (const auto& event : result.model_events()) {
      const auto c = event.ModelEventType_case();
      if (c == game::ModelEvent::kPiggyBankFilled || c == game::ModelEvent::kPiggyBankReset) cases.push_back(c);
    }
    return cases;
  }

  PlayerTestBed bed;
  PiggyBankManager manager;
};

TEST_F(PiggyBankCommandsTest, BeforeAnyCommandTheBankIsAFreshOneBoundToTheQualifyingTemplate) {
  ASSERT_TRUE(manager.IsUnlocked());
  // Null asks for the current player and keeps the made record out of the save, which the check on
  // the bed's record below relies on.
  const game::PiggyBankState state = manager.GetState(nullptr);
  EXPECT_EQ(state.etid(), Content::PiggyBank);
  EXPECT_EQ(state.amount(), 0);
  EXPECT_FALSE(bed.Record().has_piggy_bank_state()) << "a query stores nothing";
  EXPECT_FALSE(manager.IsFull());
  EXPECT_FALSE(manager.CanPurchase());
  EXPECT_EQ(manager.GetTier(), 1);
}

TEST_F(PiggyBankCommandsTest, FillsAddWithoutACapAndTheThresholdsFollow) {
  struct Fill {
    const char* name;
    std::int32_t amount;
    std::int32_t saved;
    bool full;
    bool purchasable;
  };
  // The rows build on one another, as nothing is reset between them: 100, then 100 + 399 = 499, +
  // 1 = 500, + 500 = 1000, + 500 = 1500. A row moved or removed changes the `saved` value of those
  // after it.
  const std::vector<Fill> fills = {
      {"the bank's own amount per fill", 0, 100, false, false},
      {"one short of the purchase amount", 399, 499, false, false},
      {"the purchase amount", 1, 500, false, true},
      {"the fill amount", 500, 1000, true, true},
      {"past full", 500, 1500, true, true},
  };
  for (const Fill& fill : fills) {
    SCOPED_TRACE(fill.name);
    // A row's 0 is replaced here because the command is created directly; the manager's Fill,
    // which does the same replacement, is not involved.
    const auto result = bed.Run(
        FillPiggyBankCommand::Create(fill.amount == 0 ? manager.GetComponent().amount_per_fill() : fill.amount));
    ASSERT_TRUE(result.successful());
    EXPECT_EQ(EventsOf(result), std::vector{game::ModelEvent::kPiggyBankFilled});
    EXPECT_EQ(bed.Record().piggy_bank_state().amount(), fill.saved);
    EXPECT_EQ(bed.Record().piggy_bank_state().etid(), Content::PiggyBank);
    EXPECT_EQ(manager.IsFull(), fill.full);
    EXPECT_EQ(manager.CanPurchase(), fill.purchasable);
  }
  const auto reset = bed.Run(ResetPiggyBankCommand::Create());
  EXPECT_EQ(EventsOf(reset), std::vector{game::ModelEvent::kPiggyBankReset});
  EXPECT_FALSE(bed.Record().has_piggy_bank_state());
  EXPECT_EQ(manager.GetState(nullptr).amount(), 0);
}

TEST_F(PiggyBankCommandsTest, AReminderResetAtNoonGivesNoonTheNextDay) {
  const Common::DateTime noon(2026, 3, 14, 12, 0, 0, Common::DateTimeKind::Utc);
  // The clock is set before the command runs because the reminder is counted from the game clock's
  // now. Noon on 14 March gives noon on 15 March, a cooldown of one day in this content.
  bed.Time.Set(noon);
  const auto result = bed.Run(ResetPiggyBankReminderCommand::Create());
  EXPECT_TRUE(result.successful());
  EXPECT_TRUE(EventsOf(result).empty());
  EXPECT_EQ(game::ToDateTime(bed.Record().piggy_bank_state().next_purchase_reminder_at()), noon.AddDays(1));
  EXPECT_EQ(bed.Record().piggy_bank_state().amount(), 0) << "the reminder made the record, empty";
}

TEST_F(PiggyBankCommandsTest, TheTierShownIsTheCounterPlusOne) {
  for (const std::int32_t counter : {0, 1, 2}) {
    // The counter is set directly, so the shown tiers 1, 2 and 3 are checked without any sale.
    bed.Run(SetCounterCommand::Create(PiggyBankManager::TierCounter, counter));
    EXPECT_EQ(manager.GetTier(), counter + 1);
  }
}

TEST_F(PiggyBankCommandsTest, OnlyTheGrantOfTheBanksOwnProductEmptiesItAndAdvancesTheTier) {
  const std::vector<game::Grant> goods{TestResources::ResourceGrant(Content::Coins, 1000)};
  ASSERT_TRUE(bed.Run(FillPiggyBankCommand::Create(1500)).successful());
  ASSERT_TRUE(bed.Run(ApplyTrustedPurchaseCommand::Create(Content::CoinPack, true, &goods, "t1")).successful());
  EXPECT_EQ(bed.Record().piggy_bank_state().amount(), 1500) << "another product leaves the bank alone";
  EXPECT_EQ(manager.GetTier(), 1);

  // The goods are the same as in the sale above, so the cleared bank comes from the product sold
  // and not from what was granted.
  const auto sold = bed.Run(ApplyTrustedPurchaseCommand::Create(Content::PiggyProduct, true, &goods, "t2"));
  ASSERT_TRUE(sold.successful());
  EXPECT_FALSE(bed.Record().has_piggy_bank_state());
  EXPECT_EQ(manager.GetTier(), 2);
  EXPECT_EQ(EventsOf(sold), std::vector{game::ModelEvent::kPiggyBankReset});

  // Delivered again: applied already, the new bank is left alone.
  ASSERT_TRUE(bed.Run(FillPiggyBankCommand::Create(600)).successful());
  // The repeated "t2" makes this the same sale again. The 600 saved just before makes a second
  // settlement visible: it would remove the record and show tier 3.
  ASSERT_TRUE(bed.Run(ApplyTrustedPurchaseCommand::Create(Content::PiggyProduct, true, &goods, "t2")).successful());
  EXPECT_EQ(bed.Record().piggy_bank_state().amount(), 600);
  EXPECT_EQ(manager.GetTier(), 2);
}

}  // namespace
}  // namespace Vevidu::Game
