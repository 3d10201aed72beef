#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Task.h"
#include "services/social/BaseSocialCommand.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::Social {

// What every social command carries, fixed once per run: a token that
// changes later reaches the service only after a restart.
struct SocialSession {
  // The social endpoint itself (see `SocialManager::SocialUrl`).
  std::string ServiceUrl;
  std::int64_t AppId = 0;
  std::string GameSessionToken;
  std::string UserSessionToken;
  std::string AppVersion;
  std::string DeviceId;
  // Two upper-case letters, "EN" when unknown.
  std::string Language;
  // The "Session-Id" salt from the build settings; never logged.
  std::string IntegritySalt;
};

// The client of the social service: every social action goes through
// `PostCommand`, which stamps the session on the command, tags its body with
// the "Session-Id" integrity header and reads the reply. Remote failures never
// throw: they come back as a result that is not successful, with 1001 for a
// failed exchange and 1003 for a reply the command cannot read.
class SocialManager {
 public:
  static constexpr std::string_view ActionQueryStringArg = "Action";
  static constexpr std::string_view SocialPath = "/Social";
  static constexpr std::string_view CompressedSocialPath = "/SocialCompressed";

  explicit SocialManager(const Common::HttpRequestManager& requests);
  SocialManager(const SocialManager&) = delete;
  SocialManager& operator=(const SocialManager&) = delete;
  ~SocialManager();

  // The endpoint on the services host: this build always asks for the
  // compressed replies. The request body is plain JSON on both paths.
  static std::string SocialUrl(std::string_view servicesBaseUrl);

  // Called once by the initialisation before the first command.
  void SetSession(SocialSession session);
  const std::string& Language() const { return session_.Language; }

  // `command` must outlive the task. A fault while building the request
  // (the command's body, the worker) faults the task.
  Engine::Task<SocialCommandResult> PostCommand(BaseSocialCommand& command);

 private:
  std::string HashBody(std::string_view body) const;

  const Common::HttpRequestManager& requests_;
  SocialSession session_;
};

}  // namespace Vevidu::Services::Social
