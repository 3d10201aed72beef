#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Task.h"

namespace Vevidu::Game {

class IMatchPlayScreen;

// The draw between two scored slots, the same on both match screens: the
// tap on the draw button, the gem check that sends a short player to the
// shop, the draw command with the held positions and its animations. A draw
// the command refuses shows and counts nothing.
class MatchDrawFlow {
 public:
  static constexpr const char* DrawTutorialTag = "draw";
  static constexpr const char* ShopSource = "match";

  explicit MatchDrawFlow(IMatchPlayScreen& screen) : screen_(screen) {}

  // The draw's flows are the screen's: a screen that goes takes them with it.
  Engine::FlowScope& Flows();

  void OnDrawClicked();
  // A fault clears the draw's flag and gives the input back before it reaches the caller.
  Engine::Task<void> HandleDraw();
  void OpenShop();
  static Engine::Task<void> SubmitDrawAchievements(int heldCards);

 private:
  // Hand positions of the held card widgets, in hand order.
  std::vector<std::int32_t> HeldPositions() const;
  bool CanAffordDraw() const;
  // What follows a draw the command made: its achievements, the draw button and the cards' moves.
  Engine::Task<void> ShowDraw(int heldCards, bool reshuffled);
  Engine::Task<void> AnimateDraw(bool reshuffled);

  IMatchPlayScreen& screen_;
};

}  // namespace Vevidu::Game
