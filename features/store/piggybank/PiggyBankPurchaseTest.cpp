// The piggy bank sold through the stand-in store, under the busy overlay.

#include <gtest/gtest.h>

#include "features/store/piggybank/PiggyBankCommands.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "features/store/testing/StoreTestBed.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

namespace Content = StoreTestContent;
using Platform::Store::PurchaseScript;

// Joins a UI harness with a store test bed, because a purchase spans both: it waits on the overlay
// and on the store, and moves on only as the test runs frames.
class PiggyBankPurchaseTest : public ::testing::Test {
 protected:
  PiggyBankPurchaseTest() : ui(Engine::HarnessConfig{}), store({}, Content::OffersPack()) {}

  void Frame() {
    ui.Harness.Frame();
    store.Bed.Manager().Update();
    store.Bed.Manager().WaitForSaves();
    ui.Harness.Frame();
  }
  // The frame limit turns a task that never finishes into a failed assertion instead of an endless
  // loop. A task already completed runs no frame.
  template <class T>
  bool FrameUntil(const Engine::Task<T>& task, int frames = 600) {
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frame();
    return task.IsCompleted();
  }
  // A fatal assertion in a helper ends the helper alone; the calling test goes on after the
  // failure is recorded.
  void Fill(std::int32_t amount) { ASSERT_TRUE(store.Bed.Run(FillPiggyBankCommand::Create(amount)).successful()); }
  // The raw counter, 0 to 2, one less than the tier the manager shows.
  std::int32_t Tier() { return store.Bed.Player().GetCounterValue(PiggyBankManager::TierCounter); }

  UiTestBed ui;
  StoreTestBed store;
  PiggyBankManager bank;
};

TEST_F(PiggyBankPurchaseTest, APurchaseGrantsTheFillAmountOnceAndTheSurplusGoesWithTheReset) {
  const auto init = store.Manager->Init();
  ASSERT_TRUE(FrameUntil(init));
  Fill(1500);
  const auto bought = bank.Purchase();
  ASSERT_TRUE(FrameUntil(bought));
  EXPECT_TRUE(bought.Result());
  // 1500 was saved but the fill amount caps the goods at 1000; the other 500 go with the cleared
  // record.
  EXPECT_EQ(store.Amount(Content::Coins), 1000);
  EXPECT_FALSE(store.Bed.Record().has_piggy_bank_state());
  EXPECT_EQ(Tier(), 1);
  EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "the overlay is down";
  EXPECT_TRUE(store.Store->Ledger().Unconfirmed().empty());

  // Delivered again (a restore): applied already, nothing more.
  const auto restored = store.Manager->RecoverPurchases();
  ASSERT_TRUE(FrameUntil(restored));
  // Extra frames give a late second grant time to arrive, so the unchanged amount below means
  // something.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(store.Amount(Content::Coins), 1000);
}

TEST_F(PiggyBankPurchaseTest, TheTierRunsRoundAndACancelLeavesTheBankAsItWas) {
  const auto init = store.Manager->Init();
  ASSERT_TRUE(FrameUntil(init));
  // The counter starts at 0 and wraps after three sales: 1, 2, then 0 again.
  for (const std::int32_t expectedTier : {1, 2, 0}) {
    Fill(600);
    const auto bought = bank.Purchase();
    ASSERT_TRUE(FrameUntil(bought));
    ASSERT_TRUE(bought.Result());
    EXPECT_EQ(Tier(), expectedTier);
    EXPECT_EQ(bank.GetTier(), expectedTier + 1);
  }
  // Three sales of 600, each under the cap of 1000 and so paid in full.
  EXPECT_EQ(store.Amount(Content::Coins), 1800);

  Fill(700);
  store.Store->ScriptPurchase("e_iap_piggy_bank", PurchaseScript::Cancel(0.5));
  const auto cancelled = bank.Purchase();
  ASSERT_TRUE(FrameUntil(cancelled));
  EXPECT_FALSE(cancelled.Result());
  EXPECT_EQ(store.Bed.Record().piggy_bank_state().amount(), 700);
  EXPECT_EQ(Tier(), 0);
  EXPECT_EQ(LoadingScreen::Instance(), nullptr);

  // Below the purchase amount nothing is asked of the store.
  ASSERT_TRUE(store.Bed.Run(ResetPiggyBankCommand::Create()).successful());
  // The reset just before matters: with the 700 left by the cancelled sale this fill would make
  // 1199, enough to buy. Alone, 499 is one short of 500.
  Fill(499);
  const std::size_t calls = store.Store->Calls().size();
  const auto refused = bank.Purchase();
  // No frame is run first, since the refusal comes before Purchase awaits anything.
  ASSERT_TRUE(refused.IsCompleted());
  EXPECT_FALSE(refused.Result());
  EXPECT_EQ(store.Store->Calls().size(), calls);
}

}  // namespace
}  // namespace Vevidu::Game
