#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/Json.h"
#include "services/accounts/ServiceResponse.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Accounts {

// One action of a service: it names its action, writes its own JSON body and
// reads its own reply. Each service has a base deriving from this one.
class ServiceCommand {
 public:
  ServiceCommand() = default;
  ServiceCommand(const ServiceCommand&) = default;
  ServiceCommand& operator=(const ServiceCommand&) = default;
  ServiceCommand(ServiceCommand&&) = default;
  ServiceCommand& operator=(ServiceCommand&&) = default;
  virtual ~ServiceCommand() = default;

  // Sent under the query key "Action".
  virtual std::string ActionName() const = 0;
  // The request body: one JSON object as text, pure ASCII.
  virtual std::string PostBody() const = 0;
  // The command's reply object for any reply text; none only from a command
  // that reads no reply. May throw while reading the command's own keys.
  virtual std::shared_ptr<ServiceResponse> ParseResponse(std::string_view text) const;

  // The reply convention of every command: reads `text` and fills the common
  // fields of `response` ("Successful" false and "ErrorCode" 1000 by
  // default). Gives the reply's dictionary, or none, with 1003 in `response`
  // and an error line on `log`, when the text is not JSON or not an object.
  static std::optional<Common::JsonValue> ReadReply(std::string_view text, ServiceResponse& response,
                                                    Engine::Logger& log);

  // JSON text as the services expect it: members in insertion order, every
  // character outside printable ASCII as a lower-case "\u" escape.
  static std::string Write(const Common::JsonValue& body);
};

}  // namespace Vevidu::Services::Accounts
