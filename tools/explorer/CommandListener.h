#pragma once

namespace game {
class PlayerCommand;
class PlayerCommandResult;
}  // namespace game

namespace Vevidu::Game {
class Player;
}

namespace Vevidu::Tools::Explorer {

// Hears the commands the game's simulation manager runs (`CommandFollower`):
// each just before it runs and again with its result, on the player it ran
// on, so the record before and after tells what that one command changed.
class CommandListener {
 public:
  virtual ~CommandListener() = default;
  virtual void Starts(const game::PlayerCommand& command, const Game::Player& player) = 0;
  virtual void Heard(const game::PlayerCommand& command, const game::PlayerCommandResult& result,
                     const Game::Player& player) = 0;
};

}  // namespace Vevidu::Tools::Explorer
