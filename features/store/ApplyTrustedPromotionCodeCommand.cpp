/*
 * Packs a promotion code with its grants and voucher into a player command and, when that command
 * runs, marks the code as applied on the player's record and pays out the grants. Create copies
 * everything into the command, so running it needs none of the caller's data. The record's list of
 * applied codes is what turns a repeat into a no-op.
 */
#include "features/store/ApplyTrustedPromotionCodeCommand.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/text/CultureInfo.h"
#include "common/time/DateTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand ApplyTrustedPromotionCodeCommand::Create(const std::string& promotionCode,
                                                             const std::vector<game::Grant>& grants, bool isGratis,
                                                             const Services::PromoCodes::PendingPromotion& voucher) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_apply_trusted_promotion_command();
  command.set_promotion_code(promotionCode);
  for (const auto& grant : grants) *command.add_grants() = grant;
  command.set_is_gratis(isGratis);
  command.set_claim_payload(voucher.Payload);
  command.set_claim_signature(voucher.Signature);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ApplyTrustedPromotionCodeCommand::ExecuteCommand(
    const game::ApplyTrustedPromotionCodeCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto done = [](game::PlayerCommandResult result) {
    return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
  };
  game::Player& record = player.Record();
  Engine::Logger& log = Engine::Logger::Get("Vevidu.Game.ApplyTrustedPromotionCodeCommand");
  log.Info("Apply a trusted promotion code for player " + std::to_string(record.id()));
  // Codes are compared and stored in upper case, so "spring" and "SPRING" count as the same code.
  const std::string code = Common::CultureInfo::InvariantCulture().ToUpper(command.promotion_code());
  const auto& applied = record.applied_promotion_codes();
  // A repeat grants nothing and answers OK: a failed command would stop the game.
  if (std::find(applied.begin(), applied.end(), code) != applied.end()) {
    log.Warn("Duplicate promotion code applied!");
    return done(game::PlayerCommandResultOK());
  }
  // Checked before the record is first changed, so this error leaves the code unapplied.
  GrantManager* grantManager = GrantManager::Installed();
  if (grantManager == nullptr) throw std::logic_error("No grant manager to grant a promotion with");
  // The time comes from the command itself, not from the clock at the moment it runs.
  const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  record.add_applied_promotion_codes(code);
  // The voucher is kept only when the command carries a payload; the grants are paid either way.
  if (!command.claim_payload().empty()) {
    game::UnclaimedPromotion& voucher = *record.add_unclaimed_promotions();
    voucher.set_promotion_code(code);
    voucher.set_payload(command.claim_payload());
    voucher.set_signature(command.claim_signature());
    *voucher.mutable_grants() = command.grants();
  }
  // The flag is only ever switched on here. A code without it leaves the player's present state
  // alone.
  if (command.is_gratis()) player.SetGratis(true, t);
  grantManager->ProcessGrants(command.grants(), player, t, GrantContext(GrantContextType::PromoCode));
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  *result.mutable_generic_grants_command_result()->mutable_grants() = command.grants();
  return done(std::move(result));
}

}  // namespace Vevidu::Game
