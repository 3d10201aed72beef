#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "match/screen/FreshOnCopy.h"
#include "match/screen/GameCardController.h"
#include "match/screen/IDuelJourneyConcedeDialog.h"
#include "match/screen/IMatchPlayScreen.h"
#include "match/screen/MatchDrawFlow.h"
#include "match/screen/MatchScreenSession.h"
#include "match/screen/SlotScoringFlow.h"
#include "ui/core/BannerSuppression.h"
#include "ui/scenes/ScreenView.h"

namespace Vevidu::Game {

class GameScreenDebugPanel;
class GameSettingsOverlay;
class MatchEndSequence;
class MatchIntroSequence;
class MatchTutorial;
class PlayerWaitingSequence;
class SequenceBehaviour;
class StateSwitch;
class TimesUpSequence;
class TurnExtendPowerUpSequence;

// What the two match screens have alike: the table, the control bar, the
// sequences and overlays both draw, the showing's session with the player's
// actions, and the steps both take the same way (opening a match, the intro,
// the turn's end, leaving, the match end). A screen adds its boards and its turn.
class MatchScreenView : public ScreenView, public IMatchPlayScreen {
  ENGINE_REFS(ScreenView, cardController, matchControlBars, modeStateSwitch, settingsOverlay, matchIntroSequence,
              playerWaitingSequence, timesUpSequence, matchEndSequence, turnExtendPowerUpSequence, debugPanel,
              tutorialContainer, flyingBall, matchTutorial, rankingChallengeStartSequence)
 public:
  struct Args {
    std::string matchId;
  };

  // The planner asked after each submitted turn and in mid-match; null: no prompt is ever due.
  void SetInterstitialPlanner(IInterstitialPlanner* planner) {
    planner_ = planner;
    if (scoringFlow_) scoringFlow_->SetInterstitialPlanner(planner);
  }

  Engine::Ref<GameCardController> cardController;
  std::vector<Engine::Ref<MatchControlBar>> matchControlBars;
  Engine::Ref<StateSwitch> modeStateSwitch;
  Engine::Ref<GameSettingsOverlay> settingsOverlay;
  Engine::Ref<MatchIntroSequence> matchIntroSequence;
  Engine::Ref<PlayerWaitingSequence> playerWaitingSequence;
  Engine::Ref<TimesUpSequence> timesUpSequence;
  Engine::Ref<MatchEndSequence> matchEndSequence;
  Engine::Ref<TurnExtendPowerUpSequence> turnExtendPowerUpSequence;
  // The ranking challenge's start, made on the overlays by its feature at the first challenge match; reset and
  // cleaned up with the others, so that a challenge left during its start leaves no banner over the next match.
  Engine::Ref<SequenceBehaviour> rankingChallengeStartSequence;
  // Shown only in builds that are not release builds.
  Engine::Ref<GameScreenDebugPanel> debugPanel;
  Engine::Ref<Engine::Node> tutorialContainer;
  Engine::Ref<Engine::Node> flyingBall;
  // On the tutorial container: the match tutorials, their hands and markers.
  Engine::Ref<MatchTutorial> matchTutorial;

  // Asked before a running duel-journey match is left; none leaves at once.
  IDuelJourneyConcedeDialog* duelJourneyConcedeDialog = IDuelJourneyConcedeDialog::Installed();

  void Init(BaseScene& scene, std::string id) override;
  Engine::Task<void> Setup(std::any args) override;
  void CleanUp() override;
  void OnShowing(bool back) override;
  virtual void ResetUI();
  // The screen's boards for the match opened; they lay out the table and the bar through LayOut.
  virtual void SetupGameBoard() = 0;
  void SetupForView();
  void SetupForPlay();

  void OnBackClicked();
  void BackToLobby();
  Engine::Task<void> ConfirmDuelJourneyBack();
  void OpenSettings();
  void OnDebugPauseTimerClicked();
  void OnDrawClicked();
  virtual void OnScoreSelected(game::ScoreType scoreType);

  void BeginIntroSequence();
  // After the intro: the screen's first turn.
  virtual Engine::Task<void> IntroSequenceFinished() = 0;
  Engine::Task<void> BeginMatchEndSequence();

  // The main tutorial, when it is due; whether it started.
  bool TryStartTutorial();

  // IMatchPlayScreen
  Engine::FlowScope& ScreenFlows() override { return Flows(); }
  const std::string& MatchId() const override { return matchId_; }
  PellmoraMatchHandler* MatchHandler() const override;
  MatchPlayState& PlayState() override { return session_->PlayState(); }
  GameCardController& CardController() override { return *cardController; }
  MatchControlBar& ActiveControlBar() override;
  Engine::Node& ScreenNode() override { return GetNode(); }
  Engine::Node* FlyingBall() override { return flyingBall.Get(); }
  void ToggleInput(bool on) override;
  Engine::Task<void> OpenDialog(Engine::Task<void> dialogTask) override;
  void TryProgressTutorial(const std::string& tag) override;
  bool TryStartNoPointsTutorial() override;

 protected:
  explicit MatchScreenView(bool turnBased) : turnBased_(turnBased) {}
  // It holds the bar down while a match is on it.
  bool KeepsClearOfTheAdBarItself() const override { return true; }

  void OnApplicationPause(bool paused) override;
  // The session's flows go with the screen, as the screen's own do.
  void OnDestroy() override;

  // The screen's boards take their taps; called once the shared parts are initialised.
  virtual void InitBoards() = 0;
  void LayOut();

  // The handler whose turn flow resumes in a new showing; none without a
  // match, or when the match is complete (its end is shown instead).
  PellmoraMatchHandler* HandlerToResume();
  // The intro's end before the first turn: the basic rules for a player who
  // never closed them, the status, then the deal's animation; false when the
  // showing ended.
  Engine::Task<bool> FinishIntro();
  // The turn's end on the screen before its submission; false without a match.
  bool EndTurn();
  // The failure dialog of `keyPrefix`, answered to `onAnswer` while the showing lasts.
  void ShowSubmitFailed(const std::string& keyPrefix, const std::string& error, std::function<void(bool)> onAnswer);
  // The planner's prompt after a submitted turn, shown and recorded; nothing without a planner.
  static Engine::Task<void> ShowTurnPrompt(IInterstitialPlanner* planner, std::string context);

  // Not a release build: the developer panel and texts show.
  static bool IsDeveloperBuild();

  std::string matchId_;
  FreshOnCopy<MatchScreenSession> session_;
  FreshOnCopy<MatchDrawFlow> drawFlow_;
  FreshOnCopy<SlotScoringFlow> scoringFlow_;
  IInterstitialPlanner* planner_ = nullptr;

 private:
  std::vector<SequenceBehaviour*> Sequences() const;
  // A scoring cut short by the showing's end leaves its slot's copy and its ball's behind.
  void ClearScoringCopies();
  // Opens the showing of the match in `args`; the board is laid out by the screen.
  void Open(const std::any& args);

  bool turnBased_;
  // A concede question on show: a second back key asks nothing more.
  bool confirmingBack_ = false;
  // The ad bar would lie over the control bar and the hand: it stands down from showing to hiding.
  BannerSuppression adBar_;
};

}  // namespace Vevidu::Game
