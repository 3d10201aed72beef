/*
 * Ties the booster activation and the reward claim to their envelope cases and payload accessors,
 * so that the given registry can find and execute both.
 */
#include "features/leagues/LeagueCommands.h"

#include "features/leagues/ActivateLeagueBoosterCommand.h"
#include "features/leagues/ClaimLeagueRewardsCommand.h"
#include "player/pipeline/PlayerCommandRegistry.h"

namespace Vevidu::Game {

void LeagueCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  registry.Register<ActivateLeagueBoosterCommand>(Envelope::kActivateLeagueBooster, &Envelope::activate_league_booster);
  registry.Register<ClaimLeagueRewardsCommand>(Envelope::kClaimLeagueRewards, &Envelope::claim_league_rewards);
}

}  // namespace Vevidu::Game
