#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vevidu::Game {

class Tooltip;

// The feature bar's decoration button: it opens the temple screen while the
// decoration feature is unlocked, and otherwise says why it is locked.
class DecorationHudButton : public Engine::Component {
  ENGINE_COMPONENT(DecorationHudButton)
  ENGINE_REFS(Engine::Component, Tooltip)
 public:
  Engine::Ref<Game::Tooltip> Tooltip;

  void Init() {}
  void OnClick();
};

}  // namespace Vevidu::Game
