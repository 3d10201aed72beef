#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
struct PlayerCommandExecutionContext;

// What a command message is besides its fields.
struct PlayerCommandTraits {
  // Once it ran successfully, the manager saves at once.
  bool Urgent = false;
  // Left to the server by a remote simulation; the local one runs it like any other.
  bool ServerOnly = false;
  // A failed result is its refusal, checked before any write: its caller hears it, the batch goes on and the game
  // does not panic.
  bool Refuses = false;
};

// The executable half of the command messages, by envelope case: a generated
// message cannot carry its own `ExecuteCommand`, so each subsystem registers
// the executions of its cases here from one explicit call the shell makes. A
// case without an entry can travel in an envelope but cannot run.
class PlayerCommandRegistry {
 public:
  using Case = game::PlayerCommand::PlayerCommandInternalCase;
  using Execute = std::function<Engine::Task<game::PlayerCommandResult>(
      Player& player, const game::PlayerCommand& containingCommand, const game::PlayerCommandBatch& containingBatch,
      PlayerCommandExecutionContext& context)>;

  struct Entry {
    Execute ExecuteCommand;
    PlayerCommandTraits Traits;
  };

  // A case registered twice, or a case that is no case of the envelope, is a logic error.
  void Register(Case commandCase, Execute execute, PlayerCommandTraits traits = {});

  // Registers `Command::ExecuteCommand(message, player, envelope, batch,
  // context)` for the case whose message `accessor` reads; the accessor's
  // message type must be the case's.
  template <class Command, class Message>
  void Register(Case commandCase, const Message& (game::PlayerCommand::*accessor)() const,
                PlayerCommandTraits traits = {}) {
    RequireMessageType(commandCase, Message::descriptor());
    Register(
        commandCase,
        [accessor](Player& player, const game::PlayerCommand& envelope, const game::PlayerCommandBatch& batch,
                   PlayerCommandExecutionContext& context) {
          return Command::ExecuteCommand((envelope.*accessor)(), player, envelope, batch, context);
        },
        traits);
  }

  // Null for a case without an execution.
  const Entry* Find(Case commandCase) const;
  std::vector<Case> RegisteredCases() const;

 private:
  static void RequireMessageType(Case commandCase, const google::protobuf::Descriptor* type);

  std::map<Case, Entry> entries_;
};

}  // namespace Vevidu::Game
