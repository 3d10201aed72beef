#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "game/match/player_match.pb.h"
#include "match/screen/IMatchPlayScreen.h"

namespace game {
class Player;
}

namespace Vevidu::Game {

class IDuelJourneyConcedeDialog;
class MatchControlBar;
class MatchEndSequence;
class PellmoraMatchHandler;
class SequenceBehaviour;

// One showing of a match screen and the steps that both match screens take
// alike: the match handler made for the showing, the animation flags, the
// clock's pauses, the board's control-bar states, the turn clock's check,
// the failure dialogs and the choice of the screen and its back target. A
// flow that resumes after its showing ended (the screen was hidden or shown
// with another match) finds `Current` false and stops. Main thread only.
class MatchScreenSession {
 public:
  static constexpr int NewPlayerExtraTime = 120;
  // Below this many finished games a player gets the extra time.
  static constexpr int NewPlayerGames = 5;
  static constexpr const char* ClassicScreenId = "Game";
  static constexpr const char* TurnBasedScreenId = "Game_TurnBased";
  static constexpr const char* LobbyScreenId = "Lobby";
  static constexpr int CardSlots = 13;
  static constexpr const char* TurnOverSound = "TurnOver";
  static constexpr const char* WonSound = "MatchOver";
  static constexpr const char* LostSound = "MatchOverLost";

  MatchScreenSession();
  ~MatchScreenSession();
  MatchScreenSession(const MatchScreenSession&) = delete;
  MatchScreenSession& operator=(const MatchScreenSession&) = delete;

  // Its flows (the clock paused around a dialog, the submission, the match's
  // end) go with it, or with its screen, which ends them as it is destroyed.
  Engine::FlowScope& Flows() { return flows_; }

  // A new handler for the match; the previous showing ends.
  void Open(const std::string& matchId);
  // Pauses the clock (saving the time left), drops the handler and clears the flags.
  void Close();

  PellmoraMatchHandler* Handler() const { return handler_.get(); }
  const std::string& MatchId() const { return matchId_; }
  MatchPlayState& PlayState() { return playState_; }
  int Showing() const { return showing_; }
  // The showing is still the one a flow started in.
  bool Current(int showing) const { return handler_ != nullptr && showing == showing_; }
  game::PlayerTurnStatus Status() const;

  // Not complete and not yet introduced: the intro plays while the screen slides in.
  bool NeedsIntro() const;
  // The player has played every slot of the card.
  bool CardFull() const;
  // Whether the match's turns hold one of the local player and one of the opponent.
  bool PlayerSubmitted() const;
  bool OpponentSubmitted() const;
  // The state seen at the end of a turn, for the log of an inconsistent match.
  std::string TurnEndSnapshot(const std::string& heading) const;

  // Submits the turn behind the loading screen: empty on success, else the
  // failure text. `score` is the turn-based slot (none for a classic card).
  Engine::Task<std::string> SubmitBehindLoadingScreen(std::optional<game::PlayerTurnScore> score);

  // The first active bar, else the first; the screens have at least one.
  static MatchControlBar& ActiveBar(const std::vector<Engine::Ref<MatchControlBar>>& bars);

  // The bar on the match, its draw button visible exactly while the turn runs.
  void SetupControlBar(MatchControlBar& bar) const;
  // The bar's state by the turn status.
  void SetupForPlay(MatchControlBar& bar) const;

  // The per-frame check of the clock: true when the time is up; else the
  // timer text is refreshed. Nothing without a running turn, and nothing
  // while the developer clock pause is on. A UX script that runs during the
  // turn pauses the clock, and the first check after it ends resumes it.
  bool CheckTurnOver(MatchControlBar& bar);

  void PauseTurn() const;
  void ResumeTurn() const;
  // Runs `task` with the clock paused, then resumes it when the showing is still on.
  Engine::Task<void> WithClockPaused(Engine::Task<void> task);

  // The back button and the back key are ignored while a match tutorial or a UX script runs.
  bool BackAllowed() const;
  static bool UxScriptRunning();
  // A duel-journey match that is not over asks before it is left.
  bool NeedsDuelJourneyConfirmation() const;
  void ToggleDebugPauseTimer() const;
  // Asks with the clock paused; true to leave. Without a dialog the match is left at once.
  Engine::Task<bool> ConfirmDuelJourneyBack(IDuelJourneyConcedeDialog* dialog);

  // Shows the match's screen in the active scene, without waiting.
  static void OpenScreen(const std::string& matchId);

  // Seconds added to the first turn: for a player without statistics or with fewer than five games.
  static int ExtraTurnTime(const game::Player* record);
  static std::string BackTarget(const std::string& matchId);
  // "Game_TurnBased" for a turn-based match, else "Game".
  static std::string ScreenIdFor(const std::string& matchId);

  // The submission failed: the dialog of `keyPrefix` ("match_submit_failed",
  // "starting_round_failed") with the failure text, answered to `onAnswer`.
  static void ShowSubmitFailed(const std::string& keyPrefix, const std::string& error,
                               std::function<void(bool)> onAnswer);

  // Resolves the match and shows its end with the sound of its outcome;
  // `onFinished` runs when the player leaves the end overlay.
  Engine::Task<void> RunMatchEnd(MatchControlBar& bar, MatchEndSequence* matchEnd, std::function<void()> onFinished);

  static void InitSequences(const std::vector<SequenceBehaviour*>& sequences);
  static void ResetSequences(const std::vector<SequenceBehaviour*>& sequences);
  static void CleanUpSequences(const std::vector<SequenceBehaviour*>& sequences);

 private:
  std::unique_ptr<PellmoraMatchHandler> handler_;
  std::string matchId_;
  MatchPlayState playState_;
  int showing_ = 0;
  // The per-frame check paused the clock because a UX script started.
  bool resumeAfterUxScript_ = false;
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
