/*
 * Packs a match id into a claimed-turn-reward command, and executes one by passing
 * PlayerTurnCommand::Run a body that does nothing but return OK.
 */
#include "match/commands/ClaimedTurnRewardCommand.h"

#include "match/commands/PlayerTurnCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {

game::PlayerCommand ClaimedTurnRewardCommand::Create(const std::string& matchId) {
  game::PlayerCommand envelope;
  envelope.mutable_claimed_turn_reward()->set_match_id(matchId);
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimedTurnRewardCommand::ExecuteCommand(const game::ClaimedTurnRewardCommand&,
                                                                                 Player&, const game::PlayerCommand&,
                                                                                 const game::PlayerCommandBatch&,
                                                                                 PlayerCommandExecutionContext&) {
  // The body captures nothing and the parameters are unnamed, so neither the player nor the match
  // id stored by Create can affect the outcome.
  return PlayerTurnCommand::Run<"ClaimedTurnReward">([] { return game::PlayerCommandResultOK(); });
}

}  // namespace Vevidu::Game
