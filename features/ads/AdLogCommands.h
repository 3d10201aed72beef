#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// The four ad telemetry commands: small, never failing, never queueing a
// model event, and enqueued without waiting by whoever issues them.
class AdLogCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

// One paid impression's CPM, kept per category ("itt", "rv", "banner").
class LogAdRevenueCommand {
 public:
  // Enqueues the sample; dropped while there is no player or no simulation (early start-up).
  static void Record(const std::string& categoryName, float observedCPM, bool isHighCPM);
  static game::PlayerCommand Create(const std::string& categoryName, float observedCPM, bool isHighCPM);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::LogAdRevenueCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// One load of a high-CPM unit, rewarded or interstitial.
class LogHighCPMCommand {
 public:
  static game::PlayerCommand Create(bool isRV);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::LogHighCPMCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// Moves the interstitial quality score: +4 a high-CPM load, -2 a no-fill, within 0 to 100.
class LogIttQualityCommand {
 public:
  static game::PlayerCommand Create(bool successful);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::LogIttQualityCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

// Counts one more rewarded video shown; the source is carried only.
class LogRewardedVideoSeenCommand {
 public:
  static game::PlayerCommand Create(const std::string& source);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::LogRewardedVideoSeenCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
