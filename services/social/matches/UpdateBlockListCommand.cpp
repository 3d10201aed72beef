/*
 * Writes the body for a block list change and reads the reply.
 */
#include "services/social/matches/UpdateBlockListCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.UpdateBlockListCommand"); }

}  // namespace

std::string UpdateBlockListCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["TargetPlayer"] = TargetPlayer;
  // One command serves both directions: TargetPlayer 42 with IsAdd false takes player 42 off the
  // list, and with true puts them on.
  body["IsAdd"] = IsAdd;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> UpdateBlockListCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<UpdateBlockListResponse>(text, {MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
