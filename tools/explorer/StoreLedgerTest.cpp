#include "tools/explorer/StoreLedger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "game/player/player.pb.h"
#include "platform/store/PurchaseLedger.h"

namespace Vevidu::Tools::Explorer {
namespace {

struct Applied {
  std::vector<std::string> sales;
  std::vector<std::string> twice;
};

class StoreLedgerTest : public ::testing::TestWithParam<Applied> {};

TEST_P(StoreLedgerTest, NamesEachSaleTheRecordAppliedMoreThanOnce) {
  game::Player record;
  for (const std::string& sale : GetParam().sales) record.add_applied_store_transactions(sale);
  EXPECT_EQ(StoreLedger::AppliedTwice(record), GetParam().twice);
}

INSTANTIATE_TEST_SUITE_P(Sales, StoreLedgerTest,
                         ::testing::Values(Applied{{}, {}}, Applied{{"a", "b", "c"}, {}},
                                           Applied{{"a", "b", "a"}, {"a"}},
                                           Applied{{"b", "b", "b", "a", "a"}, {"a", "b"}}));

struct Granted {
  const char* name;
  std::vector<int> applied;    // of the three sales, those the record applied
  std::vector<int> ofEarlier;  // those an earlier player's record had
  std::vector<int> lost;
};

class StoreLedgerGrantTest : public ::testing::TestWithParam<Granted> {};

// Three confirmed sales and one the game never confirmed, which the store delivers again.
TEST_P(StoreLedgerGrantTest, AConfirmedSaleNoRecordAppliedIsLostUnlessItWasAnEarlierPlayers) {
  const Common::TempDirectory folder;
  Platform::Store::PurchaseLedger ledger(folder.Path() / "store", Platform::Store::ReceiptSigner("test-only key"));
  const Platform::Store::SaleRequest gems{
      "gems_small", "app.gems_small", Platform::Store::ProductType::Consumable, "US", "USD", 4'990'000};
  std::vector<std::string> sales;
  for (int sale = 0; sale < 4; ++sale) {
    sales.push_back(ledger.RecordSale(gems, std::chrono::system_clock::now()).transactionId);
    if (sale < 3) ASSERT_TRUE(ledger.Confirm(sales.back()));
  }
  game::Player record;
  for (const int sale : GetParam().applied) record.add_applied_store_transactions(sales[sale]);
  std::set<std::string> ofEarlier;
  for (const int sale : GetParam().ofEarlier) ofEarlier.insert(sales[sale]);
  std::vector<std::string> lost;
  for (const int sale : GetParam().lost) lost.push_back(sales[sale]);
  EXPECT_EQ(StoreLedger::ConfirmedButNotGranted(folder.Path(), record, ofEarlier), lost);
}

INSTANTIATE_TEST_SUITE_P(Sales, StoreLedgerGrantTest,
                         ::testing::Values(Granted{"all applied", {0, 1, 2}, {}, {}},
                                           Granted{"one never applied", {0, 2}, {}, {1}},
                                           Granted{"none applied", {}, {}, {0, 1, 2}},
                                           Granted{"an earlier player's", {2}, {0, 1}, {}},
                                           Granted{"an earlier player's and one lost", {}, {0}, {1, 2}}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == ' ' || c == '\'') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace Vevidu::Tools::Explorer
