#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/matches/ExpiryNotification.h"
#include "services/social/matches/FormatConfiguration.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchCommandResponses.h"
#include "services/social/matches/MatchParticipant.h"

namespace Vevidu::Game {
class ITimeManager;
}

namespace Vevidu::Services::Social {

class SocialManager;
struct InitSocialResult;
struct ChatMessage;

// The client's view of the player's server matches: the match records by id,
// the player's own participant state, the service's formats and expiry
// settings, and one action per match operation. Matches are never polled:
// the cache changes only through the initial load, a refresh or an action's
// reply, and each update stores a new record under its id (a caller that kept
// the old one keeps a stale copy). `AllMatches` is the live map: a flow that
// awaits while walking it walks a copy of the ids and looks each up again.
// Main thread only.
class MatchManager {
 public:
  // Expires with the manager; a command in flight holds it to learn that.
  std::weak_ptr<const int> Lifetime() const { return lifetime_; }
  using MatchMap = std::map<std::string, std::shared_ptr<Match>>;
  using FormatMap = std::map<std::string, std::shared_ptr<const FormatConfiguration>>;
  using ExpiryList = std::optional<std::vector<ExpiryNotification>>;

  MatchManager() = default;
  MatchManager(const MatchManager&) = delete;
  MatchManager& operator=(const MatchManager&) = delete;

  // Reads the initial reply's "MatchState" block: formats first (a match
  // without rules of its own takes them from there), then the block, then
  // the expiry settings. Answers `Enabled`. A malformed block faults the task.
  Engine::Task<bool> Init(SocialManager& social, const InitSocialResult& initResult,
                          const Game::ITimeManager* timeProvider);
  // Reloads the cache from the service; `OnMatchDataRefreshed` follows
  // whatever the post answered. With `cleanMissing` the matches the service
  // no longer lists leave the cache.
  Engine::Task<void> RefreshMatches(bool cleanMissing);
  // Loads a match-state block: the participant state, the matches and the
  // profiles. `OnMatchUpdated` goes out, after the whole block, for each
  // cached match whose last move changed. A "MatchData" or "PlayerProfiles"
  // value that is no object throws, keeping what was applied before it.
  // `order` is the request's place among the posts (`NextPostOrder`); a block
  // of an older request than the one that set `Me` leaves `Me` alone.
  void LoadRawMatchData(const Common::JsonValue& block, bool clean, std::uint64_t order = Newest);
  // A pushed "Match" data update: raises `OnMatchUpdated` with its match id only.
  void ProcessMatchUpdated(const ChatMessage& message);
  void RemoveMatchFromCatch(const std::string& matchId);

  const MatchMap& AllMatches() const { return matches_; }
  // The cached match of that id, or null.
  Match* FindMatch(const std::string& matchId) const;
  // Stores a record made elsewhere under its id, replacing any earlier one.
  Match& StoreMatch(std::unique_ptr<Match> match);
  bool Enabled() const { return enabled_; }
  const Game::ITimeManager* TimeProvider() const { return timeProvider_; }
  // The transport and owner of the profile cache; null until `Init`.
  SocialManager* SocialClient() const { return social_; }
  const std::shared_ptr<MatchParticipant>& Me() const { return me_; }
  // Stores the state and raises `OnMyMatchDataUpdated` with it, unless it
  // comes from a request posted before the one whose state `Me` holds:
  // replies can overtake each other, and a late one would bring back
  // scheduled matches or limits the service has since changed.
  void SetMe(std::shared_ptr<MatchParticipant> me, std::uint64_t order = Newest);
  // Numbers a request about to be posted; later posts get larger numbers.
  std::uint64_t NextPostOrder() { return ++posted_; }
  static constexpr std::uint64_t Newest = ~std::uint64_t{0};
  const FormatMap& Formats() const { return formats_; }
  std::shared_ptr<const FormatConfiguration> FindFormat(const std::string& formatName) const;
  bool ExpiryEnabled() const { return expiryEnabled_; }
  // 0 until `Init`, -1 when the block lacks it.
  std::int32_t ExpirySeconds() const { return expirySeconds_; }
  const std::vector<std::int32_t>& ExpiryReminders() const { return expiryReminders_; }

  // The actions; each applies what the reply carries whatever its flags and
  // answers the reply, or none when the transport brought none.
  Engine::Task<std::shared_ptr<FindMatchResponse>> FindMatch(std::string scoreName, std::string locale,
                                                             std::string queueName, std::string difficulty,
                                                             std::string format, ExpiryList expiryNotifications,
                                                             std::int32_t stakes, std::string gameMeta, bool isBotMatch,
                                                             bool isActiveMatch, bool botMovesFirst);
  Engine::Task<std::shared_ptr<StartMatchResponse>> StartMatch(std::string matchId, std::string matchLetters,
                                                               bool storeGameState, std::string serializedMatchState,
                                                               std::string difficulty, std::string locale,
                                                               std::string gameMeta);
  // Answers the whole command result, so the caller sees the transport's
  // codes (1001, 1003) as well as the service's.
  Engine::Task<SocialCommandResult> PassTurn(std::string matchId, std::string serializedGameState,
                                             std::string turnDescription, std::string turnMeta, std::string pushText,
                                             std::string pushTitle, std::string botTurnData, std::int32_t botTurnDelay,
                                             std::string botNewMoveDescription, std::string botNextMovePushTitle,
                                             std::string botNextMovePushBody, bool botNextMoveCompleted, bool isBotTurn,
                                             std::string botMatchCompletedText, std::string pendingBotChatText,
                                             std::int32_t pendingBotChatDelay, ExpiryList expiryNotifications);
  Engine::Task<std::shared_ptr<BaseMatchCommandResponse>> CompleteMatch(
      std::string matchId, std::string serializedGameState, std::int64_t winningPlayerId,
      std::string completeDescription, std::string turnDescription, std::string turnMeta, std::string pushText,
      std::string pushTitle, std::string botChatMessage, std::int32_t botChatDelay);
  Engine::Task<std::shared_ptr<BaseMatchCommandResponse>> ConcedeMatch(std::string matchId, std::string turnDescription,
                                                                       std::string turnMeta, std::string pushText,
                                                                       std::string pushTitle, bool earlyConcede);
  Engine::Task<std::shared_ptr<CreateCustomMatchResponse>> CreateCustomMatch(
      std::int64_t playerId, std::string source, bool isBotMatch, std::string difficulty, std::string format,
      ExpiryList expiryNotifications, std::int32_t stakes, std::string gameMeta, std::string rematchId,
      std::string invitationId);
  Engine::Task<std::shared_ptr<BaseMatchCommandResponse>> ExtendMatch(std::string matchId, std::int32_t extension,
                                                                      std::string reason,
                                                                      ExpiryList expiryNotifications);
  Engine::Task<std::shared_ptr<UpdateMatchStateResponse>> UpdateMatchState(std::string matchId,
                                                                           std::string serializedGameState);
  Engine::Task<std::shared_ptr<BaseMatchCommandResponse>> PostUserChatMessage(std::string matchId,
                                                                              std::string messageContents,
                                                                              std::string pushTitle,
                                                                              std::string pushBody, bool postAsBot,
                                                                              std::int64_t timeStamp);
  // `Successful` only when the reply's match shows the current player's deposit.
  Engine::Task<DepositStakesResult> DepositStakes(std::string matchId, std::int32_t stakesAmount);
  Engine::Task<std::shared_ptr<ScheduleBotMatchCommandResponse>> ScheduleBotMatch(std::int32_t secondDelay,
                                                                                  bool requireNotCanned,
                                                                                  std::int32_t requiredBotId);
  // Raises no `OnMatchUpdated`.
  Engine::Task<std::shared_ptr<ActivateBotMatchResponse>> ActivateBotMatch(std::string scheduledBotMatchId,
                                                                           std::string queueName,
                                                                           std::string botChatMessage,
                                                                           std::string gameMeta);
  Engine::Task<std::shared_ptr<RegisterForInvitationsResponse>> RegisterForInvitations(std::int32_t secondDelay);
  Engine::Task<std::shared_ptr<SendInvitationsResponse>> SendInvites(std::int32_t batchSize, std::string pushTitle,
                                                                     std::string pushBody);
  Engine::Task<std::shared_ptr<SimulateInvitationsResponse>> SimulateInvite();
  // Leaves the cache alone: a later refresh with cleaning drops the finished matches.
  Engine::Task<std::shared_ptr<ClearRecentMatchesCommandResponse>> ClearRecentMatches();
  Engine::Task<std::shared_ptr<UpdateBlockListResponse>> BlockPlayer(std::int64_t playerId);
  Engine::Task<std::shared_ptr<UpdateBlockListResponse>> UnblockPlayer(std::int64_t playerId);
  Engine::Task<std::shared_ptr<SetMatchLimitResponse>> SetMatchLimit(std::int32_t newMatchLimit);
  Engine::Task<std::shared_ptr<AdminSetELOResponse>> AdminSetELO(std::int32_t newRating);
  // The reply's `Successful`; false without a reply.
  Engine::Task<bool> RegisterForMatches(std::string queueName, std::string scoreName);

  // A cached match changed, or the service pushed that it did.
  Engine::Signal<const std::string&> OnMatchUpdated;
  // A refresh finished.
  Engine::Signal<> OnMatchDataRefreshed;
  // `Me` was replaced.
  Engine::Signal<const MatchParticipant&> OnMyMatchDataUpdated;

 private:
  // What an action applies of its reply: the participant state, then the
  // match, then the event, unless the match goes first.
  struct Steps {
    bool me = false;
    bool match = false;
    bool event = false;
    bool matchBeforeMe = false;
    // Logs when the reply carries no participant state.
    bool meRequired = false;
  };

  // Posts the command and applies its reply; none when the transport made none.
  template <class Response, class Command>
  Engine::Task<std::shared_ptr<Response>> Run(Command& command, Steps steps);
  void ApplyReply(BaseMatchCommandResponse& reply, Steps steps, std::uint64_t order);
  void CacheMatch(std::shared_ptr<Match> match);
  void RaiseMatchUpdated(const std::string& matchId);
  SocialManager& Social() const;

  MatchMap matches_;
  FormatMap formats_;
  std::shared_ptr<MatchParticipant> me_;
  std::uint64_t posted_ = 0;
  // The post whose reply set `me_`.
  std::uint64_t meOrder_ = 0;
  bool enabled_ = false;
  bool expiryEnabled_ = false;
  std::int32_t expirySeconds_ = 0;
  std::vector<std::int32_t> expiryReminders_;
  const Game::ITimeManager* timeProvider_ = nullptr;
  SocialManager* social_ = nullptr;
  // Expires with the client, so that a request still on its way learns it.
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
