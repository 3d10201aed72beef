#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "match/play/MaybeOwned.h"
#include "services/social/matches/Match.h"

namespace Engine {
class AnimationPlayer;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class PlayerProfileWidget;
class ResourceWidget;
class StateSwitch;
class TextLabel;

// The bar of a match screen: the turn timer, the draw button with its price,
// the gems video buttons, the player's gems and both players' pictures. The
// screens move it through the phases of a turn ("init", "start-turn",
// "turn-started", "finished") and feed it the remaining time every frame.
class MatchControlBar : public Engine::Component {
  ENGINE_COMPONENT(MatchControlBar)
  ENGINE_REFS(Engine::Component, stateSwitch, coinWidget, playerProfileWidget, opponentProfileWidget, btnStateSwitch,
              drawBtnStateSwitch, drawBtnCostLabel, gemRvButton, gemRvHighCpmButton, timerContainer, timerText,
              timerUrgentAnimator, FeedbackOverlayContainer, FeedbackAnimation, FeedbackTextLabels)
 public:
  static constexpr const char* StateInit = "init";
  static constexpr const char* StateStartTurn = "start-turn";
  static constexpr const char* StateTurnStarted = "turn-started";
  static constexpr const char* StateFinished = "finished";
  static constexpr const char* DrawFree2 = "free_2";
  static constexpr const char* DrawFree1 = "free_1";
  static constexpr const char* DrawCost = "cost";
  static constexpr const char* DrawVisible = "visible";
  static constexpr const char* DrawHidden = "hidden";
  static constexpr const char* DrawOut = "out";
  // At variant 1 the draw button is used up after one paid draw in a slot.
  static constexpr const char* OneGemDrawExperiment = "one_gem_draw";
  // Above variant 0 a ready high-CPM slot offers the larger gems video.
  static constexpr const char* HighCpmGemsVideoExperiment = "high_cpm_gem_rv";
  // First-time-user matches never offer the gems video.
  static constexpr const char* FtueMode = "ftue";
  static constexpr float PhaseFadeSeconds = 0.5F;

  Engine::Ref<StateSwitch> stateSwitch;
  Engine::Ref<ResourceWidget> coinWidget;
  Engine::Ref<PlayerProfileWidget> playerProfileWidget;
  Engine::Ref<PlayerProfileWidget> opponentProfileWidget;
  Engine::Ref<StateSwitch> btnStateSwitch;
  Engine::Ref<StateSwitch> drawBtnStateSwitch;
  Engine::Ref<TextLabel> drawBtnCostLabel;
  Engine::Ref<Engine::Node> gemRvButton;
  Engine::Ref<Engine::Node> gemRvHighCpmButton;
  Engine::Ref<Engine::Node> timerContainer;
  Engine::Ref<TextLabel> timerText;
  int urgentTime = 10;
  Engine::Color normalTimerColor = Engine::Color::White();
  Engine::Color urgentTimerColor = Engine::Color(1.0F, 0.25F, 0.2F);
  // Played by the template itself.
  Engine::Ref<Engine::AnimationPlayer> timerUrgentAnimator;
  Engine::Ref<Engine::Node> FeedbackOverlayContainer;
  Engine::Ref<Engine::AnimationPlayer> FeedbackAnimation;
  std::vector<Engine::Ref<TextLabel>> FeedbackTextLabels;
  std::vector<std::string> FeedbackLocKeys;
  // Upper bounds of the score sounds, each inclusive.
  float lowPointsLessThan = 4;
  float mediumPointsLessThan = 6;
  float highPointsLessThan = 10;
  float upperMediumPointsLessThan = 15;
  float upperHighPointsLessThan = 25;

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
  // Shows the gems video button that applies, or neither.
  void UpdateGemsRvButton();
  void IncScoreAnimated(int points);
  void PlaySoundFX(int points);
  Engine::Task<void> PlayFeedbackOverlayText(std::string text);

  const std::string& MatchId() const { return matchId_; }
  // The local match of that id, else the social cache's; none for an unknown id.
  MaybeOwned<Services::Social::Match> Match() const;
  // The sound `PlaySoundFX` plays for that many points.
  std::string ScoreSound(float points) const;

 private:
  enum class GemsVideoOffer { None, Standard, HighCpm };
  // A video ready, not a first-time-user match and no free draw left: the
  // offer, high-CPM when its slot is ready and its experiment is on.
  GemsVideoOffer GemsVideoOfferNow() const;
  void SetPhase(const char* state, bool immediate);

  std::string matchId_;
};

}  // namespace Vevidu::Game
