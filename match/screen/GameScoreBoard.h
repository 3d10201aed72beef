#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/content_match_tuning.pb.h"
#include "match/rules/ScoreMap.h"

namespace Engine {
class Node;
class RectTransform;
}  // namespace Engine

namespace game {
class MatchGameState;
}

namespace Vevidu::Game {

class GameScoreBoardItem;
class ProgressBar;
class StateSwitch;
class TextLabel;

// One player's scorecard in a match: thirteen slots, the total, the bar of
// the top section on its way to the bonus, and a highlight while the hand
// can still make a five of a kind or a royal flush. The local player's board
// shows the hand's possible scores and can be tapped; the opponent's only
// shows submitted slots. It keeps no scores: every update asks the match-play
// service again.
class GameScoreBoard : public Engine::Component {
  ENGINE_COMPONENT(GameScoreBoard)
  ENGINE_REFS(Component, scoreLabel, items, topScoreProgressBar, topScoreProgressLabel, topScoreProgressStateSwitch,
              flyingBallToMarker, specialScoreStateSwitch)
 public:
  static constexpr const char* PlayerAsset = "UI/Match/PlayerScoreBoard";
  static constexpr const char* OpponentAsset = "UI/Match/OpponentScoreBoard";
  // The face total of the top section that earns the bonus.
  static constexpr std::int32_t TopScoreTarget = 450;
  static constexpr float TopScoreAnimationSeconds = 0.3F;
  static constexpr const char* TopScoreDefault = "default";
  static constexpr const char* TopScoreComplete = "complete";
  static constexpr const char* NoSpecialScore = "none";

  std::vector<Engine::Ref<TextLabel>> scoreLabel;
  std::vector<Engine::Ref<GameScoreBoardItem>> items;
  Engine::Ref<ProgressBar> topScoreProgressBar;
  Engine::Ref<TextLabel> topScoreProgressLabel;
  Engine::Ref<StateSwitch> topScoreProgressStateSwitch;
  Engine::Ref<Engine::Node> flyingBallToMarker;
  Engine::Ref<StateSwitch> specialScoreStateSwitch;

  const std::vector<Engine::Ref<GameScoreBoardItem>>& Items() const { return items; }
  // The first total label that is active in the hierarchy, or none.
  TextLabel* ScoreLabel() const;
  Engine::RectTransform* ScoreLabelRect() const;
  // The match's game state, or none.
  const game::MatchGameState* MatchGameState() const;
  bool IsPlayer() const;
  bool IsOpponent() const { return !IsPlayer(); }
  const std::string& MatchId() const { return matchId_; }
  std::int64_t PlayerId() const { return playerId_; }

  // Gives the callback to every slot; the opponent's board gets none.
  void Init(std::function<void(game::ScoreType)> onScoreSelected);
  void Setup(std::string matchId, std::int64_t playerId);
  void SetScoresEmpty();
  // A scoring cut short by the showing's end leaves its slot hidden, its copy on the board and
  // its score's copy on the total.
  void ClearScoringLeftovers();
  // Submitted scores and, unless `onlyExisting`, the hand's possible ones (local board only).
  void UpdateScores(bool onlyExisting);
  void SetTopScore(bool animated, const game::PlayerTurnScore* additionalScore);
  void RefreshTotalScore(std::int32_t additionalScore);
  void SetTotalScore(std::int32_t score);
  GameScoreBoardItem* GetItem(game::ScoreType scoreType) const;

 private:
  void SetSpecialScore(const ScoreMap& possible, const ScoreMap& submitted);
  void SetTopScoreState(std::int32_t value);
  bool IsTurnBased() const;

  std::string matchId_;
  std::int64_t playerId_ = 0;
};

}  // namespace Vevidu::Game
