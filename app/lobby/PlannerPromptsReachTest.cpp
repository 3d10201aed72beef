// The booted game's own prompts and offers that need a player's answer or our
// content's dates: the ad consent form answered in the game window, after
// which the forced ad comes behind the interrupt notice, whose subscription
// skips it after its celebration, and from level 10 the VIP offer stands in
// for the ad; the New Year offer in its holiday dialog;
// the cross-promotion with its splash from the services; and the game's own
// notification prompt for a player who refused the system's request.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/MainGame.h"
#include "app/core/StartupContext.h"
#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/time/DateTime.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/TimeSpan.h"
#include "engine/device/Prefs.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "features/ads/AdMediationManager.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/planner/InterstitialResult.h"
#include "features/shop/LTOHUDButton.h"
#include "features/store/lto/LTOManager.h"
#include "features/xpromo/XPromoDialog.h"
#include "match/screen/IInterstitialPlanner.h"
#include "platform/appplatform/FirebaseMessaging.h"
#include "platform/consent/ConsentFormView.h"
#include "platform/store/PurchaseSheet.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/push/PushNotificationManager.h"
#include "ui/dialogs/BaseDialog.h"

namespace Vevidu::Game {
namespace {

using Platform::AppPlatform::FirebaseMessaging;
using Platform::AppPlatform::PushPermission;

// Our content's levels: the interrupt notice opens at 6, the VIP offer at 10, the cross-promotion at 15.
constexpr int kInterruptNotice = 6;
constexpr int kVipOffer = 10;
constexpr int kCrossPromotion = 15;
constexpr int kOffers = 3;
constexpr int kNotificationPrompt = 2;
constexpr std::int32_t kNewYearOffer = 163017;  // e_LtoHolidayNewYear of data/ContentIds.tsv
// The welcome offer and the spring bundle, which come first on the bar, run out within these hours of the boot.
constexpr double kOffersBeforeHours = 74;
// The context a classic match's submitted turn asks the planner with.
constexpr const char* kRoundOver = "match_round_over";

class PlannerPromptsReachTest : public Testing::LobbyOnLocalServices {
 protected:
  PlannerPromptsReachTest() { OpenTheStore(); }

  static bool TopIs(const char* type) { return TopDialog() != nullptr && TopDialog()->TypeName() == type; }
  static std::string TopType() { return TopDialog() != nullptr ? std::string(TopDialog()->TypeName()) : "no dialog"; }
  static bool ConsentFormShown() {
    for (Engine::Node* root : Engine::World::Main().Roots()) {
      if (root->Name() == Platform::Consent::ConsentFormView::RootName) return true;
    }
    return false;
  }

  // A first boot whose ad consent form waits for the player in the window, answered with `button`.
  void BootAnsweringTheConsentWith(const std::string& button) {
    prepare = [](StartupContext& startup) { startup.ConsentSettings.formsInWindow = true; };
    Engine::SceneManager::Main().Load(MainGame::BootSceneName);
    ASSERT_TRUE(FramesUntil(ConsentFormShown)) << "a first start asks for consent";
    FramesUntil([] { return false; }, 300);
    ASSERT_TRUE(ConsentFormShown());
    ASSERT_FALSE(AtHome()) << "the boot waits for the answer";
    ASSERT_TRUE(harness.Tap("**/" + button));
    ASSERT_TRUE(FramesUntil([] { return AtHome() || Panicked(); }));
    ASSERT_FALSE(Panicked()) << PanicMessage();
  }
  bool AnInterstitialLoads(int frames) {
    return FramesUntil([&] { return context->Ads != nullptr && context->Ads->IsInterstitialReady(); }, frames);
  }

  // Lobby visits until one shows `type`, closing what the visits before it show; whether one did.
  bool VisitUntil(const char* type, int visits) {
    for (int visit = 0; visit < visits; ++visit) {
      ShowTheLobby();
      if (!FramesUntil([] { return TopDialog() != nullptr; }, 600)) continue;
      if (TopIs(type)) return true;
      BaseDialog* dialog = TopDialog();
      dialog->Close();
      FramesUntil([&] { return TopDialog() != dialog; }, 600);
    }
    return TopIs(type);
  }

  // Moves the clocks into the New Year offer's days, past the offers before it on the bar: the welcome offer's
  // two days, the spring bundle's three. To 4 January, noon, of the next year that leaves them behind.
  void IntoTheNewYearOffer() {
    const Common::DateTime now = GameTime::Now();
    const Common::DateTime earliest = now + Common::TimeSpan::FromHours(kOffersBeforeHours);
    int year = now.Year();
    while (Common::DateTime(year, 1, 4, 12, 0, 0, Common::DateTimeKind::Utc) < earliest) ++year;
    const Common::DateTime target(year, 1, 4, 12, 0, 0, Common::DateTimeKind::Utc);
    MoveTheClocks(static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(target) -
                                            Common::DateTimeExtensions::ToUnixTime(now)));
  }
  bool BuyOnTheSheet() {
    const std::string buy = std::string("**/") + Platform::Store::PurchaseSheet::RootName + "/**/BuyButton";
    return FramesUntil([&] { return !Showing(buy).empty(); }, 3000) && TapShowing(buy);
  }

  // Booted with the consent given at `level`, the lobby's visit closed, until the planner has a forced ad due
  // after a submitted turn: the interrupt notice, with the ad behind it.
  void ForcedAdDueAt(int level, InterstitialPlanner*& planner, std::shared_ptr<InterstitialResult>& prompt) {
    BootAnsweringTheConsentWith("AcceptButton");
    PastTheTutorials();
    ReachLevel(level);
    ShowTheLobby();
    CloseWhatTheVisitShows();
    ASSERT_TRUE(AnInterstitialLoads(6000));
    planner = dynamic_cast<InterstitialPlanner*>(IInterstitialPlanner::Installed());
    ASSERT_NE(planner, nullptr);
    // The forced ad waits out its pacing's first minutes of the run.
    std::shared_ptr<InterstitialResult> due;
    ASSERT_TRUE(FramesUntil(
        [&] {
          due = planner->GetMatchPrompt(kRoundOver);
          return due != nullptr && due->EntityTemplateId == KnownETs::FeatureIttInterrupt;
        },
        12000))
        << (due != nullptr ? due->EntityTemplateId : 0);
    ASSERT_NE(due->NestedResult, nullptr);
    EXPECT_EQ(due->NestedResult->EntityTemplateId, KnownETs::InterstitialAdEtid);
    prompt = due;
  }

  LTOHUDButton* OfferOnTheBar(std::int32_t offer) const {
    for (LTOHUDButton* button :
         harness.Find("**/FeatureBarCanvas").All().front()->GetComponentsInChildren<LTOHUDButton>())
      if (button->GetNode().ActiveInHierarchy() && button->State().entity_template_id() == offer) return button;
    return nullptr;
  }
};

TEST_F(PlannerPromptsReachTest, TheConsentFormWaitsForThePlayerAndOnlyAnAcceptedOneLetsTheAdsLoad) {
  BootAnsweringTheConsentWith("AcceptButton");
  EXPECT_TRUE(AnInterstitialLoads(6000)) << "consent given: the ads load";
}

TEST_F(PlannerPromptsReachTest, ARefusedConsentLoadsNoAd) {
  BootAnsweringTheConsentWith("RefuseButton");
  EXPECT_FALSE(AnInterstitialLoads(3000));
}

TEST_F(PlannerPromptsReachTest, AForcedAdComesBehindTheInterruptNoticeAndAtLevelTenTheVipOfferTakesItsPlace) {
  InterstitialPlanner* planner = nullptr;
  std::shared_ptr<InterstitialResult> prompt;
  ForcedAdDueAt(kVipOffer, planner, prompt);
  ASSERT_NE(prompt, nullptr);

  const Engine::Task<bool> shown = planner->Display(prompt, true);
  ASSERT_TRUE(FramesUntil([] { return TopIs("AdInterruptDialog"); }, 600)) << TopType();
  Shoot("ad-interrupt");
  // Its countdown runs out with no subscription taken: the ad's turn, for which the VIP offer stands in.
  ASSERT_TRUE(FramesUntil([] { return TopIs("VipAdInterstitialDialog"); }, 1200)) << TopType();
  FramesUntil([] { return false; }, 60);
  Shoot("vip-ad-interstitial");
  TopDialog()->Close();
  ASSERT_TRUE(FramesUntil([&] { return shown.IsCompleted(); }, 1200));
  EXPECT_FALSE(shown.Result()) << "a forced ad is never a success of its own";
}

TEST_F(PlannerPromptsReachTest, TheForcedAdIsPacedByTheDiscoveryRepliesTableAndItsCutPoints) {
  InterstitialPlanner* planner = nullptr;
  std::shared_ptr<InterstitialResult> prompt;
  ForcedAdDueAt(kVipOffer, planner, prompt);
  ASSERT_NE(prompt, nullptr);
  ASSERT_TRUE(context->Ads->RunTimeFrequencyEnabled()) << "our discovery seed carries the ad frequency table";
  EXPECT_EQ(context->Ads->EngagementThresholds, (std::vector<std::int32_t>{0, 4, 12}));
  EXPECT_EQ(context->Ads->ProgressionThresholds, (std::vector<std::int32_t>{0, 8, 20}));
  const std::optional<AdTuning> bucket = context->Ads->GetPlayerAdTuning();
  ASSERT_TRUE(bucket.has_value());
  EXPECT_EQ(prompt->NestedResult->AdPrompt.Reason, bucket->Describe()) << "the table decided the ad";
  EXPECT_TRUE(bucket->Label.starts_with("Default_")) << bucket->Label;
}

TEST_F(PlannerPromptsReachTest, TheInterruptNoticeSellsTheWeeklyPlanWhichSkipsTheAdAfterItsCelebration) {
  InterstitialPlanner* planner = nullptr;
  std::shared_ptr<InterstitialResult> prompt;
  ForcedAdDueAt(kInterruptNotice, planner, prompt);
  ASSERT_NE(prompt, nullptr);

  const Engine::Task<bool> shown = planner->Display(prompt, true);
  ASSERT_TRUE(FramesUntil([] { return TopIs("AdInterruptDialog"); }, 600)) << TopType();
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/SubscribeButton")) << "the seeded arm sells the plan";
  ASSERT_TRUE(BuyOnTheSheet());
  ASSERT_TRUE(FramesUntil([] { return TopIs("SubscriptionCelebrationSplash"); }, 3000)) << TopType();
  Shoot("subscription-celebration");
  CloseWhatTheVisitShows();
  ASSERT_TRUE(FramesUntil([&] { return shown.IsCompleted(); }, 1200));
  EXPECT_TRUE(shown.Result()) << "the subscription skips the ad";
  EXPECT_EQ(TopDialog(), nullptr) << "no ad and no VIP offer after it";
}

TEST_F(PlannerPromptsReachTest, TheNewYearOfferOnTheBarSellsItsAdFreeBundleInTheHolidayDialog) {
  BootToTheLobbyAt(kOffers);
  IntoTheNewYearOffer();
  // A run keeps the years of the first window it found holding: booted inside last year's days, only a new run
  // sees this year's.
  BootHome();
  ShowTheLobby();
  CloseWhatTheVisitShows();
  ASSERT_TRUE(FramesUntil([this] { return OfferOnTheBar(kNewYearOffer) != nullptr; }, 3000))
      << "the offer runs at the turn of the year";
  ASSERT_TRUE(TapShowing(OfferOnTheBar(kNewYearOffer)->GetNode().Path() + "/**/Face"));
  ASSERT_TRUE(FramesUntil([] { return TopIs("HolidayLTODialog"); }, 600)) << TopType();
  FramesUntil([] { return false; }, 60);
  Shoot("new-year-offer");
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/PurchaseButton"));
  ASSERT_TRUE(BuyOnTheSheet());
  const auto adFree = [] {
    const game::Player& record = GameState::Player()->Record();
    return record.has_ad_free_date() && game::ToDateTime(record.ad_free_date()) > GameTime::Now();
  };
  ASSERT_TRUE(FramesUntil(adFree, 3000)) << "the bundle's ad-free time is paid";
  CloseWhatTheVisitShows();
  EXPECT_NE(Lobby(), nullptr);
}

TEST_F(PlannerPromptsReachTest, ACrossPromotionVisitShowsItsSplashFromTheServicesWithItsTexts) {
  BootHome();
  PastTheTutorials();
  GameState::Player()->Record().clear_claimed_xpromos();
  ReachLevel(kCrossPromotion);
  ASSERT_TRUE(VisitUntil("XPromoDialog", 6)) << TopType();
  auto* promotion = dynamic_cast<XPromoDialog*>(TopDialog());
  ASSERT_NE(promotion, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return promotion->GetNode().ActiveSelf(); }, 3000)) << "its splash loads";
  EXPECT_TRUE(promotion->Image && promotion->Image->GetNode().ActiveSelf());
  EXPECT_EQ(promotion->TitleText->Text(), "Lantern Lane");
  Shoot("cross-promotion");
}

TEST_F(PlannerPromptsReachTest, APlayerWhoRefusedNotificationsAtTheFirstStartIsAskedByTheGamesOwnPromptLater) {
  FirebaseMessaging& messaging = FirebaseMessaging::DefaultInstance();
  // A device that never granted notifications, in a process that fetched no token.
  Engine::Prefs::Device().DeleteKey(FirebaseMessaging::PermissionKey);
  Services::Social::PushNotificationManager::ResetProcessState();
  messaging.SetPermissionAnswer(PushPermission::Denied);
  struct Restore {
    FirebaseMessaging& messaging;
    ~Restore() { messaging.SetPermissionAnswer(PushPermission::Granted); }
  } restore{messaging};

  BootHome();
  PastTheTutorials();
  ReachLevel(kNotificationPrompt);
  // The prompt waits for its first minute of the run.
  FramesUntil([] { return false; }, 3900);
  ASSERT_TRUE(VisitUntil("PushNotificationPromptDialog", 6)) << TopType();
  Shoot("push-notification-prompt");
}

}  // namespace
}  // namespace Vevidu::Game
