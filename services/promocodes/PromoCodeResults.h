#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/accounts/ServiceCommandResult.h"

namespace Vevidu::Services::PromoCodes {

// A checked promotion waiting to be claimed: the voucher exactly as the service issued it.
struct PendingPromotion {
  std::string Payload;
  std::string Signature;
};

struct CheckPromoCommandResult {
  bool Successful = false;
  // Unset unless the check succeeded; passed on to the store unread.
  std::optional<std::string> Contents;
  std::int32_t ErrorCode = 0;
  // Set only on success, and only from a complete reply.
  std::optional<PendingPromotion> PromotionToClaim;
};

using PromoCodeCommandResult = Accounts::ServiceCommandResult;

}  // namespace Vevidu::Services::PromoCodes
