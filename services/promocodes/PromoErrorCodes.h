#pragma once

#include <cstdint>

#include "services/accounts/UserAccountErrorCodes.h"

namespace Vevidu::Services::PromoCodes {

// The promotion-code service's codes: the token codes it shares with the
// identity service, and its own refusals of a code or a claim.
struct PromoErrorCodes : Accounts::ServiceErrorCodes {
  static constexpr std::int32_t InvalidUserSessionToken = Accounts::UserAccountErrorCodes::InvalidUserSessionToken;
  static constexpr std::int32_t ExpiredUserSessionToken = Accounts::UserAccountErrorCodes::ExpiredUserSessionToken;
  static constexpr std::int32_t UnknownUserAccountId = Accounts::UserAccountErrorCodes::UnknownUserAccountId;
  static constexpr std::int32_t UnknownPromoCode = 5001;
  static constexpr std::int32_t ExpiredPromoCode = 5002;
  static constexpr std::int32_t PrematurePromoCode = 5003;
  static constexpr std::int32_t ClaimsExhaustedPromoCode = 5004;
  // The store also uses it for a code the player has already applied.
  static constexpr std::int32_t UserAlreadyClaimedPromoCode = 5005;
  static constexpr std::int32_t IPRestrictedPromoCode = 5006;
  // A voucher whose payload or signature is not the one the service issued.
  static constexpr std::int32_t InvalidClaimPromoCode = 5007;
};

}  // namespace Vevidu::Services::PromoCodes
