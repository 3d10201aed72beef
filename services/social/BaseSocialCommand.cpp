/*
 * Supplies what social commands share: the session part of a request body and a log line for a
 * reply.
 */
#include "services/social/BaseSocialCommand.h"

#include <string>

namespace Vevidu::Services::Social {

Common::JsonValue BaseSocialCommand::BaseArgs() const {
  Common::JsonValue args = Common::JsonValue::object();
  // The session fields are copied as they stand now, so a body must be built after they are
  // written.
  args["DeviceId"] = DeviceId;
  args["Platform"] = Platform;
  args["AppId"] = AppId;
  args["GameSessionToken"] = GameSessionToken;
  args["UserSessionToken"] = UserSessionToken;
  args["AppVersion"] = AppVersion;
  args["Language"] = DeviceLanguage;
  return args;
}

std::string BaseSocialCommand::ReplySummary(std::string_view action, std::size_t bytes,
                                            const Accounts::ServiceResponse& read) {
  // A failed search of 52 bytes gives "Got response to Search: failed, error code 9100, 52 bytes".
  return "Got response to " + std::string(action) + ": " + (read.Successful ? "successful" : "failed") +
         ", error code " + std::to_string(read.ErrorCode) + ", " + std::to_string(bytes) + " bytes";
}

}  // namespace Vevidu::Services::Social
