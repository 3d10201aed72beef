/*
 * Checks the comparison, the reading and the recording of goods in turn. A table of before, after
 * and recorded maps drives Unexplained with no player at all; one fully filled record checks Read;
 * the recording tests then edit a real Player's record between Starts and Heard, or outside them,
 * and look at what was added up.
 */
#include "tools/explorer/ResourceChanges.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/commands/commands.pb.h"
#include "game/player/player.pb.h"
#include "player/Player.h"

namespace Vevidu::Tools::Explorer {

// GoogleTest finds PrintTo through the namespace of its argument's type, so this one must stand
// outside the unnamed namespace; inside it, a failed comparison would not print findings this way.
void PrintTo(const ResourceChanges::Finding& finding, std::ostream* out) {
  *out << (finding.What == ResourceChanges::Finding::Kind::Loss ? "loss: " : "double: ") << finding.Text;
}

namespace {

using Goods = ResourceChanges::Goods;
using Finding = ResourceChanges::Finding;
using Kind = Finding::Kind;

constexpr std::int32_t kCoins = 105191;
constexpr std::int32_t kGems = 2002;
constexpr std::int32_t kLives = 3003;
// Goods keys are the decimal text of the id, made here with the same std::to_string that Read
// uses, so the expected maps and the read ones share their keys.
const std::string kCoinsGood = std::to_string(kCoins);
const std::string kGemsGood = std::to_string(kGems);
const std::string kLivesGood = std::to_string(kLives);

// One row of the table: the three maps handed to Unexplained and the findings it must return, an
// empty list where the recorded change accounts for everything.
struct Change {
  const char* name;
  Goods before;
  Goods after;
  Goods recorded;
  std::vector<Finding> unexplained;
};

void PrintTo(const Change& change, std::ostream* out) { *out << change.name; }

class ResourceChangesTest : public ::testing::TestWithParam<Change> {};

// The lists are compared whole, so the kind, the exact wording and the order of the findings all
// count.
TEST_P(ResourceChangesTest, AChangeOtherThanTheCommandsRecordedIsALossOrADouble) {
  EXPECT_EQ(ResourceChanges::Unexplained(GetParam().before, GetParam().after, GetParam().recorded),
            GetParam().unexplained);
}

// The expected texts say "resource 3003", the form NameOf gives when it finds no template name for
// the id. The row's name becomes part of the test's name, so it must be unique and hold letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(
    Goods, ResourceChangesTest,
    ::testing::Values(
        Change{"NothingChanged", {{kCoinsGood, 50}, {kGemsGood, 5}}, {{kCoinsGood, 50}, {kGemsGood, 5}}, {}, {}},
        Change{"ASpendOfItsSize", {{kGemsGood, 5}}, {{kGemsGood, 2}}, {{kGemsGood, -3}}, {}},
        Change{"AGrantOfItsSize", {{kLivesGood, 3}}, {{kLivesGood, 5}}, {{kLivesGood, 2}}, {}},
        // The step's commands spent gems and granted others back: the net change is what counts.
        Change{"ASpendAndAGrant", {{kGemsGood, 5}}, {{kGemsGood, 4}}, {{kGemsGood, -1}}, {}},
        Change{"AFallWithNoCommand",
               {{kLivesGood, 5}},
               {{kLivesGood, 4}},
               {},
               {{Kind::Loss, "resource 3003 5 to 4, the commands recorded 0"}}},
        // A reward paid twice, once past the commands: the rise beyond what they recorded.
        Change{"ARiseWithNoCommand",
               {{kLivesGood, 3}},
               {{kLivesGood, 5}},
               {},
               {{Kind::Double, "resource 3003 3 to 5, the commands recorded 0"}}},
        Change{"ARiseBeyondTheGrant",
               {{kCoinsGood, 50}},
               {{kCoinsGood, 150}},
               {{kCoinsGood, 50}},
               {{Kind::Double, "resource 105191 50 to 150, the commands recorded 50"}}},
        // A command that spent coins does not explain the gems that went too.
        Change{"AnotherResourcesSpend",
               {{kCoinsGood, 50}, {kGemsGood, 5}},
               {{kCoinsGood, 40}, {kGemsGood, 3}},
               {{kCoinsGood, -10}},
               {{Kind::Loss, "resource 2002 5 to 3, the commands recorded 0"}}},
        Change{"ASmallerSpend",
               {{kCoinsGood, 50}},
               {{kCoinsGood, 30}},
               {{kCoinsGood, -10}},
               {{Kind::Loss, "resource 105191 50 to 30, the commands recorded -10"}}},
        // A grant a restart undid (an older save read back): a rise short of the grant, or a fall.
        Change{"AGrantUndone",
               {{kCoinsGood, 50}},
               {{kCoinsGood, 40}},
               {{kCoinsGood, 20}},
               {{Kind::Loss, "resource 105191 50 to 40, the commands recorded 20"}}},
        Change{"AGrantPartlyUndone",
               {{kCoinsGood, 50}},
               {{kCoinsGood, 60}},
               {{kCoinsGood, 20}},
               {{Kind::Loss, "resource 105191 50 to 60, the commands recorded 20"}}},
        // Whatever the good held before: one the record did not hold yet is held from nothing.
        Change{"AGrantOfAGoodNotHeldBeforeUndone",
               {},
               {},
               {{"the piggy bank", 30}},
               {{Kind::Loss, "the piggy bank 0 to 0, the commands recorded 30"}}},
        Change{"AGoodNotHeldBeforeAppearsUnrecorded",
               {},
               {{"collection threshold 5 to collect", 1}},
               {},
               {{Kind::Double, "collection threshold 5 to collect 0 to 1, the commands recorded 0"}}},
        Change{"AResourceGone",
               {{kGemsGood, 5}},
               {},
               {},
               {{Kind::Loss, "resource 2002 5 to 0, the commands recorded 0"}}}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

// Fills each part of the record that Read looks at. A good added to Read needs a value here, and
// one in the expected maps below.
game::Player RecordHoldingEveryGood() {
  game::Player record;
  (*record.mutable_wallet())[kCoins] = 50;
  (*record.mutable_wallet())[kGems] = 5;
  (*record.mutable_wallet())[kLives] = 3;
  // Read counts the entries and ignores their times, so these two add 2 to the 3 lives in the
  // wallet however long ago 100 and 200 seconds were.
  auto& swaps = (*record.mutable_expiring_wallet())[kLives];
  swaps.add_expirations()->set_seconds(100);
  swaps.add_expirations()->set_seconds(200);
  record.mutable_ad_free_date()->set_seconds(7000);
  record.mutable_piggy_bank_state()->set_amount(120);
  auto& match = *record.add_doublable_match_rewards();
  match.set_match_id("m1");
  // The grants of one match are summed into one good: 15 + 5 gives the 20 expected below.
  match.add_grants()->set_grant_amount(15);
  match.add_grants()->set_grant_amount(5);
  (*record.mutable_collection_level_thresholds_uncollected())[4] = true;
  (*record.mutable_collection_level_thresholds_uncollected())[6] = false;
  record.mutable_subscriber_rewards()->mutable_last_reward_date()->set_seconds(9000);
  return record;
}

// Threshold 6 is stored as false and must be missing here; an entry for it, even one of 0, would
// make the maps differ.
TEST(ResourceChangesReadTest, ReadsEveryResourceOfTheWalletAndEachGoodTheRecordKeepsOutsideIt) {
  EXPECT_EQ(ResourceChanges::Read(RecordHoldingEveryGood()),
            (Goods{{kCoinsGood, 50},
                   {kGemsGood, 5},
                   {kLivesGood, 5},  // three in the wallet, two expiring
                   {"the ad-free date (s)", 7000},
                   {"the piggy bank", 120},
                   {"the doublable rewards of match m1", 20},
                   {"collection threshold 4 to collect", 1},
                   {"the subscriber rewards paid up to (s)", 9000}}));
}

// A command heard with the record it started from and the one it left.
void RunCommand(ResourceChanges& changes, Game::Player& player, const std::function<void(game::Player&)>& command) {
  // An empty command and an empty result are enough, as Starts and Heard look at the player alone.
  const game::PlayerCommand envelope;
  changes.Starts(envelope, player);
  // The record is changed in place on the same Player object, so its address still matches when
  // Heard compares it.
  command(player.Record());
  changes.Heard(envelope, game::PlayerCommandResult(), player);
}

// Coins go from 50 to 20 in the first command and from 20 to 120 in the second: -30 and +100 add
// up to the 70 expected. The 10 gems added in between are already in the second command's
// snapshot, 15 at its start and 15 at its end, so gems stay at 0.
TEST(ResourceChangesRecordingTest, RecordsWhatEachCommandChangedOfEveryGood) {
  Game::Player player(RecordHoldingEveryGood());
  ResourceChanges changes;
  changes.Begin();
  RunCommand(changes, player, [](game::Player& record) {
    (*record.mutable_wallet())[kCoins] -= 30;
    // From 120 to 150, the 30 expected at the end; the second command leaves the amount alone and
    // adds 0.
    record.mutable_piggy_bank_state()->set_amount(150);
  });
  // Between two commands, nothing records: a restart that read an older save back is no command's.
  (*player.Record().mutable_wallet())[kGems] += 10;
  RunCommand(changes, player, [](game::Player& record) {
    // The threshold is in the snapshot as 1 and gone from the record afterwards, so it is recorded
    // as 0 - 1 = -1.
    record.mutable_collection_level_thresholds_uncollected()->erase(4);
    (*record.mutable_wallet())[kCoins] += 100;
    // The date counts as an amount of seconds: 9600 - 9000 gives 600.
    record.mutable_subscriber_rewards()->mutable_last_reward_date()->set_seconds(9600);
  });

  // The zeros belong to the result: Heard writes an entry for each good held at the start, changed
  // or not, and the maps must be equal entry for entry.
  EXPECT_EQ(changes.Recorded(), (Goods{{kCoinsGood, 70},
                                       {kGemsGood, 0},
                                       {kLivesGood, 0},
                                       {"the ad-free date (s)", 0},
                                       {"the piggy bank", 30},
                                       {"the doublable rewards of match m1", 0},
                                       {"collection threshold 4 to collect", -1},
                                       {"the subscriber rewards paid up to (s)", 600}}));
}

// A step's recording carried into the next would explain that step's fall by the earlier step's spend.
TEST(ResourceChangesRecordingTest, AFallAfterAnEarlierStepsSpendIsALoss) {
  Game::Player player(RecordHoldingEveryGood());
  ResourceChanges changes;
  changes.Begin();
  RunCommand(changes, player, [](game::Player& record) { (*record.mutable_wallet())[kGems] -= 2; });
  // Without this -2 in the recording, the second Begin would have nothing to clear and the check
  // at the end would prove nothing about it.
  ASSERT_EQ(changes.Recorded().at(kGemsGood), -2);
  // Read after the first command, so the second step starts from 3 gems and not from 5.
  const Goods before = ResourceChanges::Read(player.Record());

  // Drops the -2. Left in, it would equal the coming fall from 3 to 1, and Unexplained would find
  // nothing.
  changes.Begin();
  (*player.Record().mutable_wallet())[kGems] = 1;  // no command behind it

  EXPECT_EQ(ResourceChanges::Unexplained(before, ResourceChanges::Read(player.Record()), changes.Recorded()),
            (std::vector<Finding>{{Kind::Loss, "resource 2002 3 to 1, the commands recorded 0"}}));
}

// Both players hold equal records, so only the address tells them apart. Were it not compared, the
// 100 coins added to the second would be recorded against the first one's snapshot.
TEST(ResourceChangesRecordingTest, ACommandHeardOnAnotherPlayerThanItStartedOnRecordsNothing) {
  Game::Player first(RecordHoldingEveryGood());
  Game::Player second(RecordHoldingEveryGood());
  ResourceChanges changes;
  const game::PlayerCommand envelope;
  changes.Starts(envelope, first);
  (*second.Record().mutable_wallet())[kCoins] += 100;
  changes.Heard(envelope, game::PlayerCommandResult(), second);

  // Empty, without even entries of 0, because Heard returns before either of its loops.
  EXPECT_TRUE(changes.Recorded().empty());
}

}  // namespace
}  // namespace Vevidu::Tools::Explorer
