#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/match/player_match.pb.h"

namespace Vevidu::Game {

class PellmoraGameManager;

// The common form of the player-turn commands' executions: one Info line on
// the command's own logger that names it ("Executing MatchPlayerTurnDraw
// command."), then its steps, run to the end at once. The returned task is
// complete: it holds the steps' result, or the error a step raised. Beside it,
// the steps that several of the match commands share.
class PlayerTurnCommand {
 public:
  // The free draws of every new slot: after the accept, a scored slot and the turn end.
  static constexpr std::int32_t FreeDrawsPerSlot = 2;

  // The hand of the slot that follows the scores already on the state: the
  // deck set up for that slot index, the hand dealt, no paid draws, the free
  // draws of a new slot and no held cards.
  static void DealNextSlot(const PellmoraGameManager& pellmora, const std::string& matchId,
                           game::PlayerTurnState& turnState);

  // The game clock in whole Unix seconds, the fraction dropped: how a local
  // match record stamps its moves.
  static std::int64_t GameClockUnixSeconds();

  // A command's name as a template argument, so that each command's logger
  // and line are made once rather than at every execution.
  template <std::size_t N>
  struct Name {
    constexpr Name(const char (&name)[N]) { std::copy_n(name, N, text); }  // NOLINT(google-explicit-constructor)
    char text[N] = {};
  };

  template <Name CommandName, class Steps>
  static Engine::Task<game::PlayerCommandResult> Run(Steps&& steps) {
    static Engine::Logger& log = Engine::Logger::Get("Vevidu.Game." + std::string(CommandName.text) + "Command");
    static const std::string line = "Executing " + std::string(CommandName.text) + " command.";
    log.Info(line);
    try {
      return Engine::Task<game::PlayerCommandResult>::FromResult(std::forward<Steps>(steps)());
    } catch (...) {
      return Engine::Task<game::PlayerCommandResult>::FromException(std::current_exception());
    }
  }
};

}  // namespace Vevidu::Game
