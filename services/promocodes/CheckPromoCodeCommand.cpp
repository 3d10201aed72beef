#include "services/promocodes/CheckPromoCodeCommand.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/promocodes/PromoErrorCodes.h"

namespace Vevidu::Services::PromoCodes {

std::string CheckPromoCodeCommand::PostBody() const {
  Common::JsonValue body = CommonBody();
  body["PromoCode"] = PromoCode;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> CheckPromoCodeCommand::ParseResponse(std::string_view text) const {
  using Common::DictionaryExtensions;
  auto response = std::make_shared<CheckPromoCodeResponse>();
  auto& log = Engine::Logger::Get("Vevidu.Services.PromoCodes.CheckPromoCodeCommand");
  const auto reply = ReadReply(text, *response, log);
  if (!reply) return response;
  response->Contents = DictionaryExtensions::SafeGetString(*reply, "Contents", "");
  response->Payload = DictionaryExtensions::SafeGetString(*reply, "Payload", "");
  response->PayloadSignature = DictionaryExtensions::SafeGetString(*reply, "PayloadSignature", "");
  if (!response->Successful) return response;
  // Every part is checked, so one reply may log up to three lines.
  bool complete = true;
  const auto require = [&](const std::string& part, const char* missing) {
    if (!part.empty()) return;
    log.Error(missing);
    complete = false;
  };
  require(response->Contents, "Response had no promo contents");
  require(response->Payload, "Response had no payload");
  require(response->PayloadSignature, "Response had no payload signature");
  if (!complete) {
    response->Successful = false;
    response->ErrorCode = PromoErrorCodes::ResponseParseError;
  }
  return response;
}

}  // namespace Vevidu::Services::PromoCodes
