#pragma once

#include <memory>

#include "engine/math/Color.h"

namespace Engine {
struct AnimatorController;
class NodeBuilder;
}  // namespace Engine

namespace Vevidu::Game {

class MatchEndDuelJourneyPanel;
class StateSwitch;

// The colours the match's end and round-over overlays draw their boxes in.
struct MatchEndColors {
  static constexpr Engine::Color Gold{1.0F, 0.86F, 0.35F};
  static constexpr Engine::Color Night{0.13F, 0.17F, 0.30F};
  static constexpr Engine::Color Row{0.90F, 0.87F, 0.82F};
  static constexpr Engine::Color Gem{0.30F, 0.75F, 0.95F};
};

// One state of a two-state view: the state's name, its child and its colour.
struct ShapeState {
  const char* state;
  const char* child;
  Engine::Color color;
};
// A view of two states on `node`, each a coloured rounded shape.
StateSwitch& TwoStates(Engine::NodeBuilder node, ShapeState first, ShapeState second, float radius);

// How the ladder's hearts are drawn: the heart copied for each life, hidden
// when only a loss lays its copies out, and its animations.
struct DuelJourneyHearts {
  bool templateHidden = false;
  std::shared_ptr<const Engine::AnimatorController> animations;
};
// The duel journey's lives, the rungs climbed, the percentage and the boss's
// icon in `box`, handed to `ladder`.
void BuildDuelJourneyLadder(Engine::NodeBuilder& box, MatchEndDuelJourneyPanel& ladder,
                            const DuelJourneyHearts& hearts);

}  // namespace Vevidu::Game
