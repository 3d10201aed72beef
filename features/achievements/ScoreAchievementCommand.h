#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Adds the manager's increment to an achievement's score and, for an
// achievement that resets at the end of the day, stamps the local midnight
// its score lasts until. The manager has decided that it scores. One command
// carries a whole attempt (every achievement it scores or resets), so an
// attempt is one write; made for a step of a match end's report, the same
// write lists the step done, and a step listed done changes nothing.
class ScoreAchievementCommand {
 public:
  // Not enqueued.
  static game::PlayerCommand Create(std::int32_t entityTemplateId, std::int32_t score);
  // Every change of one attempt; `reportStep` names the report's step it makes, if any.
  static game::PlayerCommand Create(const std::vector<game::AchievementScoreChange>& changes,
                                    const game::MatchEndReportStep& reportStep = {});

  // Fails, changing nothing, when a change names an achievement the content does not know.
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::ScoreAchievementCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
