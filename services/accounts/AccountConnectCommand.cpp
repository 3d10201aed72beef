/*
 * Builds the request body shared by the social connects and reads their common reply. A derived
 * command adds its own keys through WriteNetworkKeys and hands the reply text to ReadConnectReply.
 */
#include "services/accounts/AccountConnectCommand.h"

#include "common/DictionaryExtensions.h"

namespace Vevidu::Services::Accounts {

std::string AccountConnectCommand::PostBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["DeviceId"] = DeviceId();
  body["Platform"] = Platform();
  body["DeviceModel"] = DeviceModel();
  body["AppVersion"] = AppVersion;
  body["AppId"] = AppId;
  body["AuthToken"] = AuthToken;
  WriteNetworkKeys(body);
  body["GameSessionToken"] = TextOrNull(GameSessionToken);
  body["UserSessionToken"] = TextOrNull(UserSessionToken);
  return Write(body);
}

void AccountConnectCommand::ReadConnectReply(std::string_view text, AccountConnectResult& response,
                                             Engine::Logger& log) const {
  const auto reply = ReadReply(text, response, log);
  // Without a parsed reply, the response stays as ReadReply left it.
  if (!reply) return;
  // A reply without the key counts as an existing account.
  response.IsNewAccount = Common::DictionaryExtensions::SafeGetBool(*reply, "NewAccount", false);
  ReadAccount(*reply, AppId, AccountRead::IfObject, response);
}

}  // namespace Vevidu::Services::Accounts
