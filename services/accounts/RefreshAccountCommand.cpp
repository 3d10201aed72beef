#include "services/accounts/RefreshAccountCommand.h"

#include <utility>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Accounts {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Accounts.RefreshAccountCommand"); }

}  // namespace

RefreshAccountCommand::RefreshAccountCommand(std::int64_t appId, std::optional<std::string> sessionToken,
                                             std::optional<std::string> experimentState)
    : _AppId(appId), _SessionToken(std::move(sessionToken)), _ExperimentState(std::move(experimentState)) {}

std::string RefreshAccountCommand::PostBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["sessionToken"] = TextOrNull(_SessionToken);
  body["appId"] = _AppId;
  body["experimentState"] = TextOrNull(_ExperimentState);
  if (_ImpersonateId > 0) body["impersonateId"] = _ImpersonateId;
  return Write(body);
}

std::shared_ptr<ServiceResponse> RefreshAccountCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<RefreshAccountResult>();
  const auto reply = ReadReply(text, *response, Log());
  if (!reply) return response;
  const auto account = reply->find("Account");
  if (account != reply->end() && account->is_object()) response->UpdatedUserAccount = UserAccount::Parse(*account);
  response->PlayerOverrides = Common::DictionaryExtensions::SafeGetString(*reply, "overrides");
  response->ImpersonatedId = _ImpersonateId;
  return response;
}

}  // namespace Vevidu::Services::Accounts
