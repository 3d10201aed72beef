#pragma once

#include <chrono>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/localservices/ServiceExchange.h"
#include "tools/localservices/ServiceIds.h"

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

class IdentityRoute;
class ServiceStore;
class SocialRoute;

// "/Links" (action "Link", the operation under "LinkAction"): share links.
// "Create" stores a new link of an address with a random id, its creator and
// its creation and expiry times; "Click" answers the live link of an id and
// records the click; "LogSend" records a send and its source. Every request
// carries the social service's "Session-Id" tag, checked with the same salt
// (1002 when it does not match); its tokens name the player as the social
// service's do (1004, 1005). An unknown or expired link is refused with the
// common unknown error, the service having no code of its own for it.
class LinkRoute {
 public:
  using Json = nlohmann::ordered_json;

  // Shorter than a user session token lives, so a link expires while its sharer still plays.
  static constexpr std::chrono::hours LinkLifetime{24 * 7};
  static constexpr std::int32_t UnknownErrorCode = 1000;
  static constexpr std::int32_t RequestParseError = 1002;
  static constexpr std::int32_t InvalidUserSessionToken = 1004;
  static constexpr std::int32_t ExpiredUserSessionToken = 1005;

  LinkRoute(ServiceStore& store, const SocialRoute& social, ServiceIds& ids);

  void SetIdentity(IdentityRoute& identity) { identity_ = &identity; }

  ServiceReply Handle(const ServiceRequest& request, std::chrono::system_clock::time_point now);

  // For tests: the clicks of a link and the sources of its sends, oldest first.
  std::int64_t Clicks(const std::string& uniqueId) const;
  std::vector<std::string> SendSources(const std::string& uniqueId) const;

 private:
  Json Create(sqlite3* db, const Json& body, std::int64_t playerId, std::int64_t now);
  static Json Click(sqlite3* db, const Json& body, std::int64_t playerId, std::int64_t now);
  static Json LogSend(sqlite3* db, const Json& body, std::int64_t playerId, std::int64_t now);

  ServiceStore& store_;
  const SocialRoute& social_;
  ServiceIds& ids_;
  IdentityRoute* identity_ = nullptr;
};

}  // namespace Vevidu::Tools::LocalServices
