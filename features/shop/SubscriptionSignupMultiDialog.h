/*
 * Declares the three-plan sign-up dialog and the parameters object it is opened with. The
 * parameters carry the input, three templates and a banner text, and also the way back, a promise
 * for the bool result. The dialog shares ownership of them from Show on, so the promise stays
 * reachable while the purchase runs. Show has to run before the tap and purchase handlers, because
 * it sets the plans they work with.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/templates/content.pb.h"
#include "ui/dialogs/BaseDialog.h"

namespace Engine {
// A forward declaration is enough here, as the class is only named inside a Ref; the source file
// includes the full type.
class CanvasGroup;
}

namespace Vevidu::Game {

class ShopBundleSingleItem;
class TextLabel;

// Holds the template pointers without owning them, so the templates must outlive the dialog. Show
// finds this object again by a dynamic cast from the base parameters, so the dialog has to be
// opened with this type or one derived from it.
class SubscriptionSignupMultiDialogParams : public BaseDialogParams {
 public:
  static constexpr const char* Asset = "UI/Dialogs/SubscriptionSignupMultiDialog";

  // The last argument lets a caller open the same dialog with another template; without it Asset
  // is used.
  SubscriptionSignupMultiDialogParams(const game::EntityTemplate* weekly, const game::EntityTemplate* monthly,
                                      const game::EntityTemplate* annual, std::string bannerText,
                                      Engine::Promise<bool> promise, std::string asset = Asset)
      : Promise(std::move(promise)),
        WeeklyEntityTemplate(weekly),
        MonthlyEntityTemplate(monthly),
        AnnualEntityTemplate(annual),
        BannerText(std::move(bannerText)) {
    AssetName = std::move(asset);
    IsSystemDialog = true;
  }

  // Settled by the dialog's Answer method. Display takes the task from it before the dialog is
  // shown.
  Engine::Promise<bool> Promise;
  const game::EntityTemplate* WeeklyEntityTemplate;
  const game::EntityTemplate* MonthlyEntityTemplate;
  const game::EntityTemplate* AnnualEntityTemplate;
  std::string BannerText;
};

// The sign-up with a choice of three plans: weekly, chosen at first, monthly
// and annual. It answers whether a subscription was bought; a purchase buys
// the plan selected when it starts.
class SubscriptionSignupMultiDialog : public BaseDialog {
  // The reference list below names the Ref fields and the vectors of them. WeeklyPromoPeriodLocKey
  // is a plain string and is not in it.
  ENGINE_COMPONENT(SubscriptionSignupMultiDialog)
  ENGINE_REFS(BaseDialog, BannerTextLabel, DisclaimerText, RewardsNameText, RewardsTimingText, BundleItems,
              WeeklySelected, WeeklyUnselected, MonthlySelected, MonthlyUnselected, AnnualSelected, AnnualUnselected,
              WeeklyPrices, MonthlyPrices, AnnualPrices, WeeklyPromoPeriods, DisclaimerSection)
 public:
  // Passed to the purchase call to tell it which dialog the purchase comes from.
  static constexpr const char* Location = "subscription_signup_multi";
  // Length of the whole punch, growing and shrinking together; each half takes 0.175 s.
  static constexpr float PunchSeconds = 0.35F;

  static Engine::Task<bool> Display(const game::EntityTemplate* weeklyEntityTemplate,
                                    const game::EntityTemplate* monthlyEntityTemplate,
                                    const game::EntityTemplate* annualEntityTemplate, std::string bannerText);

  void Show() override;
  void Close() override;
  // In the three tap methods, activate true selects the plan and starts its purchase at once,
  // while false only selects it.
  void OnWeeklyTapped(bool activate);
  void OnMonthlyTapped(bool activate);
  void OnAnnualTapped(bool activate);
  // The plan buttons of the template: select without buying.
  void OnWeeklyClicked() { OnWeeklyTapped(false); }
  void OnMonthlyClicked() { OnMonthlyTapped(false); }
  void OnAnnualClicked() { OnAnnualTapped(false); }
  void OnContinueClicked();
  void OnCloseClicked();
  void OnPurchaseSuccess();
  void OnPurchaseFailure();
  void CleanUp();
  void BeginHide();
  void HideLoadingScreen();
  void OnIdentityEstablished();
  void ShowLoadingScreen(std::string title);
  void RenderBannerText(const std::string& bannerText);
  Engine::Task<void> ActivateFreeTrial();

  // Null until Show has run with matching parameters; after that it follows the player's taps.
  const game::EntityTemplate* SelectedSubscription() const { return selected_; }
  const std::string& TraceDescription() const { return traceDescription_; }

  Engine::Ref<TextLabel> BannerTextLabel;
  Engine::Ref<TextLabel> DisclaimerText;
  Engine::Ref<TextLabel> RewardsNameText;
  Engine::Ref<TextLabel> RewardsTimingText;
  std::vector<Engine::Ref<ShopBundleSingleItem>> BundleItems;
  // Each plan has a node for its selected look and one for its unselected look; exactly one of the
  // two is made active at a time. The selected one is also what gets the punch.
  Engine::Ref<Engine::Node> WeeklySelected;
  Engine::Ref<Engine::Node> WeeklyUnselected;
  Engine::Ref<Engine::Node> MonthlySelected;
  Engine::Ref<Engine::Node> MonthlyUnselected;
  Engine::Ref<Engine::Node> AnnualSelected;
  Engine::Ref<Engine::Node> AnnualUnselected;
  // Lists, because the same price may stand in several places of the template; each label in a
  // list gets the same text.
  std::vector<Engine::Ref<TextLabel>> WeeklyPrices;
  std::vector<Engine::Ref<TextLabel>> MonthlyPrices;
  std::vector<Engine::Ref<TextLabel>> AnnualPrices;
  std::vector<Engine::Ref<TextLabel>> WeeklyPromoPeriods;
  // IAP-sheet key of the weekly free-period text, with "days"; empty for the built-in text.
  std::string WeeklyPromoPeriodLocKey;
  Engine::Ref<Engine::CanvasGroup> DisclaimerSection;

 private:
  void RenderPrices(const game::EntityTemplate* et, const std::vector<Engine::Ref<TextLabel>>& priceLabels);
  void RenderBundle();
  void RenderWeeklyPromoText();
  void UpdateSelectedState();
  void RenderSubscriptionDetails();
  void OnPlanTapped(const game::EntityTemplate* plan, const Engine::Ref<Engine::Node>& selectedLook, bool activate);
  void Answer(bool bought);

  // Null before Show, and also after a Show whose parameters had another type.
  std::shared_ptr<SubscriptionSignupMultiDialogParams> parameters_;
  const game::EntityTemplate* weekly_ = nullptr;
  const game::EntityTemplate* monthly_ = nullptr;
  const game::EntityTemplate* annual_ = nullptr;
  // Points to the same template as one of the three pointers above, and is compared with them by
  // address to find the highlight.
  const game::EntityTemplate* selected_ = nullptr;
  // The three plan names joined by commas in the order weekly, monthly, annual; built in Show and
  // used again when the dialog is dismissed.
  std::string traceDescription_;
};

}  // namespace Vevidu::Game
