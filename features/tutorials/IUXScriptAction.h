#pragma once

#include "game/events/content_ux_scripts.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class UXScriptDriver;

// What one kind of script action does. One object per action record of the
// loaded content, so what it keeps lasts as long as the script manager.
class IUXScriptAction {
 public:
  virtual ~IUXScriptAction() = default;
  virtual void Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
                     const game::UXScriptAction& actionConfig) = 0;
  virtual void OnActionMarkedComplete() = 0;
  // The action message's type name, for the debug label.
  virtual const char* MessageName() const = 0;
};

// When a script action is done: it calls the driver's AdvanceScript once met.
class IAdvancementCriteria {
 public:
  virtual ~IAdvancementCriteria() = default;
  virtual void BeginWatch(UXScriptDriver& driver, const game::EntityTemplate& containingET,
                          const game::UXScriptAction& actionConfig, IUXScriptAction& actionImpl) = 0;
  virtual void EndWatch() = 0;
};

}  // namespace Vevidu::Game
