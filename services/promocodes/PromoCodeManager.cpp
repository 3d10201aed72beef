#include "services/promocodes/PromoCodeManager.h"

#include <utility>

#include "common/net/HttpRequestManager.h"
#include "common/text/CultureInfo.h"
#include "engine/core/Logger.h"
#include "engine/device/App.h"
#include "services/accounts/ServiceCommandPost.h"
#include "services/promocodes/CheckPromoCodeCommand.h"
#include "services/promocodes/ClaimPromoCodeCommand.h"

namespace Vevidu::Services::PromoCodes {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.PromoCodes.PromoCodeManager"); }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

PromoCodeManager::PromoCodeManager(const Common::HttpRequestManager& requests, std::string servicesBaseUrl)
    : requests_(requests), servicesBaseUrl_(std::move(servicesBaseUrl)) {}

void PromoCodeManager::Init(std::int64_t appId, std::string gameSessionToken, std::string userAccountSessionToken,
                            std::string appVersion, std::string deviceId) {
  Log().Info("Initializing promo manager for app id " + std::to_string(appId));
  appId_ = appId;
  gameSessionToken_ = std::move(gameSessionToken);
  userSessionToken_ = std::move(userAccountSessionToken);
  appVersion_ = std::move(appVersion);
  deviceId_ = std::move(deviceId);
}

std::string PromoCodeManager::NormalizedCode(const std::string& typed) {
  const std::string upper = Common::CultureInfo::InvariantCulture().ToUpper(typed);
  std::size_t begin = 0;
  std::size_t end = upper.size();
  while (begin < end && IsBlank(upper[begin])) ++begin;
  while (end > begin && IsBlank(upper[end - 1])) --end;
  return upper.substr(begin, end - begin);
}

Engine::Task<CheckPromoCommandResult> PromoCodeManager::CheckPromotion(std::string promotionCode) {
  Log().Info("Beginning check of promotion code " + promotionCode);
  CheckPromoCodeCommand command(NormalizedCode(promotionCode));
  const PromoCodeCommandResult result = co_await PostCommand(command);
  CheckPromoCommandResult out;
  out.ErrorCode = result.ErrorCode;
  const auto response = result.ResponseAs<CheckPromoCodeResponse>();
  if (!result.Successful || response == nullptr) co_return out;
  Log().Info("Response was successful!");
  out.Successful = true;
  out.Contents = response->Contents;
  out.PromotionToClaim = PendingPromotion{response->Payload, response->PayloadSignature};
  co_return out;
}

Engine::Task<PromoCodeCommandResult> PromoCodeManager::ClaimPromotion(PendingPromotion promotion) {
  Log().Info("Claiming promotion " + promotion.Payload);
  ClaimPromoCodeCommand command(std::move(promotion.Payload), std::move(promotion.Signature));
  const PromoCodeCommandResult result = co_await PostCommand(command);
  PromoCodeCommandResult out;
  out.Successful = result.Successful;
  out.ErrorCode = result.ErrorCode;
  co_return out;
}

Engine::Task<PromoCodeCommandResult> PromoCodeManager::PostCommand(BasePromoCodeCommand& command) {
  command.DeviceId = deviceId_;
  command.AppId = appId_;
  command.AppVersion = appVersion_;
  command.GameSessionToken = gameSessionToken_;
  command.UserSessionToken = userSessionToken_;
  command.DeviceModel = Engine::App::Device().model;
  command.Platform = Engine::App::PlatformName();

  Accounts::ServiceCommandPost::Request request;
  request.Url = servicesBaseUrl_ + PromoCodesPath;
  request.Log = Accounts::ServiceCommandPost::NothingParsedLog::ReplyOnly;
  co_return co_await Accounts::ServiceCommandPost::Post(requests_, command, std::move(request), Log());
}

}  // namespace Vevidu::Services::PromoCodes
