#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
class RaceModeManager;

// The race's five commands: every change race mode makes to the record. Each
// takes the player's current record through the manager, which replaces a
// stale one, and reads the game clock.

// A new round of the current record's config and tier from now, with up to
// four bots drawn from the social service's bots.
class RaceModeStartRoundCommand {
 public:
  static constexpr std::int32_t MaxBots = 4;
  static game::PlayerCommand Create();
  static game::PlayerCommandResult ExecuteCommand(const game::RaceModeStartRoundCommand& command, Player& player,
                                                  RaceModeManager& manager);
};

// Carries the scores the screens showed; nothing of it is stored.
class RaceModeSaveBotScoresCommand {
 public:
  static game::PlayerCommand Create(const std::vector<std::int32_t>& botScores, std::int32_t playerScore);
  static game::PlayerCommandResult ExecuteCommand(const game::RaceModeSaveBotScoresCommand& command, Player& player,
                                                  RaceModeManager& manager);
};

// Pays a won round's tier and moves the ladder on to the next tier (the first
// after the last) in a fresh record. Only a won round pays: anything else
// answers OK and changes nothing, so a repeated claim pays nothing more.
class RaceModeClaimRewardsCommand {
 public:
  static game::PlayerCommand Create();
  static game::PlayerCommandResult ExecuteCommand(const game::RaceModeClaimRewardsCommand& command, Player& player,
                                                  RaceModeManager& manager);
};

class RaceModeLoggedFinishCommand {
 public:
  static game::PlayerCommand Create();
  static game::PlayerCommandResult ExecuteCommand(const game::RaceModeLoggedFinishCommand& command, Player& player,
                                                  RaceModeManager& manager);
};

// Carries a score change; the amount is not applied.
class RaceModeScoreCommand {
 public:
  static game::PlayerCommand Create(std::int32_t amt);
  static game::PlayerCommandResult ExecuteCommand(const game::RaceModeScoreCommand& command, Player& player);
};

class RaceModeCommands {
 public:
  using ManagerSource = std::function<RaceModeManager&()>;
  static void Register(PlayerCommandRegistry& registry, ManagerSource manager);
  // With the manager of the `RaceMode` slot.
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
