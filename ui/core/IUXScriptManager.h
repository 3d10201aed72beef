#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Signal.h"
#include "game/events/tuning_ux_scripts.pb.h"

namespace game {
class EntityTemplate;
}

namespace Vevidu::Game {

// The tutorial scripts' manager as screens see it: screens ask it to start
// a script at fixed moments, and while one runs they hold back their own
// prompts and input (the back key is ignored, the feature bar keeps its
// buttons where they are). At most one script runs at a time.
class IUXScriptManager {
 public:
  virtual ~IUXScriptManager() = default;
  virtual bool IsScriptActive() const = 0;
  // The running script, or null.
  virtual const game::EntityTemplate* ActiveScript() const = 0;
  // Whether the player has completed that script.
  virtual bool IsUXScriptComplete(const game::EntityTemplate& script) const = 0;
  // Starts the first startable script of the context; true when one started.
  // Every caller passes -1, "" and -1.
  virtual bool LookForAndStartScripts(game::UxScriptContext context, std::int32_t contextParamInt = -1,
                                      const std::string& contextParamStr = "", std::int32_t contextParamInt2 = -1) = 0;

  // Raised with the script's template just before a script begins and just before it ends.
  Engine::Signal<const game::EntityTemplate&> OnBeforeUXScriptBegin;
  Engine::Signal<const game::EntityTemplate&> OnBeforeUXScriptEnded;
};

}  // namespace Vevidu::Game
