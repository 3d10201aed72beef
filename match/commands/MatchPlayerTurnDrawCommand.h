#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Replaces the cards of the hand that the player does not keep: the first
// two draws of a slot are free, each further one costs the match's draw cost
// in the premium currency. The kept cards move to the front in their order,
// the others go to the discard pile in hand order, and the hand is refilled
// from the pile; when the pile runs out, the discard pile is shuffled back in
// and the hand completed (`reshuffled` in the typed result).
class MatchPlayerTurnDrawCommand {
 public:
  // `heldCards`: hand positions (0 to 4) of the kept cards.
  static game::PlayerCommand Create(const std::string& matchId, const std::vector<std::int32_t>& heldCards);

  // A draw in a match the record holds no turn of, or a paid draw that costs
  // more gems than the player holds, is refused: it changes nothing and
  // answers a failed result with the refusal, which its caller hears without
  // the game stopping. A kept position outside the hand is an error raised
  // before anything changes.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnDrawCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
