#include "services/accounts/ResetPasswordCommand.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.ResetPasswordCommand"); }

}  // namespace

std::string ResetPasswordCommand::PostBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["deviceId"] = DeviceId();
  body["platform"] = Platform();
  body["deviceModel"] = DeviceModel();
  body["appId"] = AppId;
  body["email"] = TextOrNull(Email);
  body["deepLink"] = true;
  return Write(body);
}

std::shared_ptr<ServiceResponse> ResetPasswordCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<ResetPasswordResult>();
  const auto reply = ReadReply(text, *response, Log());
  if (!reply) return response;
  response->Hash = Common::DictionaryExtensions::SafeGetString(*reply, "Hash");
  response->Token = Common::DictionaryExtensions::SafeGetString(*reply, "Token");
  return response;
}

}  // namespace Vevidu::Services::Accounts
