/*
 * Builds the session part shared by the link commands' bodies and turns a reply that should hold a
 * link into either a filled response or a failed one. A subclass adds its own keys to the shared
 * object, then hands the reply text back here.
 */
#include "services/links/BaseLinkCommand.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/links/LinkErrorCodes.h"

namespace Vevidu::Services::Links {

Common::JsonValue BaseLinkCommand::BaseArgs() const {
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

void BaseLinkCommand::ReadLinkReply(std::string_view text, LinkCommandResponse& response, Engine::Logger& log,
                                    std::string_view verb) {
  const auto reply = ReadReply(text, response, log);
  // Leaves a refusal as ReadReply recorded it; reading on would replace the service's code with a
  // parse error.
  if (!reply || !response.Successful) return;
  const auto fail = [&](const char* why) {
    log.Error("Failed to " + std::string(verb) + " a link, structured link " + why);
    response.Successful = false;
    response.ErrorCode = LinkErrorCodes::ResponseParseError;
  };
  const Common::JsonValue* link = Common::DictionaryExtensions::SafeGetDict(*reply, "StructuredLink");
  if (link == nullptr || !link->is_object()) return fail("missing from response");
  // BaseParse logs which part was bad, so this failure leaves two error lines.
  if (!response.Link.BaseParse(*link)) fail("failed parse");
}

}  // namespace Vevidu::Services::Links
