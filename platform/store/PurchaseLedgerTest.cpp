/*
 * Checks the ledger against a real SQLite file, with time passed in as fixed points instead of
 * read from a clock. Each test gets its own directory and ledger from the fixture, records weekly
 * subscriptions or consumables, moves time with PassTime and compares the renewals, ownership and
 * receipts that result.
 */
#include "platform/store/PurchaseLedger.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace Platform::Store {
namespace {

using std::chrono::days;
using std::chrono::hours;

// 1 March 2025, 09:00 UTC; the tests count their days from here.
const TimePoint kT = std::chrono::sys_days{std::chrono::year{2025} / 3 / 1} + hours(9);

class PurchaseLedgerTest : public ::testing::Test {
 protected:
  // The test name and process id keep tests and parallel runs apart, and a directory left by an
  // earlier run is removed so that the ledger starts empty.
  static std::filesystem::path FreshDirectory() {
    auto directory =
        std::filesystem::temp_directory_path() /
        ("purchase-ledger-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
         std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    return directory;
  }
  ~PurchaseLedgerTest() override { std::filesystem::remove_all(directory_); }

  static SaleRequest Weekly(int trialDays = 0) {
    return {"club_weekly", "app.club_weekly", ProductType::Subscription, "US", "USD", 2'990'000, 7, trialDays};
  }
  // The period and trial lengths are left at their default of 0.
  static SaleRequest Gems() {
    return {"gems_small", "app.gems_small", ProductType::Consumable, "US", "USD", 4'990'000};
  }

  // Must be declared before ledger_, whose construction uses it.
  std::filesystem::path directory_ = FreshDirectory();
  PurchaseLedger ledger_{directory_, ReceiptSigner("test-only key")};
};

TEST_F(PurchaseLedgerTest, ASubscriptionRenewsAtEachPeriodsEndUnderTheSameId) {
  const Sale first = ledger_.RecordSale(Weekly(), kT);
  // One second before the end nothing is due yet.
  EXPECT_TRUE(ledger_.PassTime(kT + days(7) - std::chrono::seconds(1)).empty());

  // Day 15 lies past two ends, day 7 and day 14, so one call makes two renewals and the period now
  // runs to day 21.
  const auto renewals = ledger_.PassTime(kT + days(15));
  ASSERT_EQ(renewals.size(), 2u);
  EXPECT_EQ(renewals[0].time, kT + days(7));
  EXPECT_EQ(renewals[1].time, kT + days(14));
  for (const auto& renewal : renewals) {
    EXPECT_EQ(renewal.subscriptionId, first.subscriptionId);
    EXPECT_NE(renewal.transactionId, first.transactionId);
    EXPECT_EQ(renewal.priceMicros, 2'990'000);
    EXPECT_FALSE(renewal.confirmed);
  }
  EXPECT_NE(renewals[0].transactionId, renewals[1].transactionId);
  EXPECT_EQ(ledger_.FindSubscription(first.subscriptionId)->periodEnd, kT + days(21));
  // Passing the same time again makes nothing new.
  EXPECT_TRUE(ledger_.PassTime(kT + days(15)).empty());
}

TEST_F(PurchaseLedgerTest, AFreeTrialCostsNothingAndIsFollowedByAPaidPeriod) {
  const Sale first = ledger_.RecordSale(Weekly(3), kT);
  EXPECT_EQ(first.priceMicros, 0);
  // Exactly at the trial's end the first paid period begins; 3 trial days and 7 paid ones put the
  // next end at day 10.
  const auto renewals = ledger_.PassTime(kT + days(3));
  ASSERT_EQ(renewals.size(), 1u);
  EXPECT_EQ(renewals[0].time, kT + days(3));
  EXPECT_EQ(renewals[0].priceMicros, 2'990'000);
  EXPECT_EQ(ledger_.FindSubscription(first.subscriptionId)->periodEnd, kT + days(10));
}

TEST_F(PurchaseLedgerTest, ACancelledSubscriptionStaysOwnedToItsPeriodsEndThenLapses) {
  const Sale first = ledger_.RecordSale(Weekly(), kT);
  ledger_.PassTime(kT + days(8));  // renewed once
  EXPECT_TRUE(ledger_.Cancel(first.subscriptionId));
  // The renewal on day 7 paid up to day 14, so cancelling on day 8 leaves it owned.
  EXPECT_EQ(ledger_.OwnedSubscriptions().size(), 1u);

  // Day 30 would hold several renewals, but the cancelled subscription lapses without any.
  EXPECT_TRUE(ledger_.PassTime(kT + days(30)).empty());
  EXPECT_TRUE(ledger_.FindSubscription(first.subscriptionId)->lapsed);
  EXPECT_TRUE(ledger_.OwnedSubscriptions().empty());
  // A lapsed subscription can't be cancelled, and an unknown id gives the same answer.
  EXPECT_FALSE(ledger_.Cancel(first.subscriptionId));
  EXPECT_FALSE(ledger_.Cancel("SUB.missing"));
}

TEST_F(PurchaseLedgerTest, RestorableHoldsOwnedSubscriptionsLatestSaleAndUnconfirmedConsumables) {
  const Sale confirmedGems = ledger_.RecordSale(Gems(), kT);
  const Sale openGems = ledger_.RecordSale(Gems(), kT);
  const Sale kept = ledger_.RecordSale(Weekly(), kT);
  const Sale lapsing = ledger_.RecordSale(Weekly(), kT);
  EXPECT_TRUE(ledger_.Confirm(confirmedGems.transactionId));
  EXPECT_FALSE(ledger_.Confirm(confirmedGems.transactionId));
  EXPECT_TRUE(ledger_.Confirm(kept.transactionId));
  ledger_.Cancel(lapsing.subscriptionId);
  // On day 7 the kept subscription renews and the cancelled one lapses, hence a single renewal.
  const auto renewals = ledger_.PassTime(kT + days(7));
  ASSERT_EQ(renewals.size(), 1u);
  ledger_.Confirm(renewals[0].transactionId);

  std::vector<std::string> restorable;
  for (const auto& sale : ledger_.Restorable()) restorable.push_back(sale.transactionId);
  // The renewal stands in for the kept subscription's first sale and appears though it is
  // confirmed. The order is that of recording, so the open consumable comes first.
  EXPECT_EQ(restorable, (std::vector<std::string>{openGems.transactionId, renewals[0].transactionId}));
}

TEST_F(PurchaseLedgerTest, EverySaleCarriesAReceiptOfItsOwnRecord) {
  // A second signer with the same key as the fixture's must be able to read the receipt.
  const ReceiptSigner signer("test-only key");
  const Sale sale = ledger_.RecordSale(Gems(), kT);
  const auto record = signer.Read(sale.receipt);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->transactionId, sale.transactionId);
  EXPECT_EQ(record->orderId, sale.orderId);
  EXPECT_EQ(record->purchaseToken, sale.purchaseToken);
  // The receipt carries the store's id for the product, not "gems_small".
  EXPECT_EQ(record->productId, "app.gems_small");
  EXPECT_EQ(record->priceMicros, 4'990'000);
  EXPECT_EQ(record->purchaseTimeMs,
            std::chrono::duration_cast<std::chrono::milliseconds>(kT.time_since_epoch()).count());
  EXPECT_EQ(ledger_.FindSale(sale.transactionId)->receipt, sale.receipt);
}

}  // namespace
}  // namespace Platform::Store
