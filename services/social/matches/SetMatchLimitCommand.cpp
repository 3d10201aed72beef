/*
 * Writes the body that carries a new match limit and reads the reply, from which the MyState block
 * is requested.
 */
#include "services/social/matches/SetMatchLimitCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.SetMatchLimitCommand"); }

}  // namespace

std::string SetMatchLimitCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // A limit of 0 is written like other numbers, not left out.
  body["NewMatchLimit"] = NewMatchLimit;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> SetMatchLimitCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<SetMatchLimitResponse>(text, {MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
