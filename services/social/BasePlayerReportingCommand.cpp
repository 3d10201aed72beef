/*
 * Reads a report's reply into a response that carries just the common outcome; what ReadReply
 * returns is dropped because the response already holds that outcome.
 */
#include "services/social/BasePlayerReportingCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::shared_ptr<Accounts::ServiceResponse> BasePlayerReportingCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<BasePlayerReportingResponse>();
  (void)ReadReply(text, *response, Engine::Logger::Get("Vevidu.Services.Social.BasePlayerReportingCommand"));
  return response;
}

}  // namespace Vevidu::Services::Social
