#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Json.h"
#include "services/accounts/ServiceCommand.h"
#include "services/accounts/ServiceCommandResult.h"
#include "services/accounts/ServiceResponse.h"
#include "services/links/StructuredLink.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Links {

// The reply base of the link commands.
struct BaseLinkCommandResponse : Accounts::ServiceResponse {};

// The reply of a command that answers one link.
struct LinkCommandResponse : BaseLinkCommandResponse {
  StructuredLink Link;
};

// The base of the link commands: every one is the action "Link" with its own
// "LinkAction". The session fields, the same as a social command's, are
// empty when a command is made; the link manager writes them right before
// sending.
class BaseLinkCommand : public Accounts::ServiceCommand {
 public:
  std::string DeviceId;
  std::string Platform;
  std::int64_t AppId = 0;
  std::string GameSessionToken;
  std::string UserSessionToken;
  std::string AppVersion;
  // Sent as "Language": the two-letter device language.
  std::string DeviceLanguage;

  // Sent under the query key "LinkAction".
  virtual std::string LinkAction() const = 0;
  std::string ActionName() const final { return "Link"; }

  // A new object with the seven session keys, in their wire order.
  Common::JsonValue BaseArgs() const;

 protected:
  // The reply of a command that answers a link: a refusal keeps the
  // service's code; a successful reply without a readable "StructuredLink"
  // becomes 1003, logged as "Failed to <verb> a link, ...".
  static void ReadLinkReply(std::string_view text, LinkCommandResponse& response, Engine::Logger& log,
                            std::string_view verb);
};

}  // namespace Vevidu::Services::Links
