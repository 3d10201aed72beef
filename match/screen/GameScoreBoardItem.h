#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/content_match_tuning.pb.h"

namespace Engine {
class AnimationPlayer;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// One slot of a score board: its points, its state (empty, a possible score
// to tap, a scored one; each with a zero variant), one tick per scoring card
// and the bonus it carries. It keeps what it was last given.
class GameScoreBoardItem : public Engine::Component {
  ENGINE_COMPONENT(GameScoreBoardItem)
  ENGINE_REFS(Component, stateSwitch, scoreLabels, topScoreTicks, flyingScoreLabel, flyingBallMarker, scoredAnimation,
              royalAnimation, bonusStateSwitch, tutorialHandMarker)
 public:
  static constexpr const char* EmptyState = "empty";
  static constexpr const char* SelectState = "select";
  static constexpr const char* SelectZeroState = "select-zero";
  static constexpr const char* ScoredState = "scored";
  static constexpr const char* ScoredZeroState = "scored-zero";
  static constexpr const char* TickFilled = "filled";
  static constexpr const char* TickEmpty = "empty";
  static constexpr const char* NoBonus = "none";

  game::ScoreType scoreType = game::Tens;
  Engine::Ref<StateSwitch> stateSwitch;
  std::vector<Engine::Ref<TextLabel>> scoreLabels;
  std::vector<Engine::Ref<StateSwitch>> topScoreTicks;
  Engine::Ref<Engine::Node> flyingScoreLabel;
  Engine::Ref<Engine::Node> flyingBallMarker;
  Engine::Ref<Engine::AnimationPlayer> scoredAnimation;
  Engine::Ref<Engine::AnimationPlayer> royalAnimation;
  Engine::Ref<StateSwitch> bonusStateSwitch;
  Engine::Ref<Engine::Node> tutorialHandMarker;
  // Set by the board; none on the opponent's.
  std::function<void(game::ScoreType)> OnScoreSelected;

  game::ScoreType ScoreType() const { return scoreType; }
  Engine::Node* FlyingScoreLabel() const { return flyingScoreLabel.Get(); }
  Engine::Node* FlyingBallMarker() const { return flyingBallMarker.Get(); }

  // A submitted score (its bonus counted) or a possible one (its base points
  // only); none shows 0.
  void Set(const game::PlayerTurnScore* turnScore, bool isExisting);
  // State and ticks empty; the labels and the bonus keep what they showed.
  void SetEmpty();
  void SetScore(std::int32_t score);
  // Bound to the slot's button.
  void OnSelected();
  // The scored animation with the points label shown for its length, then
  // the royal one started (not awaited).
  Engine::Task<void> PlayScoreAnimation();

  // The slot's name as the board's states spell it ("FiveOfAkind").
  static std::string ScoreTypeName(game::ScoreType type);

 private:
  void SetTicks(int filled);
};

}  // namespace Vevidu::Game
