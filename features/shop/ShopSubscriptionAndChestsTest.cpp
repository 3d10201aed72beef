// The shop's subscription entries (the upsell item and the subscription
// tab) and the shop's chests view, headless, over the store stand-in, the
// player pipeline and a video stand-in.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/grants/GrantContext.h"
#include "engine/ui/Button.h"
#include "features/ads/testing/StandInRewardedVideos.h"
#include "features/analytics/Stats.h"
#include "features/lobby/TabButton.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "features/rewards/presentation/RewardPresentationTemplates.h"
#include "features/shop/ShopChestsView.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/SubscriberChestOverlayDialog.h"
#include "features/shop/SubscriberRewardsDialog.h"
#include "features/shop/SubscriptionSignupMultiDialog.h"
#include "features/shop/SubscriptionUpsellShopItem.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "features/shop/testing/SubscriptionTestDoubles.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "player/Player.h"
#include "player/testing/BatchEndProbe.h"
#include "player/testing/MapExperiments.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/UIManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Content = OfferDialogTestContent;

// A missing label gives a marker text, so a comparison fails with a readable message instead of
// dereferencing null.
std::string Text(const Engine::Ref<TextLabel>& label) { return label ? label->Text() : "<none>"; }

// The marker covers two cases, a missing switch and a switch with no state chosen yet.
std::string State(const Engine::Ref<StateSwitch>& states) {
  return states && states->State() ? *states->State() : "<none>";
}

// A shop item drawn by a view of its own, in the open shop when there is one.
std::shared_ptr<ShopViewItem> Item(ShopDialog* shop) {
  // With a null shop the item belongs to no dialog, which lets a view be drawn and clicked on its
  // own.
  auto item = std::make_shared<ShopViewItem>();
  item->ContainingDialog = shop;
  return item;
}

// Puts a recording store in the service locator for as long as the bed lives, so the upsell and
// the sign-up find it there. Passing false for loadStore gives a shop whose store has not loaded.
struct EntryBed {
  explicit EntryBed(bool loadStore = true) : bed(false, loadStore), store(*bed.shop.store.Manager) {
    ServiceLocator::SetIapManager(&store);
  }
  // Runs before the members are destroyed, so the locator is back on the bed's own manager by the
  // time this store goes away.
  ~EntryBed() { ServiceLocator::SetIapManager(bed.shop.store.Manager.get()); }
  SubscriptionUpsellShopItem& Upsell(ShopDialog* shop) {
    // The view is made from its asset and not by the shop's lists, so the item passed to Render is
    // its only tie to the open shop.
    auto* view = bed.Instantiate(SubscriptionUpsellShopItem::Asset)->GetComponent<SubscriptionUpsellShopItem>();
    view->Render(Item(shop));
    return *view;
  }
  // Accepts or declines the multi-plan sign-up on screen. The fixed plans
  // are not in this content, so acceptance is the dialog's purchase success.
  bool AnswerSignup(bool accept) {
    SubscriptionSignupMultiDialog* dialog = nullptr;
    // The condition also stores what it finds, so once the wait succeeds the dialog is not null.
    // If none appears within the limit of 30 the answer is false, which callers turn into a failed
    // assertion.
    if (!bed.shop.FrameUntil([&] { return (dialog = bed.Live<SubscriptionSignupMultiDialog>()) != nullptr; }, 30))
      return false;
    accept ? dialog->OnPurchaseSuccess() : dialog->OnCloseClicked();
    return true;
  }

  // Declared before the store, which is constructed from this bed's manager. Members are destroyed
  // in reverse, so the store goes first.
  OfferDialogTestBed bed;
  SubscriptionStore store;
};

TEST(SubscriptionUpsellShopItemTest, ShowsTheShopTexts) {
  EntryBed entry;
  SubscriptionUpsellShopItem& view = entry.Upsell(nullptr);
  EXPECT_EQ(Text(view.SmallText), "Go VIP");
  EXPECT_EQ(view.BigText->Text(), "No ads, daily rewards");
  EXPECT_EQ(Text(view.SubscribeButtonText), "Subscribe");
}

TEST(SubscriptionUpsellShopItemTest, WithoutTheStoreItAlertsAndOffersNothing) {
  EntryBed entry(false);
  SubscriptionUpsellShopItem& view = entry.Upsell(nullptr);
  view.OnPurchaseClicked();
  entry.bed.shop.Frames(5);
  // Position 0 means the alert starts with these words; a text without them gives npos and fails.
  EXPECT_EQ(entry.bed.AlertText().find("Store Unavailable"), 0U) << entry.bed.AlertText();
  EXPECT_EQ(entry.bed.Live<SubscriptionSignupMultiDialog>(), nullptr);
  // The click must stop at the alert, with no purchase reaching the store.
  EXPECT_EQ(entry.store.purchases, std::vector<std::string>{});
}

TEST(SubscriptionUpsellShopItemTest, ASignupClosesTheShopAndADeclineLeavesItOpen) {
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    // Each pass needs its own bed, because an accepted sign-up closes the shop.
    EntryBed entry;
    Engine::Task<ShopPurchaseResult> shop = entry.bed.shop.Open();
    entry.bed.shop.Frames(5);
    ASSERT_NE(entry.bed.shop.Shop(), nullptr);
    SubscriptionUpsellShopItem& view = entry.Upsell(entry.bed.shop.Shop());
    view.OnPurchaseClicked();
    ASSERT_TRUE(entry.AnswerSignup(accept));
    entry.bed.shop.Frames(20);
    // The answer doubles as the expected value: accepting completes the shop's task and removes
    // the dialog, while declining leaves the task pending and the dialog open.
    EXPECT_EQ(shop.IsCompleted(), accept);
    EXPECT_EQ(entry.bed.shop.Shop() == nullptr, accept);
  }
}

TEST(ShopSubscriptionTabTest, ASignupClosesTheShopAsAPurchaseAndADeclineShowsItAgain) {
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    EntryBed entry;
    Engine::Task<ShopPurchaseResult> shop = entry.bed.shop.Open();
    entry.bed.shop.Frames(5);
    ShopDialog* dialog = entry.bed.shop.Shop();
    ASSERT_NE(dialog, nullptr);
    // A bare tab is enough here, since it only fills the handler's argument.
    TabButton tab;
    dialog->OnSubscriptionsClicked(tab);
    entry.bed.shop.Frames(3);
    EXPECT_FALSE(dialog->GetNode().ActiveSelf()) << "the shop steps aside for the sign-up";
    ASSERT_TRUE(entry.AnswerSignup(accept));
    entry.bed.shop.Frames(20);
    // Asserted, not just expected, because the result below may be read only from a completed
    // task.
    ASSERT_EQ(shop.IsCompleted(), accept);
    if (accept) {
      EXPECT_TRUE(shop.Result().DidPurchase);
    } else {
      // Compares pointers, so the shop that returns must be the same dialog and not a newly opened
      // one.
      ASSERT_EQ(entry.bed.shop.Shop(), dialog);
      EXPECT_TRUE(dialog->GetNode().ActiveSelf());
    }
  }
}

// The chests view over the offer content: its experiment variants come from a map.
class ShopChestsViewTest : public ::testing::Test {
 protected:
  ShopChestsViewTest() {
    InstallRewardPresentation();
    ServiceLocator::SetRewardedVideos(&videos);
    // The tests write to this map after construction and rely on the experiments reading its
    // current values.
    Player().SetExperiments(std::make_unique<Testing::MapExperiments>(variants));
  }
  ~ShopChestsViewTest() override {
    // A chest still on screen is collected first, while the services it may use are still
    // registered.
    CollectOverlay();
    // This hook is static and may hold a lambda that refers to a finished test's locals, so it
    // must not carry over into the next test.
    ShopChestsView::OpenShopWheel = nullptr;
    ServiceLocator::SetRewardedVideos(nullptr);
  }
  Game::Player& Player() { return bed.Bed().Player(); }
  ShopChestsView& View() {
    // The view is built and rendered at the first call, so state set before that call shows
    // without more work. Later calls return the same view without redrawing it, which is why tests
    // that change the player afterwards call Refresh.
    if (view_ == nullptr) {
      view_ = bed.Instantiate(ShopChestsView::Asset)->GetComponent<ShopChestsView>();
      view_->Render(Item(nullptr));
    }
    return *view_;
  }
  void SetPremium(std::int32_t amount) {
    const Common::DateTime now = GameTime::Now();
    const std::int32_t have = Player().GetResourceValue(KnownETs::PremiumCurrency, now, true);
    // Grants the difference, which may be negative: with 12 held and 5 wanted it grants -7. Both
    // calls use the same moment, so the balance read is the one being changed.
    Player().GrantResource(KnownETs::PremiumCurrency, amount - have, now, GrantContext(GrantContextType::Shop));
  }
  // Backdates the last video chest by the given seconds. The mutable calls create the cosmetics
  // state if the record has none.
  void LastVideoChest(double secondsAgo) {
    *Player().Record().mutable_cosmetics_state()->mutable_last_shop_chest_rv() =
        game::ToTimestamp(GameTime::Now().AddSeconds(-secondsAgo));
  }
  ChestOverlayDialog* Overlay() const { return bed.Live<ChestOverlayDialog>(); }
  void CollectOverlay() {
    ChestOverlayDialog* overlay = Overlay();
    // Does nothing when no chest is open, so the destructor and tests of refused claims can call
    // it freely.
    if (overlay == nullptr || !overlay->ChestOverlay) return;
    overlay->ChestOverlay->OnTapToOpen();
    // The chest needs these frames to play its opening before the collect click.
    bed.shop.Frames(200);
    overlay->ChestOverlay->OnCollectClicked();
    bed.shop.FrameUntil([&] { return Overlay() == nullptr; }, 300);
  }
  std::vector<std::string> ChestStats() {
    std::vector<std::string> stats;
    for (const auto& count : bed.Bed().Stats.Counts) {
      // Other counts are skipped, and the claims keep the order in which they were recorded. A
      // claim without a type, or with one that is not a string, throws and fails the test.
      if (count.Action == StatsAction::shop_chest_claimed)
        stats.push_back(std::get<std::string>(count.Properties.at(StatsProp::type)));
    }
    return stats;
  }
  std::int32_t Gems() { return Player().GetResourceValue(Content::Gems, GameTime::Now(), true); }

  OfferDialogTestBed bed;
  Testing::FakeRewardedVideoAds videos;
  std::map<std::string, std::int32_t> variants;

 private:
  // Null until View is first called, and not freed by the fixture.
  ShopChestsView* view_ = nullptr;
};

TEST_F(ShopChestsViewTest, TheRouletteExperimentPicksTheButtonsAndTheirWidth) {
  struct Case {
    int variant;
    bool payer;
    bool paidShown;
    bool rouletteShown;
    bool wide;
  };
  // Variants 0 and -1 show the paid chest alone. Variant 1 gives players who never paid the
  // roulette in its place, and payers still get the paid chest. Variants 2 and 7 show both. One of
  // the two containers leaves room for the wide buttons; with both, the narrow width applies.
  const std::vector<Case> cases = {
      {0, false, true, false, true}, {0, true, true, false, true},  {-1, false, true, false, true},
      {1, false, false, true, true}, {1, true, true, false, true},  {2, false, true, true, false},
      {2, true, true, true, false},  {7, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.variant) + (c.payer ? " payer" : " never paid"));
    variants[ShopChestsView::RouletteExperiment] = c.variant;
    // Any spend above zero should make a payer, here 499 cents.
    Player().Record().set_lifetime_spend_cents(c.payer ? 499 : 0);
    ShopChestsView& view = View();
    view.Refresh();
    EXPECT_EQ(view.PaidChestContainer->ActiveSelf(), c.paidShown);
    EXPECT_EQ(view.RvRouletteContainer->ActiveSelf(), c.rouletteShown);
    const float width = c.wide ? view.ButtonWidth2 : view.ButtonWidth3;
    for (const auto& rect : view.ButtonRects) EXPECT_FLOAT_EQ(rect->Rect().SizeDelta().x, width);
    // Checked in every case, including variant 1 for a player who never paid, where the paid
    // chest's container is inactive.
    EXPECT_EQ(State(view.PaidChestTypeSwitch), Content::PaidChestType) << "set while hidden too";
    EXPECT_EQ(Text(view.PaidChestCostLabel), "50");
  }
}

TEST_F(ShopChestsViewTest, TheVideoChestCountsItsCooldownDownAndComesBackActive) {
  // Half an hour ago with 30 minutes left on the label means that the cooldown in this content is
  // one hour.
  LastVideoChest(30 * 60);
  ShopChestsView& view = View();
  EXPECT_EQ(State(view.RvChestTypeSwitch), Content::VideoChestType);
  EXPECT_EQ(State(view.RvChestTimerSwitch), ShopChestsView::Cooldown);
  EXPECT_EQ(Text(view.RvCooldownLabel), "30m");
  // Of the 1800 seconds left, 615 pass, which leaves 1185, or 19m 45s.
  bed.Advance(10 * 60 + 15);
  // No Refresh follows, so the label can change only if the view updates itself as frames run.
  bed.shop.Frames(10);
  EXPECT_EQ(Text(view.RvCooldownLabel), "19m 45s");
  EXPECT_EQ(State(view.RvChestTimerSwitch), ShopChestsView::Cooldown);
  // One second more than the 1185 still left, so the cooldown has just ended.
  bed.Advance(19 * 60 + 46);
  bed.shop.Frames(10);
  EXPECT_EQ(State(view.RvChestTimerSwitch), ShopChestsView::Active);
}

TEST_F(ShopChestsViewTest, CooldownStates) {
  struct Case {
    const char* name;
    std::optional<double> videoChestAgo;
    std::optional<double> rouletteAgo;
    const char* chest;
    const char* roulette;
  };
  // An empty optional leaves the timestamp unset, as for a player who never claimed. The other
  // rows place each claim inside or just beyond its cooldown.
  const std::vector<Case> cases = {
      {"no cosmetics state, no wheel yet", std::nullopt, std::nullopt, ShopChestsView::Active, ShopChestsView::Active},
      {"both inside their cooldowns", 10, 10, ShopChestsView::Cooldown, ShopChestsView::Cooldown},
      {"both past", Content::VideoChestCooldown + 1, 601, ShopChestsView::Active, ShopChestsView::Active},
  };
  // With this variant the roulette is on screen beside both chests.
  variants[ShopChestsView::RouletteExperiment] = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one player, so stamps left by the case before must be cleared.
    Player().Record().clear_cosmetics_state();
    Player().Record().clear_last_shop_roulette_rv();
    if (c.videoChestAgo) LastVideoChest(*c.videoChestAgo);
    if (c.rouletteAgo) {
      *Player().Record().mutable_last_shop_roulette_rv() =
          game::ToTimestamp(GameTime::Now().AddSeconds(-*c.rouletteAgo));
    }
    ShopChestsView& view = View();
    view.Refresh();
    EXPECT_EQ(State(view.RvChestTimerSwitch), c.chest);
    EXPECT_EQ(State(view.RvRouletteTimerSwitch), c.roulette);
  }
}

TEST_F(ShopChestsViewTest, ThePaidChestIsOpenFromItsExactCost) {
  // One below the cost and the cost itself pin the boundary. Ending at 0 also checks that a button
  // once enabled is disabled again when the balance falls.
  for (const auto& [balance, enabled] : std::vector<std::pair<int, bool>>{
           {Content::PaidChestCost - 1, false}, {Content::PaidChestCost, true}, {0, false}}) {
    SCOPED_TRACE(balance);
    SetPremium(balance);
    ShopChestsView& view = View();
    view.Refresh();
    EXPECT_EQ(view.PaidChestButton->Interactable(), enabled);
  }
}

// The paid chest's price reads on its button whether the player can pay it or not.
TEST_F(ShopChestsViewTest, ThePaidChestsPriceReadsOnItsButtonAtEverySize) {
  for (const int balance : {Content::PaidChestCost - 1, Content::PaidChestCost}) {
    SCOPED_TRACE(balance);
    // The two balances give the button its disabled and enabled looks, and the price must stand
    // out in both.
    SetPremium(balance);
    View().Refresh();
    for (const ScreenSize& size : kWalkSizes) {
      SCOPED_TRACE(size.Name());
      bed.shop.ui.Harness.SetScreenSize(size.width, size.height);
      // Gives the layout time to follow the new screen size before the scan.
      bed.shop.Frames(2);
      EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::Contrast), ::testing::IsEmpty());
    }
  }
}

TEST_F(ShopChestsViewTest, AVideoChestClaimCountsClearsTheBadgeAndOpensTheChestOnce) {
  bed.shop.SetFlag(ShopChestsView::BadgeFlag, 1);
  // Holds the video open until FinishVideo, which leaves a stretch of time in which the further
  // clicks arrive during a claim.
  videos.holdVideos = true;
  const std::int32_t gems = Gems();
  ShopChestsView& view = View();
  view.OnRvChestClicked();
  view.OnRvChestClicked();
  // A claim in progress blocks the other chest too, not just a second video.
  view.OnPaidChestClicked();
  bed.shop.Frames(2);
  ASSERT_EQ(videos.spawned.size(), 1U) << "one claim at a time";
  EXPECT_EQ(videos.spawned[0].source, ShopChestsView::Source);
  EXPECT_TRUE(videos.spawned[0].tryUseSkipIts);
  videos.FinishVideo();
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return Overlay() != nullptr; }, 30));
  EXPECT_EQ(ChestStats(), std::vector<std::string>{"rv"});
  // The default of -1 separates a flag that was set to 0 from one that does not exist.
  EXPECT_EQ(Player().GetFlag(ShopChestsView::BadgeFlag, -1), 0);
  EXPECT_EQ(Gems(), gems + 5);
  EXPECT_EQ(Overlay()->ChestOverlay->ChestSwitch->State(), std::optional<std::string>(Content::VideoChestType));
  EXPECT_TRUE(view.IsClicking()) << "the claim lasts until the chest is collected";
  CollectOverlay();
  EXPECT_FALSE(view.IsClicking());
  EXPECT_EQ(State(view.RvChestTimerSwitch), ShopChestsView::Cooldown) << "drawn again after the claim";
}

// A held skip-it stands in for the chest's video: it goes with the chest, in its batch, and stays when the chest is
// refused (its cooldown still runs when the claim comes).
TEST_F(ShopChestsViewTest, ASkipItGoesOnlyWithTheChestItStandsFor) {
  Testing::StandInRewardedVideos stood;
  // The claim waits until this double reports ready, so a refusal below comes from the cooldown
  // and not from a missing video.
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return stood.Ready(); }, 600));
  (*Player().Record().mutable_counters())[Content::SkipItsOpen] = 1;
  for (const bool coolingDown : {true, false}) {
    SCOPED_TRACE(coolingDown ? "inside the cooldown" : "the chest is ready");
    if (coolingDown) LastVideoChest(30 * 60);
    // Brings the balance to exactly one from either side; after the refused pass one is still held
    // and the grant is 0.
    bed.shop.Give(KnownETs::ResourceSkipIts, 1 - bed.shop.Amount(KnownETs::ResourceSkipIts));
    const std::int32_t gems = Gems();
    BatchEndProbe probe(Player(), [&] {
      // Compares two yes-or-no facts. They agree before the claim, when neither has happened, and
      // after it, when both have; a batch that ended with only one of them done would fail.
      EXPECT_EQ(bed.shop.Amount(KnownETs::ResourceSkipIts) == 0, Gems() == gems + 5)
          << "a skip-it spent and a chest paid go together";
    });
    View().OnRvChestClicked();
    bed.shop.Frames(10);
    // The refused claim must open nothing, while the ready one opens its chest without a video
    // being watched.
    EXPECT_EQ(Overlay() != nullptr, !coolingDown);
    CollectOverlay();
    EXPECT_EQ(bed.shop.Amount(KnownETs::ResourceSkipIts), coolingDown ? 1 : 0);
    EXPECT_EQ(Gems(), gems + (coolingDown ? 0 : 5));
    // Removes the stamp from the first pass, which would otherwise keep the second one inside the
    // cooldown.
    Player().Record().mutable_cosmetics_state()->clear_last_shop_chest_rv();
  }
}

TEST_F(ShopChestsViewTest, ClaimsThatDoNotHappen) {
  struct Case {
    const char* name;
    bool isRv;
    bool videoAvailable;
    bool videoRewards;
    std::int32_t premium;
  };
  // Each row stops the claim at a different point: before a video starts, after one that gives no
  // reward, and at a price one above the balance.
  const std::vector<Case> cases = {
      {"no video", true, false, true, 0},
      {"a video that does not pay", true, true, false, 0},
      {"a paid chest out of reach", false, true, true, Content::PaidChestCost - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    videos.videoAvailable = c.videoAvailable;
    videos.rewards = c.videoRewards;
    SetPremium(c.premium);
    ShopChestsView& view = View();
    c.isRv ? view.OnRvChestClicked() : view.OnPaidChestClicked();
    bed.shop.Frames(5);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(ChestStats(), std::vector<std::string>{});
    // The cases share one view, so a claim that failed to release its clicks would also block the
    // cases after it.
    EXPECT_FALSE(view.IsClicking()) << "clicks are taken again";
  }
}

TEST_F(ShopChestsViewTest, APaidChestTakesItsPriceAndPaysItsGoods) {
  // Five more than the price, so the balance left below tells a charge of the exact price from an
  // emptied purse.
  SetPremium(Content::PaidChestCost + 5);
  const std::int32_t gems = Gems();
  View().OnPaidChestClicked();
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return Overlay() != nullptr; }, 30));
  EXPECT_EQ(ChestStats(), std::vector<std::string>{"paid"});
  EXPECT_EQ(Player().GetResourceValue(KnownETs::PremiumCurrency, GameTime::Now(), true), 5);
  // This chest pays 20 gems where the video chest pays 5, so the amount also shows which one was
  // opened.
  EXPECT_EQ(Gems(), gems + 20);
  EXPECT_EQ(Overlay()->ChestOverlay->ChestSwitch->State(), std::optional<std::string>(Content::PaidChestType));
}

TEST_F(ShopChestsViewTest, TheRouletteOpensTheWheelTheGameProvidesAndRedraws) {
  variants[ShopChestsView::RouletteExperiment] = 2;
  ShopChestsView& view = View();
  view.OnRvRouletteClicked();
  bed.shop.Frames(2);
  EXPECT_EQ(State(view.RvRouletteTimerSwitch), ShopChestsView::Active) << "without a wheel nothing opens";
  // A promise the test completes itself, so the wheel stays open for as long as the checks need.
  Engine::Promise<bool> wheel;
  int opened = 0;
  ShopChestsView::OpenShopWheel = [&] {
    ++opened;
    return wheel.GetTask();
  };
  view.OnRvRouletteClicked();
  EXPECT_EQ(opened, 1);
  // The wheel stamps its use; the view shows it once the wheel has closed.
  *Player().Record().mutable_last_shop_roulette_rv() = game::ToTimestamp(GameTime::Now());
  bed.shop.Frames(2);
  // The stamp is already in the record, yet the view still shows the roulette as ready because the
  // wheel's task is pending. Completing the task is what brings the redraw.
  EXPECT_EQ(State(view.RvRouletteTimerSwitch), ShopChestsView::Active);
  wheel.TrySetResult(true);
  bed.shop.Frames(2);
  EXPECT_EQ(State(view.RvRouletteTimerSwitch), ShopChestsView::Cooldown);
}

}  // namespace
}  // namespace Vevidu::Game

namespace Vevidu::Game {
namespace {

// A bar that is due only while the player has no subscription, as the ad
// layer decides.
class SubscriberAwareBanner final : public IAdBanner {
 public:
  explicit SubscriberAwareBanner(Player& player) : player_(player) {}
  bool IsVisible() const override { return visible; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  void HideIfShown() override { visible = false; }
  // The subscription is asked about at the moment of showing, so a bar hidden for the sign-up
  // returns after a decline but stays away after a purchase.
  void ShowIfRequried() override { visible = !player_.IsSubscriptionActive(); }
  bool visible = true;
  bool suppressed = false;

 private:
  Player& player_;
};

// From the shop's upsell to a renewed subscription, over the real store
// layer and its stand-in: the weekly plan is bought in the store's sheet,
// its first reward is claimed through the chest overlay, and a week later
// the store's renewal extends the same record once.
TEST(ShopSubscriptionEndToEndTest, FromTheUpsellToARenewal) {
  // No recording store is swapped in here, so purchases and renewals go through the bed's own
  // manager.
  OfferDialogTestBed bed(false, true, true);
  SubscriberAwareBanner banner(bed.Bed().Player());
  UIManager::Installed()->SetMainAdBanner(&banner);
  Engine::Task<ShopPurchaseResult> shop = bed.shop.Open();
  ASSERT_NE(bed.shop.Shop(), nullptr);
  auto* upsell = bed.Instantiate(SubscriptionUpsellShopItem::Asset)->GetComponent<SubscriptionUpsellShopItem>();
  // The item names the open shop as its dialog, which gives the sign-up a shop to close.
  upsell->Render(Item(bed.shop.Shop()));
  upsell->OnPurchaseClicked();

  SubscriptionSignupMultiDialog* signup = nullptr;
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return (signup = bed.Live<SubscriptionSignupMultiDialog>()) != nullptr; }));
  EXPECT_EQ(signup->SelectedSubscription()->entity_template_id(), KnownETs::IapVipWeekly01);
  EXPECT_FALSE(banner.visible) << "the bar hides for the sign-up";
  // Read before the purchase, so the first reward shows up later as exactly 5 more.
  const std::int32_t gems = bed.Bed().Player().GetResourceValue(Content::Gems, GameTime::Now(), true);
  // This stand-in approves at once, without its sheet.
  signup->OnContinueClicked();
  ASSERT_TRUE(bed.shop.FrameUntil(shop)) << "a sign-up closes the shop";
  Game::Player& player = bed.Bed().Player();
  ASSERT_TRUE(player.IsSubscriptionActive());
  EXPECT_FALSE(banner.visible);
  // A reference, so the checks after the renewal read the current record. The expiry and the id
  // below are copies that keep the values from before it.
  const game::Player& record = bed.Bed().Record();
  ASSERT_EQ(record.subscriptions().active_subscriptions_size(), 1);
  const std::int64_t expiry = record.subscriptions().active_subscriptions(0).expires_on().seconds();
  const std::string subscriptionId = record.subscriptions().active_subscriptions(0).subscription_id();

  // The sign-up opens the first reward, due at once, by itself.
  SubscriberChestOverlayDialog* overlay = nullptr;
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return (overlay = bed.Live<SubscriberChestOverlayDialog>()) != nullptr; }));
  overlay->ChestOverlay->OnTapToOpen();
  bed.shop.Frames(200);
  overlay->ChestOverlay->OnCollectClicked();
  // The overlay must be gone before the grants are checked, since the reward is claimed through
  // it.
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.Live<SubscriberChestOverlayDialog>() == nullptr; }, 300));
  EXPECT_FALSE(player.CheckForSubscriberGrants(GameTime::Now()).has_value()) << "claimed once";
  EXPECT_EQ(player.GetResourceValue(Content::Gems, GameTime::Now(), true), gems + 5);
  EXPECT_FALSE(player.CheckForSubscriberGrants(GameTime::Now()).has_value());

  // Seven days and a little on the store: one renewal, on the same record.
  bed.Advance(7 * 86400 + 60);
  const auto renewed = bed.shop.store.Manager->RecoverPurchases();
  ASSERT_TRUE(bed.shop.FrameUntil(renewed));
  bed.shop.Frames(5);
  ASSERT_EQ(record.subscriptions().active_subscriptions_size(), 1);
  EXPECT_EQ(record.subscriptions().active_subscriptions(0).subscription_id(), subscriptionId);
  // The new expiry counts from the old one, not from the time of recovery: it is exactly 604800
  // seconds later, without the extra minute.
  EXPECT_EQ(record.subscriptions().active_subscriptions(0).expires_on().seconds(), expiry + std::int64_t{7} * 86400);
  // Asks the store a second time with no time passed, so the same renewal arrives again.
  const auto again = bed.shop.store.Manager->RecoverPurchases();
  ASSERT_TRUE(bed.shop.FrameUntil(again));
  bed.shop.Frames(5);
  EXPECT_EQ(record.subscriptions().active_subscriptions(0).expires_on().seconds(), expiry + std::int64_t{7} * 86400)
      << "a restore delivers the renewal again without extending twice";
  // The banner is a local and the manager was given only its address, so it is withdrawn before
  // the scope ends.
  UIManager::Installed()->SetMainAdBanner(nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
