/*
 * Sends the delay along with the shared arguments and reads the reply for the player's own state
 * block, through the same reader as other match commands but with its own response type.
 */
#include "services/social/matches/RegisterForInvitationsCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.RegisterForInvitationsCommand"); }

}  // namespace

std::string RegisterForInvitationsCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["DelaySeconds"] = DelaySeconds;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> RegisterForInvitationsCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<RegisterForInvitationsResponse>(text, {MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
