#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

// A HUD button that a `HUDButtonLayout` shows when it is the first of its
// list that can show.
class BaseHUDButton : public Engine::Component {
 public:
  virtual bool CanShow() { return true; }
  virtual void Render() { GetNode().SetActive(true); }
  virtual void Hide() { GetNode().SetActive(false); }
};

}  // namespace Vevidu::Game
