#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/devtools/DebugLogDialog.h"

namespace Vevidu::Game {

// One button of the log dialog's level list: tells the dialog its choice.
class DebugLogLevelChoice : public Engine::Component {
  ENGINE_COMPONENT(DebugLogLevelChoice)
  ENGINE_REFS(Component, Dialog)
 public:
  Engine::Ref<DebugLogDialog> Dialog;
  int Choice = 0;

  void OnTap() {
    if (Dialog) Dialog->OnMaxLogLevelChanged(Choice);
  }
};

}  // namespace Vevidu::Game
