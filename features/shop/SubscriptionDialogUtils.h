#pragma once

#include <string>
#include <string_view>

#include "common/text/ILocalizer.h"
#include "engine/core/Task.h"
#include "game/templates/content.pb.h"
#include "schema/game/shop/IAPComponent.h"

namespace Vevidu::Game {

// The price, duration and legal texts that every subscription dialog shares.
// The legal links point at the maker's pages, whose addresses are settings.
class SubscriptionDialogUtils {
 public:
  static std::string GetDurationLabel(int nativeDuration);
  static std::string GetDurationLabel(const game::IAPStoreFields& subscriptionConfig);
  // The price per period; the free period and the line break do not change it.
  static std::string GetPromoText(int nativePromotionDuration, const std::string& localizedPrice,
                                  const std::string& durationLabel, bool lineBreak);
  static std::string GetPromoText(const game::IAPStoreFields& subscriptionConfig, const std::string& durationLabel,
                                  bool lineBreak);
  // The price line of a plan without a free period, "$7.99 per month" in the player's language.
  static std::string GetPricePerPeriodText(const std::string& localizedPrice, const std::string& durationLabel);
  static std::string GetDisclaimerTextWithPromoPeriod(int nativePromotionDuration, const std::string& localizedPrice,
                                                      const std::string& durationLabel);
  static std::string GetDisclaimerTextWithPromoPeriod(const game::IAPStoreFields& subscriptionConfig,
                                                      const std::string& durationLabel);
  static std::string GetDisclaimerTextWithoutPromoPeriod(const std::string& localizedPrice,
                                                         const std::string& durationLabel);
  static std::string GetDisclaimerTextWithoutPromoPeriod(const game::IAPStoreFields& subscriptionConfig,
                                                         const std::string& durationLabel);

  // The store fields of a plan; empty ones while the store or the template is missing.
  static game::IAPStoreFields StoreFields(const game::EntityTemplate* et);
  // A plan's price text: its price, "/" and its duration label.
  static std::string PriceText(const game::EntityTemplate* et);
  // Buys the plan under the busy overlay. A faulted purchase is logged and
  // counts as not bought, so the overlay never outlives it.
  static Engine::Task<bool> Purchase(const game::EntityTemplate* et, std::string location, std::string overlayTitle);
  static void HideBanner();
  static void ShowBannerIfDue();

  // The maker's pages the subscription texts link to; the game sets them from its settings.
  struct LegalPages {
    std::string privacyPolicy;
    std::string termsOfService;
    std::string cancelSubscriptionHelp;
  };
  static void SetLegalLinks(std::string privacyPolicyUrl, std::string termsOfServiceUrl,
                            std::string cancelSubscriptionHelpUrl = {});
  static const LegalPages& GetLegalPages();
  // Rich text: `words` in blue, tappable, opening `url`.
  static std::string Link(const std::string& url, const std::string& words);

 private:
  // The IAP-sheet text of `key` with the legal links added to its substitutions.
  static std::string Disclaimer(std::string_view key, Common::LocSubstitutions subs);
};

}  // namespace Vevidu::Game
