/*
 * Writes a match's new state and its expiry messages into one body, and reads the reply for the
 * match.
 */
#include "services/social/matches/UpdateMatchStateCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.UpdateMatchStateCommand"); }

}  // namespace

std::string UpdateMatchStateCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["MatchId"] = Text(MatchId);
  body["SerializedGameState"] = Text(SerializedGameState);
  // Adds to the body in place, so it has to run before Write turns the body into text.
  AppendExpiryMessages(body, ExpiryMessages);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> UpdateMatchStateCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<UpdateMatchStateResponse>(text, {MatchReplyBlock::NewMatch}, Log());
}

}  // namespace Vevidu::Services::Social
