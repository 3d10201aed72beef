/*
 * Writes the body that asks about an existing storage session and reads the answer into a response
 * object.
 */
#include "services/storage/ValidateStorageSessionCommand.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Storage {

std::string ValidateStorageSessionCommand::PostBody() const {
  Common::JsonValue body = CommonBody();
  body["ShouldCreate"] = false;
  body["SessionId"] = SessionId;
  return Write(body);
}

// The response is returned even when the reply cannot be read. IsValid is then still false, as it
// is when "SessionValid" is absent, so a session counts as valid only if the service says so.
std::shared_ptr<Accounts::ServiceResponse> ValidateStorageSessionCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<ValidateStorageSessionCommandResponse>();
  auto& log = Engine::Logger::Get("Vevidu.Services.Storage.ValidateStorageSessionCommand");
  if (const auto reply = ReadReply(text, *response, log)) {
    response->IsValid = Common::DictionaryExtensions::SafeGetBool(*reply, "SessionValid", false);
  }
  return response;
}

}  // namespace Vevidu::Services::Storage
