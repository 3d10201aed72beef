#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/match/player_match.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;
struct PlayerCommandExecutionContext;

// Records a scored slot of the classic model and deals the hand of the next
// slot: the whole deck reshuffled with that slot's curated cards on top, two
// free draws, no paid draws and no holds. It looks in the current player
// record and leaves nothing behind for a match without a turn state there.
// A card holds each slot once: a slot already scored, or any slot of a full
// card, is refused and changes nothing.
class MatchPlayerTurnScoredCommand {
 public:
  static constexpr int SlotsPerCard = 13;

  // A caller done with `score` moves it in.
  static game::PlayerCommand Create(const std::string& matchId, game::PlayerTurnScore score);

  // Why `slot` may not be scored on this turn's card; none when it may. The
  // screen asks it before it offers the slot.
  static std::optional<std::string> WhyScoreIsRefused(const game::PlayerTurnState& turnState, game::ScoreType slot);

  // Never an error result: a refused score is logged and changes nothing.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::MatchPlayerTurnScoredCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context,
                                                                const PellmoraGameManager& pellmora);
};

}  // namespace Vevidu::Game
