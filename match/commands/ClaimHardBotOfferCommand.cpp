/*
 * Builds and executes the command that takes up a hard-bot offer. The offer travels whole inside
 * the command, so execution reads type, price and grants from that copy and looks nothing up. A
 * gem offer is checked and charged first, then the grants of either kind of offer go through the
 * installed grant manager. What was granted is copied into the result for the caller.
 */
#include "match/commands/ClaimHardBotOfferCommand.h"

#include <stdexcept>
#include <utility>

#include "common/time/DateTime.h"
#include "content/grants/GrantContext.h"
#include "content/grants/GrantContextType.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

game::PlayerCommand ClaimHardBotOfferCommand::Create(const game::HardBotOffer& hardBotOffer) {
  game::PlayerCommand envelope;
  *envelope.mutable_claim_hard_bot_offer()->mutable_offer() = hardBotOffer;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimHardBotOfferCommand::ExecuteCommand(
    const game::ClaimHardBotOfferCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  using Result = Engine::Task<game::PlayerCommandResult>;
  Engine::Logger::Get("Vevidu.Game.ClaimHardBotOfferCommand").Info("Executing ClaimHardBotOffer command.");
  const game::HardBotOffer& offer = command.offer();
  // The balance check, the charge and the grants share this one moment, so they agree on what the
  // player holds.
  const auto commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  const GrantContext context(GrantContextType::HardBotOffer);
  if (offer.offer_type() == game::HardBotOfferType_Gems) {
    const std::int32_t gems = player.GetResourceValue(KnownETs::PremiumCurrency, commandTime, true);
    // A balance equal to the price passes: 50 gems buy a 50 gem offer and leave 0. This return
    // comes before the charge, so a refusal changes nothing.
    if (gems < offer.gem_price()) return Result::FromResult(game::PlayerCommandResultError(CantAffordError));
    player.GrantResource(KnownETs::PremiumCurrency, -offer.gem_price(), commandTime, context);
  }
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to grant the offer with");
  const GrantResult granted = grants->ProcessGrants(offer.grants(), player, commandTime, context);
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  auto* reported = result.mutable_generic_grants_command_result();
  // Reports the grants that came out of processing, not the list in the offer.
  for (const game::Grant& grant : granted.AllGrants) *reported->add_grants() = grant;
  return Result::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
