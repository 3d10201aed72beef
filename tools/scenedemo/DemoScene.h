#pragma once

#include "engine/scene/Ref.h"

namespace Engine {
class Node;
class ScrollRect;
}  // namespace Engine

namespace Vevidu::Tools {

class DemoCounter;

// What a check of the demo's controls needs to reach.
struct DemoControls {
  Engine::Ref<Engine::Node> button;
  Engine::Ref<DemoCounter> counter;
  Engine::Ref<Engine::ScrollRect> list;
};

// The engine's test scene: placeholder panels, a label, a card, fills and a
// group, a button that counts its taps and a list of buttons that scrolls, on
// a canvas scaled from the 1080 × 1920 reference.
class DemoScene {
 public:
  static DemoControls Build();
};

}  // namespace Vevidu::Tools
