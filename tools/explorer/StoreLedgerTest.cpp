#include "tools/explorer/StoreLedger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/player/player.pb.h"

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

}  // namespace
}  // namespace Vevidu::Tools::Explorer
