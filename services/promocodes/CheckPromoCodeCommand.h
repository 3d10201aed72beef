#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "services/promocodes/BasePromoCodeCommand.h"

namespace Vevidu::Services::PromoCodes {

struct CheckPromoCodeResponse : BasePromoCodeCommandResponse {
  std::string Contents;
  std::string Payload;
  std::string PayloadSignature;
};

// Asks the service what a code holds. A successful reply that lacks its
// contents, payload or signature is turned into a failure (1003), so a
// voucher is only ever built from a complete reply.
class CheckPromoCodeCommand : public BasePromoCodeCommand {
 public:
  explicit CheckPromoCodeCommand(std::string promoCode) : PromoCode(std::move(promoCode)) {}

  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

  std::string PromoCode;
};

}  // namespace Vevidu::Services::PromoCodes
