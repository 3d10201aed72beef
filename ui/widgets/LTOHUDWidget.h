#pragma once

#include "engine/scene/Component.h"

namespace Vevidu::Game {

// The filler of an offer slot that holds no offer button. The offers HUD
// hides it in the groups that hold an offer and activates and renders it in
// the others.
class LTOHUDWidget : public Engine::Component {
  ENGINE_COMPONENT(LTOHUDWidget)
 public:
  virtual bool CanShow() { return false; }
  virtual void Render() {}
};

}  // namespace Vevidu::Game
