#pragma once

namespace Vevidu::Game {

// What the panic popup asks of the application shell: the actions that end
// the current run of the game.
class IAppShell {
 public:
  virtual ~IAppShell() = default;
  // Tears the services down and loads the boot scene again.
  virtual void Restart() = 0;
  // Opens the app's store page with the operating system.
  virtual void GoToStore() = 0;
  virtual void Quit() = 0;
};

}  // namespace Vevidu::Game
