#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "tools/localservices/ServiceExchange.h"
#include "tools/localservices/UrlSigner.h"

namespace Vevidu::Tools::LocalServices {

class ServiceStore;

// "/Storage": storage sessions ("StorageSession") and signed URLs
// ("GenerateSignedUrl") for the game account whose session token the body
// carries. A new session invalidates every older one of its game account;
// signed URLs point at this host's blob route and live longer than the
// longest run of the game. Replies follow the service convention: status 200
// with "Successful" and "ErrorCode".
class StorageRoute {
 public:
  // A signed URL outlives the longest run: 6.5 days of uptime and a suspension.
  static constexpr std::chrono::hours UrlLifetime{24 * 10};
  static constexpr std::int32_t InvalidGameSessionToken = 1004;
  // The one blob that any player may read of another: a GET of it is signed
  // for the owner given as "PlayerId" in the entry's "MetaData".
  static constexpr std::string_view ProfilePictureBlob = "ProfilePicture";

  // The game account of a game session token; none for an unknown token.
  using ResolveGameAccount = std::function<std::optional<std::int64_t>(const std::string& gameSessionToken)>;

  StorageRoute(ServiceStore& store, const UrlSigner& signer);

  // A game session granted here directly, for tests that need no identity service.
  void GrantGameSession(const std::string& gameSessionToken, std::int64_t gameAccountId);
  // The source of game accounts asked before the grants: the identity service's sessions.
  void SetResolver(ResolveGameAccount resolve) { resolve_ = std::move(resolve); }
  // Test support: the next `replies` signed-URL replies leave out their last URL.
  void OmitLastSignedUrl(int replies) { omitLastUrl_ = replies; }

  // `baseUrl` is this host's, for the signed addresses.
  ServiceReply Handle(const ServiceRequest& request, const std::string& baseUrl,
                      std::chrono::system_clock::time_point now);

 private:
  std::optional<std::int64_t> GrantedAccount(const std::string& gameSessionToken) const;
  ServiceReply CreateSession(std::int64_t account);
  ServiceReply ValidateSession(std::int64_t account, const std::string& sessionId) const;

  ServiceStore& store_;
  const UrlSigner& signer_;
  ResolveGameAccount resolve_;
  std::atomic<int> omitLastUrl_{0};
};

}  // namespace Vevidu::Tools::LocalServices
