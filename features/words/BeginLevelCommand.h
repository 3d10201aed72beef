#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// Begins, resumes or restarts a word level, starting its stage first when
// needed. A stage other than the first starts only after the stage before it
// is completed and its unlock requirements pass; a level only after every
// level listed before it in its stage was completed once. A debug build
// lets any stage start.
class BeginLevelCommand {
 public:
  static game::PlayerCommand Create(const game::EntityTemplate& entityTemplate, game::LevelType type,
                                    std::int32_t dailyLevelId);
  // A progression level: daily level id -1.
  static game::PlayerCommand CreateProgression(const game::EntityTemplate& entityTemplate);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::BeginLevelCommand& command, Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);

 private:
  static std::optional<std::string> WhyStageCannotStart(Player& player, const game::EntityTemplate& stageEt,
                                                        PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
