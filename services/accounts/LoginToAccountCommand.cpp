#include "services/accounts/LoginToAccountCommand.h"

#include <utility>

#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.LoginToAccountCommand"); }

}  // namespace

LoginToAccountCommand::LoginToAccountCommand(std::int64_t appId, std::optional<std::string> email,
                                             std::optional<std::string> password,
                                             std::optional<std::string> sessionToken)
    : _AppId(appId), _Email(std::move(email)), _Password(std::move(password)), _SessionToken(std::move(sessionToken)) {}

LoginToAccountCommand::LoginToAccountCommand(std::int64_t appId, std::string deviceCredentialKey)
    : _AppId(appId), _DeviceId(std::move(deviceCredentialKey)) {}

std::string LoginToAccountCommand::PostBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["deviceId"] = DeviceId();
  body["platform"] = Platform();
  body["deviceModel"] = DeviceModel();
  if (_SessionToken && !_SessionToken->empty()) body["sessionToken"] = *_SessionToken;
  Common::JsonValue credentials = Common::JsonValue::object();
  if (_DeviceId && !_DeviceId->empty()) {
    credentials["credentialType"] = static_cast<std::int32_t>(UserAccountCredentialType::DeviceCredentials);
    credentials["credentialKey"] = *_DeviceId;
  } else {
    credentials["credentialType"] = static_cast<std::int32_t>(UserAccountCredentialType::EmailCredentials);
    credentials["credentialKey"] = TextOrNull(_Email);
    credentials["credentialValue"] = TextOrNull(_Password);
  }
  body["credentials"] = std::move(credentials);
  body["appId"] = _AppId;
  return Write(body);
}

std::shared_ptr<ServiceResponse> LoginToAccountCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<LoginUserAccountResult>();
  const auto reply = ReadReply(text, *response, Log());
  if (reply) ReadAccount(*reply, _AppId, AccountRead::IfObject, *response);
  return response;
}

}  // namespace Vevidu::Services::Accounts
