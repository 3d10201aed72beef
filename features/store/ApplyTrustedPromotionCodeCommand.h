#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Grants what a promotion code gives and records the code, upper-cased, so
// the same code in any letter case applies once. A complimentary code also
// makes the account gratis.
class ApplyTrustedPromotionCodeCommand {
 public:
  static game::PlayerCommand Create(const std::string& promotionCode, const std::vector<game::Grant>& grants,
                                    bool isGratis = false);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ApplyTrustedPromotionCodeCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
