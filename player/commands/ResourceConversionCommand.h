#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Buys an amount of one resource with another at the price the conversion
// manager offers at the command's time. Every refusal leaves the player as it was.
class ResourceConversionCommand {
 public:
  static game::PlayerCommand Create(std::int32_t currencyDesiredEtid, std::int32_t currencyDesiredAmount,
                                    const std::string& source, std::int32_t currencyToUseEtid);

  // Fails for an amount below 1, no offer, an offer the player cannot afford
  // or a price below 1.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ResourceConversionCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
