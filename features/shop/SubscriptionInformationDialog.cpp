/*
 * Shows the subscription terms as one rich text and hides the ad bar while they are open. Show
 * builds the plan name from the localized app name, fills the label and starts a short wait, after
 * which the links take taps; Close brings the bar back if it is due. The terms are fixed English
 * text with only the plan name and the three legal addresses filled in.
 */
#include "features/shop/SubscriptionInformationDialog.h"

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "game/templates/content_localization.pb.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

// The caller gets the parameters back even when there is no UI manager to show the dialog.
std::shared_ptr<SubscriptionInformationDialogParams> SubscriptionInformationDialog::Display() {
  auto parameters = std::make_shared<SubscriptionInformationDialogParams>();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return parameters;
}

std::string SubscriptionInformationDialog::InformationText(const std::string& premiumName) {
  const SubscriptionDialogUtils::LegalPages& pages = SubscriptionDialogUtils::GetLegalPages();
  // The name goes in three times: as the heading, after "With" and in the renewal clause. Each
  // address serves as both the link's target and its visible words. The addresses are copied here,
  // so ones set later do not reach a text already built.
  return premiumName + ": \n\nWith " + premiumName +
         " you can subscribe to play the game without ads and with exclusive daily rewards and power ups. \n\n"
         "• The subscriptions are $7.99 USD monthly or equal to the same price tier that Apple’s App Store Matrix "
         "determines in other currencies. \n"
         "• Payment will be charged to iTunes Account at confirmation of purchase.\n"
         "• Subscription automatically renews unless auto-renew is turned off at least 24 hours before the end of the "
         "current period. Any unused portion of a free trial period will be forfeited when the user purchases a " +
         premiumName +
         " subscription.\n"
         "• You may cancel a subscription during its free trial period via the subscription setting through your "
         "iTunes account. This must be done 24 hours before the end of the subscription period to avoid being "
         "charged. Please visit " +
         SubscriptionDialogUtils::Link(pages.cancelSubscriptionHelp, pages.cancelSubscriptionHelp) +
         " for more information.\n"
         "• Account will be charged for renewal within 24 hours prior to the end of the current period at the "
         "subscription price first purchased.\n"
         "• You may turn off the auto-renewal of your subscription via your iTunes Account Settings. However, you are "
         "not able to cancel the current subscription during its active period.\n"
         "• Any unused portion of the free trial period will be forfeited when you purchase a subscription.\n\n"
         "Terms of use: " +
         SubscriptionDialogUtils::Link(pages.termsOfService, pages.termsOfService) +
         "\nPrivacy policy: " + SubscriptionDialogUtils::Link(pages.privacyPolicy, pages.privacyPolicy);
}

void SubscriptionInformationDialog::Show() {
  SubscriptionDialogUtils::HideBanner();
  // Only the app name is localized; " Premium" is added as it stands in each language.
  const std::string premiumName = Common::Loc::alize(game::General, "app_name") + " Premium";
  if (MainTextLabel) MainTextLabel->SetText(InformationText(premiumName));
  Common::TaskExtensions::WrapErrors(MakeLinksTappable());
}

Engine::Task<void> SubscriptionInformationDialog::MakeLinksTappable() {
  co_await Engine::Delay(LinkTapDelayMs);
  // The label is tested again because Show's own test was made before the 100 ms wait.
  if (!MainTextLabel) co_return;
  MainTextLabel->SetRaycastTarget(true);
}

void SubscriptionInformationDialog::Close() {
  // The dialog closes first, and only then is the bar asked to return.
  BaseDialog::Close();
  SubscriptionDialogUtils::ShowBannerIfDue();
}

}  // namespace Vevidu::Game
