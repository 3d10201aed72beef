/*
 * Writes the registration body, the shared arguments plus one fixed flag, and names the command's
 * log; the reply is left to the base class.
 */
#include "services/social/leagues/RegisterForLeaguesCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string RegisterForLeaguesCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["SkipAutoJoin"] = true;
  return Write(body);
}

Engine::Logger& RegisterForLeaguesCommand::Log() const {
  return Engine::Logger::Get("Vevidu.Services.Social.RegisterForLeaguesCommand");
}

}  // namespace Vevidu::Services::Social
