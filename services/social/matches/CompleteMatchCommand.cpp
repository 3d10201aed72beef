/*
 * Sends the closing turn of a match with its outcome, and reads back the match and the player's
 * state.
 */
#include "services/social/matches/CompleteMatchCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.CompleteMatchCommand"); }

}  // namespace

std::string CompleteMatchCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["MatchId"] = Text(MatchId);
  body["TurnMeta"] = Text(TurnMeta);
  body["TurnDescription"] = Text(TurnDescription);
  body["PushNotifText"] = Text(PushNotifText);
  body["PushNotifTitle"] = Text(PushNotifTitle);
  // Numbers have no unset form: a command whose winner was never set sends 0, which declares a
  // draw.
  body["WinningPlayer"] = WinningPlayer;
  body["CompleteDescription"] = Text(CompleteDescription);
  body["BotChatMessagePendingText"] = Text(BotChatMessagePendingText);
  body["BotChatMessageSendDelay"] = BotChatMessageSendDelay;
  body["SerializedGameState"] = Text(SerializedGameState);
  return Write(body);
}

// The response type is shared with other commands. Opponent is not in the list, so an opponent in
// the reply is not read.
std::shared_ptr<Accounts::ServiceResponse> CompleteMatchCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<FindMatchResponse>(text, {MatchReplyBlock::NewMatch, MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
