/*
 * Builds and runs the command that buys one resource with another. Execution asks the player for
 * an offer at the command's own time, turns down every offer that is missing, not completeable or
 * priced below 1, and passes the accepted one to ResourceConversionManager. The checks have to
 * stay ahead of that call, because a refusal returns early and nothing after it runs. The model
 * event is raised last, once the offer has been executed.
 */
#include "player/commands/ResourceConversionCommand.h"

#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/ResourceConversionManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {

namespace {

// Wraps a result that is already known in a task, since execution has nothing to wait for.
Engine::Task<game::PlayerCommandResult> Done(game::PlayerCommandResult result) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

}  // namespace

game::PlayerCommand ResourceConversionCommand::Create(std::int32_t currencyDesiredEtid,
                                                      std::int32_t currencyDesiredAmount, const std::string& source,
                                                      std::int32_t currencyToUseEtid) {
  game::PlayerCommand envelope;
  auto* command = envelope.mutable_convert_resource();
  command->set_currency_desired_etid(currencyDesiredEtid);
  command->set_currency_desired_amount(currencyDesiredAmount);
  command->set_currency_to_use_etid(currencyToUseEtid);
  command->set_source(source);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ResourceConversionCommand::ExecuteCommand(
    const game::ResourceConversionCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  const std::string desired = std::to_string(command.currency_desired_etid());
  const std::string amount = std::to_string(command.currency_desired_amount());
  const std::string paying = std::to_string(command.currency_to_use_etid());
  Engine::Logger::Get("Vevidu.Game.ResourceConversionCommand")
      .Info("Executing resource conversion command buying " + desired + " x " + paying + " ");
  // Zero and negative amounts stop here, so an offer is requested only for 1 or more.
  if (command.currency_desired_amount() < 1) {
    return Done(game::PlayerCommandResultError("Can't convert to non positive number"));
  }
  // The offer is priced at the containing command's time, and the same instant goes to
  // ExecuteOffer.
  const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  const auto offer = player.GetResourceOffer(command.currency_desired_etid(), command.currency_desired_amount(), t,
                                             command.currency_to_use_etid());
  // Must come before the checks below, which dereference the offer.
  if (!offer) return Done(game::PlayerCommandResultError("Couldn't convert resource " + desired + " " + amount));
  if (!offer->Completeable) {
    return Done(game::PlayerCommandResultError("Couldn't afford resource " + desired + " " + amount));
  }
  // A tier or a discount that prices the amount at nothing never gives it away.
  if (offer->CurrencyToPayAmount < 1) {
    return Done(game::PlayerCommandResultError("Bad currency conversion amount returned " +
                                               std::to_string(offer->CurrencyToPayAmount) + " x " + paying));
  }
  // Executes the very offer that was checked, not a new one, so the price tested above is the
  // price handed on.
  ResourceConversionManager::ExecuteOffer(*offer, player, t, command.source());
  game::RaiseResourceConvertedModelEvent(player, desired, command.currency_desired_amount(), paying,
                                         offer->CurrencyToPayAmount);
  return Done(game::PlayerCommandResultOK());
}

}  // namespace Vevidu::Game
