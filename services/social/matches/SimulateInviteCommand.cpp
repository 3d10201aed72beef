/*
 * Posts the base arguments with nothing added and reads the reply through the shared match reader.
 */
#include "services/social/matches/SimulateInviteCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.SimulateInviteCommand"); }

}  // namespace

std::string SimulateInviteCommand::PostBody() const {
  // The command has no fields of its own, so the action name alone sets the request apart.
  Common::JsonValue body = BaseArgs();

  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> SimulateInviteCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<SimulateInvitationsResponse>(text, {MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
