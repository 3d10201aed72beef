#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Records a word found on a begun level and pays the coins it uncovered: a
// main word always, a bonus word only through its free reveal. Each word is
// taken once per run as a main word and once as a bonus word; the all-time
// word tallies grow only until the level's first completion.
class SubmitWordCommand {
 public:
  // An absent coin list leaves the command's coins empty; an absent reveal, its reveal.
  static game::PlayerCommand Create(std::int32_t levelId, game::LevelType type, const std::string& word, bool isBonus,
                                    const std::vector<game::CoinLetter>* claimedCoins, std::int32_t numPoiCompleted,
                                    std::int32_t dailyLevelId, const game::RevealedLetter* freeReveal);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SubmitWordCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
