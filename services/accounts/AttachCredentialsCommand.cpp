#include "services/accounts/AttachCredentialsCommand.h"

#include <utility>

#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.AttachCredentialsCommand"); }

}  // namespace

std::string AttachCredentialsCommand::PostBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["deviceId"] = DeviceId();
  body["platform"] = Platform();
  body["deviceModel"] = DeviceModel();
  body["appId"] = AppId;
  body["sessionToken"] = TextOrNull(SessionToken);
  Common::JsonValue credentials = Common::JsonValue::object();
  credentials["credentialType"] = static_cast<std::int32_t>(CredentialType);
  credentials["credentialKey"] = TextOrNull(CredentialKey);
  credentials["credentialValue"] = TextOrNull(CredentialValue);
  body["credentials"] = std::move(credentials);
  return Write(body);
}

std::shared_ptr<ServiceResponse> AttachCredentialsCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<AttachCredentialsResult>();
  const auto reply = ReadReply(text, *response, Log());
  if (reply) ReadAccount(*reply, AppId, AccountRead::UnlessNull, *response);
  return response;
}

}  // namespace Vevidu::Services::Accounts
