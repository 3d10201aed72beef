#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/match/tuning_cards.pb.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class GameCard;
class IMatchPlayScreen;
class StateSwitch;

// The two step-by-step tutorials of a match screen, on the screen's tutorial
// layer (this component's node): the main tutorial of the first-time-user
// match and the no-points tutorial of the first slot that would score
// nothing. Each step shows its state of the tutorial's switch and waits for
// held cards, a draw, a slot or a continue tap; a step is kept in the
// player's flag only once it is done, so a reopened match resumes at the step
// that was showing. The running tutorial's flags are the screen's play
// state, which the draw and scoring flows check. Main thread only.
class MatchTutorial : public Engine::Component {
  ENGINE_COMPONENT(MatchTutorial)
  ENGINE_REFS(Engine::Component, drawBtnTutorialHandMarker, mainTutorialStateSwitch, noPointsTutorialStateSwitch,
              tutorialHandTemplate)
 public:
  static constexpr const char* MainTutorialFlag = "main_tutorial";
  static constexpr const char* NoPointsTutorialFlag = "no_points_tutorial";
  static constexpr const char* ContinueTag = "continue";
  static constexpr const char* StepPrefix = "step";
  static constexpr const char* CompleteSuffix = "_complete";
  // Between two looks at the held cards and the screen's animations.
  static constexpr int PollMilliseconds = 100;
  // Seconds of real time after a continue tap in which another is taken for
  // the same tap: the flag command can complete within the frame, so the next
  // step may already wait when a quick second tap arrives.
  static constexpr double ContinueTapSeconds = 0.3;

  // A step's own work; true when the step is done without a progress request.
  using OnStepDelegate = std::function<Engine::Task<bool>(int step)>;
  using OnStepCompleteDelegate = std::function<Engine::Task<void>(int step)>;

  // Set in the template.
  Engine::Ref<Engine::Node> drawBtnTutorialHandMarker;
  Engine::Ref<StateSwitch> mainTutorialStateSwitch;
  Engine::Ref<StateSwitch> noPointsTutorialStateSwitch;
  Engine::Ref<Engine::Node> tutorialHandTemplate;

  // The screen whose play state, hand, board and dialogs the tutorials use;
  // `backToLobby` is its normal way back, taken after a skip.
  void Attach(IMatchPlayScreen& screen, std::function<void()> backToLobby);
  // The showing ended: a running tutorial stops where it is, recording
  // nothing more, and the layer is cleared.
  void Stop();

  // Whether the main tutorial started: only in the first-time-user match
  // while its flag is not negative, and never over a running tutorial.
  bool TryStartTutorial();
  // Whether the no-points tutorial started, instead of a slot that would score nothing.
  bool TryStartNoPointsTutorial();
  Engine::Task<void> RunMainTutorial();
  // The step loop over the switch's entries; either callback may be empty.
  Engine::Task<void> RunTutorial(StateSwitch* stateSwitch, std::string flag, OnStepDelegate stepCallback,
                                 OnStepCompleteDelegate stepCompleteCallback);

  // The continue control; a second tap right after one is dropped.
  void ProgressTutorial();
  // The player's action `tag` ("draw", "score_<slot>") happened; whether it completed the step.
  bool TryProgressTutorial(const std::string& tag);

  // Only the hand's cards of these values take taps, each with a hand on it.
  void SetClickableCards(const std::vector<game::CardValue>& cardValues);
  // A copy of the hand template at the marker; unless `moveToMarker`, it is
  // drawn on the tutorial layer where the marker is.
  void PlaceTutorialHand(Engine::Node& marker, bool moveToMarker);
  // Done when the held cards are exactly these values (in any order), or when the tutorial stops.
  Engine::Task<void> WaitForHeldCards(std::vector<game::CardValue> targetCardValues);
  // Every card takes taps again; every hand goes.
  void CleanUpTutorial();

  // The skip control.
  void OnSkipTutorial();
  // Asks, and on yes ends the tutorial for good and leaves the match; whether it was skipped.
  Engine::Task<bool> BeginSkipTutorial(bool first, std::string tutorialFlag);
  // The help control: the game rules, with the turn clock paused.
  void OnHelpClicked();

  const std::vector<Engine::Ref<Engine::Node>>& TutorialHands() const { return tutorialHandInstances_; }
  bool IsWaiting() const { return continueTutorialPromise_.has_value(); }

 private:
  Engine::Task<bool> OnStep(int step);
  Engine::Task<void> OnStepComplete(int step);
  // The card widgets of the current hand, in hand order.
  std::vector<GameCard*> HandCards() const;
  void HideLayer();
  bool Current(int run) const { return run == run_; }

  IMatchPlayScreen* screen_ = nullptr;
  std::function<void()> backToLobby_;
  std::optional<Engine::Promise<bool>> continueTutorialPromise_;
  std::vector<Engine::Ref<Engine::Node>> tutorialHandInstances_;
  // Changes when a showing ends, so that its flows stop without touching the screen.
  int run_ = 0;
  // Real time of the last continue tap that completed a step.
  std::optional<double> lastContinueAt_;
};

}  // namespace Vevidu::Game
