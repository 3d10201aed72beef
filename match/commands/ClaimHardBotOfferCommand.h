#pragma once

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Takes a hard-bot offer as the player saw it: charges a gem offer's price,
// then grants the offer's rewards. A purchase or a video pays outside it.
class ClaimHardBotOfferCommand {
 public:
  static constexpr const char* CantAffordError = "cant afford offer gem price";

  static game::PlayerCommand Create(const game::HardBotOffer& hardBotOffer);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ClaimHardBotOfferCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
