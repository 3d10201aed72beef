#include <gtest/gtest.h>

#include "common/hub/GameState.h"
#include "common/testing/TempDirectory.h"
#include "features/analytics/Stats.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/testing/PlayerTestBed.h"

namespace Vevidu::Game {
namespace {

// Runs the pipeline until the enqueued flag command has been applied.
void Settle(PlayerTestBed& bed) {
  for (int i = 0; i < 20; ++i) bed.Loop.Pump();
}

// The flag lives in the player record, so it outlives the process state.
TEST(StatsCountOnceTest, CountsOncePerPlayerAcrossARestartUntilTheFlagIsCleared) {
  Common::TempDirectory dir;
  PlayerTestBed bed(dir.Path());
  ASSERT_TRUE(bed.Init().Successful);
  // A minute on, so the device copy the flag is saved in is newer than the cloud copy of the first start.
  bed.Time.Advance(Common::TimeSpan::FromSeconds(60));

  Stats::CountOnce(StatsAction::ftue_complete, {{StatsProp::name, std::string("main_tutorial")}});
  Settle(bed);
  Stats::CountOnce(StatsAction::ftue_complete);
  Settle(bed);
  ASSERT_EQ(bed.Stats.Counts.size(), 1u);
  EXPECT_EQ(bed.Stats.Counts[0].Action, StatsAction::ftue_complete);
  EXPECT_EQ(bed.Player().GetFlag("ftue_complete", -1), 1);

  bed.Manager().ForceSave();
  bed.Manager().WaitForSaves();
  bed.Restart();
  ASSERT_TRUE(bed.Init().Successful);
  bed.Stats.Counts.clear();
  Stats::CountOnce(StatsAction::ftue_complete);
  Settle(bed);
  EXPECT_TRUE(bed.Stats.Counts.empty()) << "the reloaded player has counted it";

  bed.Run(SetFlagCommand::Create("ftue_complete", 0));
  Stats::CountOnce(StatsAction::ftue_complete);
  Settle(bed);
  EXPECT_EQ(bed.Stats.Counts.size(), 1u) << "a flag set back to 0 lets it count again";
  EXPECT_EQ(bed.Player().GetFlag("ftue_complete", -1), 1);
}

TEST(StatsCountOnceTest, WithoutAPlayerNothingIsCountedOrSet) {
  Common::TempDirectory dir;
  PlayerTestBed bed(dir.Path());
  ASSERT_EQ(GameState::Player(), nullptr);
  Stats::CountOnce(StatsAction::ftue_complete);
  Settle(bed);
  EXPECT_TRUE(bed.Stats.Counts.empty());
}

}  // namespace
}  // namespace Vevidu::Game
