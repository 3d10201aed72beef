#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/match/content_match_tuning.pb.h"
#include "game/match/player_match.pb.h"
#include "services/social/MatchUserMessage.h"

namespace Vevidu::Services::Social {

// The client's record of one match, as a server match or as the view of a
// local match (`LocalMatch` set), holding what the match rules read of it;
// the parse of the service's match objects comes with the social client. A
// server match owns its game state; a view of a local match shares the local
// match's, so changes made through either show in both. "The local player" is
// the current player of the game state. Main thread only.
class Match {
 public:
  static constexpr const char* MatchStatus_Init = "Init";
  static constexpr const char* MatchStatus_InProgress = "InProgress";
  static constexpr const char* MatchStatus_Complete = "Complete";
  // Gems of a paid draw when no draw cost applies.
  static constexpr std::int32_t DefaultDrawCost = 10;

  Match() = default;
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;
  Match(Match&&) = default;
  Match& operator=(Match&&) = default;

  std::string UniqueId;
  std::string Locale;
  std::vector<std::int64_t> Players;
  std::int64_t ActivePlayer = 0;
  std::string Status;
  std::int64_t CreatedOn = 0;
  std::int64_t LastMoveOn = 0;
  std::int64_t LastBotMoveOn = 0;
  // Unix seconds at which the bot's next turn is due; 0 or less for none.
  std::int64_t BotActsOn = 0;
  bool IsBotMatch = false;
  std::string Source;
  bool Conceded = false;
  std::int64_t ConcededBy = 0;
  bool CanBeExpired = false;
  // Above 0 makes this a stakes match.
  std::int32_t StakesAmount = 0;
  std::string Difficulty;
  std::int32_t TurnCount = 0;
  // Holds 0 for a draw.
  std::vector<std::int64_t> WinningPlayers;
  std::string FormatName;
  std::string SerializedGameState;
  std::vector<MatchUserMessage> ChatMessages;
  // The local match this record was made from; null for a server match. Not owned.
  game::LocalMatch* LocalMatch = nullptr;

  // Null while the match has no game state.
  game::MatchGameState* DeserializedGameState() const { return gameState_; }
  void SetDeserializedGameState(game::MatchGameState state);
  // Shares a game state owned elsewhere (a local match's); null clears it.
  void ShareGameState(game::MatchGameState* state);

  bool IsLocalMatch() const { return LocalMatch != nullptr; }
  bool IsPracticeMatch() const { return IsLocalOfType(game::Practice); }
  bool IsDuelJourneyMatch() const { return IsLocalOfType(game::DuelJourney); }
  bool IsHighScoreMatch() const { return IsLocalOfType(game::HighScoreEvent); }
  bool IsTotalScoreMatch() const { return IsLocalOfType(game::TotalScoreEvent); }
  bool IsRankingChallenge() const { return IsLocalOfType(game::RankingChallenge); }
  bool IsFastMatch() const { return FormatName == "Fast"; }
  bool IsDuelMatch() const { return FormatName == "Duel"; }
  bool IsStakesMatch() const { return StakesAmount > 0; }
  bool IsClassicMatch() const { return !IsLocalMatch() && StakesAmount <= 0 && !IsFastMatch() && !IsDuelMatch(); }
  bool WasDraw() const;
  bool WasCancelled() const { return Conceded && TurnCount < 2; }

  // The game state's mode; "unknown" without a game state.
  std::string Mode() const;
  // The first player that is not the local player; -1 when there is none.
  std::int64_t OpponentId() const;
  // `Locale`, or "en-US" when it is empty.
  std::string GetMatchLocale() const;

  // The tuning of the format and mode; none without a game state.
  std::optional<game::MatchTuningComponent> GetMatchTuning() const;
  // Gems of one paid draw: the first draw cost of the tuning whose
  // requirements the current player meets on the game clock; the default
  // without a game state, a tuning or a passing entry.
  std::int32_t DrawCost() const;

  // "Complete", or the game state's own test says the match is over.
  bool CheckComplete() const;
  // The local player may play a round now: the match goes on, the player has
  // no filed classic turn, and a saved turn waits only while it is the player's move.
  bool CanPlayerPlayNextRound() const;
  // Several lines for the log: id, whose move, completion, scores, turns and saved turn.
  std::string PrintInfo() const;

 private:
  bool IsLocalOfType(game::LocalMatchType type) const {
    return LocalMatch != nullptr && LocalMatch->local_match_type() == type;
  }

  std::unique_ptr<game::MatchGameState> ownedGameState_;
  game::MatchGameState* gameState_ = nullptr;
};

}  // namespace Vevidu::Services::Social
