#pragma once

namespace Vevidu::Game {

// The tutorial scripts' manager as the UI manager sees it: while a script
// runs, the back key is ignored. The tutorial subsystem implements it.
class IUXScriptManager {
 public:
  virtual ~IUXScriptManager() = default;
  virtual bool HasActiveScript() const = 0;
};

}  // namespace Vevidu::Game
