#include "services/promocodes/ClaimPromoCodeCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::PromoCodes {

std::string ClaimPromoCodeCommand::PostBody() const {
  Common::JsonValue body = CommonBody();
  body["PromoCodePayload"] = PromoCodePayload;
  body["PromoCodeSignature"] = PromoCodeSignature;
  body["Claim"] = true;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> ClaimPromoCodeCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<BasePromoCodeCommandResponse>();
  (void)ReadReply(text, *response, Engine::Logger::Get("Vevidu.Services.PromoCodes.ClaimPromoCodeCommand"));
  return response;
}

}  // namespace Vevidu::Services::PromoCodes
