#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/time/DateTime.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"
#include "game/match/content_match_tuning.pb.h"
#include "game/match/player_match.pb.h"
#include "match/play/MatchEndSummary.h"
#include "match/play/MaybeOwned.h"
#include "player/ports/IStats.h"

namespace Vevidu::Services::Social {
class Match;
}

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

class PellmoraGameManager;
class Player;

// The turn controller of one match, made by the screen (or flow) that shows
// it: one view of the match whether it is local or on the social service, and
// the player's timed turn, its submission and the end of the match. The turn
// status and the saved remaining time live in the player's turn state and
// change only through the turn-state commands; the handler keeps only its
// run-time clock: when it last started or saved (game clock) and the value it
// saved then. Main thread only.
class PellmoraMatchHandler {
 public:
  using Match = Services::Social::Match;

  // The charge for the time between two polls is capped, so a frozen frame
  // or a suspension without a pause costs at most this much of the turn.
  static constexpr float MaxSecondsChargedPerPoll = 1.1f;
  // An unforced save waits until the time has fallen by more than this.
  static constexpr float SaveIntervalSeconds = 1.0f;
  // The failure of a turn that has to reach the social service while its
  // match client is not there (an offline start).
  static constexpr const char* SocialServiceUnavailable = "The match service cannot take turns in this version";
  // The failure of a turn the service did not answer in time.
  static constexpr const char* TimedOut = "Timed Out";
  // A social turn of a match that has no opponent yet: nothing is sent.
  static constexpr const char* NoOpponent = "The match has no opponent yet";

  // Unusable until Init. The match-play service and the command pipeline
  // come from the service locator.
  PellmoraMatchHandler();
  ~PellmoraMatchHandler();
  // Ends when the handler goes, which it does with its showing: a screen flow
  // takes it before a wait and checks it before it touches the handler or the
  // screen again.
  [[nodiscard]] Engine::LifetimeGuard::Token Watch() const { return lifetime_.Watch(); }
  PellmoraMatchHandler(const PellmoraMatchHandler&) = delete;
  PellmoraMatchHandler& operator=(const PellmoraMatchHandler&) = delete;

  // Binds the handler to the match (a local match of the current player
  // first, else the social client's) and its tuning; logs the match's info.
  void Init(const std::string& matchId);

  // The view of the match. A match in neither store is an error
  // (std::out_of_range) that reaches the caller.
  Match& GameMatch() const;
  game::MatchGameState* GameState() const;
  // The stored turn state, or a fresh one (status Intro, no time) that is not stored.
  MaybeOwned<game::PlayerTurnState> PlayerTurnState() const;
  const game::MatchTuningComponent& MatchTuning() const { return matchTuning_; }
  // The current player; null while none is loaded.
  Vevidu::Game::Player* Player() const;
  const std::string& MatchId() const { return matchId_; }

  // The status is TurnStarted and the clock runs.
  bool TurnInProgress() const;
  bool IsMatchComplete() const;
  bool IsResolved() const;
  bool IsLocalMatch() const { return isLocalMatch_; }
  bool IsTimerDisabled() const;
  bool IsFtueMatch() const;

  // Stores the status through its command; completes with the command.
  Engine::Task<void> SetTurnStatus(game::PlayerTurnStatus status);
  // Starts the turn with the tuning's time (none when the timer is disabled)
  // plus `extraTime` seconds, then runs the clock. Refused (logged) while a
  // turn is in progress.
  Engine::Task<void> StartTurn(int extraTime);
  // Runs the clock from the stored time, when the turn has started.
  void ResumeTurn();
  // Stops the clock and saves the time left, when a turn is in progress.
  void PauseTurn();
  // Stops the clock without saving.
  void EndTurn();
  // Stores the time left plus `seconds`; meant for a paused clock, which the
  // next ResumeTurn runs on from the new value.
  void ExtendTurn(int seconds);

  // Seconds the clock shows at the start of a turn: 0 without a timer.
  int GetStartTurnTime() const;
  // Never negative.
  float GetTurnTimeRemaining() const;
  // True when the turn is over: no turn in progress, or the time has run out
  // (never with the timer disabled). Saves the time left about once a second.
  bool CheckPlayerTurnOver();

  // The turn record that SubmitPlayerTurn(score) delivers, with its points
  // apart from the upper bonus: a classic card gets the time bonus of the
  // seconds left (rounded up) unless the timer is disabled. Needs the current
  // player (std::logic_error); a match without a game state, and a turn-based
  // turn without its slot, are std::invalid_argument.
  struct ScoredTurn {
    game::MatchGameStateTurn turn;
    std::int32_t turnScore = 0;
    std::int32_t bonusPoints = 0;
  };
  ScoredTurn ScoreTurn(const std::optional<game::PlayerTurnScore>& score) const;

  // Delivers the player's finished turn and ends it on the player record:
  // `score` is the slot just scored in a turn-based match (none for a classic
  // card, which is the turn state's scores plus the time bonus). A local
  // match files the player's turn and then the bot's reply (unless the match
  // is over); a social match sends it when it is the player's move, else the
  // turn is kept as the saved turn. Then the end command, the reports and the
  // count. Empty on success, else a failure text for the screen, in which
  // case the turn is left unsubmitted.
  Engine::Task<std::string> SubmitPlayerTurn(std::optional<game::PlayerTurnScore> score);
  // Sends a built turn of a social match (also a saved turn, later): passes
  // the turn, with the bot's prepared reply and its delay in a bot match, or
  // completes the match. Same result as above; SocialServiceUnavailable
  // without the social match client.
  Engine::Task<std::string> SubmitPlayerTurn(game::MatchGameStateTurn playerTurn);
  // The first opponent turn of the turn-based match after the last one
  // replayed (`last_recap_index`), with its index; false, index 0 and an
  // empty turn when there is none.
  bool CheckOpponentTurnNeedsRecap(game::MatchGameStateTurn& opponentTurn, std::int32_t& index) const;
  // The index of that turn, for a caller that needs no copy of it.
  std::optional<std::int32_t> OpponentTurnToRecap() const;
  // Seconds before a bot's reply on the social service: 0 for a turn-based
  // state, for bots that play at once and without turn times; else the turn
  // time picked by the cumulative chances (0 when none reaches the roll).
  std::int32_t GetBotTurnDuration(const game::MatchGameState& gameState) const;
  // The match's game state already holds the player's turn, or a turn with one of its slots.
  static bool IsTurnOnService(const Match& match, const game::MatchGameStateTurn& turn);

  // Once the match is over: its summary, and, the first time only, its
  // resolution on the player record (the summary then carries the granted
  // rewards), the reports and the counts. A match already resolved gives its
  // summary without grants and reports nothing again.
  Engine::Task<MatchEndSummary> ProcessMatchEnd();

  // Achievement hooks. Each report is awaited before the next; a missing
  // manager is an absent feature, whose reports are skipped. The turn hooks
  // read nothing of a handler, and the match-end hook reads the match only
  // before its first report, so a hook runs to its end even when the handler
  // goes first.
  //
  // After a submitted turn: its points without and with the upper bonus,
  // then the scored slot (turn-based matches only) when it scored.
  static Engine::Task<void> HandleSubmitTurnAchievements(std::int32_t points, std::int32_t bonusPoints,
                                                         std::optional<game::PlayerTurnScore> score);
  // One scored slot: its name, points, kind and the suits and values of its cards.
  static Engine::Task<void> SubmitScoreAchievements(game::PlayerTurnScore score);
  // Once per resolved match, after its resolution: the event, duel-journey,
  // ranking-challenge or classic report that fits the match; nothing for any
  // other match.
  Engine::Task<void> HandleMatchEndAchievements(MatchEndSummary summary);

 private:
  // Converts the local match record again, so that status, move and winners are current.
  void RefreshLocalMatch();
  void LogTurnFinished(std::int32_t turnScore);
  void CountMatchAction(StatsAction action, StatsProperties properties);
  void SaveTimeRemaining(bool force);
  void EnqueueTimeRemaining(float timeRemaining) const;
  PellmoraGameManager& Pellmora() const;

  Engine::Logger& log_;
  std::string matchId_;
  game::MatchTuningComponent matchTuning_;
  bool isLocalMatch_ = false;
  // The view of the local match, rebuilt when the record's entry was replaced.
  mutable std::unique_ptr<Match> localMatch_;
  Common::DateTime turnTimestamp_;
  float lastTimeRemainingSave_ = 0;
  bool turnActive_ = false;
  // Ends when the handler goes, so that a flow resuming after it touches nothing.
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Vevidu::Game
