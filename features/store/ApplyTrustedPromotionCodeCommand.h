#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "services/promocodes/PromoCodeResults.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Grants what a promotion code gives and records the code, upper-cased, so
// the same code in any letter case applies once; a repeat grants nothing and
// answers OK without the grants result that an applied code answers with. A complimentary code also makes the account
// gratis. The service's voucher is kept with the grant, in the same save, until the claim is counted
// (ForgetPromotionClaimCommand): a claim that fails or dies with the app is made again, and the goods are never granted
// twice.
class ApplyTrustedPromotionCodeCommand {
 public:
  static game::PlayerCommand Create(const std::string& promotionCode, const std::vector<game::Grant>& grants,
                                    bool isGratis = false, const Services::PromoCodes::PendingPromotion& voucher = {});

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ApplyTrustedPromotionCodeCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
