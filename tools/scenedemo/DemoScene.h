#pragma once

namespace Vevidu::Tools {

// The engine's test scene: placeholder panels, a label, a card, fills and a
// group, on a canvas scaled from the 1080 × 1920 reference.
class DemoScene {
 public:
  static void Build();
};

}  // namespace Vevidu::Tools
