#pragma once

#include "engine/core/Signal.h"

namespace game {
class EntityTemplate;
}

namespace Vevidu::Game {

// The tutorial scripts' manager as the UI sees it: while a script runs, the
// back key is ignored and the feature bar keeps its buttons where they are.
// The tutorial subsystem implements it.
class IUXScriptManager {
 public:
  virtual ~IUXScriptManager() = default;
  virtual bool HasActiveScript() const = 0;
  // Whether the player has completed that script.
  virtual bool IsUXScriptComplete(const game::EntityTemplate& script) const = 0;

  // Raised with the script's template just before a script begins and just before it ends.
  Engine::Signal<const game::EntityTemplate&> OnBeforeUXScriptBegin;
  Engine::Signal<const game::EntityTemplate&> OnBeforeUXScriptEnded;
};

}  // namespace Vevidu::Game
