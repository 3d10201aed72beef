/*
 * Checks both comparisons of StoreLedger with tables of named cases. The AppliedTwice cases need
 * just a record built in memory, while the grant cases write a real PurchaseLedger into a
 * temporary folder and read it back through ConfirmedButNotGranted. Transaction ids come from the
 * ledger at run time, so the grant tables name sales by their index.
 */
#include "tools/explorer/StoreLedger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "game/player/player.pb.h"
#include "platform/store/PurchaseLedger.h"

namespace Vevidu::Tools::Explorer {
namespace {

struct Applied {
  const char* name;
  std::vector<std::string> sales;
  // Expected ids in sorted order, as AppliedTwice counts in a map: the sales b, b, b, a, a give a,
  // b.
  std::vector<std::string> twice;
};

// A case prints as its name, which CTest's names carry; its bytes would change with each build.
void PrintTo(const Applied& applied, std::ostream* out) { *out << applied.name; }

class StoreLedgerTest : public ::testing::TestWithParam<Applied> {};

TEST_P(StoreLedgerTest, NamesEachSaleTheRecordAppliedMoreThanOnce) {
  game::Player record;
  for (const std::string& sale : GetParam().sales) record.add_applied_store_transactions(sale);
  EXPECT_EQ(StoreLedger::AppliedTwice(record), GetParam().twice);
}

INSTANTIATE_TEST_SUITE_P(Sales, StoreLedgerTest,
                         ::testing::Values(Applied{"NoSale", {}, {}}, Applied{"EachOnce", {"a", "b", "c"}, {}},
                                           Applied{"OneTwice", {"a", "b", "a"}, {"a"}},
                                           Applied{"TwoMoreThanOnce", {"b", "b", "b", "a", "a"}, {"a", "b"}}));

// The numbers index the sales in the order the test records them, from 0 to 2. The fourth, 3,
// stays unconfirmed and so belongs in no lost list.
struct Granted {
  const char* name;
  std::vector<int> applied;    // of the three sales, those the record applied
  std::vector<int> ofEarlier;  // those an earlier player's record had
  std::vector<int> lost;
};

void PrintTo(const Granted& granted, std::ostream* out) { *out << granted.name; }

class StoreLedgerGrantTest : public ::testing::TestWithParam<Granted> {};

// Three confirmed sales and one the game never confirmed, which the store delivers again.
TEST_P(StoreLedgerGrantTest, AConfirmedSaleNoRecordAppliedIsLostUnlessItWasAnEarlierPlayers) {
  const Common::TempDirectory folder;
  // The ledger has to lie in the folder's "store" directory, because Confirmed looks for the file
  // there.
  Platform::Store::PurchaseLedger ledger(folder.Path() / "store", Platform::Store::ReceiptSigner("test-only key"));
  const Platform::Store::SaleRequest gems{
      "gems_small", "app.gems_small", Platform::Store::ProductType::Consumable, "US", "USD", 4'990'000};
  std::vector<std::string> sales;
  for (int sale = 0; sale < 4; ++sale) {
    sales.push_back(ledger.RecordSale(gems, std::chrono::system_clock::now()).transactionId);
    // Sale 3 is left unconfirmed, so each case also fails if the query stops filtering on
    // confirmed.
    if (sale < 3) ASSERT_TRUE(ledger.Confirm(sales.back()));
  }
  game::Player record;
  for (const int sale : GetParam().applied) record.add_applied_store_transactions(sales[sale]);
  std::set<std::string> ofEarlier;
  for (const int sale : GetParam().ofEarlier) ofEarlier.insert(sales[sale]);
  std::vector<std::string> lost;
  for (const int sale : GetParam().lost) lost.push_back(sales[sale]);
  // Vectors compare in order: the result follows the sorted ids and lost follows the recording
  // order, so cases with several lost sales also rely on ids that sort as they were recorded.
  EXPECT_EQ(StoreLedger::ConfirmedButNotGranted(folder.Path(), record, ofEarlier), lost);
}

// In the last case the record applied nothing and sale 0 was an earlier player's, so of the
// confirmed 0, 1 and 2 the sales 1 and 2 are lost.
INSTANTIATE_TEST_SUITE_P(Sales, StoreLedgerGrantTest,
                         ::testing::Values(Granted{"AllApplied", {0, 1, 2}, {}, {}},
                                           Granted{"OneNeverApplied", {0, 2}, {}, {1}},
                                           Granted{"NoneApplied", {}, {}, {0, 1, 2}},
                                           Granted{"AnEarlierPlayers", {2}, {0, 1}, {}},
                                           Granted{"AnEarlierPlayersAndOneLost", {}, {0}, {1, 2}}));

}  // namespace
}  // namespace Vevidu::Tools::Explorer
