#include "services/accounts/BaseAccountCommand.h"

#include <stdexcept>

#include "engine/device/App.h"

namespace Vevidu::Services::Accounts {

std::string BaseAccountCommand::DeviceId() { return Engine::App::DeviceUniqueId(); }

std::string BaseAccountCommand::Platform() { return Engine::App::PlatformName(); }

std::string BaseAccountCommand::DeviceModel() { return Engine::App::Device().model; }

Common::JsonValue BaseAccountCommand::TextOrNull(const std::optional<std::string>& text) {
  return text ? Common::JsonValue(*text) : Common::JsonValue(nullptr);
}

void BaseAccountCommand::ReadAccount(const Common::JsonValue& reply, std::int64_t appId, AccountRead how,
                                     AccountReplyResponse& response) {
  const auto found = reply.find("Account");
  if (found == reply.end()) return;
  if (!found->is_object()) {
    if (how == AccountRead::UnlessNull && !found->is_null()) throw std::runtime_error("Account is not an object");
    return;
  }
  response.UpdatedUserAccount = UserAccount::Parse(*found);
  response.NewGameAccount = response.UpdatedUserAccount->GetMostRecentAccountForGameId(appId);
}

}  // namespace Vevidu::Services::Accounts
