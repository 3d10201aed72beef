#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class GrantContext;
class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// Runs the admin command inside the command pipeline: counters, resource
// grants and the named developer actions. Holds no state; the one instance
// sits in the `Admin` slot for the whole process.
class AdminManager {
 public:
  using Result = Engine::Task<game::PlayerCommandResult>;

  Result ProcessAdminCommand(Player& player, const game::AdminCommand& adminCommand,
                             const game::PlayerCommand& containingCommand,
                             const game::PlayerCommandBatch& containingBatch, PlayerCommandExecutionContext& context);
  Result ProcessGrantResource(Player& player, const game::AdminCommand& adminCommand,
                              const game::PlayerCommand& containingCommand,
                              const game::PlayerCommandBatch& containingBatch, PlayerCommandExecutionContext& context,
                              const GrantContext& grantContext);
  Result ProcessTestCounter(Player& player, const game::AdminCommand& adminCommand,
                            const game::PlayerCommand& containingCommand,
                            const game::PlayerCommandBatch& containingBatch, PlayerCommandExecutionContext& context);
  Result ProcessSetCounter(Player& player, const game::AdminCommand& adminCommand,
                           const game::PlayerCommand& containingCommand,
                           const game::PlayerCommandBatch& containingBatch, PlayerCommandExecutionContext& context);
  // An action name that matches none of the known ones changes nothing and succeeds.
  Result ProcessDevAction(Player& player, const game::AdminCommand& adminCommand,
                          const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
                          PlayerCommandExecutionContext& context);

  // Marks `amount` word levels completed from the last one attempted. No
  // developer action reaches it.
  Result JumpLevels(Player& player, std::int32_t amount);
  // Test stand-ins: nothing is loaded or sent.
  Result BulkLoadTestImages(Player& player);
  Result SendTestPushNotificationToPlayer(Player& player, const std::string& body);
  Result SendBulkPushNotificationToSelf(Player& player);

  // "Unknown action type " and the value's name, or its number outside the enum.
  static std::string UnknownActionTypeReason(int actionType);
};

// The admin command's execution for the game's command registry.
class AdminCommands {
 public:
  // Hands the message to the manager of the `Admin` slot.
  static AdminManager::Result ExecuteCommand(const game::AdminCommand& command, Player& player,
                                             const game::PlayerCommand& containingCommand,
                                             const game::PlayerCommandBatch& containingBatch,
                                             PlayerCommandExecutionContext& context);
  static void Register(PlayerCommandRegistry& registry);
};

}  // namespace Vevidu::Game
