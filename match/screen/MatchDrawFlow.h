#pragma once

#include "engine/core/Task.h"

namespace Vevidu::Game {

class IMatchPlayScreen;

// The draw between two scored slots, the same on both match screens: the
// tap on the draw button, the gem check that sends a short player to the
// shop, the draw command with the held positions and its animations.
class MatchDrawFlow {
 public:
  explicit MatchDrawFlow(IMatchPlayScreen& screen) : screen_(screen) {}

  void OnDrawClicked();
  Engine::Task<void> HandleDraw();
  void OpenShop();
  static Engine::Task<void> SubmitDrawAchievements(int heldCards);

 private:
  IMatchPlayScreen& screen_;
};

}  // namespace Vevidu::Game
