/*
 * Keeps what each recent match paid in a short list on the player's record and pays an entry out
 * once more on request. Keep adds an entry at the end of the list, CanClaim and KeptGrants read
 * it, and ExecuteCommand grants it and then removes it. The entry's presence is the only mark that
 * a claim is open, so no separate claimed flag exists to fall out of step.
 */
#include "match/commands/ClaimDoubledMatchRewardsCommand.h"

#include <algorithm>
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

namespace Vevidu::Game {
namespace {

// Position of the match's entry, or -1 when there is none. Keep removes an earlier entry before
// adding one of the same id, so the first hit is the only one it leaves.
int IndexOf(const game::Player& record, const std::string& matchId) {
  const auto& kept = record.doublable_match_rewards();
  const auto found = std::find_if(
      kept.begin(), kept.end(), [&](const game::DoublableMatchRewards& entry) { return entry.match_id() == matchId; });
  return found != kept.end() ? static_cast<int>(found - kept.begin()) : -1;
}

}  // namespace

game::PlayerCommand ClaimDoubledMatchRewardsCommand::Create(const std::string& matchId) {
  game::PlayerCommand envelope;
  envelope.mutable_claim_doubled_match_rewards()->set_match_id(matchId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimDoubledMatchRewardsCommand::ExecuteCommand(
    const game::ClaimDoubledMatchRewardsCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // Created before the lookup, so a claim that finds nothing still reports a grants result, with
  // an empty list.
  auto* reported = result.mutable_generic_grants_command_result();
  const int index = IndexOf(player.Record(), command.match_id());
  if (index < 0) {
    Engine::Logger::Get("Vevidu.Game.ClaimDoubledMatchRewardsCommand")
        .Info("Nothing left to double for match " + command.match_id());
    return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
  }
  GrantManager* grants = GrantManager::Installed();
  // Checked only once there is something to pay: a repeated claim succeeds even with no manager
  // installed, and a throw here leaves the entry in place.
  if (grants == nullptr) throw std::logic_error("No grant manager to double the rewards of " + command.match_id());
  // The time comes from the command rather than the clock, so running the same command again
  // grants as of the same moment.
  const auto commandTime = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  // The grants first: a grant that fails leaves the rewards to double.
  const game::DoublableMatchRewards kept = player.Record().doublable_match_rewards(index);
  const GrantResult granted =
      grants->ProcessGrants(kept.grants(), player, commandTime, GrantContext(GrantContextType::MatchWin));
  // Uses the index found before the grants ran, so processing grants must not add, remove or
  // reorder entries in this list.
  player.Record().mutable_doublable_match_rewards()->DeleteSubrange(index, 1);
  for (const game::Grant& grant : granted.FlattenedResourceGrants) *reported->add_grants() = grant;
  for (const game::Grant& grant : granted.OtherGrants) *reported->add_grants() = grant;
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

void ClaimDoubledMatchRewardsCommand::Keep(game::Player& record, const std::string& matchId,
                                           const std::vector<game::Grant>& grants) {
  auto& kept = *record.mutable_doublable_match_rewards();
  // A match resolves once, so an entry of its id is an earlier match's under the same fixed id: this one replaces it.
  if (const int earlier = IndexOf(record, matchId); earlier >= 0) kept.DeleteSubrange(earlier, 1);
  // Comes after the removal on purpose: a match that paid nothing also clears what an earlier one
  // under its id had kept, and CanClaim then answers false.
  if (grants.empty()) return;
  game::DoublableMatchRewards& entry = *kept.Add();
  entry.set_match_id(matchId);
  for (const game::Grant& grant : grants) *entry.add_grants() = grant;
  // New entries go to the end, so the oldest are at the front and are dropped first: with ten
  // kept, an eleventh gives a surplus of 1 and entry 0 goes. The limit is cast to a signed type so
  // that a short list gives a negative surplus, 3 - 10 = -7, instead of wrapping to a huge one.
  const int surplus = kept.size() - static_cast<int>(MaxDoublableMatches);
  if (surplus > 0) kept.DeleteSubrange(0, surplus);
}

bool ClaimDoubledMatchRewardsCommand::CanClaim(const game::Player& record, const std::string& matchId) {
  return IndexOf(record, matchId) >= 0;
}

// Returns copies, which stay valid after a claim has removed the entry from the record.
std::vector<game::Grant> ClaimDoubledMatchRewardsCommand::KeptGrants(const game::Player& record,
                                                                     const std::string& matchId) {
  const int index = IndexOf(record, matchId);
  if (index < 0) return {};
  const auto& kept = record.doublable_match_rewards(index).grants();
  return {kept.begin(), kept.end()};
}

}  // namespace Vevidu::Game
