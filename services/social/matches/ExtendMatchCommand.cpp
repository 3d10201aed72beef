/*
 * Sends the extension with its reason and any reminders, and reads back the match.
 */
#include "services/social/matches/ExtendMatchCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ExtendMatchCommand"); }

}  // namespace

std::string ExtendMatchCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["MatchId"] = Text(MatchId);
  body["ExtendBy"] = ExtendBy;
  body["ExtendReason"] = Text(ExtendReason);
  // Adds nothing when the command holds no list; an empty list still writes the key, as an empty
  // array.
  AppendExpiryMessages(body, ExpiryMessages);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> ExtendMatchCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<FindMatchResponse>(text, {MatchReplyBlock::NewMatch}, Log());
}

}  // namespace Vevidu::Services::Social
