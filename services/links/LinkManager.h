#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/accounts/ServiceCommandResult.h"
#include "services/links/BaseLinkCommand.h"
#include "services/links/StructuredLink.h"

namespace Vevidu::Common {
class HttpRequestManager;
class ITimeProvider;
}  // namespace Vevidu::Common

namespace Vevidu::Services::Links {

using LinkCommandResult = Accounts::ServiceCommandResult;

// The client of the link service: makes a short-lived share link of an
// address, resolves an opened link's id back into its link and records a
// send. Every body carries the "Session-Id" integrity tag of the social
// service, with the same salt. No cache of links, no retries beyond the
// HTTP worker's; a failure is an absent link or false, with the reason in the log.
class LinkManager {
 public:
  static constexpr const char* LinksPath = "/Links";
  static constexpr const char* LinkActionQueryStringArg = "LinkAction";

  // `integritySalt`: the "Session-Id" salt of the build's settings; never logged.
  LinkManager(const Common::HttpRequestManager& requests, std::string servicesBaseUrl, std::string integritySalt);

  void Init(std::int64_t appId, std::string gameSessionToken, std::string userSessionToken, std::string appVersion,
            std::string deviceId, std::string deviceLanguage, const Common::ITimeProvider* timeProvider);

  Engine::Task<std::optional<StructuredLink>> CreateLink(std::string url, bool isAppLink);
  Engine::Task<std::optional<StructuredLink>> ClickLink(std::string uniqueId);
  // True when the service accepted the record.
  Engine::Task<bool> LogSend(std::string uniqueId, std::string source);
  // Posts exactly the request of `CreateLink`; nothing in the game calls it yet.
  Engine::Task<std::optional<StructuredLink>> LogClick(std::string url, bool isAppLink);

  // `command` must outlive the task.
  Engine::Task<LinkCommandResult> PostCommand(BaseLinkCommand& command);

  // The game clock given to `Init`; none before.
  const Common::ITimeProvider* TimeProvider() const { return timeProvider_; }

 private:
  std::string HashBody(std::string_view body) const;

  const Common::HttpRequestManager& requests_;
  std::string baseUrl_;
  std::string integritySalt_;
  std::int64_t appId_ = 0;
  std::string gameSessionToken_;
  std::string userSessionToken_;
  std::string appVersion_;
  std::string deviceId_;
  std::string deviceLanguage_;
  const Common::ITimeProvider* timeProvider_ = nullptr;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Links
