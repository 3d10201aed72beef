/*
 * Builds a body of base arguments alone and adds one information line to the base class's parsing
 * of the reply.
 */
#include "services/social/events/GlobalRegisterEventCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string GlobalRegisterEventCommand::PostBody() const { return Write(BaseArgs()); }

std::shared_ptr<Accounts::ServiceResponse> GlobalRegisterEventCommand::ParseResponse(std::string_view text) const {
  std::shared_ptr<Accounts::ServiceResponse> response = BaseEventCommand::ParseResponse(text);
  // A null response is returned as it is, unlogged, since the summary dereferences it.
  if (response) Log().Info(ReplySummary(EventAction(), text.size(), *response));
  return response;
}

Engine::Logger& GlobalRegisterEventCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.GlobalRegisterEventCommand");
}

}  // namespace Vevidu::Services::Social
