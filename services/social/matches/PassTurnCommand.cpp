/*
 * Writes the request body for passing a turn and reads the reply. PostBody starts from the shared
 * arguments and adds the fields as they stand at that moment, so they must be set before the post.
 * ParseResponse leaves the reading to the shared match reply reader.
 */
#include "services/social/matches/PassTurnCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.PassTurnCommand"); }

}  // namespace

std::string PassTurnCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // Optional strings go through Text, while numbers and flags are assigned directly.
  body["MatchId"] = Text(MatchId);
  body["TurnMeta"] = Text(TurnMeta);
  body["TurnDescription"] = Text(TurnDescription);
  body["PushNotifText"] = Text(PushNotifText);
  body["PushNotifTitle"] = Text(PushNotifTitle);
  body["BotTurnData"] = Text(BotTurnData);
  body["BotTurnDelay"] = BotTurnDelay;
  body["BotNewMoveDescription"] = Text(BotNewMoveDescription);
  body["BotNextMovePNTitle"] = Text(BotNextMovePNTitle);
  body["BotNextMovePNBody"] = Text(BotNextMovePNBody);
  body["BotNextMoveCompleted"] = BotNextMoveCompleted;
  body["IsBotTurn"] = IsBotTurn;
  body["BotMatchCompletedText"] = Text(BotMatchCompletedText);
  body["BotChatMessagePendingText"] = Text(BotChatMessagePendingText);
  body["BotChatMessageSendDelay"] = BotChatMessageSendDelay;
  body["SerializedGameState"] = Text(SerializedGameState);
  // The helper is given the whole body rather than one value, so the key is not set here.
  AppendExpiryMessages(body, ExpiryMessages);
  body["NotYourTurnIsSuccess"] = NotYourTurnIsSuccess;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> PassTurnCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<FindMatchResponse>(text, {MatchReplyBlock::NewMatch}, Log());
}

}  // namespace Vevidu::Services::Social
