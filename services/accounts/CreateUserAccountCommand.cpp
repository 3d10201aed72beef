#include "services/accounts/CreateUserAccountCommand.h"

#include <utility>

#include "common/Guid.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.CreateUserAccountCommand"); }

}  // namespace

CreateUserAccountCommand::CreateUserAccountCommand(std::int64_t appId, std::optional<std::string> experimentState,
                                                   std::optional<std::string> appVersion,
                                                   std::optional<std::string> email,
                                                   std::optional<std::string> password)
    : _AppId(appId),
      _Email(std::move(email)),
      _Password(std::move(password)),
      _ExperimentState(std::move(experimentState)),
      _AppVersion(std::move(appVersion)),
      deviceCredentialKey_(Common::Guid::NewSecret()) {}

std::string CreateUserAccountCommand::PostBody() const {
  const bool withEmail = _Email && !_Email->empty();
  Common::JsonValue body = Common::JsonValue::object();
  body["deviceId"] = DeviceId();
  body["platform"] = Platform();
  body["deviceModel"] = DeviceModel();
  body["appVersion"] = TextOrNull(_AppVersion);
  body["experimentState"] = TextOrNull(_ExperimentState);
  if (withEmail) body["confirmEmailTemplateId"] = ConfirmEmailTemplateId;
  auto credentials = Common::JsonValue::array();
  if (withEmail) {
    Common::JsonValue email = Common::JsonValue::object();
    email["credentialType"] = static_cast<std::int32_t>(UserAccountCredentialType::EmailCredentials);
    email["credentialKey"] = *_Email;
    email["credentialValue"] = TextOrNull(_Password);
    credentials.push_back(std::move(email));
  }
  Common::JsonValue device = Common::JsonValue::object();
  device["credentialType"] = static_cast<std::int32_t>(UserAccountCredentialType::DeviceCredentials);
  device["credentialKey"] = deviceCredentialKey_;
  credentials.push_back(std::move(device));
  body["credentials"] = std::move(credentials);
  body["appId"] = _AppId;
  return Write(body);
}

std::shared_ptr<ServiceResponse> CreateUserAccountCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<CreateUserAccountResult>();
  const auto reply = ReadReply(text, *response, Log());
  if (reply) ReadAccount(*reply, _AppId, AccountRead::UnlessNull, *response);
  return response;
}

}  // namespace Vevidu::Services::Accounts
