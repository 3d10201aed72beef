/*
 * Builds the price, duration and legal texts of subscription dialogs and runs a purchase under a
 * busy overlay. Texts for a plan start from its store fields: the day count picks a localized
 * label, which is joined with the price or put into a sheet text. Disclaimers pass through one
 * helper that adds the legal links, taken from a single set of addresses shared by all callers.
 * Those addresses have to be set before a text is built, because the text copies them.
 */
#include "features/shop/SubscriptionDialogUtils.h"

#include <exception>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Logger.h"
#include "game/templates/content_localization.pb.h"
#include "player/ports/IIAPManager.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {
namespace {

// Holds the one set of addresses; as a function-local static it is created on first use, with
// empty strings.
SubscriptionDialogUtils::LegalPages& Pages() {
  static SubscriptionDialogUtils::LegalPages pages;
  return pages;
}

// Null without a UI manager or a bar, in which case hiding and showing do nothing.
IAdBanner* Banner() {
  UIManager* manager = UIManager::Installed();
  return manager != nullptr ? manager->MainAdBanner() : nullptr;
}

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.SubscriptionDialogUtils"); }

}  // namespace

game::IAPStoreFields SubscriptionDialogUtils::StoreFields(const game::EntityTemplate* et) {
  IIAPManager* iap = ServiceLocator::IapManager();
  // The template is tested before its components are read. One without an iap component also gets
  // empty fields.
  if (et == nullptr || iap == nullptr || !et->components().has_iap()) return {};
  return iap->StoreFieldsOf(et->components().iap());
}

std::string SubscriptionDialogUtils::PriceText(const game::EntityTemplate* et) {
  const game::IAPStoreFields fields = StoreFields(et);
  return GetPromoText(fields, GetDurationLabel(fields), false);
}

// This is a coroutine, so `et` must stay alive until the store has answered; the strings are taken
// by value and live in its frame. With no plan or no store it answers false and shows no overlay.
Engine::Task<bool> SubscriptionDialogUtils::Purchase(const game::EntityTemplate* et, std::string location,
                                                     std::string overlayTitle) {
  IIAPManager* iap = ServiceLocator::IapManager();
  if (et == nullptr || iap == nullptr) co_return false;
  BusyOverlayHold overlay;
  // Not awaited, so the purchase starts without waiting for the overlay to appear.
  Common::TaskExtensions::WrapErrors(overlay.Display(std::move(overlayTitle), 0, 0, LoadingScreen::DefaultAsset));
  bool bought = false;
  try {
    bought = co_await iap->PurchaseSubscription(*et, location);
  } catch (const std::exception& error) {
    // The exception ends here and `bought` keeps its false, so control still reaches the Hide
    // below.
    Log().Error(std::string("Subscription purchase faulted: ") + error.what());
  }
  Common::TaskExtensions::WrapErrors(overlay.Hide());
  co_return bought;
}

void SubscriptionDialogUtils::HideBanner() {
  if (IAdBanner* banner = Banner()) banner->HideIfShown();
}

void SubscriptionDialogUtils::ShowBannerIfDue() {
  if (IAdBanner* banner = Banner()) banner->ShowIfRequried();
}

std::string SubscriptionDialogUtils::GetDurationLabel(int nativeDuration) {
  // Weeks and months must match exactly, while a year is anything from 365 days up, so 366 still
  // reads as a year. Other counts, such as 90, get an empty label.
  if (nativeDuration == 7) return Common::Loc::alize(game::IAPLocalizationSheet, "sub_week");
  if (nativeDuration == 30) return Common::Loc::alize(game::IAPLocalizationSheet, "sub_month");
  if (nativeDuration >= 365) return Common::Loc::alize(game::IAPLocalizationSheet, "sub_year");
  return "";
}

std::string SubscriptionDialogUtils::GetDurationLabel(const game::IAPStoreFields& subscriptionConfig) {
  return GetDurationLabel(subscriptionConfig.NativeDuration);
}

std::string SubscriptionDialogUtils::GetPromoText(int /*nativePromotionDuration*/, const std::string& localizedPrice,
                                                  const std::string& durationLabel, bool /*lineBreak*/) {
  // For example, "$2.99" and "week" give "$2.99/week".
  return localizedPrice + "/" + durationLabel;
}

std::string SubscriptionDialogUtils::GetPromoText(const game::IAPStoreFields& subscriptionConfig,
                                                  const std::string& durationLabel, bool lineBreak) {
  return GetPromoText(subscriptionConfig.NativePromotionDuration, subscriptionConfig.LocalizedPrice, durationLabel,
                      lineBreak);
}

std::string SubscriptionDialogUtils::GetPricePerPeriodText(const std::string& localizedPrice,
                                                           const std::string& durationLabel) {
  // The sheet text sets the word order, so a translation can place price and period as it needs:
  // "$7.99" and "month" read "$7.99 per month" in English.
  return Common::Loc::alize(game::IAPLocalizationSheet, "sub_price_per_period",
                            {{"price", localizedPrice}, {"period", durationLabel}});
}

std::string SubscriptionDialogUtils::GetDisclaimerTextWithPromoPeriod(int nativePromotionDuration,
                                                                      const std::string& localizedPrice,
                                                                      const std::string& durationLabel) {
  // With 3 days, "$2.99" and "week" the English text starts "3 days free, then $2.99 per week."
  return Disclaimer(
      "sub_disclaimer_trial",
      {{"days", std::to_string(nativePromotionDuration)}, {"price", localizedPrice}, {"period", durationLabel}});
}

std::string SubscriptionDialogUtils::GetDisclaimerTextWithPromoPeriod(const game::IAPStoreFields& subscriptionConfig,
                                                                      const std::string& durationLabel) {
  return GetDisclaimerTextWithPromoPeriod(subscriptionConfig.NativePromotionDuration, subscriptionConfig.LocalizedPrice,
                                          durationLabel);
}

std::string SubscriptionDialogUtils::GetDisclaimerTextWithoutPromoPeriod(const std::string& localizedPrice,
                                                                         const std::string& durationLabel) {
  return Disclaimer("sub_disclaimer", {{"price", localizedPrice}, {"period", durationLabel}});
}

std::string SubscriptionDialogUtils::GetDisclaimerTextWithoutPromoPeriod(const game::IAPStoreFields& subscriptionConfig,
                                                                         const std::string& durationLabel) {
  return GetDisclaimerTextWithoutPromoPeriod(subscriptionConfig.LocalizedPrice, durationLabel);
}

void SubscriptionDialogUtils::SetLegalLinks(std::string privacyPolicyUrl, std::string termsOfServiceUrl,
                                            std::string cancelSubscriptionHelpUrl) {
  // Replaces all three addresses at once, so a call that leaves out the help address clears an
  // earlier one.
  Pages() = {std::move(privacyPolicyUrl), std::move(termsOfServiceUrl), std::move(cancelSubscriptionHelpUrl)};
}

// Returns a reference to the shared set, so a later SetLegalLinks shows through it.
const SubscriptionDialogUtils::LegalPages& SubscriptionDialogUtils::GetLegalPages() { return Pages(); }

std::string SubscriptionDialogUtils::Link(const std::string& url, const std::string& words) {
  return "<link=\"" + url + "\"><color=#0000FF>" + words + "</color></link>";
}

std::string SubscriptionDialogUtils::Disclaimer(std::string_view key, Common::LocSubstitutions subs) {
  // `subs` is this call's own copy, so adding to it leaves the caller's list alone. The names must
  // match the placeholders in the sheet texts.
  subs.emplace_back("privacy_policy",
                    Link(Pages().privacyPolicy, Common::Loc::alize(game::IAPLocalizationSheet, "sub_privacy_policy")));
  subs.emplace_back("terms_of_service", Link(Pages().termsOfService,
                                             Common::Loc::alize(game::IAPLocalizationSheet, "sub_terms_of_service")));
  // The blank lines keep the last words clear of the buttons below the scrolling text.
  return Common::Loc::alize(game::IAPLocalizationSheet, key, subs) + std::string(9, '\n');
}

}  // namespace Vevidu::Game
