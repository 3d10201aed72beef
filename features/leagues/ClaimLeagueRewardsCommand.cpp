/*
 * Builds reward claims and settles them against a map in the player's record, keyed by season.
 * ExecuteCommand looks the season up first and has NewClaim process the grants only when there is
 * no entry. The reply is then built from the stored entry in both cases, so first and repeated
 * claims answer alike.
 */
#include "features/leagues/ClaimLeagueRewardsCommand.h"

#include <stdexcept>

#include "content/grants/GrantContext.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/competitions/ClaimedLeagueReward.h"

namespace Vevidu::Game {
namespace {

game::ClaimedLeagueReward NewClaim(const game::ClaimLeagueRewardsCommand& command, Player& player,
                                   const game::PlayerCommand& containingCommand) {
  std::vector<game::Grant> applied;
  if (!command.grants().empty()) {
    GrantManager* grants = GrantManager::Installed();
    // A claim without grants never needs the manager. The throw comes before the season is stored,
    // so the season stays unclaimed.
    if (grants == nullptr) throw std::logic_error("No grant manager to pay a league reward with");
    const std::vector<game::Grant> list(command.grants().begin(), command.grants().end());
    applied =
        grants
            ->ProcessGrants(list, player, Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand)),
                            GrantContext(GrantContextType::League))
            .AllGrants;
  }
  // Records what the manager reports as applied, which can differ from what the command asked for.
  return game::MakeClaimedLeagueReward(command.season(), command.position(), command.note(), applied);
}

}  // namespace

game::PlayerCommand ClaimLeagueRewardsCommand::Create(std::int32_t seasonId, std::int32_t position,
                                                      const std::string& note,
                                                      const std::vector<game::Grant>* baseGrants) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_claim_league_rewards();
  command.set_season(seasonId);
  command.set_position(position);
  command.set_note(note);
  if (baseGrants != nullptr) {
    for (const auto& grant : *baseGrants) *command.add_grants() = grant;
  }
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimLeagueRewardsCommand::ExecuteCommand(
    const game::ClaimLeagueRewardsCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& claims = *player.Record().mutable_league_rewards();
  auto stored = claims.find(command.season());
  // Only the season decides: a second command with another position, note or grants changes
  // nothing.
  if (stored == claims.end()) {
    stored = claims.emplace(command.season(), NewClaim(command, player, containingCommand)).first;
  }
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  auto& granted = *result.mutable_claim_league_rewards_result();
  // Resource grants go first, so the reply's order can differ from the command's.
  for (const auto& grant : stored->second.resource_grants()) *granted.add_grants() = grant;
  for (const auto& grant : stored->second.other_grants()) *granted.add_grants() = grant;
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
