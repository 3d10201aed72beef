/*
 * Builds the body for posting a chat line from the shared arguments and the command's fields, and
 * reads the reply as one that carries a new match block.
 */
#include "services/social/matches/PostChatMessageCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.PostChatMessageCommand"); }

}  // namespace

std::string PostChatMessageCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["MatchId"] = Text(MatchId);
  body["PushNotifText"] = Text(PushNotifText);
  body["PushNotifTitle"] = Text(PushNotifTitle);
  // The key repeats the field's unusual capitals; JSON keys are case-sensitive, so respelling it
  // would send a different key.
  body["PostASBot"] = PostASBot;
  body["PostTime"] = PostTime;
  body["MessageContents"] = Text(MessageContents);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> PostChatMessageCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<FindMatchResponse>(text, {MatchReplyBlock::NewMatch}, Log());
}

}  // namespace Vevidu::Services::Social
