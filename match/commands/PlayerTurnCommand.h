#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "game/commands.pb.h"

namespace Vevidu::Game {

// The common form of the player-turn commands' executions: one Info line on
// the command's own logger that names it ("Executing MatchPlayerTurnDraw
// command."), then its steps, run to the end at once. The returned task is
// complete: it holds the steps' result, or the error a step raised.
class PlayerTurnCommand {
 public:
  template <class Steps>
  static Engine::Task<game::PlayerCommandResult> Run(std::string_view commandName, Steps&& steps) {
    Engine::Logger::Get("Vevidu.Game." + std::string(commandName) + "Command")
        .Info("Executing " + std::string(commandName) + " command.");
    try {
      return Engine::Task<game::PlayerCommandResult>::FromResult(std::forward<Steps>(steps)());
    } catch (...) {
      return Engine::Task<game::PlayerCommandResult>::FromException(std::current_exception());
    }
  }
};

}  // namespace Vevidu::Game
