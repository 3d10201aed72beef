#pragma once

#include <cstdint>
#include <string>

#include "common/Json.h"
#include "services/accounts/ServiceCommand.h"
#include "services/accounts/ServiceCommandResult.h"
#include "services/accounts/ServiceResponse.h"

namespace Vevidu::Services::Storage {

// The reply base of the storage commands.
struct BaseStorageCommandResponse : Accounts::ServiceResponse {};

// The base of the storage commands: the common body fields, which the
// storage manager fills right before sending, written first and in this
// order; each command adds its own keys after them.
class BaseStorageCommand : public Accounts::ServiceCommand {
 public:
  std::string DeviceId;
  std::string Platform;
  std::int64_t AppId = 0;
  std::string GameSessionToken;
  std::string UserSessionToken;
  std::string AppVersion;
  std::string DeviceModel;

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

using StorageCommandResult = Accounts::ServiceCommandResult;

}  // namespace Vevidu::Services::Storage
