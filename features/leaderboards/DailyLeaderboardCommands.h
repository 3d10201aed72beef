#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "schema/game/competitions/DailyLeaderboardState.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// The four commands that change the daily and weekly boards' player state.
// Callers compute every value; none draws random numbers.

// A board starts: its end, cycle index, estimate and bot targets are stored
// (a weekly board also clears the week's wins).
class SetDailyLeaderboardCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId, bool isWeekly, Common::DateTime endTime,
                                    std::int32_t cycleIndex, std::int32_t estimatedPlayerScore,
                                    const game::LeaderboardBotTargets* botTargets);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SetDailyLeaderboardCommand& command,
                                                                Player& player, const game::PlayerCommand&,
                                                                const game::PlayerCommandBatch&,
                                                                PlayerCommandExecutionContext&);
};

// Drops the states of boards whose events the service no longer lists.
class DailyLeaderboardCleanupCommand {
 public:
  static game::PlayerCommand Create(const std::vector<std::int64_t>& dailyEventIds,
                                    const std::vector<std::int64_t>& weeklyEventIds);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::DailyLeaderboardCleanupCommand& command,
                                                                Player& player, const game::PlayerCommand&,
                                                                const game::PlayerCommandBatch&,
                                                                PlayerCommandExecutionContext&);
};

// Pays the tier of the 1-based rank and removes the board's state; refused
// with "missing state data" or "missing event state", so a second collect
// pays nothing.
class DailyLeaderboardCollectCommand {
 public:
  static game::PlayerCommand Create(std::int64_t eventId, std::int32_t rank, bool isDaily);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::DailyLeaderboardCollectCommand& command,
                                                                Player& player, const game::PlayerCommand& envelope,
                                                                const game::PlayerCommandBatch&,
                                                                PlayerCommandExecutionContext&);
};

// A won classic match counts towards the weekly board; once, when a match end's report names its step (a step the
// report lists done, or of a report gone, counts nothing).
class IncrementWeeklyWinsCommand {
 public:
  static game::PlayerCommand Create();
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::IncrementWeeklyWinsCommand& command,
                                                                Player& player, const game::PlayerCommand& envelope,
                                                                const game::PlayerCommandBatch&,
                                                                PlayerCommandExecutionContext&);
};

class DailyLeaderboardCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
