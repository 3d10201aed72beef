/*
 * Turns a booster request into a change of the player's record in two steps: a plan that either
 * refuses or names tier, cost and duration, then the payment and the activation. ExecuteCommand
 * unpacks the command and passes on the time of the containing command, not the current clock.
 * That one time serves the requirements, the coin balance, the payment and the start of the
 * booster, so they cannot disagree. The work is done at once, and the returned task is already
 * complete.
 */
#include "features/leagues/ActivateLeagueBoosterCommand.h"

#include <string>
#include <variant>

#include "content/grants/GrantContext.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/LeagueBoosterComponent.h"
#include "schema/game/competitions/LeagueBoosterState.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {

game::PlayerCommand ActivateLeagueBoosterCommand::Create(bool didW2e, bool forceFree, std::int32_t overrideDuration,
                                                         std::int32_t overrideTier) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_activate_league_booster();
  command.set_did_w2e(didW2e);
  command.set_force_free(forceFree);
  command.set_override_duration(overrideDuration);
  command.set_override_tier(overrideTier);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ActivateLeagueBoosterCommand::ExecuteCommand(
    const game::ActivateLeagueBoosterCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(
      ApplyBooster(player, command.did_w2e(), command.force_free(),
                   Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand)),
                   command.override_duration(), command.override_tier()));
}

game::PlayerCommandResult ActivateLeagueBoosterCommand::ApplyBooster(Player& player, bool didW2E, bool forceFree,
                                                                     Common::DateTime time,
                                                                     std::int32_t overrideDuration,
                                                                     std::int32_t overrideTier) {
  const game::EntityTemplate* feature = player.GetEntityTemplateById(KnownETs::FeatureLeaguesBooster);
  if (feature == nullptr) return game::PlayerCommandResultError("cannot activate league booster, not a feature");
  game::Player& record = player.Record();
  // Null tells the planner that no booster was ever stored. Reading the unset field directly would
  // give a default message, which looks like a stored one.
  const game::LeagueBoosterState* state = record.has_league_booster() ? &record.league_booster() : nullptr;
  const game::LeagueBoosterRequest request{.explicitTier = overrideTier,
                                           .explicitDurationSeconds = overrideDuration,
                                           .free = forceFree,
                                           .watchedVideo = didW2E};
  // The result holds either the refusal text or the activation, so the text must be ruled out
  // before std::get below, which would throw on it.
  const auto plan =
      game::PlanLeagueBoosterActivation(*feature, state, time, request, game::RequirementCheck::For(player, time),
                                        player.GetResourceValue(KnownETs::Coins, time, true));
  if (const auto* refusal = std::get_if<std::string>(&plan)) return game::PlayerCommandResultError(*refusal);
  const auto& activation = std::get<game::LeagueBoosterActivation>(plan);
  // The cost is granted as a negative amount: a cost of 50 changes the coins by -50. A cost of
  // zero makes no grant at all.
  if (activation.coinCost > 0) {
    player.GrantResource(KnownETs::Coins, -activation.coinCost, time, GrantContext(GrantContextType::LeagueBooster));
  }
  // The mutable accessor creates the field on a first activation, so it is called only here, after
  // the last refusal.
  game::ActivateLeagueBooster(*record.mutable_league_booster(), feature->components().league_booster(),
                              activation.tierIndex, time, activation.durationSeconds);
  return game::PlayerCommandResultOK();
}

}  // namespace Vevidu::Game
