#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class TextLabel;

// One row of the league leaderboard: its score and the marker the league
// points fly onto.
class LeagueLeaderboardCell : public Engine::Component {
  ENGINE_COMPONENT(LeagueLeaderboardCell)
  ENGINE_REFS(Engine::Component, MyScoreIcon, scoreLabel)
 public:
  Engine::Ref<Engine::Node> MyScoreIcon;
  Engine::Ref<TextLabel> scoreLabel;

  // Plain digits.
  void SetScore(std::int64_t score);
};

}  // namespace Vevidu::Game
