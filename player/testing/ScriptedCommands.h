#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"

namespace Vevidu::Game {

class Player;
class PlayerCommandRegistry;
struct PlayerCommandExecutionContext;

// Test commands whose execution a test writes on the spot: each is an
// envelope of the admin case whose string argument names a script. Registered
// on the admin case of a registry. Use them for tests of the pipeline itself,
// where what a command does matters less than when and how it runs.
class ScriptedCommands {
 public:
  using Script = std::function<Engine::Task<game::PlayerCommandResult>(
      Player& player, const game::PlayerCommand& command, const game::PlayerCommandBatch& batch,
      PlayerCommandExecutionContext& context)>;

  // `urgent` makes every scripted command urgent.
  explicit ScriptedCommands(PlayerCommandRegistry& registry, bool urgent = false);

  void Add(const std::string& name, Script script) { scripts_[name] = std::move(script); }
  // A script that runs `body` and succeeds at once.
  void AddSync(const std::string& name, std::function<void(Player&)> body);

  static game::PlayerCommand Make(const std::string& name);

 private:
  std::map<std::string, Script> scripts_;
};

}  // namespace Vevidu::Game
