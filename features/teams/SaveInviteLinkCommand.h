/*
 * Declares the command that saves an invite link: Create builds it and ExecuteCommand applies it
 * to a player.
 */
#pragma once

#include <string>

#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

// Forward declarations are enough, as the two types appear here only as references.
class Player;
struct PlayerCommandExecutionContext;

// Stores the invite link the link service issued and its expiry; never fails.
class SaveInviteLinkCommand {
 public:
  // Create checks neither argument, so an empty id or a past expiry is packed as given.
  static game::PlayerCommand Create(const std::string& uniqueId, Common::DateTime expires);

  static Engine::Task<game::PlayerCommandResult> ExecuteCommand(const game::SaveInviteLinkCommand& command,
                                                                Player& player,
                                                                const game::PlayerCommand& containingCommand,
                                                                const game::PlayerCommandBatch& containingBatch,
                                                                PlayerCommandExecutionContext& context);
};

}  // namespace Vevidu::Game
