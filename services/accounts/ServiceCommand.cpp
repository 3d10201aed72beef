#include "services/accounts/ServiceCommand.h"

#include <exception>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

std::shared_ptr<ServiceResponse> ServiceCommand::ParseResponse(std::string_view /*text*/) const { return nullptr; }

std::optional<Common::JsonValue> ServiceCommand::ReadReply(std::string_view text, ServiceResponse& response,
                                                           Engine::Logger& log) {
  using Common::DictionaryExtensions;
  Common::JsonValue reply;
  try {
    reply = Common::Json::Deserialize(text);
  } catch (const std::exception& error) {
    log.Error(std::string("Caught parse exception ") + error.what());
    response.Successful = false;
    response.ErrorCode = ServiceErrorCodes::ResponseParseError;
    return std::nullopt;
  }
  if (!reply.is_object()) {
    log.Error("Failed to parse json correctly");
    response.Successful = false;
    response.ErrorCode = ServiceErrorCodes::ResponseParseError;
    return std::nullopt;
  }
  response.Successful = DictionaryExtensions::SafeGetBool(reply, "Successful", false);
  response.ErrorCode = DictionaryExtensions::SafeGetInt(reply, "ErrorCode", ServiceErrorCodes::UnknownErrorCode);
  return reply;
}

std::string ServiceCommand::Write(const Common::JsonValue& body) {
  return body.dump(-1, ' ', true, Common::JsonValue::error_handler_t::replace);
}

}  // namespace Vevidu::Services::Accounts
