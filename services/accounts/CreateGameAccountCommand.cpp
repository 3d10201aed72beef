#include "services/accounts/CreateGameAccountCommand.h"

#include <utility>

#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.CreateGameAccountCommand"); }

}  // namespace

CreateGameAccountCommand::CreateGameAccountCommand(std::int64_t appId, std::optional<std::string> sessionToken,
                                                   std::optional<std::string> appVersion,
                                                   std::optional<std::string> experimentState)
    : _AppId(appId),
      _SessionToken(std::move(sessionToken)),
      _ExperimentState(std::move(experimentState)),
      _AppVersion(std::move(appVersion)) {}

std::string CreateGameAccountCommand::PostBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["deviceId"] = DeviceId();
  body["platform"] = Platform();
  body["deviceModel"] = DeviceModel();
  body["sessionToken"] = TextOrNull(_SessionToken);
  body["appVersion"] = TextOrNull(_AppVersion);
  body["appId"] = _AppId;
  body["experimentState"] = TextOrNull(_ExperimentState);
  return Write(body);
}

std::shared_ptr<ServiceResponse> CreateGameAccountCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<CreateGameAccountResult>();
  const auto reply = ReadReply(text, *response, Log());
  if (reply) ReadAccount(*reply, _AppId, AccountRead::UnlessNull, *response);
  return response;
}

}  // namespace Vevidu::Services::Accounts
