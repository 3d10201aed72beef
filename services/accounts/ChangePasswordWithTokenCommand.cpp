#include "services/accounts/ChangePasswordWithTokenCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.ChangePasswordWithTokenCommand"); }

}  // namespace

std::string ChangePasswordWithTokenCommand::PostBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["deviceId"] = DeviceId();
  body["platform"] = Platform();
  body["deviceModel"] = DeviceModel();
  if (SessionToken && !SessionToken->empty()) body["sessionToken"] = *SessionToken;
  body["token"] = TextOrNull(Token);
  body["hash"] = TextOrNull(Hash);
  body["password"] = TextOrNull(NewPassword);
  body["appId"] = AppId;
  return Write(body);
}

std::shared_ptr<ServiceResponse> ChangePasswordWithTokenCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<ChangePasswordResult>();
  const auto reply = ReadReply(text, *response, Log());
  if (reply) ReadAccount(*reply, AppId, AccountRead::IfObject, *response);
  return response;
}

}  // namespace Vevidu::Services::Accounts
