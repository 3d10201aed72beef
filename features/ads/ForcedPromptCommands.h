#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// The records of the full-screen prompts put in front of the player, which
// the pacing reads: never failing, enqueued without waiting.
class ForcedPromptCommands {
 public:
  static void Register(PlayerCommandRegistry& registry);
};

// A prompt was shown: its spacing restarts; the forced and high-CPM
// interstitials also move the player-wide ad counters and stamps.
class RecordForcedInterstitialViewedCommand {
 public:
  // Takes the current player's step count now, not when the command runs.
  static game::PlayerCommand Create(const std::string& placementId, std::int32_t entityTemplateId);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(
      const game::RecordForcedInterstitialViewedCommand& command, Player& player,
      const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
      PlayerCommandExecutionContext& context);
};

// How the player answered a prompt: true clears the reject streak, false adds one.
class RecordForcedInterstitialResultCommand {
 public:
  static game::PlayerCommand Create(std::int32_t entityTemplateId, bool result);
  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(
      const game::RecordForcedInterstitialResultCommand& command, Player& player,
      const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
      PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
