#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/IUpdateable.h"
#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "game/match/player_match.pb.h"
#include "services/social/matches/ExpiryNotification.h"
#include "services/social/matches/FormatConfiguration.h"
#include "services/social/matches/MatchCommandResponses.h"
#include "services/social/matches/MatchManager.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {
class Match;
}

namespace Vevidu::Game {

class BotGameTicker;
class BotMatchScheduler;
class IGameStakesManager;
class MatchInvitations;
class MatchTimeOuts;

// The game side of the matches kept on the social service: finds, creates,
// rematches and starts them (building the first game state when this client
// starts one), pays the stakes of a stakes match, stores game states in the
// text form the service keeps, carries the turn traffic with its time limit,
// works out the expiry reminders, and relays the service's match changes as
// `OnMatchUpdated`. Until `Init` binds it to the social match client it is
// only the event that local matches raise too. Main thread only.
class GameMatchManager final : public Common::IUpdateable {
 public:
  using Match = Services::Social::Match;
  using MatchPtr = std::shared_ptr<Match>;
  using Notifications = std::vector<Services::Social::ExpiryNotification>;
  using UtcClock = std::function<Common::DateTime()>;

  static constexpr std::int32_t GameStateCacheSeconds = 900;
  static constexpr const char* GameFormatDefault = "Default";
  static constexpr const char* GameFormatFast = "Fast";
  static constexpr const char* GameFormatDuel = "Duel";
  static constexpr const char* MainMatchmakingQueue = "MainQueue";
  static constexpr const char* DefaultMatchmakingScore = "DefaultMatchmaking";
  // How long a turn or a completion waits for the service's answer.
  static constexpr int TurnTimeLimitMilliseconds = 15'000;
  // The error code of a turn whose state belongs to another match.
  static constexpr std::int32_t WrongStateErrorCode = 90000;
  // The logger of the manager and of its passes.
  static constexpr const char* LoggerName = "Vevidu.Game.GameMatchManager";

  struct GameStateCacheRecord {
    std::string MatchId;
    std::shared_ptr<game::MatchGameState> GameState;
    Common::DateTime CachedOn;
  };
  struct StartMatchResult {
    MatchPtr MatchState;
    game::MatchGameState GameState;
  };
  struct CreateMatchResult {
    std::string ErrorMessage;
    std::int32_t ErrorCode = 0;
    MatchPtr MatchState;
    std::optional<game::MatchGameState> GameState;
  };
  // The answer to a turn or a completion.
  struct PassTurnResult {
    bool DidTimeOut = false;
    bool WasSuccessful = true;
    std::optional<game::MatchGameState> ResultingState;
    std::int32_t ErrorCode = 0;
  };

  // `utcNow` is the clock of the game-state cache; the device's unless given.
  explicit GameMatchManager(UtcClock utcNow = {});
  ~GameMatchManager() override;
  GameMatchManager(const GameMatchManager&) = delete;
  GameMatchManager& operator=(const GameMatchManager&) = delete;

  // Binds to the social match client: registers the tick and relays its
  // match changes. Nothing undoes it but the destructor.
  void Init(Services::Social::MatchManager* service);
  // Not owned; null: stakes matches are not paid here.
  void SetStakes(IGameStakesManager* stakes) { stakes_ = stakes; }

  Services::Social::MatchManager* Service() const { return service_; }
  // The social client; a logic error before `Init` bound one.
  Services::Social::MatchManager& RequireService() const;
  // The game clock's now in unix seconds, or the social client's clock while the hub has none.
  double NowUnixSeconds() const;
  // The player of the current player record; 0 without one.
  static std::int64_t LocalPlayerId();

  // The passes that `Update` starts and their neighbours; each lives beside this class.
  BotMatchScheduler& BotScheduler() const { return *botScheduler_; }
  BotGameTicker& BotTicker() const { return *botTicker_; }
  MatchInvitations& Invitations() const { return *invitations_; }
  MatchTimeOuts& TimeOuts() const { return *timeOuts_; }
  // Expires with the manager: a pass still waiting when it goes ends without touching it.
  std::weak_ptr<const int> Lifetime() const { return lifetime_; }
  // The social client's table; empty before `Init`.
  const Services::Social::MatchManager::MatchMap& AllMatches() const;
  bool Enabled() const { return service_ != nullptr && service_->Enabled(); }

  float UpdateFrequencySeconds() const override { return 1.0f; }
  void Update() override;

  // Relays a change of the social match client. A change of a match whose
  // relay is out joins it: one change, one `OnMatchUpdated`, though the
  // relay's own refresh announces the move it brought once more.
  void HandleMatchUpdated(const std::string& matchId);
  // Refreshes the match list, then raises `OnMatchUpdated` (and
  // `OnMatchCreated` for an id new to the table) with the match of that id;
  // while a change that joined it came during the refresh, refreshes again first.
  Engine::Task<void> BeginRefreshMatches(std::string matchIdInQuestion);

  // Whether a quick-play request asks for a bot.
  bool ShouldRequestBot(std::int32_t stakes, const std::string& format, bool forceBotMatch) const;
  // The matchmaking queue of a locale.
  static std::string QueueName(const std::string& locale);
  Engine::Task<std::shared_ptr<Services::Social::FindMatchResponse>> FindMatch(std::string locale, std::int32_t stakes,
                                                                               std::string format, bool forceBotMatch,
                                                                               bool botMoveFirst);
  // Quick play: find a match, pay its stakes, then start or join it. None
  // when the service found none.
  Engine::Task<MatchPtr> BeginNewMatch(std::string format, std::int32_t stakes, std::string locale, bool forceBotMatch,
                                       bool botTakeFirstMove);
  Engine::Task<CreateMatchResult> BeginRematch(MatchPtr match, std::string locale);
  Engine::Task<CreateMatchResult> CreateCustomMatch(std::int64_t playerId, std::string source, std::string locale,
                                                    bool isBotMatch, std::string format, std::int32_t stakes,
                                                    std::string invitationId);
  // Builds and stores the first state when the match has none (a bot match
  // at turn 1 gets the bot's opening turn in it), then starts it on the service.
  Engine::Task<std::optional<StartMatchResult>> StartMatch(MatchPtr match, std::string locale, bool isDeveloperMatch);
  // Seats the player in the match's game state held in memory.
  static void AddPlayerToMatch(Match& match, std::int64_t playerId);

  // The stored game state.
  // The state's protobuf JSON, once more as a JSON string literal.
  static std::string SerializeGameState(const game::MatchGameState& state);
  // Copies the state into the match record, parsed and as text; refuses a
  // state of another match.
  bool StoreMatchData(Match& match, const game::MatchGameState& state) const;
  void CacheGameState(const Match& match, std::shared_ptr<game::MatchGameState> state);
  std::shared_ptr<game::MatchGameState> GetCachedGameState(const Match& match) const;
  bool HasCachedGameState(const Match& match) const { return GetCachedGameState(match) != nullptr; }
  bool InvalidateCachedState(const Match& match);
  // Gives the state the match's player ids where exactly the ids differ.
  void ReconcileMatchData(const Match& match, game::MatchGameState& state) const;

  // Expiry.
  std::int32_t ExpirySeconds() const { return service_ != nullptr ? service_->ExpirySeconds() : 0; }
  bool ExpiresSoon(const Match& match) const;
  // An unknown non-empty format asks for no reminders.
  Notifications GenerateExpiryMessages(const std::string& format, std::int32_t stakes) const;
  static Notifications GenerateExpiryMessages(const Services::Social::FormatConfiguration& configuration,
                                              std::int32_t stakes);
  Notifications GenerateExpiryMessages(const Match& match) const;

  // Turn traffic. A match passed in that is not the table's own must outlive the task.
  Engine::Task<PassTurnResult> PassTurn(const Match& match, game::MatchGameState state, std::string turnDescription,
                                        std::string turnMeta, std::string pnText, std::string pnTitle,
                                        std::string botTurn, std::int32_t botTurnDelay,
                                        std::string botNewMoveDescription, std::string botNextMovePNTitle,
                                        std::string botNextMovePNBody, bool botNextMoveCompleted, bool isBotTurn,
                                        std::string botMatchCompletedText, std::string botChatMessagePendingText,
                                        std::int32_t botChatPendingDelay, Notifications expiryNotifications);
  // Refuses, unsent, a state of another match as `PassTurn` does.
  Engine::Task<PassTurnResult> CompleteMatch(const Match& match, game::MatchGameState state,
                                             std::int64_t winningPlayerId, std::string completeDescription,
                                             std::string turnDescription, std::string turnMeta, std::string pnText,
                                             std::string pnTitle, std::string botChatMessage,
                                             std::int32_t botChatDelay);
  Engine::Task<MatchPtr> UpdateMatchState(const Match& match);
  Engine::Task<bool> ConcedeMatch(const Match& currRecord, bool isEarlyConcede);
  Engine::Task<std::shared_ptr<Services::Social::BaseMatchCommandResponse>> ExtendMatch(const Match& match,
                                                                                        std::int32_t extendBy,
                                                                                        std::string extendReason);
  Engine::Task<std::shared_ptr<Services::Social::BaseMatchCommandResponse>> PostUserChatMessage(
      std::string matchId, std::string messageContents, std::string pnTitle, std::string pnBody, bool postAsBot,
      std::int64_t timeStamp);
  void MarkPracticeMatchUpdated(const Match& match) { OnMatchUpdated.Raise(match); }
  Engine::Task<Services::Social::DepositStakesResult> DepositStakes(std::string matchId, std::int32_t stakesAmount);
  Engine::Task<std::shared_ptr<Services::Social::ClearRecentMatchesCommandResponse>> ClearRecentMatches();
  Engine::Task<std::shared_ptr<Services::Social::SetMatchLimitResponse>> SetMatchLimit(std::int32_t newMatchLimit);
  Engine::Task<bool> RegisterForMatches();
  Engine::Task<bool> BlockPlayer(std::int64_t playerId);
  Engine::Task<bool> UnblockPlayer(std::int64_t playerId);
  Engine::Task<bool> AdminSetELO(std::int32_t newEloAmount);

  // A match changed: after a refresh of the list, a pushed update, a turn
  // sent, or a change of a local match.
  Engine::Signal<const Match&> OnMatchUpdated;
  // A refresh brought a match id the table did not hold.
  Engine::Signal<const Match&> OnMatchCreated;

 private:
  static std::string CacheKey(const Match& match);
  std::string PreferredLocale(std::string locale) const;
  // Seats and buys in the player of a new stakes match; the match to go on with.
  Engine::Task<MatchPtr> RunStakesStep(MatchPtr match);
  // The rematch and custom-match flow after the create request.
  Engine::Task<CreateMatchResult> FinishCreatedMatch(std::shared_ptr<Services::Social::CreateCustomMatchResponse> reply,
                                                     std::string locale);
  void RaiseForCachedMatch(const std::string& matchId);
  // Asks the chat socket for the player's online presence, so that a match begun after the boot shows its opponent
  // online as one known at the boot does.
  void SubscribeToPresence(std::int64_t playerId) const;
  // The table's own pointer to that record, so that a reply replacing it
  // leaves the caller's reference valid; null for a record held elsewhere.
  MatchPtr KeepAlive(const Match& match) const;

  Engine::Logger& log_;
  UtcClock utcNow_;
  Services::Social::MatchManager* service_ = nullptr;
  IGameStakesManager* stakes_ = nullptr;
  std::map<std::string, GameStateCacheRecord> cachedGameState_;
  std::vector<Engine::Subscription> subscriptions_;
  // Match id → whether a change joined its relay while the refresh was out.
  std::map<std::string, bool> relaying_;
  bool registered_ = false;
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
  std::unique_ptr<BotMatchScheduler> botScheduler_;
  std::unique_ptr<BotGameTicker> botTicker_;
  std::unique_ptr<MatchInvitations> invitations_;
  std::unique_ptr<MatchTimeOuts> timeOuts_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
