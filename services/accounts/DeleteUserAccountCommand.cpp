#include "services/accounts/DeleteUserAccountCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.DeleteUserAccountCommand"); }

}  // namespace

std::string DeleteUserAccountCommand::PostBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["DeviceId"] = DeviceId();
  body["Platform"] = Platform();
  body["DeviceModel"] = DeviceModel();
  body["AppVersion"] = TextOrNull(AppVersion);
  body["AppId"] = AppId;
  body["GameSessionToken"] = TextOrNull(GameSessionToken);
  body["UserSessionToken"] = TextOrNull(UserSessionToken);
  return Write(body);
}

std::shared_ptr<ServiceResponse> DeleteUserAccountCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<DeleteUserAccountResult>();
  ReadReply(text, *response, Log());
  return response;
}

}  // namespace Vevidu::Services::Accounts
