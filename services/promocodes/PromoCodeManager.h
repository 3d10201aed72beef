#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/promocodes/BasePromoCodeCommand.h"
#include "services/promocodes/PromoCodeResults.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::PromoCodes {

// The client of the promotion-code service: checks a code the player typed,
// which answers the promotion's contents and a signed voucher, and claims a
// voucher once its contents were granted. Granting and deciding when to
// claim are the store's; this only talks to the service, with the tokens and
// ids of its last `Init`.
class PromoCodeManager {
 public:
  static constexpr const char* PromoCodesPath = "/PromoCodes";

  // `servicesBaseUrl`: the one host of the maker's services, without a path.
  PromoCodeManager(const Common::HttpRequestManager& requests, std::string servicesBaseUrl);

  void Init(std::int64_t appId, std::string gameSessionToken, std::string userAccountSessionToken,
            std::string appVersion, std::string deviceId);

  // The code is sent upper-cased and trimmed, however it was typed.
  Engine::Task<CheckPromoCommandResult> CheckPromotion(std::string promotionCode);
  Engine::Task<PromoCodeCommandResult> ClaimPromotion(PendingPromotion promotion);

  // Fills the command's common fields and posts it to "/PromoCodes".
  Engine::Task<PromoCodeCommandResult> PostCommand(BasePromoCodeCommand& command);

  // Culture-independent upper case, then surrounding white space removed.
  static std::string NormalizedCode(const std::string& typed);

 private:
  const Common::HttpRequestManager& requests_;
  std::string servicesBaseUrl_;
  std::int64_t appId_ = 0;
  std::string gameSessionToken_;
  std::string userSessionToken_;
  std::string appVersion_;
  std::string deviceId_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::PromoCodes
