/*
 * Executes the temple commands on a test bed and checks the record and wallet afterwards. RunSteps
 * plays a table of commands on one bed, so each row starts from what the rows before it left.
 * Other tests write the state they need straight into the record, run one command and look at the
 * result. At moves the clock when a new window or the end of a cooldown is needed.
 */
#include "features/rewards/temple/TempleCommands.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "features/rewards/temple/testing/TempleTestBed.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Bed = TempleTestBed;
using google::protobuf::util::MessageDifferencer;

// Flattens the broken tiles as row, column, row, column: breaking (2, 3) and then (0, 4) reads {2,
// 3, 0, 4}.
std::vector<std::int32_t> Tiles(const game::TempleState& state) {
  return {state.tiles_cleared().begin(), state.tiles_cleared().end()};
}

// One step of a table: a command, then what the record and wallet read after it.
struct Step {
  const char* name;
  game::PlayerCommand command;
  std::int32_t pickaxes;
  std::int32_t coins;
  std::int32_t doors;
  std::vector<std::int32_t> tiles;
  // Defaults to 0 so that rows without a purchase can leave it out.
  std::int32_t purchased = 0;
};

void RunSteps(Bed& bed, const std::vector<Step>& steps) {
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    const game::Player before = bed.Bed->Record();
    const auto result = bed.Bed->Execute(step.command);
    // Holds for refused steps too, so a refusal shows only in values equal to those of the row
    // before.
    EXPECT_TRUE(result.successful());
    const game::TempleState& state = bed.Bed->Record().temple_state();
    EXPECT_EQ(bed.Pickaxes(), step.pickaxes);
    EXPECT_EQ(bed.Coins(), step.coins);
    EXPECT_EQ(state.doors_completed(), step.doors);
    EXPECT_EQ(Tiles(state), step.tiles);
    EXPECT_EQ(state.pickaxes_purchased(), step.purchased);
  }
}

TEST(TempleCommandsTest, RegistersTheFourCases) {
  PlayerCommandRegistry registry;
  TempleCommands::Register(registry);
  using Envelope = game::PlayerCommand;
  for (const auto commandCase : {Envelope::kTempleBreakTile, Envelope::kTempleDoorComplete,
                                 Envelope::kTemplePurchasePickaxe, Envelope::kTempleReset}) {
    EXPECT_NE(registry.Find(commandCase), nullptr) << commandCase;
  }
}

TEST(TempleCommandsTest, BreaksOpensAndRefusesWhatThePlayerCannotDo) {
  Bed bed;
  // Called for the record's sake before the wallet is filled. Entering a window resets the
  // pickaxes, so that must not happen after SetPickaxes.
  bed.CurrentState();
  bed.SetPickaxes(2);
  bed.SetCoins(100);
  // Opening the door pays 10 coins and clears the tiles. The repeat in the last row is therefore
  // refused for want of a broken tile, and the coins stay at 110.
  RunSteps(
      bed,
      {
          {"a door before any break is refused", TempleDoorCompleteCommand::Create(), 2, 100, 0, {}},
          {"break (2, 3)", TempleBreakTileCommand::Create(2, 3, 1), 1, 100, 0, {2, 3}},
          {"break (0, 4)", TempleBreakTileCommand::Create(0, 4, 1), 0, 100, 0, {2, 3, 0, 4}},
          {"a break without a pickaxe is refused", TempleBreakTileCommand::Create(1, 1, 1), 0, 100, 0, {2, 3, 0, 4}},
          {"the first door pays its chest", TempleDoorCompleteCommand::Create(), 0, 110, 1, {}},
          {"the same door again pays nothing", TempleDoorCompleteCommand::Create(), 0, 110, 1, {}},
      });
}

TEST(TempleCommandsTest, ADoorReportsExactlyWhatItPaid) {
  Bed bed;
  // Two doors are done, so the third chest is the one to be paid: 30 coins and 3 hints.
  bed.CurrentState().set_doors_completed(2);
  // Two entries make one broken tile, (0, 0), without which the door would be refused.
  bed.CurrentState().add_tiles_cleared(0);
  bed.CurrentState().add_tiles_cleared(0);
  const auto result = bed.Bed->Execute(TempleDoorCompleteCommand::Create());
  ASSERT_TRUE(result.successful());
  const auto& grants = result.generic_grants_command_result().grants();
  ASSERT_EQ(grants.size(), 2);
  EXPECT_EQ(grants[0].grant_subject_id(), KnownETs::Coins);
  EXPECT_EQ(grants[0].grant_amount(), 30);
  EXPECT_EQ(grants[1].grant_subject_id(), Bed::Hint);
  EXPECT_EQ(grants[1].grant_amount(), 3);
  EXPECT_EQ(bed.Bed->Record().temple_state().doors_completed(), 3);
}

// A tile is broken here, so the refusal can only come from all five doors being done. It still
// answers as successful, and no coins are paid.
TEST(TempleCommandsTest, NoSixthDoor) {
  Bed bed;
  bed.CurrentState().set_doors_completed(5);
  bed.CurrentState().add_tiles_cleared(1);
  bed.CurrentState().add_tiles_cleared(1);
  const std::int32_t coins = bed.Coins();
  EXPECT_TRUE(bed.Bed->Execute(TempleDoorCompleteCommand::Create()).successful());
  EXPECT_EQ(bed.Bed->Record().temple_state().doors_completed(), 5);
  EXPECT_EQ(bed.Coins(), coins);
}

TEST(TempleCommandsTest, ContentWithoutTheDoorsChestFails) {
  Bed::Options options;
  // The content has chests for two doors while the record stands before the third.
  options.Doors = 2;
  Bed bed(options);
  bed.CurrentState().set_doors_completed(2);
  bed.CurrentState().add_tiles_cleared(1);
  bed.CurrentState().add_tiles_cleared(1);
  const game::PlayerCommand command = TempleDoorCompleteCommand::Create();
  PlayerCommandExecutionContext context;
  // Calls the registered handler directly to look at the task itself. It can be checked at once
  // because the command never waits.
  const auto task = bed.Bed->Registry.Find(command.PlayerCommandInternal_case())
                        ->ExecuteCommand(bed.Bed->Player(), command, game::PlayerCommandBatch(), context);
  EXPECT_TRUE(task.IsFaulted());
  // The fault comes before the door is counted, so the record still says 2.
  EXPECT_EQ(bed.Bed->Record().temple_state().doors_completed(), 2);
}

TEST(TempleCommandsTest, ABreakInANewWindowResetsFirst) {
  Bed bed;
  bed.CurrentState().set_doors_completed(4);
  bed.CurrentState().add_tiles_cleared(3);
  bed.CurrentState().add_tiles_cleared(3);
  bed.SetPickaxes(7);
  // Just past the end of the first window, so the break finds a record that belongs to the old
  // one.
  bed.At(Bed::Week + 60);
  ASSERT_TRUE(bed.Bed->Execute(TempleBreakTileCommand::Create(1, 2, 1)).successful());
  const game::TempleState& state = bed.Bed->Record().temple_state();
  // A window's id is its start, so the new one lies exactly a week later.
  EXPECT_EQ(state.id(), Bed::Start + Bed::Week);
  EXPECT_EQ(state.doors_completed(), 0);
  EXPECT_EQ(Tiles(state), (std::vector<std::int32_t>{1, 2}));
  // The reset turns the 7 old pickaxes into 1, and the break spends it. Without the reset, 6 would
  // be left.
  EXPECT_EQ(bed.Pickaxes(), 0);
}

// Follows both ways of getting a pickaxe in one record. The purchased column moves only for paid
// ones, and the coins go from 100 to 80 and then down by 10 each to 40 at the limit of five.
TEST(TempleCommandsTest, PickaxePurchases) {
  Bed bed;
  bed.CurrentState();
  bed.SetPickaxes(0);
  bed.SetCoins(100);
  // A video names no currency and no cost, hence the zeros.
  const auto video = [] { return TemplePurchasePickaxeCommand::Create(true, 0, 0, 1); };
  const auto paid = [](std::int32_t cost) {
    return TemplePurchasePickaxeCommand::Create(false, TempleManager::PickaxeCurrencyEtid, cost, 1);
  };
  RunSteps(bed, {{"a video pickaxe", video(), 1, 100, 0, {}, 0},
                 {"a second video in the cooldown is refused", video(), 1, 100, 0, {}, 0},
                 {"a paid pickaxe", paid(20), 2, 80, 0, {}, 1}});
  const auto cooldown = bed.Bed->Record().temple_state().rv_cooldown_timestamp();
  // The clock has not moved since the video, so the current time plus 24 hours is the exact end of
  // the cooldown. The refused second video has not pushed it back.
  EXPECT_EQ(game::ToDateTime(cooldown), bed.Bed->Time.GameTime().AddHours(24));

  RunSteps(bed, {{"paid 2", paid(10), 3, 70, 0, {}, 2},
                 {"paid 3", paid(10), 4, 60, 0, {}, 3},
                 {"paid 4", paid(10), 5, 50, 0, {}, 4},
                 {"paid 5", paid(10), 6, 40, 0, {}, 5},
                 {"a sixth paid pickaxe is refused", paid(10), 6, 40, 0, {}, 5}});
  // Paid pickaxes, including the refused one, must leave the video's cooldown untouched.
  EXPECT_TRUE(MessageDifferencer::Equals(bed.Bed->Record().temple_state().rv_cooldown_timestamp(), cooldown));

  // Past the 24 hours but still within the same week, so the video is allowed again while the
  // count of 5 remains.
  bed.At(2 * Bed::Day);
  RunSteps(bed, {{"the video is back a day later", video(), 7, 40, 0, {}, 5}});
}

TEST(TempleCommandsTest, AnUnaffordablePickaxeIsRefused) {
  Bed bed;
  bed.CurrentState();
  bed.SetPickaxes(0);
  // One coin less than the cost of 20, so neither wallet nor count may change.
  bed.SetCoins(19);
  RunSteps(bed, {{"one short",
                  TemplePurchasePickaxeCommand::Create(false, TempleManager::PickaxeCurrencyEtid, 20, 1),
                  0,
                  19,
                  0,
                  {},
                  0}});
}

// Resets twice within one window. The second state has no doors or tiles, so anything merged from
// the first instead of replaced would show up in the comparison.
TEST(TempleCommandsTest, AResetInstallsTheStateItCarries) {
  Bed bed;
  bed.SetPickaxes(6);
  game::TempleState first;
  first.set_id(static_cast<std::int32_t>(Bed::Start));
  first.set_doors_completed(2);
  first.add_tiles_cleared(4);
  first.add_tiles_cleared(1);
  game::TempleState second;
  second.set_id(static_cast<std::int32_t>(Bed::Start));
  second.set_pickaxes_purchased(3);
  *second.mutable_rv_cooldown_timestamp() = game::ToTimestamp(bed.Bed->Time.GameTime());

  ASSERT_TRUE(bed.Bed->Execute(TempleResetCommand::Create(first)).successful());
  EXPECT_TRUE(MessageDifferencer::Equals(bed.Bed->Record().temple_state(), first));
  // A reset also sets the pickaxes to 1, whatever was held before: 6 here, and 1 again below.
  EXPECT_EQ(bed.Pickaxes(), 1);
  ASSERT_TRUE(bed.Bed->Execute(TempleResetCommand::Create(second)).successful());
  EXPECT_TRUE(MessageDifferencer::Equals(bed.Bed->Record().temple_state(), second));
  EXPECT_EQ(bed.Pickaxes(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
