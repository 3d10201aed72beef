#pragma once

#include <cstdint>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;

// The two commands that change a daily bonus state; both judge by the
// command's own time and work through the player's daily-bonus manager.
class DailyBonusCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

// Makes or regenerates the state. Succeeds also when the manager only logged
// an error (no such template, no daily bonus on it).
class UpdateDailyBonusStateCommand {
 public:
  static game::PlayerCommand Create(std::int32_t dailyBonusEtid);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::UpdateDailyBonusStateCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand);
};

// Pays one reward; the result carries the grants paid. A claim that the rules
// refuse answers OK with no grants, logs FailedText and leaves the state as it
// was (WasRefused tells it from a payment).
class ClaimDailyBonusCommand {
 public:
  static constexpr const char* FailedText = "Failed to claim daily bonus reward!";

  // `claimedGrant` may be null (the ladder claims without one).
  static game::PlayerCommand Create(std::int32_t dailyBonusEtid, const game::Grant* claimedGrant,
                                    std::int32_t claimedIndex);
  static bool WasRefused(const game::PlayerCommandResult& result);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimDailyBonusCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand);
};

}  // namespace Vevidu::Game
