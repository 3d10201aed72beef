#include "features/store/ForgetPromotionClaimCommand.h"

#include <algorithm>

#include "player/Player.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand ForgetPromotionClaimCommand::Create(const std::string& promotionCode) {
  game::PlayerCommand envelope;
  envelope.mutable_forget_promotion_claim()->set_promotion_code(promotionCode);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ForgetPromotionClaimCommand::ExecuteCommand(
    const game::ForgetPromotionClaimCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& unclaimed = *player.Record().mutable_unclaimed_promotions();
  const auto kept = std::remove_if(unclaimed.begin(), unclaimed.end(), [&](const game::UnclaimedPromotion& promotion) {
    return promotion.promotion_code() == command.promotion_code();
  });
  unclaimed.erase(kept, unclaimed.end());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
