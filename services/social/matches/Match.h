#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/net/StorageUrl.h"
#include "engine/core/Task.h"
#include "game/match/content_match_tuning.pb.h"
#include "game/match/player_match.pb.h"
#include "services/social/chat/ChatRoomMembership.h"
#include "services/social/matches/FormatConfiguration.h"
#include "services/social/matches/MatchPendingBotTurn.h"
#include "services/social/matches/MatchStakes.h"
#include "services/social/matches/MatchUserMessage.h"

namespace Vevidu::Services::Social {

class MatchManager;
class PlayerProfile;

// The client's record of one match, as a server match parsed from one of the
// service's match objects or as the view of a local match (`LocalMatch` set).
// A server match owns its game state; a view of a local match shares the
// local match's, so changes made through either show in both. Every reply
// brings a new record: a parse fills a fresh one and a failed parse leaves a
// record the caller drops. "The local player" is the current player of the
// game state. Main thread only.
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

  // The bot's planned next turn; none unless "BotNextMoveRaw" holds one.
  std::unique_ptr<MatchPendingBotTurn> PendingTurn;
  // Set by the game's match manager while it plays the bot's turn.
  bool IsBotTurnActive = false;
  std::string UniqueId;
  std::string Locale;
  std::vector<std::int64_t> Players;
  std::int64_t ActivePlayer = 0;
  std::string LastMoveShortDescription;
  std::string LastMoveMeta;
  std::string GameMeta;
  std::string Status;
  std::int64_t CreatedOn = 0;
  std::int64_t FinishedOn = 0;
  // Unix seconds.
  std::int64_t LastMoveOn = 0;
  std::string Level;
  std::int64_t PlayerForfeitsOn = 0;
  // Unix seconds at which the bot's next turn is due; 0 or less for none.
  std::int64_t BotActsOn = 0;
  std::int32_t MessageCount = 0;
  bool IsBotMatch = false;
  // "BotNextMoveRaw": the protobuf JSON of the bot's next state; empty or "0" for none.
  std::string BotMoveRaw;
  std::string Source;
  bool Conceded = false;
  bool TimedOut = false;
  bool CanBeExpired = false;
  bool IsActiveMatch = false;
  std::string QueueName;
  bool HasQueuedForPartner = false;
  std::string BotNewMoveDescription;
  std::string BotNextMovePNTitle;
  std::string BotNextMovePNBody;
  std::string BotMatchCompletedText;
  std::string BotMatchChatText;
  std::int64_t BotMatchChatSendTime = 0;
  bool BotNextMoveCompleted = false;
  std::int64_t LastBotMoveOn = 0;
  std::int64_t ConcededBy = 0;
  bool IsRematch = false;
  // "Stakes": above 0 makes this a stakes match.
  std::int32_t StakesAmount = 0;
  // "MatchStakes"; none when absent or broken.
  std::unique_ptr<MatchStakes> Stakes;
  std::string Difficulty;
  std::int32_t TurnCount = 0;
  // Holds 0 for a draw.
  std::vector<std::int64_t> WinningPlayers;
  // Falls back to `ActivePlayer` when the service sends none.
  std::int64_t CreatedBy = 0;
  Common::StorageUrl ReadStorageURL;
  Common::StorageUrl WriteStorageURL;
  ChatRoomMembership ChatRoom;
  // The manager that parsed the record; not owned, null for a local match.
  MatchManager* ContainingManager = nullptr;
  std::string GameEndDescription;
  std::vector<MatchUserMessage> ChatMessages;
  // Amounts above 0 only, by player id.
  std::map<std::int64_t, std::int64_t> DepositedStakes;
  bool WasSilentInvite = false;
  std::string InvitationId;
  // "Default" when the service names none.
  std::string FormatName;
  // The match's own "FormatRules", else the manager's shared one; null on a local match.
  std::shared_ptr<const FormatConfiguration> Format;
  // The state as a JSON string literal of its protobuf JSON (see `Parse`).
  std::string SerializedGameState;
  // The local match this record was made from; null for a server match. Not owned.
  game::LocalMatch* LocalMatch = nullptr;

  // Fills this fresh record from one match object: `BaseParse`, then the
  // game state, then the pending bot turn, then the bot-turn repair. False
  // after an error line; the caller drops the record.
  bool Parse(const Common::JsonValue& rawState, MatchManager* matchManager);
  // Reads every key; the required ones fail it (see the .cpp for the order).
  bool BaseParse(const Common::JsonValue& rawState, MatchManager* matchManager);
  // The plan in `BotMoveRaw`; none, with an error line, when it does not parse.
  std::unique_ptr<MatchPendingBotTurn> ParsePendingBotTurn() const;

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
  // The cached profile of `OpponentId`; null when none is cached.
  std::shared_ptr<PlayerProfile> OpponentProfile() const;
  // A local match's opponent name or the practice bot's; a server match's
  // opponent without suffix or colour.
  std::string OpponentDisplayName() const;
  // Makes sure the profile cache holds every player of the match; a failed load faults the task.
  Engine::Task<void> LoadProfiles() const;
  // The league points for a win; below 1 for none.
  std::int32_t GetLeaguePointsForWin() const;
  // Logs the win with the leagues when it earns points.
  Engine::Task<bool> LogLeaguePoints() const;
  // The same for a key taken earlier, so that the match record need not outlive the report; as the report's step
  // that `reportStep` names when one is (its points owed in the write that lists the step done).
  static Engine::Task<bool> LogLeaguePoints(std::string leagueActionKey, game::MatchEndReportStep reportStep = {});

  // The format's expiry length; asked only of server matches.
  std::int32_t MatchExpiresSeconds() const;
  // Seconds until the match expires on the game clock, negative once it has;
  // `NeverExpires` unless it can expire, has been played, has an opponent and
  // goes on.
  std::int32_t SecondsTillExpires() const;
  static constexpr std::int32_t NeverExpires = 2147483647;
  bool HasCurrentPlayerDepositedStakes() const;
  bool HasOpponentDepositedStakes() const;
  // The stakes result should `winningPlayer` win; none (logged, except for a
  // local match) until the match is complete with winners and stakes.
  const MatchOutcome* GetOutcome(std::int64_t winningPlayer) const;
  // The league scoring action for winning, e.g. "WinHardStakesMatch600".
  std::string GetLeagueActionKey() const;
  // Five error-level lines naming who made the match and whose move it is.
  void FullDescribe() const;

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
