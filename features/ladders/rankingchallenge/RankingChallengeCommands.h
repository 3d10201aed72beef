#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
class RankingChallengeManager;

// The ranking challenge's three commands: every change the challenge itself
// makes to the record (the match resolution raises the day's play count).

// Clears the last challenge match's resolved mark and turn state, so the next
// one, also a resumed one, starts afresh, charging a paid play's price in the
// same step. A player short of the price is refused with a logged no-op that
// leaves the match unbegun, which the caller reads from the record.
class RankingChallengeBeginCommand {
 public:
  // The source a paid play's charge is counted under.
  static constexpr const char* PlaySource = "ranking_challenge_play_again";

  static game::PlayerCommand Create(std::int32_t price = 0);
  static game::PlayerCommandResult ExecuteCommand(const game::RankingChallengeBeginCommand& command, Player& player);
};

// Rolls one day's bot scores from the player's default stream, one roll per
// bot, making the week's record when it is missing.
class RankingChallengeSetBotScoresCommand {
 public:
  static game::PlayerCommand Create(std::int64_t weeklyEventId, std::int32_t dayIndex);
  static game::PlayerCommandResult ExecuteCommand(const game::RankingChallengeSetBotScoresCommand& command,
                                                  Player& player, const RankingChallengeManager& manager);
};

// Closes an ended day (0 to 6) or the week (-1) with the tier's grants. It
// pays only what is still owed: a day already resolved, a week already
// removed or a day outside the week pays nothing, so a repeated claim never
// pays twice.
class RankingChallengeEventOverCommand {
 public:
  static constexpr std::int32_t WeekIndex = -1;
  static game::PlayerCommand Create(std::int64_t weeklyEventId, std::int32_t dayIndex,
                                    const std::vector<game::Grant>* rewards);
  static game::PlayerCommandResult ExecuteCommand(const game::RankingChallengeEventOverCommand& command,
                                                  Player& player);
};

class RankingChallengeCommands {
 public:
  using ManagerSource = std::function<const RankingChallengeManager&()>;
  static void Register(PlayerCommandRegistry& registry, ManagerSource manager);
  // With the manager of the `RankingChallenge` slot.
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
