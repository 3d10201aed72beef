/*
 * Writes the client meta, level and progression score on top of the shared session arguments and
 * reads back a bare reply.
 */
#include "services/social/UpdateClientMetaDataCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string UpdateClientMetaDataCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["ClientMeta"] = ClientMeta;
  body["Level"] = Level;
  body["ProgressionScore"] = ProgressionScore;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> UpdateClientMetaDataCommand::ParseResponse(std::string_view text) const {
  // With no payload to go on to, ReadReply's result is not needed; the response is returned either
  // way.
  auto response = std::make_shared<BaseSocialCommandResponse>();
  (void)ReadReply(text, *response, Engine::Logger::Get("Vevidu.Services.Social.UpdateClientMetaDataCommand"));
  return response;
}

}  // namespace Vevidu::Services::Social
