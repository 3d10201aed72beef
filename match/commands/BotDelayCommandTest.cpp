/*
 * Runs bot delay commands on a test bed whose clock starts at noon and checks the state they leave
 * in the player's record. Each command stores, under the bot's id, a delay in seconds and an
 * expiration counted from the time the command ran.
 */
#include <gtest/gtest.h>

#include "common/time/DateTime.h"
#include "match/commands/SetBotDelayCommand.h"
#include "match/testing/MatchTestBed.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;

TEST(BotDelayCommandTest, DelaysHoldFromTheCommandsTimeAndALaterOneForTheSameBotOverwritesIt) {
  Testing::MatchTestBed bed{Testing::MatchTestBed::BasicPack()};
  ASSERT_EQ(bed.Clock.GameTime(), DateTime(2024, 6, 1, 12, 0, 0, DateTimeKind::Utc));
  EXPECT_FALSE(bed.Record().has_bot_delay_state());

  EXPECT_TRUE(bed.Run(SetBotDelayCommand::Create(9001, 30, 600)).successful());
  ASSERT_TRUE(bed.Record().has_bot_delay_state());
  // A reference into the live record, so the later checks see the newer commands without fetching
  // it again.
  const game::BotDelayState& state = bed.Record().bot_delay_state();
  ASSERT_EQ(state.bot_delay_states_size(), 1);
  EXPECT_EQ(state.bot_delay_states().at(9001).delay_seconds(), 30);
  // Noon plus the command's 600 seconds is 12:10.
  EXPECT_EQ(game::ToDateTime(state.bot_delay_states().at(9001).delay_expiration()),
            DateTime(2024, 6, 1, 12, 10, 0, DateTimeKind::Utc));
  EXPECT_EQ(state.next_index(), 1);

  bed.Loop().Advance(60, 1);
  EXPECT_TRUE(bed.Run(SetBotDelayCommand::Create(9001, 45, 60)).successful());
  EXPECT_TRUE(bed.Run(SetBotDelayCommand::Create(9002, 5, 0)).successful());
  ASSERT_EQ(state.bot_delay_states_size(), 2);
  EXPECT_EQ(state.bot_delay_states().at(9001).delay_seconds(), 45);
  EXPECT_EQ(game::ToDateTime(state.bot_delay_states().at(9001).delay_expiration()),
            DateTime(2024, 6, 1, 12, 2, 0, DateTimeKind::Utc))
      << "a minute after a command a minute later";
  // A duration of zero still stores an entry, which expires at the command's own time, 12:01.
  EXPECT_EQ(game::ToDateTime(state.bot_delay_states().at(9002).delay_expiration()),
            DateTime(2024, 6, 1, 12, 1, 0, DateTimeKind::Utc));
  // Counts commands, not entries: three ran, though the overwrite leaves only two bots in the map.
  EXPECT_EQ(state.next_index(), 3);
}

}  // namespace
}  // namespace Vevidu::Game
