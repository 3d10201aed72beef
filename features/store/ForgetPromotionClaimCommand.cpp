#include "features/store/ForgetPromotionClaimCommand.h"

#include <algorithm>
#include <string>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ForgetPromotionClaimCommand"); }

// Takes back one grant of a refused code as far as the rules let it: a resource down to what the player still
// holds, never below zero.
void TakeBack(const game::Grant& grant, Player& player, Common::DateTime t) {
  const std::string what = std::to_string(grant.grant_subject_id());
  if (grant.grant_type() != game::ResourceGrant || grant.grant_amount() <= 0) {
    Log().Warn("A grant of type " + std::to_string(grant.grant_type()) + " of " + what +
               " stays: only resources can be taken back");
    return;
  }
  // Experience stays: the levels it reached were shown and their rewards paid.
  if (grant.grant_subject_id() == KnownETs::Xp) {
    Log().Warn("Experience " + std::to_string(grant.grant_amount()) + " stays: its levels are kept");
    return;
  }
  const std::int32_t held = player.GetResourceValue(grant.grant_subject_id(), t, false);
  const std::int32_t taken = std::min(held, grant.grant_amount());
  if (taken < grant.grant_amount()) {
    Log().Warn(std::to_string(grant.grant_amount() - taken) + " of resource " + what + " stay: already spent");
  }
  if (taken > 0) player.GrantResource(grant.grant_subject_id(), -taken, t, GrantContext(GrantContextType::PromoCode));
}

}  // namespace

game::PlayerCommand ForgetPromotionClaimCommand::Create(const std::string& promotionCode, bool refused) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_forget_promotion_claim();
  command.set_promotion_code(promotionCode);
  command.set_refused(refused);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ForgetPromotionClaimCommand::ExecuteCommand(
    const game::ForgetPromotionClaimCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& unclaimed = *player.Record().mutable_unclaimed_promotions();
  const auto isCode = [&](const game::UnclaimedPromotion& promotion) {
    return promotion.promotion_code() == command.promotion_code();
  };
  // The voucher goes in the same step as the goods it takes back, so they are taken back once.
  if (command.refused()) {
    const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
    for (const game::UnclaimedPromotion& voucher : unclaimed) {
      if (!isCode(voucher)) continue;
      Log().Warn("The claim of promotion code " + voucher.promotion_code() + " was refused: its goods are taken back");
      for (const game::Grant& grant : voucher.grants()) TakeBack(grant, player, t);
    }
  }
  unclaimed.erase(std::remove_if(unclaimed.begin(), unclaimed.end(), isCode), unclaimed.end());
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
