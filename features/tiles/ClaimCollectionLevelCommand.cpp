/*
 * Claiming looks up the reached threshold among the player's uncollected marks, finds its rung on
 * the ladder, removes the mark and pays the rung's grant. The checks run before the mark is
 * erased, so a claim that fails in them can be sent again. What was paid goes back in the command
 * result, from which the sender can show the reward.
 */
#include "features/tiles/ClaimCollectionLevelCommand.h"

#include <stdexcept>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "content/grants/GrantResult.h"
#include "content/grants/ICollectionLevelManager.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand ClaimCollectionLevelCommand::Create(std::int32_t collectionLevel) {
  game::PlayerCommand envelope;
  envelope.mutable_claim_collection_level()->set_collection_level(collectionLevel);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimCollectionLevelCommand::ExecuteCommand(
    const game::ClaimCollectionLevelCommand& command, Player& player, const game::PlayerCommand& containingCommand,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger& log = Engine::Logger::Get("Vevidu.Game.ClaimCollectionLevelCommand");
  log.Info("Executing ClaimCollectionLevel command.");
  using Result = Engine::Task<game::PlayerCommandResult>;
  const std::int32_t level = command.collection_level();
  auto& uncollected = *player.Record().mutable_collection_level_thresholds_uncollected();
  // The mark is the only proof that a reward is due, so a level that was never reached ends here
  // just like one already claimed, with an OK result.
  if (!uncollected.contains(level)) {
    // Claimed already (a repeated tap): it pays nothing and carries no grants.
    log.Warn("failed collection level reward in state, level " + std::to_string(level) + "; nothing to claim");
    return Result::FromResult(game::PlayerCommandResultOK());
  }
  const ICollectionLevelManager* levels = ServiceLocator::CollectionLevelManager();
  // A manager that is not installed throws, whereas a level that the ladder lacks is answered with
  // an error result.
  if (levels == nullptr) throw std::logic_error("No collection level manager to claim a ladder reward from");
  const auto& ladder = levels->CollectionLevelUnlocksByLevel();
  const auto entry = ladder.find(level);
  if (entry == ladder.end()) {
    return Result::FromResult(game::PlayerCommandResultError("failed collection level reward in data"));
  }
  // Looked up before the erase, so that a missing manager throws with the mark still in place.
  // This holds for a tile set rung too, although its claim pays no grant.
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay a ladder reward with");
  uncollected.erase(level);
  // The mark is gone by now, which is all the claim of a tile set rung has to do; an id of 0 goes
  // on to the grant below.
  if (entry->second.tile_set_unlock_etid() >= 1) return Result::FromResult(game::PlayerCommandResultOK());

  const auto now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  GrantResult granted;
  grants->ProcessGrant(entry->second.grant(), player, now, &granted,
                       GrantContext(GrantContextType::CollectionLevelIncrease));
  // Has to come before AllGrants is read, so that the result lists the grants in their flattened
  // form.
  granted.Flatten();
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  auto* reported = result.mutable_generic_grants_command_result();
  for (const game::Grant& grant : granted.AllGrants) *reported->add_grants() = grant;
  return Result::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
