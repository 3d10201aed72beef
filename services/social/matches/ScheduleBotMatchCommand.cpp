/*
 * Writes the request body for scheduling a bot match from the base arguments plus three options,
 * and reads the reply with the shared match reader.
 */
#include "services/social/matches/ScheduleBotMatchCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ScheduleBotMatchCommand"); }

}  // namespace

std::string ScheduleBotMatchCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["SecondDelay"] = SecondDelay;
  // All three options are written whatever their value, so 0 and false are sent too.
  body["RequireNotCanned"] = RequireNotCanned;
  body["RequiredBotId"] = RequiredBotId;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> ScheduleBotMatchCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<ScheduleBotMatchCommandResponse>(text, {MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
