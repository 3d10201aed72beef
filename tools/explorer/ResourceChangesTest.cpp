#include "tools/explorer/ResourceChanges.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Vevidu::Tools::Explorer {
namespace {

using Wallet = ResourceChanges::Wallet;

constexpr std::int32_t kCoins = 105191;
constexpr std::int32_t kGems = 2002;
constexpr std::int32_t kLives = 3003;

struct Fall {
  const char* name;
  Wallet before;
  Wallet after;
  Wallet recorded;
  std::vector<std::string> unexplained;
};

void PrintTo(const Fall& fall, std::ostream* out) { *out << fall.name; }

class ResourceChangesTest : public ::testing::TestWithParam<Fall> {};

TEST_P(ResourceChangesTest, AFallIsALossUnlessTheStepsCommandsRecordedASpendOfItsSize) {
  EXPECT_EQ(ResourceChanges::Unexplained(GetParam().before, GetParam().after, GetParam().recorded),
            GetParam().unexplained);
}

INSTANTIATE_TEST_SUITE_P(
    Wallets, ResourceChangesTest,
    ::testing::Values(
        Fall{"NothingChanged", {{kCoins, 50}, {kGems, 5}}, {{kCoins, 50}, {kGems, 5}}, {}, {}},
        Fall{"ARiseNeedsNoCommand", {{kLives, 3}}, {{kLives, 5}}, {}, {}},
        Fall{"ASpendOfItsSize", {{kGems, 5}}, {{kGems, 2}}, {{kGems, -3}}, {}},
        // The step's commands spent gems and granted others back: the net change is what counts.
        Fall{"ASpendAndAGrant", {{kGems, 5}}, {{kGems, 4}}, {{kGems, -1}}, {}},
        Fall{"AFallWithNoCommand", {{kLives, 5}}, {{kLives, 4}}, {}, {"resource 3003 5 to 4, the commands recorded 0"}},
        // A command that spent coins does not explain the gems that went too.
        Fall{"AnotherResourcesSpend",
             {{kCoins, 50}, {kGems, 5}},
             {{kCoins, 40}, {kGems, 3}},
             {{kCoins, -10}},
             {"resource 2002 5 to 3, the commands recorded 0"}},
        Fall{"ASmallerSpend",
             {{kCoins, 50}},
             {{kCoins, 30}},
             {{kCoins, -10}},
             {"resource 105191 50 to 30, the commands recorded -10"}},
        // A grant the record lost (read back from an older save) is a fall below what the commands left.
        Fall{"AGrantUndone",
             {{kCoins, 50}},
             {{kCoins, 40}},
             {{kCoins, 20}},
             {"resource 105191 50 to 40, the commands recorded 20"}},
        Fall{"AResourceGone", {{kGems, 5}}, {}, {}, {"resource 2002 5 to 0, the commands recorded 0"}}));

}  // namespace
}  // namespace Vevidu::Tools::Explorer
