#include "services/social/events/GlobalRegisterEventCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string GlobalRegisterEventCommand::PostBody() const { return Write(BaseArgs()); }

std::shared_ptr<Accounts::ServiceResponse> GlobalRegisterEventCommand::ParseResponse(std::string_view text) const {
  Log().Info("Got response " + std::string(text));
  return BaseEventCommand::ParseResponse(text);
}

Engine::Logger& GlobalRegisterEventCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.GlobalRegisterEventCommand");
}

}  // namespace Vevidu::Services::Social
