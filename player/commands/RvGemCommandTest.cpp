/*
 * Tests that the rv gem count rises within one UTC day and starts again at midnight. Time comes
 * from the stamp on each command, so the test moves between days without a clock.
 */
#include <gtest/gtest.h>

#include "common/time/DateTime.h"
#include "player/Player.h"
#include "player/commands/IncrementRvGemCommand.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/testing/PlayerRulesTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

// Runs the command stamped at `at`.
void CountAt(Player& player, DateTime at) {
  game::PlayerCommand envelope = IncrementRvGemCommand::Create();
  *envelope.mutable_header()->mutable_created_on() = game::ToTimestamp(at);
  PlayerCommandExecutionContext context;
  // Calls the command directly, with no pipeline in between that could replace the stamp.
  const auto task = IncrementRvGemCommand::ExecuteCommand(envelope.increment_rv_gem(), player, envelope,
                                                          game::PlayerCommandBatch(), context);
  // Checked first because Result() is read next; on failure it leaves only this helper, not the
  // calling test.
  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_TRUE(task.Result().successful());
}

TEST(RvGemCommandTest, CountsInAWindowThatEndsAtTheNextUtcMidnightAndStartsAgainAfterIt) {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::PremiumCurrency, 0, 1000);
  PlayerRulesTestBed bed{pack};
  game::Player& record = bed.Record();
  const DateTime midnight(2024, 6, 2, 0, 0, 0, DateTimeKind::Utc);
  struct Step {
    DateTime at;
    int times;
  };
  // The steps share one record, so their order matters: the counts go 1, 2, then back to 1 at
  // midnight.
  const Step steps[] = {
      {DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc), 1},  // the first offer opens the window
      {DateTime(2024, 6, 1, 23, 59, 59, DateTimeKind::Utc), 2},
      {midnight, 1},  // the window's end is not in it
  };
  for (const Step& step : steps) {
    CountAt(bed.Player(), step.at);
    EXPECT_EQ(record.rv_gem_times(), step.times) << step.at;
  }
  // The step at midnight on June 2 opened a new window, which ends at midnight on June 3.
  EXPECT_EQ(game::ToDateTime(record.rv_gem_cap_expiry()), midnight.AddDays(1));
}

}  // namespace
}  // namespace Vevidu::Game
