// The subscription sign-up dialogs over a store stand-in that records what
// is bought and where, headless: their texts, plan choice and answers.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "features/shop/SubscriptionSignupMultiDialog.h"
#include "features/shop/SubscriptionSignupSlimDialog.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/SubscriptionTestDoubles.h"
#include "features/store/testing/StoreTestContent.h"
#include "player/Player.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Store = StoreTestContent;

std::string Text(const Engine::Ref<TextLabel>& label) { return label ? label->Text() : "<none>"; }

// Activity is judged through the hierarchy, so a node under a hidden parent counts as hidden. A
// null node counts as not shown as well.
bool Shown(const Engine::Ref<Engine::Node>& node) { return node && node->ActiveInHierarchy(); }

// Puts a recording store and a recording ad bar in the global places the dialogs read, for as long
// as one case runs. A test opens a dialog through it, drives the dialog's handlers, then reads the
// pending answer, the purchases and the bar from the same object.
struct SignupBed {
  // The store is built around the bed's own manager, which must therefore exist first. The globals
  // are set in the body, when the store and the banner are already constructed.
  SignupBed() : store(*bed.shop.store.Manager) {
    ServiceLocator::SetIapManager(&store);
    UIManager::Installed()->SetMainAdBanner(&banner);
  }
  // The body of a destructor runs before the members go, so the globals stop pointing at the store
  // and the banner while both still exist. The bed's own manager takes its place again because the
  // bed is the last member to be destroyed.
  ~SignupBed() {
    UIManager::Installed()->SetMainAdBanner(nullptr);
    ServiceLocator::SetIapManager(bed.shop.store.Manager.get());
  }
  // The tests compare the returned pointer with the dialog's selected plan, so they check for the
  // same template object and not for equal contents.
  const game::EntityTemplate* Plan(std::int32_t etid) { return bed.Bed().Player().GetEntityTemplateById(etid); }
  // The pending answer is kept in the bed, so a test can still wait on it after the dialog has
  // gone. The three frames run before the live dialog is looked up, and callers assert on the
  // pointer before using it.
  SubscriptionSignupMultiDialog* OpenMulti() {
    answer = SubscriptionSignupMultiDialog::Display(Plan(Store::Weekly), Plan(Store::Monthly), Plan(Store::Annual),
                                                    "Play without ads");
    bed.shop.Frames(3);
    return bed.Live<SubscriptionSignupMultiDialog>();
  }
  // Takes the plan's id because this dialog sells a single plan, where the other one is handed
  // three. The answer goes to the same field, so a bed follows one dialog at a time.
  SubscriptionSignupSlimDialog* OpenSlim(std::int32_t etid) {
    answer = SubscriptionSignupSlimDialog::Display(Plan(etid));
    bed.shop.Frames(3);
    return bed.Live<SubscriptionSignupSlimDialog>();
  }
  // An absent loading screen and an inactive one both count as no overlay, so a wait for it to go
  // ends in either case.
  bool Overlay() const {
    LoadingScreen* overlay = LoadingScreen::Instance();
    return overlay != nullptr && overlay->GetNode().ActiveInHierarchy();
  }

  // Keep this member first: the store's initialiser reads it, and members are destroyed in reverse
  // order, so the wrapped manager outlives the store.
  OfferDialogTestBed bed;
  SubscriptionStore store;
  RecordingBanner banner;
  Engine::Task<bool> answer;
};

TEST(SubscriptionDialogUtilsTest, DurationLabels) {
  OfferDialogTestBed bed;
  struct Case {
    int days;
    std::string label;
  };
  // The values sit around the limits: 364 days is not yet a year, while 365 and the leap year's
  // 366 share one label. A fortnight gets no label although it is a whole number of weeks.
  for (const Case& c :
       std::vector<Case>{{7, "week"}, {30, "month"}, {364, ""}, {365, "year"}, {366, "year"}, {0, ""}, {14, ""}}) {
    SCOPED_TRACE(c.days);
    EXPECT_EQ(SubscriptionDialogUtils::GetDurationLabel(c.days), c.label);
  }
  EXPECT_EQ(SubscriptionDialogUtils::GetPromoText(7, "$2.99", "week", true), "$2.99/week");
  // Without a label the text still keeps its separator and ends at the slash.
  EXPECT_EQ(SubscriptionDialogUtils::GetPromoText(0, "$2.99", "", false), "$2.99/");
}

TEST(SubscriptionDialogUtilsTest, TheDisclaimersNameThePriceThePeriodAndLinkTheLegalPagesInThePlayersLanguage) {
  struct Case {
    const char* locale;
    const char* promoStart;
    const char* promoTrial;
    const char* plainStart;
    // The language's word for a trial, which must be absent from the disclaimer of a plan without
    // a free period.
    const char* trialWord;
    const char* links;
  };
  const std::vector<Case> cases = {
      {"en-US", "7 days free, then $2.99 per week. These purchases are auto-renewable subscriptions.",
       "at the end of the trial period of purchase.",
       "$2.99 per week. These purchases are auto-renewable subscriptions.", "trial",
       "By continuing you accept our <link=\"https://example.test/privacy\"><color=#0000FF>Privacy Policy</color>"
       "</link> and <link=\"https://example.test/terms\"><color=#0000FF>Terms of Service</color></link>."},
      {"fr", "7 jours gratuits, puis $2.99 par semaine. Ces achats sont des abonnements à renouvellement automatique.",
       "ou à la fin de la période d'essai.",
       "$2.99 par semaine. Ces achats sont des abonnements à renouvellement automatique.", "essai",
       "En continuant, vous acceptez notre <link=\"https://example.test/privacy\"><color=#0000FF>Politique de "
       "confidentialité</color></link> et nos <link=\"https://example.test/terms\"><color=#0000FF>Conditions "
       "d'utilisation</color></link>."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    OfferDialogTestBed bed;
    // The sheets are read before the label is asked for, because the label is put into both
    // disclaimers and has to be in the same language as the sentence around it.
    bed.shop.ReadSheetsOf(c.locale);
    const std::string week = SubscriptionDialogUtils::GetDurationLabel(7);
    SubscriptionDialogUtils::SetLegalLinks("https://example.test/privacy", "https://example.test/terms");
    const std::string promo = SubscriptionDialogUtils::GetDisclaimerTextWithPromoPeriod(7, "$2.99", week);
    const std::string plain = SubscriptionDialogUtils::GetDisclaimerTextWithoutPromoPeriod("$2.99", week);
    // The links are shared by every caller of these helpers. They are reset as soon as both texts
    // are built, ahead of the assertion below that can leave the test early, so later tests do not
    // inherit them.
    SubscriptionDialogUtils::SetLegalLinks("", "");
    // Searching backwards from position 0 can match at the very start and nowhere else, so a
    // result of 0 means "starts with". The other checks in these tests that pass 0 to rfind work
    // the same way.
    EXPECT_EQ(promo.rfind(c.promoStart, 0), 0U) << promo;
    EXPECT_NE(promo.find(c.promoTrial), std::string::npos) << promo;
    EXPECT_EQ(plain.rfind(c.plainStart, 0), 0U) << plain;
    EXPECT_EQ(plain.find(c.trialWord), std::string::npos) << plain;
    // The blank lines keep the last words clear of the buttons below.
    const std::string links = c.links + std::string(9, '\n');
    for (const std::string* text : {&promo, &plain}) {
      // The sizes are unsigned: a text shorter than the expected ending would make the subtraction
      // wrap around and substr throw. This assertion stops the test before that.
      ASSERT_GE(text->size(), links.size());
      EXPECT_EQ(text->substr(text->size() - links.size()), links);
    }
  }
}

TEST(SubscriptionSignupMultiDialogTest, OpensOnTheWeeklyPlanWithItsFreeTrialInThePlayersLanguage) {
  struct Case {
    const char* locale;
    // Ordered weekly, monthly, annual; the loops below index it as 0, 1 and 2.
    std::vector<std::string> prices;
    const char* promo;
    const char* disclaimerStart;
    const char* rewardsName;
    const char* rewardsTiming;
  };
  const std::vector<Case> cases = {
      {"en-US",
       {"$2.99/week", "$7.99/month", "$49.99/year"},
       "3 Day Free Trial!",
       "3 days free, then $2.99 per week.",
       "Daily Care Package",
       "Granted every day"},
      {"fr",
       {"$2.99/semaine", "$7.99/mois", "$49.99/an"},
       "3 jours gratuits\u00a0!",
       "3 jours gratuits, puis $2.99 par semaine.",
       "Colis du jour",
       "Offert chaque jour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    SignupBed signup;
    // The language has to be in place before the dialog opens, since the labels are read without
    // reopening it.
    signup.bed.shop.ReadSheetsOf(c.locale);
    SubscriptionSignupMultiDialog* dialog = signup.OpenMulti();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->SelectedSubscription(), signup.Plan(Store::Weekly));
    // A plan has one node for its selected look and another for its unselected look. Weekly is
    // checked on both, and the other two plans on one node each.
    EXPECT_TRUE(Shown(dialog->WeeklySelected));
    EXPECT_FALSE(Shown(dialog->WeeklyUnselected));
    EXPECT_FALSE(Shown(dialog->MonthlySelected));
    EXPECT_TRUE(Shown(dialog->AnnualUnselected));
    for (const auto& label : dialog->WeeklyPrices) EXPECT_EQ(Text(label), c.prices[0]);
    for (const auto& label : dialog->MonthlyPrices) EXPECT_EQ(Text(label), c.prices[1]);
    for (const auto& label : dialog->AnnualPrices) EXPECT_EQ(Text(label), c.prices[2]);
    // Without this check an empty list would let the loop below pass with nothing compared.
    ASSERT_FALSE(dialog->WeeklyPromoPeriods.empty());
    for (const auto& label : dialog->WeeklyPromoPeriods) EXPECT_EQ(Text(label), c.promo);
    EXPECT_EQ(Text(dialog->DisclaimerText).rfind(c.disclaimerStart, 0), 0U) << Text(dialog->DisclaimerText);
    EXPECT_EQ(Text(dialog->BannerTextLabel), "Play without ads");
    EXPECT_EQ(Text(dialog->RewardsNameText), c.rewardsName);
    EXPECT_EQ(Text(dialog->RewardsTimingText), c.rewardsTiming);
    // The trace joins the template names with commas in the order the plans were passed to
    // Display.
    EXPECT_EQ(dialog->TraceDescription(), "e_iap_vip_weekly,e_iap_vip_monthly,e_iap_vip_annual");
    EXPECT_FALSE(signup.banner.visible) << "the bar hides while the dialog shows";
  }
}

TEST(SubscriptionSignupMultiDialogTest, PlanTaps) {
  struct Case {
    const char* name;
    // A pointer to the tap handler lets one test body drive all three plans. The flag passed along
    // tells a mere choice from a tap that also buys.
    void (SubscriptionSignupMultiDialog::*tap)(bool);
    bool activate;
    std::int32_t selected;
    // The store notes a purchase as the plan's id, a space and the location. An empty list means
    // that the tap chose a plan without buying it.
    std::vector<std::string> purchases;
    const char* disclaimerStart;
  };
  const std::string multi = SubscriptionSignupMultiDialog::Location;
  const std::vector<Case> cases = {
      {"the selected plan, not activated",
       &SubscriptionSignupMultiDialog::OnWeeklyTapped,
       false,
       Store::Weekly,
       {},
       "3 days free"},
      {"the selected plan, activated",
       &SubscriptionSignupMultiDialog::OnWeeklyTapped,
       true,
       Store::Weekly,
       {std::to_string(Store::Weekly) + " " + multi},
       "3 days free"},
      {"another plan", &SubscriptionSignupMultiDialog::OnMonthlyTapped, false, Store::Monthly, {}, "$7.99 per month."},
      {"another plan, activated",
       &SubscriptionSignupMultiDialog::OnAnnualTapped,
       true,
       Store::Annual,
       {std::to_string(Store::Annual) + " " + multi},
       "$49.99 per year."},
  };
  // Choosing and buying are separate effects. Monthly with the flag off moves the selection and
  // the disclaimer to "$7.99 per month." and buys nothing; annual with the flag on moves both and
  // buys in the same tap.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SignupBed signup;
    SubscriptionSignupMultiDialog* dialog = signup.OpenMulti();
    ASSERT_NE(dialog, nullptr);
    (dialog->*c.tap)(c.activate);
    signup.bed.shop.Frames(2);
    EXPECT_EQ(dialog->SelectedSubscription(), signup.Plan(c.selected));
    EXPECT_EQ(signup.store.purchases, c.purchases);
    EXPECT_EQ(Text(dialog->DisclaimerText).rfind(c.disclaimerStart, 0), 0U) << Text(dialog->DisclaimerText);
    // The store has not been told how any purchase ends, so the answer stays open even after an
    // activated tap.
    EXPECT_FALSE(signup.answer.IsCompleted());
  }
}

// A fault in the store must end like a refusal: the answer is false, the overlay goes and the
// dialog closes, instead of leaving the player waiting.
TEST(SubscriptionSignupMultiDialogTest, AnswersTheOutcomeOfThePurchaseOnce) {
  struct Case {
    const char* name;
    bool bought;
    bool fault;
  };
  for (const Case& c :
       std::vector<Case>{{"bought", true, false}, {"declined", false, false}, {"faulted", false, true}}) {
    SCOPED_TRACE(c.name);
    SignupBed signup;
    SubscriptionSignupMultiDialog* dialog = signup.OpenMulti();
    ASSERT_NE(dialog, nullptr);
    dialog->OnContinueClicked();
    // The overlay marks the purchase as under way. The store is told the outcome after that, so
    // the dialog is really waiting when the result arrives.
    ASSERT_TRUE(signup.bed.shop.FrameUntil([&] { return signup.Overlay(); }));
    c.fault ? signup.store.Fault() : signup.store.Finish(c.bought);
    ASSERT_TRUE(signup.bed.shop.FrameUntil(signup.answer, 60));
    // The faulted case has bought set to false, so this one comparison covers all three outcomes.
    EXPECT_EQ(signup.answer.Result(), c.bought);
    ASSERT_TRUE(signup.bed.shop.FrameUntil([&] { return !signup.Overlay(); }));
    EXPECT_EQ(signup.bed.Live<SubscriptionSignupMultiDialog>(), nullptr);
    EXPECT_TRUE(signup.banner.visible) << "the bar may come back once the dialog closes";
  }
}

TEST(SubscriptionSignupMultiDialogTest, BackAnswersFalseAndALateSuccessDoesNotChangeIt) {
  SignupBed signup;
  SubscriptionSignupMultiDialog* dialog = signup.OpenMulti();
  ASSERT_NE(dialog, nullptr);
  UIManager::Installed()->OnEscapePressed();
  ASSERT_TRUE(signup.bed.shop.FrameUntil(signup.answer, 20));
  EXPECT_FALSE(signup.answer.Result());
  // The store may report a sale after the player has backed out. The answer is already settled by
  // then, and this call must neither complete it again nor turn it into true.
  dialog->OnPurchaseSuccess();
  EXPECT_FALSE(signup.answer.Result());
}

TEST(SubscriptionSignupSlimDialogTest, ThePriceLineDependsOnTheFreePeriodAndReadsInThePlayersLanguage) {
  struct Case {
    const char* locale;
    std::int32_t plan;
    const char* price;
    const char* disclaimerStart;
  };
  // Weekly has three free days and gets the short form with a slash, "$2.99/week". Monthly has
  // none and gets the worded form, "$7.99 per month", the same words that open its disclaimer.
  for (const Case& c : std::vector<Case>{
           {"en-US", Store::Weekly, "$2.99/week", "3 days free, then $2.99 per week."},
           {"en-US", Store::Monthly, "$7.99 per month", "$7.99 per month."},
           {"fr", Store::Weekly, "$2.99/semaine", "3 jours gratuits, puis $2.99 par semaine."},
           {"fr", Store::Monthly, "$7.99 par mois", "$7.99 par mois."},
       }) {
    // A language and a plan each occur twice in the table, so it takes both to tell which case
    // failed.
    SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.plan));
    SignupBed signup;
    signup.bed.shop.ReadSheetsOf(c.locale);
    SubscriptionSignupSlimDialog* dialog = signup.OpenSlim(c.plan);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog->PromotionDurationTextLabel), c.price);
    EXPECT_EQ(Text(dialog->DisclaimerTextLabel).rfind(c.disclaimerStart, 0), 0U) << Text(dialog->DisclaimerTextLabel);
    EXPECT_FALSE(signup.banner.visible);
    signup.bed.shop.Frames(30);
    EXPECT_TRUE(dialog->DisclaimerTextLabel->RaycastTarget()) << "its links take taps";
  }
}

TEST(SubscriptionSignupSlimDialogTest, BuysAtItsOwnLocationAndAnswers) {
  struct Case {
    const char* name;
    bool bought;
    bool fault;
  };
  for (const Case& c :
       std::vector<Case>{{"bought", true, false}, {"declined", false, false}, {"faulted", false, true}}) {
    SCOPED_TRACE(c.name);
    SignupBed signup;
    SubscriptionSignupSlimDialog* dialog = signup.OpenSlim(Store::Monthly);
    ASSERT_NE(dialog, nullptr);
    // Whatever its name suggests, this handler starts the purchase of the offered plan, as the
    // recorded purchase below shows.
    dialog->OnCreateAccountSkipClicked();
    ASSERT_TRUE(signup.bed.shop.FrameUntil([&] { return signup.Overlay(); }));
    // Comparing the whole list also proves that one click buys once. The location is this dialog's
    // own, which keeps its sales apart from those of the three-plan dialog.
    EXPECT_EQ(signup.store.purchases,
              std::vector<std::string>{std::to_string(Store::Monthly) + " " + SubscriptionSignupSlimDialog::Location});
    c.fault ? signup.store.Fault() : signup.store.Finish(c.bought);
    ASSERT_TRUE(signup.bed.shop.FrameUntil(signup.answer, 60));
    EXPECT_EQ(signup.answer.Result(), c.bought);
    ASSERT_TRUE(signup.bed.shop.FrameUntil([&] { return !signup.Overlay(); }));
    EXPECT_EQ(signup.bed.Live<SubscriptionSignupSlimDialog>(), nullptr);
  }
}

// Closing settles the answer without going through the store: no purchase is recorded, and the bar
// is visible again afterwards.
TEST(SubscriptionSignupSlimDialogTest, TheCloseButtonAnswersFalse) {
  SignupBed signup;
  SubscriptionSignupSlimDialog* dialog = signup.OpenSlim(Store::Weekly);
  ASSERT_NE(dialog, nullptr);
  dialog->OnCloseClicked();
  ASSERT_TRUE(signup.bed.shop.FrameUntil(signup.answer, 20));
  EXPECT_FALSE(signup.answer.Result());
  EXPECT_EQ(signup.store.purchases, std::vector<std::string>{});
  EXPECT_TRUE(signup.banner.visible);
}

}  // namespace
}  // namespace Vevidu::Game
