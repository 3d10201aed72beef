/*
 * Sends the score and queue names and reads back a plain response, with no match block involved.
 */
#include "services/social/matches/RegisterForMatchesCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.RegisterForMatchesCommand"); }

}  // namespace

std::string RegisterForMatchesCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["ScoreName"] = Text(ScoreName);
  body["QueueName"] = Text(QueueName);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> RegisterForMatchesCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<BaseSocialCommandResponse>();
  // Flags are read only if the text gave an object; otherwise the response goes back as ReadObject
  // left it.
  if (const auto reply = ReadObject(text, *response, Log())) ReadFlags(*reply, *response);
  return response;
}

}  // namespace Vevidu::Services::Social
