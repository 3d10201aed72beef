#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "tools/localservices/ServiceExchange.h"

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

class IdentityRoute;
class ServiceStore;
class UrlSigner;

// "/PromoCodes" (one action, "PromoCode"): the promotion codes seeded in
// "promocodes.json", each with its contents, a validity window on the service
// clock, a limit of claims, and optionally the only caller addresses it
// serves. A check answers the contents and a voucher: a payload naming the
// code and the caller's game account, signed with the host's key; a claim
// ("Claim": true) takes a voucher back, refuses one whose payload or
// signature changed (5007), checks the code again and records it once per
// account. The caller is the identity service's game account of its tokens.
class PromoCodeRoute {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::int32_t RequestParseError = 1002;
  static constexpr std::int32_t InvalidUserSessionToken = 1004;
  static constexpr std::int32_t ExpiredUserSessionToken = 1005;
  static constexpr std::int32_t UnknownPromoCode = 5001;
  static constexpr std::int32_t ExpiredPromoCode = 5002;
  static constexpr std::int32_t PrematurePromoCode = 5003;
  static constexpr std::int32_t ClaimsExhaustedPromoCode = 5004;
  static constexpr std::int32_t UserAlreadyClaimedPromoCode = 5005;
  static constexpr std::int32_t IPRestrictedPromoCode = 5006;
  static constexpr std::int32_t InvalidClaimPromoCode = 5007;

  struct PromoCode {
    // Upper case, as the client sends it.
    std::string Code;
    std::string Contents;
    // Unix seconds of the service clock; the code serves from `ValidFrom` up to, not including, `ValidUntil`.
    std::int64_t ValidFrom = 0;
    std::int64_t ValidUntil = 0;
    std::int64_t ClaimLimit = 0;
    // Empty: every address.
    std::vector<std::string> AllowedAddresses;
  };

  PromoCodeRoute(ServiceStore& store, const UrlSigner& signer, const std::filesystem::path& seedsDirectory);

  void SetIdentity(IdentityRoute& identity) { identity_ = &identity; }

  ServiceReply Handle(const ServiceRequest& request, std::chrono::system_clock::time_point now);

 private:
  const PromoCode* Find(const std::string& code) const;
  // 0 when the code serves this caller now.
  std::int32_t Refusal(sqlite3* db, const PromoCode& code, std::int64_t gameAccountId, const std::string& address,
                       std::int64_t now) const;
  Json Check(sqlite3* db, const Json& body, std::int64_t gameAccountId, const std::string& address,
             std::int64_t now) const;
  Json Claim(sqlite3* db, const Json& body, std::int64_t gameAccountId, const std::string& address,
             std::int64_t now) const;
  // The code a voucher names when its signature is this host's and it was issued to the caller.
  const PromoCode* Redeemable(const Json& body, std::int64_t gameAccountId) const;

  ServiceStore& store_;
  const UrlSigner& signer_;
  IdentityRoute* identity_ = nullptr;
  std::vector<PromoCode> codes_;
};

}  // namespace Vevidu::Tools::LocalServices
