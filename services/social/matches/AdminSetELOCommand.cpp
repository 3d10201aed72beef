/*
 * Sends one number and reads back the player's state, which arrives in the MyState block.
 */
#include "services/social/matches/AdminSetELOCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.AdminSetELOCommand"); }

}  // namespace

std::string AdminSetELOCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["NewELOAmount"] = NewELOAmount;
  return Write(body);
}

// No match is asked for, so a NewMatch block in the reply would be ignored.
std::shared_ptr<Accounts::ServiceResponse> AdminSetELOCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<AdminSetELOResponse>(text, {MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
