#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"

namespace Vevidu::Game {

// The bar of a match screen: the turn timer, the draw button with its price,
// the gems video buttons, the player's gems and both players' pictures. The
// screens move it through the phases of a turn ("init", "start-turn",
// "turn-started", "finished") and feed it the remaining time every frame.
class MatchControlBar : public Engine::Component {
  ENGINE_COMPONENT(MatchControlBar)
 public:
  static constexpr const char* StateInit = "init";
  static constexpr const char* StateStartTurn = "start-turn";
  static constexpr const char* StateTurnStarted = "turn-started";
  static constexpr const char* StateFinished = "finished";

  void Init();
  void Setup(const std::string& matchId);
  void SetInitialState(bool immediate);
  void SetStartTurn();
  // A negative `turnTime` leaves the timer text as it is.
  void SetTurnStarted(bool isTimerDisabled, int turnTime);
  void SetTimer(float seconds);
  void SetRoundOver();
  void UpdateDrawButton();
  void SetDrawButtonVisibilty(bool isVisible);
  void UpdateGemsRvButton();
  void IncScoreAnimated(int points);
  void PlaySoundFX(int points);
  Engine::Task<void> PlayFeedbackOverlayText(std::string text);

  const std::string& MatchId() const { return matchId_; }

 private:
  std::string matchId_;
};

}  // namespace Vevidu::Game
