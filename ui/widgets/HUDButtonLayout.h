#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/BaseHUDButton.h"

namespace Vevidu::Game {

// At most one of several HUD buttons: the first that can show is rendered,
// every other hidden; once at start and again each `tickRate` seconds of
// real time.
class HUDButtonLayout : public Engine::Component {
  ENGINE_COMPONENT(HUDButtonLayout)
  ENGINE_REFS(Engine::Component, hudButtons)
 public:
  std::vector<Engine::Ref<BaseHUDButton>> hudButtons;
  float tickRate = 0.5F;

  void Render();

 protected:
  void OnStart() override { Render(); }
  void OnUpdate() override;

 private:
  double lastTick_ = 0;
};

}  // namespace Vevidu::Game
