#pragma once

#include <cstdint>
#include <string>

#include "common/Json.h"
#include "services/accounts/ServiceCommand.h"
#include "services/accounts/ServiceCommandResult.h"
#include "services/accounts/ServiceResponse.h"

namespace Vevidu::Services::PromoCodes {

// The reply base of the promotion-code commands.
struct BasePromoCodeCommandResponse : Accounts::ServiceResponse {};

// The base of the promotion-code commands: one action value for all of them,
// and the common body fields, which the manager fills right before sending,
// written first and in this order.
class BasePromoCodeCommand : public Accounts::ServiceCommand {
 public:
  static constexpr const char* PromoCodeAction = "PromoCode";

  std::string DeviceId;
  std::string Platform;
  std::int64_t AppId = 0;
  std::string GameSessionToken;
  std::string UserSessionToken;
  std::string AppVersion;
  std::string DeviceModel;

  std::string ActionName() const final { return PromoCodeAction; }

 protected:
  Common::JsonValue CommonBody() const {
    Common::JsonValue body = Common::JsonValue::object();
    body["DeviceId"] = DeviceId;
    body["Platform"] = Platform;
    body["AppId"] = AppId;
    body["GameSessionToken"] = GameSessionToken;
    body["UserSessionToken"] = UserSessionToken;
    body["AppVersion"] = AppVersion;
    body["DeviceModel"] = DeviceModel;
    return body;
  }
};

}  // namespace Vevidu::Services::PromoCodes
