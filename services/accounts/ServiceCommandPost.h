#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/net/HttpResponse.h"
#include "engine/core/Task.h"
#include "services/accounts/ServiceCommandResult.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::Accounts {

class ServiceCommand;

// The one post of the command pattern, shared by the service managers: the
// query "Action" = the command's action name first (then the manager's own
// pairs), the command's body as a JSON POST with cache-busting and the
// worker's retries, and the reply read by the command. A failed exchange is
// 1001 without a response; a reply the command cannot read is 1003. Any other
// exception (building the body, the worker) faults the task.
class ServiceCommandPost {
 public:
  static constexpr std::string_view ActionQueryStringArg = "Action";

  // How a post logs a reply the command gave nothing for.
  enum class NothingParsedLog {
    WithAction,  // "Failed to parse response for action <action> response <reply>"
    ReplyOnly,   // "Failed to parse response <reply>"
  };

  struct Request {
    // The service's whole URL: the services' base and its path.
    std::string Url;
    // Pairs after "Action", in order.
    Common::HttpFields ExtraQuery;
    Common::HttpFields Headers;
    // The body as the manager already read it (to tag it, say); the command's own when none.
    std::optional<std::string> Body;
    NothingParsedLog Log = NothingParsedLog::WithAction;
  };

  // `command` must outlive the task; `log` is the manager's logger.
  static Engine::Task<ServiceCommandResult> Post(const Common::HttpRequestManager& requests,
                                                 const ServiceCommand& command, Request request, Engine::Logger& log);
  // The two halves of a post, for a manager that awaits the exchange its own
  // way: the exchange holds nothing of the command once sent, and the reply is
  // read by the command afterwards.
  static Engine::Task<Common::HttpResponse> Send(const Common::HttpRequestManager& requests,
                                                 const ServiceCommand& command, Request request);
  static ServiceCommandResult Read(const ServiceCommand& command, const Common::HttpResponse& response,
                                   NothingParsedLog nothingParsed, Engine::Logger& log);

  // A reply's body as a log line may show it: the values of the members that hold
  // tokens, hashes, passwords or signed URLs are masked, so no secret reaches the log; a body
  // that is no text shows by its size (`Common::HttpResponse::Readable`).
  static std::string Masked(std::string_view body);

 private:
  // A member name (with its quotes) whose value is a secret: it holds "token",
  // "hash", "password", "credentialValue" or "FullUrl" in any letter case.
  static bool IsSecretName(std::string_view name);
};

}  // namespace Vevidu::Services::Accounts
