#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "services/promocodes/BasePromoCodeCommand.h"

namespace Vevidu::Services::PromoCodes {

// Tells the service that a checked voucher was granted, so it counts the
// code as used by this account; the only command that sends "Claim": true.
class ClaimPromoCodeCommand : public BasePromoCodeCommand {
 public:
  ClaimPromoCodeCommand(std::string payload, std::string signature)
      : PromoCodePayload(std::move(payload)), PromoCodeSignature(std::move(signature)) {}

  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

  std::string PromoCodePayload;
  std::string PromoCodeSignature;
};

}  // namespace Vevidu::Services::PromoCodes
