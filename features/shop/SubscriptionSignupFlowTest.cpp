// The subscription sign-up flow over the stand-in store, headless: when it
// offers nothing, what each answer of the sign-up does to the ad bar, the
// announcement and the second offer, and the celebration that follows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "features/shop/SubscriberChestOverlayDialog.h"
#include "features/shop/SubscriptionCelebrationSplash.h"
#include "features/shop/SubscriptionSignupFlow.h"
#include "features/shop/SubscriptionSignupMultiDialog.h"
#include "features/shop/SubscriptionSignupSlimDialog.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/store/ActivateSubscriptionCommand.h"
#include "features/store/testing/StoreTestContent.h"
#include "game/events/events_view.pb.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "player/ports/IAdjustManager.h"
#include "player/ports/IIAPManager.h"
#include "schema/game/events/ViewEventBus.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The stand-in store, loaded or not, with or without subscriptions to sell.
class GatedStore final : public IIAPManager {
 public:
  // Keeps a reference to the wrapped manager, which must outlive this object. Purchases and
  // lookups are passed on to it, apart from the two answers that the flags below can change.
  explicit GatedStore(IIAPManager& real) : real_(real) {}
  void PreInit() override {}
  Engine::Task<bool> Init() override { return real_.Init(); }
  Engine::Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& et, const std::string& location,
                                                  const std::vector<game::Grant>* grants) override {
    return real_.PurchaseConsumable(et, location, grants);
  }
  Engine::Task<PurchaseResult> PurchaseOffer(const game::EntityTemplate& et, const std::string& location,
                                             std::int32_t offerEtid) override {
    return real_.PurchaseOffer(et, location, offerEtid);
  }
  Engine::Task<bool> PurchaseSubscription(const game::EntityTemplate& et, const std::string& location) override {
    return real_.PurchaseSubscription(et, location);
  }
  const game::EntityTemplate* GetPurchaseableItem(std::int32_t id) const override {
    return real_.GetPurchaseableItem(id);
  }
  std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& groupId) const override {
    // An empty list makes the flow stop at its second check, the one after loading.
    if (!sellsSubscriptions) return {};
    return real_.GetPurchaseableSubscriptions(groupId);
  }
  Engine::Task<bool> RecoverPurchases() override { return real_.RecoverPurchases(); }
  // The flag can hide a finished load but cannot fake one, since the real manager must have
  // finished too.
  bool HasCompletedLoading() const override { return loaded && real_.HasCompletedLoading(); }
  game::IAPStoreFields StoreFieldsOf(const game::IAPComponent& iap) const override { return real_.StoreFieldsOf(iap); }
  std::optional<Engine::Task<bool>> CompletionPromise() const override { return real_.CompletionPromise(); }

  bool loaded = true;
  bool sellsSubscriptions = true;

 private:
  IIAPManager& real_;
};

class RecordingBanner final : public IAdBanner {
 public:
  bool IsVisible() const override { return false; }
  // Hands back the value that was last set, which lets a test see whether the flow restored the
  // state it found.
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  // Counts the requests and shows nothing, so a test can tell one request from two.
  void ShowIfRequried() override { ++showRequests; }
  bool suppressed = false;
  int showRequests = 0;
};

class RecordingAdjust final : public IAdjustManager {
 public:
  std::string InstallNetwork() const override { return {}; }
  std::string InstallCampaign() const override { return {}; }
  void LogSubscriptionRevenue(double /*amount*/, const std::string& /*currency*/) override {}
  void LogAdsRevenue(double /*amount*/, const std::string& /*currency*/) override {}
  void LogEvent(const std::string& eventToken) override { events.push_back(eventToken); }
  void LogMatchComplete() override {}
  std::string AdRevMilestoneToken() const override { return {}; }
  std::string FirstRewardedAdToken() const override { return {}; }
  std::string RewardedAdToken() const override { return {}; }
  // The one token here that is not empty. The flow logs it when the three-plan offer is about to
  // open.
  std::string SubscriptionOfferShownToken() const override { return "subo01"; }
  std::vector<std::string> events;
};

// Counts the activation events raised on the bus, which tells an announced sign-up from a silent
// one.
struct ActivationWatcher {
  void OnActivated(const game::ViewEvent& /*event*/) { ++count; }
  int count = 0;
};

// Puts the gated store, the recording bar and the event counter in place before the flow starts,
// because the flow finds the first two through globals. The bed comes first among the members, as
// the store wraps its manager.
struct FlowBed {
  explicit FlowBed(bool suppressed = false) : store(*bed.shop.store.Manager) {
    // Set before the flow can run, so it stands for a state that something else had already asked
    // for.
    banner.suppressed = suppressed;
    ServiceLocator::SetIapManager(&store);
    UIManager::Installed()->SetMainAdBanner(&banner);
    ServiceLocator::ViewEvents()->Subscribe(game::ViewEvent::kSubscriptionActivated,
                                            ViewEventCallback(&watcher, &ActivationWatcher::OnActivated));
  }
  ~FlowBed() {
    // The switch is static and would carry over into the next test. Resetting it here also covers
    // a test that an assertion ends early.
    SubscriptionSignupFlow::SecondOfferEnabled = false;
    UIManager::Installed()->SetMainAdBanner(nullptr);
    ServiceLocator::SetIapManager(bed.shop.store.Manager.get());
  }
  // Looks for the three-plan dialog, so the result is null when the flow refuses to start. The
  // answer stays in the bed for the test to wait on.
  SubscriptionSignupMultiDialog* Begin(std::string forced = "") {
    answer = SubscriptionSignupFlow::Begin(false, std::move(forced));
    bed.shop.Frames(3);
    return bed.Live<SubscriptionSignupMultiDialog>();
  }
  std::int32_t Declines() { return bed.Bed().Player().GetFlag(SubscriptionSignupFlow::DeclineFlag, 0); }

  OfferDialogTestBed bed;
  GatedStore store;
  RecordingBanner banner;
  ActivationWatcher watcher;
  Engine::Task<bool> answer;
};

TEST(SubscriptionSignupFlowTest, OffersNothingWhileTheStoreCannotSellASubscription) {
  struct Case {
    const char* name;
    bool loaded;
    bool sells;
  };
  // Each case fails one of the two store checks while the other would pass, so both early exits
  // are reached.
  for (const Case& c : std::vector<Case>{{"store still loading", false, true}, {"no plan on sale", true, false}}) {
    SCOPED_TRACE(c.name);
    FlowBed flow;
    flow.store.loaded = c.loaded;
    flow.store.sellsSubscriptions = c.sells;
    EXPECT_EQ(flow.Begin(), nullptr);
    ASSERT_TRUE(flow.bed.shop.FrameUntil(flow.answer, 5));
    EXPECT_FALSE(flow.answer.Result());
    EXPECT_FALSE(flow.banner.suppressed) << "the bar is left alone";
    // A refused start is not a decline: the bar is not even asked to come back.
    EXPECT_EQ(flow.banner.showRequests, 0);
  }
}

TEST(SubscriptionSignupFlowTest, TheSignupAnswerDecidesTheAnnouncementAndTheBar) {
  struct Case {
    const char* name;
    bool accept;
    bool suppressedBefore;
    int announcements;
    int showRequests;  // the dialog's own close asks once; a decline asks again
  };
  const std::vector<Case> cases = {
      {"accepted", true, false, 1, 1},
      {"declined", false, false, 0, 2},
      {"declined, the bar suppressed before", false, true, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowBed flow(c.suppressedBefore);
    // The fixed plans are not in this content; the dialog opens all the same.
    SubscriptionSignupMultiDialog* dialog = flow.Begin();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(flow.banner.suppressed) << "suppressed while the offer shows";
    EXPECT_EQ(dialog->BannerTextLabel->Text(), "Up to 7x more rewards with VIP");
    // The dialog is told of the success directly, so no purchase passes through the store and the
    // test covers just what the flow does with the answer.
    c.accept ? dialog->OnPurchaseSuccess() : dialog->OnCloseClicked();
    ASSERT_TRUE(flow.bed.shop.FrameUntil(flow.answer, 20));
    EXPECT_EQ(flow.answer.Result(), c.accept);
    EXPECT_EQ(flow.watcher.count, c.announcements);
    // On a decline the count is 1 from the dialog's close plus 1 from the flow, which makes 2.
    // After an acceptance the flow does not ask, so it stays at 1.
    EXPECT_EQ(flow.banner.showRequests, c.showRequests);
    // Ending the suppression brings back the earlier state and does not simply clear it: a bar
    // that was suppressed before the offer stays suppressed after it.
    EXPECT_EQ(flow.banner.suppressed, c.suppressedBefore);
    EXPECT_EQ(flow.bed.Live<SubscriptionCelebrationSplash>(), nullptr) << "no splash after the plan choice";
    EXPECT_EQ(flow.Declines(), 0) << "no second offer while it is switched off";
  }
}

TEST(SubscriptionSignupFlowTest, TheOfferIsReportedAndAnAcceptedSignupOpensTheRewardsDueAtOnce) {
  FlowBed flow;
  RecordingAdjust adjust;
  // Set before the flow begins, because the report goes out before the dialog opens.
  ServiceLocator::SetAdjust(&adjust);
  SubscriptionSignupMultiDialog* dialog = flow.Begin();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(adjust.events, std::vector<std::string>{"subo01"}) << "the plans' showing";
  // The sale has activated the plan by the time the dialog hears of it.
  ASSERT_TRUE(flow.bed.Bed()
                  .Run(ActivateSubscriptionCommand::Create(StoreTestContent::Monthly, GameTime::Now().AddDays(30), "",
                                                           "sub-1", "GPA.1"))
                  .successful());
  // A precondition of the rest: a reward must already be due, or no chest would open after the
  // sign-up.
  ASSERT_TRUE(flow.bed.Bed().Player().CheckForSubscriberGrants(GameTime::Now()).has_value());
  dialog->OnPurchaseSuccess();
  ASSERT_TRUE(flow.bed.shop.FrameUntil(flow.answer, 20));
  EXPECT_TRUE(flow.answer.Result());
  SubscriberChestOverlayDialog* overlay = nullptr;
  // The flow answers without waiting for the rewards, so the chest may appear some frames later.
  // The condition also stores the dialog it finds, which makes the pointer ready for use once the
  // wait succeeds.
  ASSERT_TRUE(flow.bed.shop.FrameUntil(
      [&] { return (overlay = flow.bed.Live<SubscriberChestOverlayDialog>()) != nullptr; }, 60))
      << "the first reward's chest";
  overlay->ChestOverlay->OnTapToOpen();
  // The chest gets 200 frames between the tap that opens it and the collect click.
  flow.bed.shop.Frames(200);
  overlay->ChestOverlay->OnCollectClicked();
  EXPECT_TRUE(flow.bed.shop.FrameUntil([&] { return flow.bed.Live<SubscriberChestOverlayDialog>() == nullptr; }, 300));
  // The locator points at a local object, so it is cleared before that object goes out of scope.
  ServiceLocator::SetAdjust(nullptr);
}

// The decline is counted first and the lock is checked second, so a locked offer ends with one
// decline, no further dialog and a false answer.
TEST(SubscriptionSignupFlowTest, WithTheSecondOfferOnADeclineCountsOnceEvenWhenTheOfferIsLocked) {
  FlowBed flow;
  SubscriptionSignupFlow::SecondOfferEnabled = true;
  SubscriptionSignupMultiDialog* dialog = flow.Begin();
  ASSERT_NE(dialog, nullptr);
  dialog->OnCloseClicked();
  ASSERT_TRUE(flow.bed.shop.FrameUntil(flow.answer, 20));
  EXPECT_FALSE(flow.answer.Result());
  EXPECT_EQ(flow.Declines(), 1);
  // The second offer was not taken, so the flow asks for the bar just as it does after a plain
  // decline: once at the dialog's close and once more by itself.
  EXPECT_EQ(flow.banner.showRequests, 2);
}

TEST(SubscriptionSignupFlowTest, AForcedPlanIsSoldAloneAndCelebrated) {
  FlowBed flow;
  // Calls the flow directly, because the bed's helper looks for the three-plan dialog and a forced
  // plan opens the other one.
  flow.answer = SubscriptionSignupFlow::Begin(false, "e_iap_vip_monthly");
  flow.bed.shop.Frames(3);
  SubscriptionSignupSlimDialog* dialog = flow.bed.Live<SubscriptionSignupSlimDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->OnPurchaseSuccess();
  ASSERT_TRUE(flow.bed.shop.FrameUntil([&] { return flow.bed.Live<SubscriptionCelebrationSplash>() != nullptr; }));
  EXPECT_FALSE(flow.answer.IsCompleted()) << "the flow waits for the celebration";
  // The splash closes by itself, so the test just runs frames, up to 600, until the flow goes on
  // and answers.
  ASSERT_TRUE(flow.bed.shop.FrameUntil(flow.answer, 600));
  EXPECT_TRUE(flow.answer.Result());
  // The activation event belongs to the three-plan path; a forced plan is celebrated with the
  // splash instead.
  EXPECT_EQ(flow.watcher.count, 0);
  EXPECT_FALSE(flow.banner.suppressed);
}

TEST(SubscriptionCelebrationSplashTest, ClosesByItselfAndPlaysItsSoundOnce) {
  OfferDialogTestBed bed;
  // The harness may already hold sounds from the set-up, so counting starts at this position and
  // covers just what the splash played.
  const std::size_t soundsBefore = bed.shop.ui.Harness.Sounds().size();
  Engine::Task<bool> shown = SubscriptionCelebrationSplash::Display();
  bed.shop.Frames(3);
  ASSERT_NE(bed.Live<SubscriptionCelebrationSplash>(), nullptr);
  ASSERT_TRUE(bed.shop.FrameUntil(shown, 600));
  EXPECT_TRUE(shown.Result());
  bed.shop.Frames(2);
  EXPECT_EQ(bed.Live<SubscriptionCelebrationSplash>(), nullptr);
  int plays = 0;
  const auto& sounds = bed.shop.ui.Harness.Sounds();
  // Each comparison adds 1 for a matching name and 0 otherwise, so a sound played twice would give
  // 2 and fail the check.
  for (std::size_t i = soundsBefore; i < sounds.size(); ++i)
    plays += sounds[i].name.find("LevelComplete") != std::string::npos;
  EXPECT_EQ(plays, 1);
}

}  // namespace
}  // namespace Vevidu::Game
