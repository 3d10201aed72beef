#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Drops a granted promotion code's voucher once the service has answered its
// claim; a claim the service refused takes back, in the same step, what the
// voucher says the code granted, as far as the rules allow (resources the
// player still holds; not experience, nor other kinds of grant). A repeat, or
// a code with no voucher kept, changes nothing and answers OK.
class ForgetPromotionClaimCommand {
 public:
  static game::PlayerCommand Create(const std::string& promotionCode, bool refused = false);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ForgetPromotionClaimCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
