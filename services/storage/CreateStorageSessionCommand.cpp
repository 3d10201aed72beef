/*
 * Builds the body that asks for a storage session and takes the session id from the reply, while
 * the shared reader fills in success and error code.
 */
#include "services/storage/CreateStorageSessionCommand.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Storage {

std::string CreateStorageSessionCommand::PostBody() const {
  Common::JsonValue body = CommonBody();
  body["ShouldCreate"] = true;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> CreateStorageSessionCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<CreateStorageSessionCommandResponse>();
  auto& log = Engine::Logger::Get("Vevidu.Services.Storage.CreateStorageSessionCommand");
  // An unreadable reply leaves SessionId empty, yet the caller still gets a response object.
  if (const auto reply = ReadReply(text, *response, log)) {
    response->SessionId = Common::DictionaryExtensions::SafeGetString(*reply, "SessionId");
  }
  return response;
}

}  // namespace Vevidu::Services::Storage
