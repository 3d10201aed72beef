#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// One row of a list of a match's rounds: whether it is the current round,
// each side's score and words (or that it is playing, or nothing yet), and a
// marker on the player's score while it beats the opponent's. A score of -1
// is none.
class RoundListItem : public Engine::Component {
  ENGINE_COMPONENT(RoundListItem)
  ENGINE_REFS(Engine::Component, stateSwitch, playerStateSwitch, opponentStateSwitch, playerScoreLabel,
              playerWordsLabel, opponentScoreLabel, opponentWordsLabel, playerHighestScore)
 public:
  static constexpr std::int32_t NoScore = -1;

  // "current_round", "previous_round" or "default".
  Engine::Ref<StateSwitch> stateSwitch;
  // Each "no_score", "playing" or "has_score".
  Engine::Ref<StateSwitch> playerStateSwitch;
  Engine::Ref<StateSwitch> opponentStateSwitch;
  Engine::Ref<TextLabel> playerScoreLabel;
  Engine::Ref<TextLabel> playerWordsLabel;
  Engine::Ref<TextLabel> opponentScoreLabel;
  Engine::Ref<TextLabel> opponentWordsLabel;
  Engine::Ref<Engine::Node> playerHighestScore;

  // Clears both scores; the row of `thisround` is the current one, the row
  // after it (`roundindex` one more) the previous one.
  void Setup(int thisround, int roundindex);
  void SetPlayerPlaying();
  void SetOpponentPlaying();
  void SetPlayerScore(int score, int words);
  void SetOpponentScore(int score, int words);

  std::int32_t PlayerScore() const { return playerScore_; }
  std::int32_t OpponentScore() const { return opponentScore_; }

 private:
  void UpdateHighestScore();

  std::int32_t playerScore_ = NoScore;
  std::int32_t opponentScore_ = NoScore;
};

}  // namespace Vevidu::Game
