/*
 * Serves promotion codes in two steps, both through Handle, which settles the caller's session and
 * then runs Check or Claim in one store transaction. Check looks the code up, applies Refusal and
 * hands out a signed payload; Claim accepts that payload back through Redeemable, applies Refusal
 * again and adds the claim to PromoCodeStore. The codes are read from the seeds once, in the
 * constructor, and stay unchanged afterwards, while the claims live in the database. SetIdentity
 * has to be called before Handle can serve a caller.
 */
#include "tools/localservices/PromoCodeRoute.h"

#include <openssl/crypto.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "tools/localservices/IdentityRoute.h"
#include "tools/localservices/JsonFields.h"
#include "tools/localservices/PromoCodeStore.h"
#include "tools/localservices/ServiceStore.h"
#include "tools/localservices/UrlSigner.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = PromoCodeRoute::Json;

Json ReadSeeds(const std::filesystem::path& directory) {
  std::ifstream in(directory / "promocodes.json");
  if (!in) throw std::runtime_error("The seed promocodes.json is missing");
  Json seeds = Json::parse(in, nullptr, false);
  if (!seeds.is_object()) throw std::runtime_error("The seed promocodes.json is not a JSON object");
  return seeds;
}

PromoCodeRoute::PromoCode ReadCode(const Json& seed) {
  if (!seed.is_object()) throw std::runtime_error("A promotion code seed is not an object");
  PromoCodeRoute::PromoCode code;
  code.Code = TextOf(seed, "code");
  code.Contents = TextOf(seed, "contents");
  // Absent numbers become 0: a seed with neither bound then fails the window test below, and one
  // without claimLimit loads but has no claims to give.
  code.ValidFrom = IntOf(seed, "validFrom").value_or(0);
  code.ValidUntil = IntOf(seed, "validUntil").value_or(0);
  code.ClaimLimit = IntOf(seed, "claimLimit").value_or(0);
  if (const auto allowed = seed.find("allowedAddresses"); allowed != seed.end() && allowed->is_array()) {
    for (const auto& address : *allowed) {
      if (address.is_string()) code.AllowedAddresses.push_back(address.get<std::string>());
    }
  }
  const bool upper = std::ranges::none_of(code.Code, [](char c) { return c >= 'a' && c <= 'z'; });
  if (code.Code.empty() || !upper || code.ValidUntil <= code.ValidFrom) {
    throw std::runtime_error("A promotion code seed needs an upper-case code and a window that ends after it starts");
  }
  return code;
}

bool SameText(const std::string& a, const std::string& b) {
  // CRYPTO_memcmp takes the same time wherever the texts differ, so the time of a reply does not
  // tell how much of a signature matched.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace

PromoCodeRoute::PromoCodeRoute(ServiceStore& store, const UrlSigner& signer,
                               const std::filesystem::path& seedsDirectory)
    : store_(store), signer_(signer) {
  store_.MigrateSchema("promocodes", PromoCodeStore::Migrations());
  const Json seeds = ReadSeeds(seedsDirectory);
  if (const auto found = seeds.find("codes"); found != seeds.end() && found->is_array()) {
    for (const auto& seed : *found) {
      PromoCode code = ReadCode(seed);
      // Find stops at the first match, so a second seed with the same code could never be reached.
      if (Find(code.Code) != nullptr) throw std::runtime_error("Two promotion code seeds share one code");
      codes_.push_back(std::move(code));
    }
  }
}

const PromoCodeRoute::PromoCode* PromoCodeRoute::Find(const std::string& code) const {
  // The pointer handed out leads into codes_, which nothing changes after the constructor, so
  // callers may keep it for the whole request.
  const auto found = std::ranges::find(codes_, code, &PromoCode::Code);
  return found != codes_.end() ? &*found : nullptr;
}

ServiceReply PromoCodeRoute::Handle(const ServiceRequest& request, std::chrono::system_clock::time_point now) {
  const auto answer = [](const Json& reply) { return ServiceReply{200, "application/json", reply.dump()}; };
  if (request.Method != "POST") return {405, "text/plain", "The promotion-code service takes POST only"};
  if (request.QueryValue("Action") != "PromoCode") return {404, "text/plain", "Unknown promotion-code action"};
  const Json body = Json::parse(request.Body, nullptr, false);
  if (!body.is_object()) return answer(Refused(RequestParseError));
  // Without an identity service there is no player, and the return below keeps the switch from
  // using a null identity_.
  const auto player =
      identity_ != nullptr ? identity_->GameAccountForToken(TextOf(body, "GameSessionToken")) : std::nullopt;
  if (!player) return answer(Refused(InvalidUserSessionToken));
  switch (identity_->UserSessionOf(TextOf(body, "UserSessionToken"), *player, now)) {
    case IdentityRoute::UserSession::Unknown: return answer(Refused(InvalidUserSessionToken));
    case IdentityRoute::UserSession::Expired: return answer(Refused(ExpiredUserSessionToken));
    case IdentityRoute::UserSession::Valid: break;
  }
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const auto claim = body.find("Claim");
  const bool claiming = claim != body.end() && claim->is_boolean() && claim->get<bool>();
  Json reply;
  // The claim count read in Refusal and the row written by Claim belong to one transaction, so the
  // limit is tested against the state the claim is added to.
  store_.Transact([&](sqlite3* db) {
    reply = claiming ? Claim(db, body, *player, request.RemoteAddress, seconds)
                     : Check(db, body, *player, request.RemoteAddress, seconds);
  });
  return answer(reply);
}

std::int32_t PromoCodeRoute::Refusal(sqlite3* db, const PromoCode& code, std::int64_t gameAccountId,
                                     const std::string& address, std::int64_t now) const {
  if (!code.AllowedAddresses.empty() &&
      std::ranges::find(code.AllowedAddresses, address) == code.AllowedAddresses.end())
    return IPRestrictedPromoCode;
  // The window is half open: for 100 to 200, second 99 is premature, 100 and 199 are served and
  // 200 has expired.
  if (now < code.ValidFrom) return PrematurePromoCode;
  if (now >= code.ValidUntil) return ExpiredPromoCode;
  const PromoCodeStore claims(db);
  if (claims.HasClaimed(code.Code, gameAccountId)) return UserAlreadyClaimedPromoCode;
  // With a limit of 2, a claim passes at a count of 1 and the next is refused at 2; a limit of 0
  // refuses everybody.
  if (claims.Claims(code.Code) >= code.ClaimLimit) return ClaimsExhaustedPromoCode;
  return 0;
}

Json PromoCodeRoute::Check(sqlite3* db, const Json& body, std::int64_t gameAccountId, const std::string& address,
                           std::int64_t now) const {
  const PromoCode* code = Find(TextOf(body, "PromoCode"));
  if (code == nullptr) return Refused(UnknownPromoCode);
  if (const std::int32_t refusal = Refusal(db, *code, gameAccountId, address, now); refusal != 0) {
    return Refused(refusal);
  }
  // The signature is made over this exact text, so the client has to return it byte for byte; even
  // an added space makes Redeemable refuse it.
  const std::string payload = Json{{"Code", code->Code}, {"GameAccountId", gameAccountId}, {"IssuedOn", now}}.dump();
  return Json{{"Successful", true},
              {"ErrorCode", 0},
              {"Contents", code->Contents},
              {"Payload", payload},
              {"PayloadSignature", signer_.SignPromotion(payload)}};
}

const PromoCodeRoute::PromoCode* PromoCodeRoute::Redeemable(const Json& body, std::int64_t gameAccountId) const {
  const std::string payload = TextOf(body, "PromoCodePayload");
  if (!SameText(TextOf(body, "PromoCodeSignature"), signer_.SignPromotion(payload))) return nullptr;
  const Json voucher = Json::parse(payload, nullptr, false);
  // The payload is parsed only after its signature matched. An absent GameAccountId gives an empty
  // optional, which equals no account, so it is refused like a voucher issued to somebody else.
  if (!voucher.is_object() || IntOf(voucher, "GameAccountId") != gameAccountId) return nullptr;
  return Find(TextOf(voucher, "Code"));
}

Json PromoCodeRoute::Claim(sqlite3* db, const Json& body, std::int64_t gameAccountId, const std::string& address,
                           std::int64_t now) const {
  const PromoCode* code = Redeemable(body, gameAccountId);
  if (code == nullptr) return Refused(InvalidClaimPromoCode);
  // Since the check, the window may have closed or the last claim may have gone to another
  // account, so the conditions are tested again.
  if (const std::int32_t refusal = Refusal(db, *code, gameAccountId, address, now); refusal != 0) {
    return Refused(refusal);
  }
  PromoCodeStore(db).AddClaim(code->Code, gameAccountId, now);
  return Json{{"Successful", true}, {"ErrorCode", 0}};
}

}  // namespace Vevidu::Tools::LocalServices
