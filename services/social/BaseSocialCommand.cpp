#include "services/social/BaseSocialCommand.h"

namespace Vevidu::Services::Social {

Common::JsonValue BaseSocialCommand::BaseArgs() const {
  Common::JsonValue args = Common::JsonValue::object();
  args["DeviceId"] = DeviceId;
  args["Platform"] = Platform;
  args["AppId"] = AppId;
  args["GameSessionToken"] = GameSessionToken;
  args["UserSessionToken"] = UserSessionToken;
  args["AppVersion"] = AppVersion;
  args["Language"] = DeviceLanguage;
  return args;
}

}  // namespace Vevidu::Services::Social
