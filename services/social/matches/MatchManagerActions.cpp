// The match actions of `MatchManager`: one command each, posted through the
// social transport, with the reply applied whatever its flags.

#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Logger.h"
#include "services/social/SocialErrorCodes.h"
#include "services/social/SocialManager.h"
#include "services/social/matches/ActivateBotMatchCommand.h"
#include "services/social/matches/AdminSetELOCommand.h"
#include "services/social/matches/ClearRecentMatchesCommand.h"
#include "services/social/matches/CompleteMatchCommand.h"
#include "services/social/matches/ConcedeMatchCommand.h"
#include "services/social/matches/CreateCustomMatchCommand.h"
#include "services/social/matches/DepositStakesCommand.h"
#include "services/social/matches/ExtendMatchCommand.h"
#include "services/social/matches/FindMatchCommand.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/matches/PassTurnCommand.h"
#include "services/social/matches/PostChatMessageCommand.h"
#include "services/social/matches/RegisterForInvitationsCommand.h"
#include "services/social/matches/RegisterForMatchesCommand.h"
#include "services/social/matches/ScheduleBotMatchCommand.h"
#include "services/social/matches/SendInvitesCommand.h"
#include "services/social/matches/SetMatchLimitCommand.h"
#include "services/social/matches/SimulateInviteCommand.h"
#include "services/social/matches/StartMatchCommand.h"
#include "services/social/matches/UpdateBlockListCommand.h"
#include "services/social/matches/UpdateMatchStateCommand.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.MatchManager"); }

}  // namespace

// Posts one command and answers its reply as `Response`, or null when the exchange brought no
// reply of that type. The command is held by reference across the wait, so it must live in the
// frame of a calling coroutine that awaits this task; handing the task straight back would leave
// the reference dangling.
template <class Response, class Command>
Engine::Task<std::shared_ptr<Response>> MatchManager::Run(Command& command, Steps steps) {
  // Taken before the wait, so it ranks the request and not the arrival of its reply. If requests 1
  // and 2 are answered in the order 2, 1, the participant state of 2 stays, since `SetMe` passes
  // over a lower order than the last it took.
  const std::uint64_t order = NextPostOrder();
  const SocialCommandResult result = co_await Social().PostCommand(command);
  auto reply = std::dynamic_pointer_cast<Response>(result.Response);
  // Nothing is applied then, and the error code in `result` is lost to the caller. An action whose
  // caller needs that code has to post directly, as `PassTurn` does.
  if (!reply) co_return nullptr;
  ApplyReply(*reply, steps, order);
  co_return reply;
}

// Takes over what `steps` names without looking at the reply's success flag, so a refusal that
// carries a match still updates the cache. Both states are set before the event, so an
// `OnMatchUpdated` handler reads the new match and the new participant state together.
void MatchManager::ApplyReply(BaseMatchCommandResponse& reply, Steps steps, std::uint64_t order) {
  const auto applyMe = [&] {
    if (!steps.me) return;
    // A missing state does not fail the action: the last one stays and the reply still goes to the
    // caller. `meRequired` decides just whether the gap is logged.
    if (reply.MyParticipant) {
      SetMe(reply.MyParticipant, order);
    } else if (steps.meRequired) {
      Log().Error("The reply carried no participant state; keeping the last one");
    }
  };
  if (!steps.matchBeforeMe) applyMe();
  // Passed on unchecked, so `CacheMatch` also gets null when a reply carries flags and no match.
  if (steps.match) CacheMatch(reply.NewMatch);
  if (steps.matchBeforeMe) applyMe();
  // The null check is needed here because the id is read from the match. Caching raises no
  // `OnMatchUpdated` by itself, so an action without `event` changes the cache silently.
  if (steps.event && reply.NewMatch) RaiseMatchUpdated(reply.NewMatch->UniqueId);
}

// Not the cache lookup `FindMatch(id)`: this overload posts a command. The strings come by value
// and are moved into the command, so the coroutine owns them across the wait.
Engine::Task<std::shared_ptr<FindMatchResponse>> MatchManager::FindMatch(
    std::string scoreName, std::string locale, std::string queueName, std::string difficulty, std::string format,
    ExpiryList expiryNotifications, std::int32_t stakes, std::string gameMeta, bool isBotMatch, bool isActiveMatch,
    bool botMovesFirst) {
  FindMatchCommand command(*this, std::move(difficulty), std::move(format), std::move(expiryNotifications));
  command.ScoreName = std::move(scoreName);
  command.Locale = std::move(locale);
  command.QueueName = std::move(queueName);
  command.Stakes = stakes;
  command.GameMeta = std::move(gameMeta);
  command.IsBotMatch = isBotMatch;
  command.IsActiveMatch = isActiveMatch;
  command.BotMoveFirst = botMovesFirst;
  // A match in the reply is cached before the caller resumes. A participant state in it is not
  // applied, and no event is raised.
  co_return co_await Run<FindMatchResponse>(command, {.match = true});
}

Engine::Task<std::shared_ptr<StartMatchResponse>> MatchManager::StartMatch(
    std::string matchId, std::string matchLetters, bool storeGameState, std::string serializedMatchState,
    std::string difficulty, std::string locale, std::string gameMeta) {
  StartMatchCommand command(*this, storeGameState, std::move(serializedMatchState));
  command.MatchId = std::move(matchId);
  command.MatchLetters = std::move(matchLetters);
  command.Difficulty = std::move(difficulty);
  command.Locale = std::move(locale);
  command.GameMeta = std::move(gameMeta);
  co_return co_await Run<StartMatchResponse>(command, {.match = true});
}

// Answers the whole transport result, so the caller can read `ErrorCode` even when there is no
// reply. It therefore posts without `Run` and applies less: the match is cached, but the
// participant state is left alone and no update is raised.
Engine::Task<SocialCommandResult> MatchManager::PassTurn(
    std::string matchId, std::string serializedGameState, std::string turnDescription, std::string turnMeta,
    std::string pushText, std::string pushTitle, std::string botTurnData, std::int32_t botTurnDelay,
    std::string botNewMoveDescription, std::string botNextMovePushTitle, std::string botNextMovePushBody,
    bool botNextMoveCompleted, bool isBotTurn, std::string botMatchCompletedText, std::string pendingBotChatText,
    std::int32_t pendingBotChatDelay, ExpiryList expiryNotifications) {
  PassTurnCommand command(*this);
  command.MatchId = std::move(matchId);
  command.SerializedGameState = std::move(serializedGameState);
  command.TurnDescription = std::move(turnDescription);
  command.TurnMeta = std::move(turnMeta);
  command.PushNotifText = std::move(pushText);
  command.PushNotifTitle = std::move(pushTitle);
  command.BotTurnData = std::move(botTurnData);
  command.BotTurnDelay = botTurnDelay;
  command.BotNewMoveDescription = std::move(botNewMoveDescription);
  command.BotNextMovePNTitle = std::move(botNextMovePushTitle);
  command.BotNextMovePNBody = std::move(botNextMovePushBody);
  command.BotNextMoveCompleted = botNextMoveCompleted;
  command.IsBotTurn = isBotTurn;
  command.BotMatchCompletedText = std::move(botMatchCompletedText);
  command.BotChatMessagePendingText = std::move(pendingBotChatText);
  command.BotChatMessageSendDelay = pendingBotChatDelay;
  command.ExpiryMessages = std::move(expiryNotifications);
  SocialCommandResult result = co_await Social().PostCommand(command);
  // The cast gives null for a null response, as after a cut exchange. Success is not asked for, so
  // a refusal that brings a match updates the cache too. No post order is drawn, as no participant
  // state is set here.
  if (const auto reply = std::dynamic_pointer_cast<BaseMatchCommandResponse>(result.Response)) {
    CacheMatch(reply->NewMatch);
  }
  co_return result;
}

// Asks `Run` for a `FindMatchResponse` and answers it as its base type. The template argument must
// fit the type the command really yields: with another, the cast in `Run` gives null and a
// delivered reply looks like a lost one.
Engine::Task<std::shared_ptr<BaseMatchCommandResponse>> MatchManager::CompleteMatch(
    std::string matchId, std::string serializedGameState, std::int64_t winningPlayerId, std::string completeDescription,
    std::string turnDescription, std::string turnMeta, std::string pushText, std::string pushTitle,
    std::string botChatMessage, std::int32_t botChatDelay) {
  CompleteMatchCommand command(*this);
  command.MatchId = std::move(matchId);
  command.SerializedGameState = std::move(serializedGameState);
  command.WinningPlayer = winningPlayerId;
  command.CompleteDescription = std::move(completeDescription);
  command.TurnDescription = std::move(turnDescription);
  command.TurnMeta = std::move(turnMeta);
  command.PushNotifText = std::move(pushText);
  command.PushNotifTitle = std::move(pushTitle);
  command.BotChatMessagePendingText = std::move(botChatMessage);
  command.BotChatMessageSendDelay = botChatDelay;
  // The match goes in first here because `SetMe` raises `OnMyMatchDataUpdated` itself: a handler
  // that looks the match up at that moment already finds the reply's copy. `OnMatchUpdated` comes
  // last.
  co_return co_await Run<FindMatchResponse>(command, {.me = true, .match = true, .event = true, .matchBeforeMe = true});
}

Engine::Task<std::shared_ptr<BaseMatchCommandResponse>> MatchManager::ConcedeMatch(
    std::string matchId, std::string turnDescription, std::string turnMeta, std::string pushText, std::string pushTitle,
    bool earlyConcede) {
  ConcedeMatchCommand command(*this, earlyConcede);
  command.MatchId = std::move(matchId);
  command.TurnDescription = std::move(turnDescription);
  command.TurnMeta = std::move(turnMeta);
  command.PushNotifText = std::move(pushText);
  command.PushNotifTitle = std::move(pushTitle);
  // In the default order the participant state is set first, so during `OnMyMatchDataUpdated` the
  // cache still holds the copy from before the concession. A handler that needs the conceded match
  // has to wait for `OnMatchUpdated`.
  co_return co_await Run<FindMatchResponse>(command, {.me = true, .match = true, .event = true});
}

Engine::Task<std::shared_ptr<CreateCustomMatchResponse>> MatchManager::CreateCustomMatch(
    std::int64_t playerId, std::string source, bool isBotMatch, std::string difficulty, std::string format,
    ExpiryList expiryNotifications, std::int32_t stakes, std::string gameMeta, std::string rematchId,
    std::string invitationId) {
  CreateCustomMatchCommand command(*this, std::move(format), std::move(expiryNotifications));
  command.OpponentPlayerId = playerId;
  command.Source = std::move(source);
  command.GameMeta = std::move(gameMeta);
  command.RematchId = std::move(rematchId);
  command.Difficulty = std::move(difficulty);
  command.IsBotMatch = isBotMatch;
  command.InvitationId = std::move(invitationId);
  command.Stakes = stakes;
  // The event carries the id from the reply's match, so listeners hear of the new match without a
  // refresh.
  co_return co_await Run<CreateCustomMatchResponse>(command, {.me = true, .match = true, .event = true});
}

Engine::Task<std::shared_ptr<BaseMatchCommandResponse>> MatchManager::ExtendMatch(std::string matchId,
                                                                                  std::int32_t extension,
                                                                                  std::string reason,
                                                                                  ExpiryList expiryNotifications) {
  ExtendMatchCommand command(*this, extension, std::move(reason));
  command.MatchId = std::move(matchId);
  command.ExpiryMessages = std::move(expiryNotifications);
  co_return co_await Run<FindMatchResponse>(command, {.match = true});
}

Engine::Task<std::shared_ptr<UpdateMatchStateResponse>> MatchManager::UpdateMatchState(
    std::string matchId, std::string serializedGameState) {
  UpdateMatchStateCommand command(*this);
  command.MatchId = std::move(matchId);
  command.SerializedGameState = std::move(serializedGameState);
  // The state sent is not written to the cached match here. The cache changes when the reply
  // brings a match, and a failed exchange leaves it as it was.
  co_return co_await Run<UpdateMatchStateResponse>(command, {.match = true});
}

Engine::Task<std::shared_ptr<BaseMatchCommandResponse>> MatchManager::PostUserChatMessage(
    std::string matchId, std::string messageContents, std::string pushTitle, std::string pushBody, bool postAsBot,
    std::int64_t timeStamp) {
  PostChatMessageCommand command(*this);
  command.MatchId = std::move(matchId);
  command.MessageContents = std::move(messageContents);
  command.PushNotifTitle = std::move(pushTitle);
  command.PushNotifText = std::move(pushBody);
  command.PostASBot = postAsBot;
  command.PostTime = timeStamp;
  co_return co_await Run<FindMatchResponse>(command, {.match = true});
}

// Has three outcomes: `Successful` when the service's match shows our deposit, `Refused` when it
// was turned down or the match lacks it, and neither flag when the outcome is unknown. A caller
// must not take a missing success for a refusal, as the stakes may have been taken.
Engine::Task<DepositStakesResult> MatchManager::DepositStakes(std::string matchId, std::int32_t stakesAmount) {
  DepositStakesCommand command(*this, std::move(matchId), stakesAmount);
  const SocialCommandResult result = co_await Social().PostCommand(command);
  // Starts with both flags false, the unknown outcome, which is what a lost exchange answers
  // below.
  DepositStakesResult deposit;
  const auto reply = std::dynamic_pointer_cast<DepositStakesResponse>(result.Response);
  if (!reply) co_return deposit;
  // Caching does not wait for the verdict, so a match shown without the deposit replaces the
  // cached copy as well.
  CacheMatch(reply->NewMatch);
  deposit.NewMatchState = reply->NewMatch;
  // Only the service's record of our deposit counts: after a refused or
  // unreadable reply the buy-in, charged already, is deposited again later.
  deposit.Successful = deposit.NewMatchState != nullptr && deposit.NewMatchState->HasCurrentPlayerDepositedStakes();
  // A refusal, or a match the service shows without it. A reply or a match the
  // client could not read may hide a deposit taken: that is no refusal.
  const bool refusal = !result.Successful && result.ErrorCode != SocialErrorCodes::ResponseParseError;
  // With stakes of 60, a successful reply whose match lists no deposit of ours is a refusal; with
  // 60 listed under our id it is a success. If the match could not be read, `NewMatchState` is
  // null and the outcome stays unknown.
  const bool shownWithout = result.Successful && deposit.NewMatchState != nullptr && !deposit.Successful;
  deposit.Refused = refusal || shownWithout;
  co_return deposit;
}

Engine::Task<std::shared_ptr<ScheduleBotMatchCommandResponse>> MatchManager::ScheduleBotMatch(
    std::int32_t secondDelay, bool requireNotCanned, std::int32_t requiredBotId) {
  Log().Info("Scheduling a new bot match with " + std::to_string(secondDelay) + " and bot id " +
             std::to_string(requiredBotId));
  ScheduleBotMatchCommand command(*this, requireNotCanned, requiredBotId);
  command.SecondDelay = secondDelay;
  // A match in this reply would not be cached; the step that caches one is `ActivateBotMatch`,
  // which takes the scheduled id.
  co_return co_await Run<ScheduleBotMatchCommandResponse>(command, {.me = true, .meRequired = true});
}

Engine::Task<std::shared_ptr<ActivateBotMatchResponse>> MatchManager::ActivateBotMatch(std::string scheduledBotMatchId,
                                                                                       std::string queueName,
                                                                                       std::string botChatMessage,
                                                                                       std::string gameMeta) {
  ActivateBotMatchCommand command(*this);
  command.PendingBotMatchId = std::move(scheduledBotMatchId);
  command.QueueName = std::move(queueName);
  command.BotGreeting = std::move(botChatMessage);
  command.GameMeta = std::move(gameMeta);
  // Without `meRequired`, a reply that lacks the participant state keeps the last one and logs
  // nothing.
  co_return co_await Run<ActivateBotMatchResponse>(command, {.me = true, .match = true});
}

Engine::Task<std::shared_ptr<RegisterForInvitationsResponse>> MatchManager::RegisterForInvitations(
    std::int32_t secondDelay) {
  Log().Info("Registering for silent invitations");
  RegisterForInvitationsCommand command(*this, secondDelay);
  co_return co_await Run<RegisterForInvitationsResponse>(command, {.me = true, .meRequired = true});
}

Engine::Task<std::shared_ptr<SendInvitationsResponse>> MatchManager::SendInvites(std::int32_t batchSize,
                                                                                 std::string pushTitle,
                                                                                 std::string pushBody) {
  Log().Info("Sending invitations");
  SendInvitesCommand command(*this, batchSize, std::move(pushTitle), std::move(pushBody));
  co_return co_await Run<SendInvitationsResponse>(command, {.me = true, .meRequired = true});
}

Engine::Task<std::shared_ptr<SimulateInvitationsResponse>> MatchManager::SimulateInvite() {
  Log().Info("Simulating an invite");
  SimulateInviteCommand command(*this);
  co_return co_await Run<SimulateInvitationsResponse>(command, {.me = true, .meRequired = true});
}

// Changes just the participant state. Matches cleared at the service stay in the cache until a
// refresh with cleaning drops them, so a lookup by id still finds them afterwards.
Engine::Task<std::shared_ptr<ClearRecentMatchesCommandResponse>> MatchManager::ClearRecentMatches() {
  Log().Info("Clearing recent matches");
  ClearRecentMatchesCommand command(*this);
  co_return co_await Run<ClearRecentMatchesCommandResponse>(command, {.me = true, .meRequired = true});
}

// Blocking and unblocking post the same command and differ in its last argument: true adds the
// player, false removes them.
Engine::Task<std::shared_ptr<UpdateBlockListResponse>> MatchManager::BlockPlayer(std::int64_t playerId) {
  UpdateBlockListCommand command(*this, playerId, true);
  co_return co_await Run<UpdateBlockListResponse>(command, {.me = true, .meRequired = true});
}

Engine::Task<std::shared_ptr<UpdateBlockListResponse>> MatchManager::UnblockPlayer(std::int64_t playerId) {
  UpdateBlockListCommand command(*this, playerId, false);
  co_return co_await Run<UpdateBlockListResponse>(command, {.me = true, .meRequired = true});
}

Engine::Task<std::shared_ptr<SetMatchLimitResponse>> MatchManager::SetMatchLimit(std::int32_t newMatchLimit) {
  SetMatchLimitCommand command(*this, newMatchLimit);
  co_return co_await Run<SetMatchLimitResponse>(command, {.me = true, .meRequired = true});
}

Engine::Task<std::shared_ptr<AdminSetELOResponse>> MatchManager::AdminSetELO(std::int32_t newRating) {
  // Logged before the post, so the line shows the attempt and not its outcome.
  Log().Error("Setting new admin elo " + std::to_string(newRating));
  AdminSetELOCommand command(*this, newRating);
  co_return co_await Run<AdminSetELOResponse>(command, {.me = true, .meRequired = true});
}

// Answers a plain flag and changes nothing in the manager: no match, participant state or event
// comes of it.
Engine::Task<bool> MatchManager::RegisterForMatches(std::string queueName, std::string scoreName) {
  RegisterForMatchesCommand command(*this);
  command.QueueName = std::move(queueName);
  command.ScoreName = std::move(scoreName);
  const SocialCommandResult result = co_await Social().PostCommand(command);
  // Null is checked first because a failed exchange has no reply. A refusal and a lost exchange
  // both answer false, so the caller cannot tell them apart.
  co_return result.Response != nullptr&& result.Response->Successful;
}

}  // namespace Vevidu::Services::Social
