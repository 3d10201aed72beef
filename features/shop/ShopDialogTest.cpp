// The shop as a player meets it: opened from a resource counter, bought
// from through the store's sheet and for currency, and the rules of the two
// purchase procedures, the item views and the ticket dialog.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/UIUtils.h"
#include "content/ShopItem.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/NodeBuilder.h"
#include "features/analytics/PromotionCodeEntryDialog.h"
#include "features/analytics/StatsNames.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/TabContainer.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopItemBundleView.h"
#include "features/shop/ShopItemLTOView.h"
#include "features/shop/ShopItemViewBase.h"
#include "features/shop/ShopListVerticalItemContainer.h"
#include "features/shop/ShopResourceDialogs.h"
#include "features/shop/TicketPurchaseDialog.h"
#include "features/shop/testing/ShopDialogTestBed.h"
#include "features/shop/testing/ShopDialogTestContent.h"
#include "features/store/lto/LTOCommands.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/testing/TestResources.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/FlyUpText.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/ScrollingListView.h"

namespace Vevidu::Game {
namespace {

namespace Content = ShopDialogTestContent;
namespace Store = StoreTestContent;

// The leading wildcard leaves out where the alert hangs, so the same path serves whichever dialog
// raised it.
constexpr const char* kAlertOk = "**/AlertDialog/Panel/OkButton";

// Answers the header of the first live alert, or an empty string when there is none. Tests lean on
// that: an empty answer is read as "no alert is up", also as the condition of a FrameUntil.
std::string AlertHeader(ShopDialogTestBed& bed) {
  for (AlertDialog* alert : bed.ui.Bindings.UI.Root->GetComponentsInChildren<AlertDialog>()) {
    // A closed alert can still hang in the tree until it is destroyed; without this check a
    // dismissed alert would be read as one still showing.
    if (!alert->GetNode().IsPendingDestroy() && alert->HeaderText) return alert->HeaderText->Text();
  }
  return {};
}

// Same search as AlertHeader, for tests that tell two alerts apart by their wording rather than by
// their title.
std::string AlertBody(ShopDialogTestBed& bed) {
  for (AlertDialog* alert : bed.ui.Bindings.UI.Root->GetComponentsInChildren<AlertDialog>()) {
    if (!alert->GetNode().IsPendingDestroy() && alert->BodyText) return alert->BodyText->Text();
  }
  return {};
}

// The celebrated goods as "resource:amount" or the grant type's number.
std::vector<std::string> Celebrated(ShopDialogTestBed& bed) {
  // Keeps the order of the dialog's grants, so a comparison also checks which goods come first.
  // With no celebration open the list is empty, which a test expecting goods sees as a mismatch
  // and not as a crash.
  std::vector<std::string> goods;
  IAPCelebrationDialog* celebration = bed.Celebration();
  if (celebration == nullptr || celebration->DialogParams() == nullptr) return goods;
  for (const game::Grant& grant : celebration->DialogParams()->grants) {
    goods.push_back(grant.grant_type() == game::ResourceGrant
                        ? std::to_string(grant.grant_subject_id()) + ":" + std::to_string(grant.grant_amount())
                        : "type " + std::to_string(grant.grant_type()));
  }
  return goods;
}

// Creates an asset and hangs it under the parent; null when the asset could not be created, so
// callers check before they use it.
Engine::Node* Instantiate(const char* path, Engine::Node& parent) {
  Common::EngineAssetManager assets;
  Engine::Node* created = assets.CreateAsset(path, "", false);
  if (created != nullptr) Common::UIUtils::SetParent(*created, parent);
  return created;
}

// Does nothing to the dialog when no celebration is open. The two frames let the closed dialog go
// away, so that a later look for a celebration does not find this one.
void CloseCelebration(ShopDialogTestBed& bed) {
  if (IAPCelebrationDialog* celebration = bed.Celebration()) celebration->Close();
  bed.Frames(2);
}

Engine::Node* Instantiate(const char* path, Engine::Node& parent);

// The view of an item as its list cell drew it; one of the item's own
// layout when the list has not scrolled it into view.
ShopItemViewBase* ViewOf(ShopDialogTestBed& bed, const std::string& itemId) {
  // First choice is the cell the list has really drawn, because its view belongs to the shop under
  // test. Cells may be empty or hold a view with nothing rendered yet, hence the checks before the
  // id is compared.
  for (auto* cell : bed.ui.Bindings.UI.Root->GetComponentsInChildren<ShopListVerticalItemContainer>()) {
    ShopItemViewBase* view = cell->LoadedItem.Get();
    if (view != nullptr && view->ViewItem() && view->Item().item_id() == itemId) return view;
  }
  // Null when the catalogue list does not hold the item at all, for instance when its visible
  // requirement fails.
  const auto item = bed.ItemInList(itemId);
  if (!item) return nullptr;
  // Builds a separate view outside the list. It is not remembered, so on this path two calls with
  // the same id give two different views; a test that changes a view and looks at it again must
  // keep the pointer.
  Engine::Node* created = Instantiate(game::GetItemLayoutPath(item->ShopItem).c_str(), *bed.ui.Bindings.UI.SceneCanvas);
  ShopItemViewBase* view = created != nullptr ? created->GetComponent<ShopItemViewBase>() : nullptr;
  if (view != nullptr) view->Render(item);
  return view;
}

TEST(ShopDialogEndToEndTest, ACounterOpensTheShopAndABundleIsBoughtOnTheStoresSheet) {
  ShopDialogTestBed bed;
  // The sheet script makes the purchase wait until the test taps Buy or Cancel, which leaves time
  // to look at the shop in between.
  bed.store.Store->ScriptPurchase("e_iap_premium_pack", Platform::Store::PurchaseScript::Sheet());
  ShopResourceDialogs dialogs;
  // The counter's tap reaches the shop through the installed resource dialogs. The object is local
  // to this test, so it has to be uninstalled again at the end.
  IResourceDialogs::Install(&dialogs);
  Engine::Node* gems = Instantiate("UI/Widgets/ResourceGemWidget", *bed.ui.Bindings.UI.SceneCanvas);
  ASSERT_NE(gems, nullptr);
  bed.Frames(2);
  ASSERT_TRUE(bed.ui.Harness.Tap("**/ResourceGemWidget"));
  // The shop opens over several frames; the item appearing in its list is the sign that it is
  // ready to be used.
  ASSERT_TRUE(bed.FrameUntil([&] { return bed.ItemInList("coin_pack") != nullptr; }));
  EXPECT_EQ(bed.Shop()->Parameters()->Context, ShoppingContext::PremiumCurrency);
  bed.Frames(2);
  ASSERT_NE(ViewOf(bed, "coin_pack"), nullptr);
  EXPECT_EQ(ViewOf(bed, "coin_pack")->IAPPurchaseLabel->Text(), "$4.99");

  // A double tap starts one purchase: the busy overlay takes the second.
  const std::string buy = ViewOf(bed, "coin_pack")->IAPPurchaseButton->Path();
  ASSERT_TRUE(bed.ui.Harness.Tap(buy));
  // The answer of this tap is left unchecked on purpose: whether the overlay swallows it matters
  // less than the counts below, which must stay at one.
  bed.ui.Harness.Tap(buy);
  ASSERT_TRUE(bed.FrameUntil([&] { return bed.store.Store->IsSheetOpen(); }));
  EXPECT_EQ(bed.Count("shop_begin_iap_purchase"), 1);
  EXPECT_EQ(bed.Count("iap_transaction_initiated"), 1);
  ASSERT_TRUE(bed.ui.Harness.Tap("**/BuyButton"));
  ASSERT_TRUE(bed.FrameUntil([&] { return bed.Celebration() != nullptr; }));
  EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "the overlay is gone before the celebration";
  EXPECT_TRUE(bed.Celebration()->BaseParameters()->IsSystemDialog);
  // The pack grants the coin resource in two parts, 300 and 200, as the view's labels show in
  // CurrencyButtonsAndStorePrices. The celebration joins them into one entry of 500, followed by
  // the 4 tile upgrades.
  EXPECT_EQ(Celebrated(bed), (std::vector<std::string>{std::to_string(Content::Premium) + ":500",
                                                       std::to_string(KnownETs::ResourceTileUpgrade) + ":4"}))
      << "resources summed and first; counters are not shown";
  EXPECT_EQ(bed.Amount(Content::Premium), 500);
  bed.Frames(80);  // the counters count up to the new balances
  EXPECT_EQ(bed.Shop()->CoinWidget->CurrentRenderedAmount(), 500);
  EXPECT_EQ(bed.Shop()->TileUpgradeWidget->CurrentRenderedAmount(), 4);
  // The counter that opened the shop stands outside it, and must follow the new balance as well as
  // the shop's own widgets do.
  EXPECT_EQ(gems->GetComponent<ResourceWidget>()->CurrentRenderedAmount(), 500);
  EXPECT_TRUE(bed.Shop()->Result().DidPurchase);
  CloseCelebration(bed);

  // The same purchase cancelled on the sheet: the cancellation alert, nothing granted.
  bed.store.Store->ScriptPurchase("e_iap_premium_pack", Platform::Store::PurchaseScript::Sheet());
  // Goes in through the view's handler, the route of the button without the tap. A new script was
  // set just before, so this purchase waits on a sheet too.
  ViewOf(bed, "coin_pack")->OnPremiumPurchased();
  ASSERT_TRUE(bed.FrameUntil([&] { return bed.store.Store->IsSheetOpen(); }));
  ASSERT_TRUE(bed.ui.Harness.Tap("**/CancelButton"));
  ASSERT_TRUE(bed.FrameUntil([&] { return !AlertHeader(bed).empty(); }));
  EXPECT_EQ(AlertHeader(bed), "Purchase Cancelled");
  EXPECT_EQ(bed.Celebration(), nullptr);
  // The balance still holds the 500 of the first purchase: a cancelled sale neither adds to it nor
  // takes it back.
  EXPECT_EQ(bed.Amount(Content::Premium), 500);
  // Clears the global pointer before the local object it refers to goes out of scope; a later test
  // would otherwise reach a destroyed object.
  IResourceDialogs::Install(nullptr);
}

TEST(ShopDialogEndToEndTest, TheCallerHearsDidPurchaseWhenTheShopCloses) {
  ShopDialogTestBed bed;
  struct Case {
    const char* name;
    bool buy;
  };
  // Both rounds share one bed, and the buying one comes first. The second round's false therefore
  // also shows that a newly opened shop does not inherit the result of the previous one.
  for (const Case& c : {Case{"bought", true}, Case{"only looked", false}}) {
    SCOPED_TRACE(c.name);
    auto answer = bed.Open(ShoppingContext::Coins, "match_screen");
    if (c.buy) {
      auto bought = bed.Shop()->BeginIAPPurchase(bed.ItemInList("coin_pack"));
      ASSERT_TRUE(bed.FrameUntil(bought));
      EXPECT_TRUE(bought.Result());
      CloseCelebration(bed);
    }
    // A finished purchase does not answer the caller by itself; the answer waits for Close, so
    // several purchases in one visit give one answer.
    EXPECT_FALSE(answer.IsCompleted());
    // Set in both rounds, to show that this flag reaches the caller independently of whether
    // anything was bought.
    bed.Shop()->OnAdLadderInteract();
    bed.Shop()->Close();
    ASSERT_TRUE(bed.FrameUntil(answer));
    EXPECT_EQ(answer.Result().DidPurchase, c.buy);
    EXPECT_TRUE(answer.Result().DidInteractAdLadder);
  }
  // Two openings, two views counted; buying and closing add none.
  EXPECT_EQ(bed.Count("view_shop"), 2);
}

TEST(ShopDialogEndToEndTest, TheBackKeyWaitsForARunningStorePurchase) {
  ShopDialogTestBed bed;
  bed.store.Store->ScriptPurchase("e_iap_premium_pack", Platform::Store::PurchaseScript::Sheet());
  auto answer = bed.Open(ShoppingContext::Coins, "match_screen");
  auto bought = bed.Shop()->BeginIAPPurchase(bed.ItemInList("coin_pack"));
  // The sheet being open proves that the purchase is really under way before the key is pressed.
  // Pressed earlier, the key might meet a shop that is still free to close.
  ASSERT_TRUE(bed.FrameUntil([&] { return bed.store.Store->IsSheetOpen(); }));
  bed.ui.UI.OnEscapePressed();  // the back key, as the game loop hands it over
  // A few frames give a wrongly accepted close the time to take effect, so the checks below could
  // notice it.
  bed.Frames(3);
  ASSERT_NE(bed.Shop(), nullptr);
  EXPECT_FALSE(answer.IsCompleted()) << "the caller would hear that nothing was bought";
  ASSERT_TRUE(bed.ui.Harness.Tap("**/BuyButton"));
  ASSERT_TRUE(bed.FrameUntil(bought));
  EXPECT_TRUE(bought.Result());
  CloseCelebration(bed);
  // The same key now closes the shop, so the refusal lasted no longer than the purchase did.
  bed.ui.UI.OnEscapePressed();
  ASSERT_TRUE(bed.FrameUntil(answer));
  EXPECT_TRUE(answer.Result().DidPurchase);
}

// A second tap on a pack while its sale waits on the store's sheet is refused by the shop itself: the first sale's
// close guard and its overlay stay as they were, and the first sale still ends as the sheet answers.
TEST(ShopDialogEndToEndTest, ASecondTapWhileASaleWaitsLeavesThatSaleAlone) {
  ShopDialogTestBed bed;
  bed.store.Store->ScriptPurchase("e_iap_premium_pack", Platform::Store::PurchaseScript::Sheet());
  auto answer = bed.Open(ShoppingContext::Coins, "team_dialog");
  auto first = bed.Shop()->BeginIAPPurchase(bed.ItemInList("coin_pack"));
  ASSERT_TRUE(bed.FrameUntil([&] { return bed.store.Store->IsSheetOpen(); }));
  // Remembered by address: finding the same object after the second tap shows that the overlay was
  // neither taken down nor replaced by another.
  const LoadingScreen* processing = LoadingScreen::Instance();
  ASSERT_NE(processing, nullptr);
  auto second = bed.Shop()->BeginIAPPurchase(bed.ItemInList("coin_pack"));
  // The second call ends while the sheet is still open, so it is refused outright and does not
  // queue behind the first sale.
  ASSERT_TRUE(bed.FrameUntil(second));
  EXPECT_FALSE(second.Result());
  EXPECT_EQ(bed.Count("shop_begin_iap_purchase"), 1);
  EXPECT_EQ(LoadingScreen::Instance(), processing);
  // If the refused call had reset the close guard on its way out, this key would close the shop
  // and the first sale's caller would hear too early.
  bed.ui.UI.OnEscapePressed();
  bed.Frames(3);
  EXPECT_FALSE(answer.IsCompleted()) << "the first sale still keeps the shop open";
  ASSERT_TRUE(bed.ui.Harness.Tap("**/BuyButton"));
  ASSERT_TRUE(bed.FrameUntil(first));
  EXPECT_TRUE(first.Result());
  CloseCelebration(bed);
  bed.ui.UI.OnEscapePressed();
  ASSERT_TRUE(bed.FrameUntil(answer));
  EXPECT_TRUE(answer.Result().DidPurchase);
}

TEST(StorePurchaseProcedureTest, TheStoreNotLoadedAlertsAndBeginsNothing) {
  // With false the bed leaves the store unloaded, while the shop and its catalogue still open.
  ShopDialogTestBed bed(false);
  auto answer = bed.Open();
  ASSERT_NE(bed.Shop(), nullptr);
  auto bought = bed.Shop()->BeginIAPPurchase(bed.ItemInList("coin_pack"));
  bed.Frames(2);
  EXPECT_EQ(AlertHeader(bed), "Store Unavailable");
  EXPECT_EQ(bed.Count("shop_iap_not_loaded"), 1);
  // The loop checks the item id on the matching entry; the count of one above makes sure that
  // there is an entry to check, since a loop that matched nothing would pass silently.
  for (const auto& counted : bed.store.Bed.Stats.Counts) {
    if (StatsNames::Of(counted.Action) == "shop_iap_not_loaded") {
      EXPECT_EQ(std::get<std::string>(counted.Properties.at(StatsProp::item_id)), "coin_pack");
    }
  }
  EXPECT_EQ(bed.Count("shop_begin_iap_purchase"), 0);
  ASSERT_TRUE(bed.ui.Harness.Click(kAlertOk));
  // The procedure answers after the alert is dismissed, not when it appears, so the button has to
  // be clicked before this wait can end.
  ASSERT_TRUE(bed.FrameUntil(bought));
  EXPECT_FALSE(bought.Result());
  EXPECT_EQ(bed.Count("iap_transaction_initiated"), 0);
}

// A store still loading may come; a run started with no store never has one, and says so.
TEST(StorePurchaseProcedureTest, AStoreNotLoadedOrMissingSaysWhichAndBeginsNothing) {
  struct Case {
    const char* name;
    bool storeInstalled;
    const char* body;
  };
  for (const Case& c : {Case{"still loading", true, "still loading"}, Case{"no store at all", false, "no store"}}) {
    SCOPED_TRACE(c.name);
    ShopDialogTestBed bed(false);
    // Removing the manager after the bed has been set up leaves the rest of the game in place, so
    // the one difference between the two cases is the absent store.
    if (!c.storeInstalled) ServiceLocator::SetIapManager(nullptr);
    auto answer = bed.Open();
    ASSERT_NE(bed.Shop(), nullptr);
    auto bought = bed.Shop()->BeginIAPPurchase(bed.ItemInList("coin_pack"));
    bed.Frames(2);
    // Looks for a fragment of the text, because both cases end the same way for the caller and
    // differ in what the player is told.
    EXPECT_NE(AlertBody(bed).find(c.body), std::string::npos) << AlertBody(bed);
    ASSERT_TRUE(bed.ui.Harness.Click(kAlertOk));
    ASSERT_TRUE(bed.FrameUntil(bought));
    EXPECT_FALSE(bought.Result());
    EXPECT_EQ(bed.Count("shop_begin_iap_purchase"), 0);
  }
}

// Runs each way a sale can end through the same checks, each on a fresh bed so that no alert,
// script or result carries over from the case before.
TEST(StorePurchaseProcedureTest, Outcomes) {
  struct Case {
    const char* name;
    const char* item;
    // Empty for the subscription, which is turned down before the store is asked and so needs no
    // scripted answer.
    std::optional<Platform::Store::PurchaseScript> script;
    bool answer;
    const char* alert;  // empty: none
    bool celebrates;
  };
  using Platform::Store::PurchaseFailureReason;
  using Platform::Store::PurchaseScript;
  const Case cases[] = {
      {"bought", "coin_pack", PurchaseScript::Success(), true, "", true},
      {"cancelled by the player", "coin_pack", PurchaseScript::Cancel(), false, "Purchase Cancelled", false},
      {"another failure", "coin_pack", PurchaseScript::Failure(PurchaseFailureReason::PaymentDeclined), false, "",
       false},
      {"a subscription", "weekly_plan", std::nullopt, false, "Not supported", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShopDialogTestBed bed;
    auto answer = bed.Open();
    if (c.script) bed.store.Store->ScriptPurchase("e_iap_premium_pack", *c.script);
    Engine::TestLogSink logs;
    auto bought = bed.Shop()->BeginIAPPurchase(bed.ItemInList(c.item));
    // Two ways to stop are needed: an alert holds the purchase open until it is clicked, while a
    // declined payment ends it with no alert at all. Waiting for completion alone would hang on
    // the first kind.
    bed.FrameUntil([&] { return bought.IsCompleted() || !AlertHeader(bed).empty(); });
    EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "the overlay is down before any alert";
    EXPECT_EQ(AlertHeader(bed), c.alert);
    if (!AlertHeader(bed).empty()) {
      ASSERT_TRUE(bed.ui.Harness.Click(kAlertOk));
    }
    ASSERT_TRUE(bed.FrameUntil(bought));
    EXPECT_EQ(bought.Result(), c.answer);
    EXPECT_EQ(bed.Celebration() != nullptr, c.celebrates);
    EXPECT_EQ(bed.Shop()->Result().DidPurchase, c.answer);
    // One log line is expected when the store was asked and the goods were not granted, so for the
    // cancel and the declined payment. The sale that went through and the subscription, which has
    // no script, expect none.
    EXPECT_EQ(logs.Matching("Failed to purchase").size(), c.script && !c.answer ? 1U : 0U);
  }
}

TEST(StorePurchaseProcedureTest, AnOfferItemIsMarkedCompleteBeforeTheCelebration) {
  ShopDialogTestBed bed;
  // The offer must be running before its item is sold, since it is this offer's state that the
  // purchase marks complete.
  const auto started = bed.store.Bed.Execute(StartLTOCommand::Create(Content::SpringOffer));
  ASSERT_TRUE(started.successful()) << started.DebugString();
  auto answer = bed.Open();
  // Starts as true so that the test fails if the event never arrives: the handler is the one place
  // that can turn it to false.
  bool celebratingWhenMarked = true;
  struct Watch {
    ShopDialogTestBed* bed;
    bool* celebrating;
    // Looks for the celebration at the moment of the event. After the purchase has finished both
    // things have happened, and their order could no longer be told.
    void OnMarked(game::ModelEvent& /*event*/) { *celebrating = bed->Celebration() != nullptr; }
  } watch{&bed, &celebratingWhenMarked};
  game::SubscribeMarkLTOCompleteModelEvent(bed.store.Bed.Player(), {&watch, &Watch::OnMarked});
  auto bought = bed.Shop()->BeginIAPPurchase(bed.ItemInList("spring_offer"));
  ASSERT_TRUE(bed.FrameUntil(bought));
  EXPECT_TRUE(bought.Result());
  EXPECT_TRUE(bed.store.Bed.Record().lto_state().at(Content::SpringOffer).current_is_completed());
  EXPECT_FALSE(celebratingWhenMarked);
  EXPECT_NE(bed.Celebration(), nullptr);
  // The watcher is a local object, so it is taken off the player with the same object and method
  // pair before it goes out of scope.
  game::UnsubscribeMarkLTOCompleteModelEvent(bed.store.Bed.Player(), {&watch, &Watch::OnMarked});

  // An item of no offer leaves the offers alone.
  CloseCelebration(bed);
  // The number of offer states is compared rather than their content: marking an offer for a plain
  // item would be expected to leave an extra entry.
  const auto states = bed.store.Bed.Record().lto_state().size();
  auto plain = bed.Shop()->BeginIAPPurchase(bed.ItemInList("coin_pack"));
  ASSERT_TRUE(bed.FrameUntil(plain));
  EXPECT_EQ(bed.store.Bed.Record().lto_state().size(), states);
}

TEST(CurrencyPurchaseProcedureTest, AnAffordableItemIsBoughtByCommandAndCelebrated) {
  ShopDialogTestBed bed;
  // The item costs 50, so 60 covers it and leaves the 10 checked below.
  bed.Give(Content::Premium, 60);
  auto answer = bed.Open();
  auto bought = bed.Shop()->BeginPurchase(bed.ItemInList("gems_10"));
  ASSERT_TRUE(bed.FrameUntil(bought));
  EXPECT_TRUE(bought.Result());
  EXPECT_EQ(bed.Amount(Content::Premium), 10);
  EXPECT_EQ(bed.Amount(Store::Gems), 10);
  EXPECT_EQ(Celebrated(bed), std::vector<std::string>{std::to_string(Store::Gems) + ":10"});
  EXPECT_TRUE(bed.Shop()->Result().DidPurchase);
}

TEST(CurrencyPurchaseProcedureTest, AnItemTakesOnePurchaseAtATime) {
  ShopDialogTestBed bed;
  bed.Give(Content::Premium, 60);  // one gems_10, not two
  auto answer = bed.Open();
  // A command of another screen holds the queue, so each tap's purchase would wait behind it.
  Engine::Promise<game::PlayerCommandResult> held;
  // The handler answers with a task that stays open until the test completes the promise. While it
  // is open the queue does not get to the shop's commands, so both taps fall into the time when
  // the first purchase is pending.
  bed.store.Bed.Registry.Register(game::PlayerCommand::kAdmin,
                                  [&held](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                          PlayerCommandExecutionContext&) { return held.GetTask(); });
  game::PlayerCommand hold;
  hold.mutable_admin();
  const auto holding = game::Enqueue(std::move(hold));
  auto bought = bed.Shop()->BeginPurchase(bed.ItemInList("gems_10"));
  auto again = bed.Shop()->BeginPurchase(bed.ItemInList("gems_10"));  // the second tap
  // Released after both taps have been made. Released earlier, the first purchase could finish
  // before the second began and the overlap would not be tested.
  held.TrySetResult(game::PlayerCommandResultOK());
  ASSERT_TRUE(bed.FrameUntil(bought));
  ASSERT_TRUE(bed.FrameUntil(again));
  EXPECT_TRUE(bought.Result());
  // The refusal comes from the shop's own flag. Waiting in line instead, the second purchase would
  // find 10 left of the 50 it needs.
  EXPECT_FALSE(again.Result());
  EXPECT_EQ(bed.Amount(Content::Premium), 10);
  EXPECT_EQ(bed.Amount(Store::Gems), 10);
  EXPECT_TRUE(bed.store.Bed.Game.Panics.empty());
}

TEST(CurrencyPurchaseProcedureTest, AnUnaffordableItemEnqueuesNothingAndLeadsToTheIapTab) {
  struct Case {
    const char* name;
    bool pressOk;
    const char* tab;
  };
  for (const Case& c :
       {Case{"the alert's button", true, "iap"}, Case{"the alert closed otherwise", false, "special"}}) {
    SCOPED_TRACE(c.name);
    ShopDialogTestBed bed;
    auto answer = bed.Open();
    ShopDialog& shop = *bed.Shop();
    // The tabbed layout: one tab a shelf, the special one first.
    Engine::NodeBuilder bar(Engine::Node::Create("Tabs", shop.ViewContainer.Get()));
    auto& tabs = bar.Add<TabContainer>();
    tabs.TabButtonContainer = bar.GetNode();
    shop.Tabs = tabs;
    auto built = shop.BuildAllViews();
    ASSERT_TRUE(bed.FrameUntil(built, 20));
    built.Result();
    // Confirms the starting tab; otherwise ending on "special" or on "iap" would say nothing about
    // what the alert did.
    ASSERT_EQ(tabs.ActiveTab->TabName, "special");
    // The serialized size of the player's record is taken before the attempt and compared
    // afterwards, as a cheap sign that no command has written to it.
    const std::size_t commands = bed.store.Bed.Record().ByteSizeLong();
    auto bought = shop.BeginPurchase(bed.ItemInList("gems_huge"));
    bed.Frames(2);
    EXPECT_EQ(AlertHeader(bed), bed.localizer.Localize(game::General, "oor_header", {}));
    if (c.pressOk) {
      ASSERT_TRUE(bed.ui.Harness.Click(kAlertOk));
    } else {
      // Closing the alert without its button also ends the purchase with false, but must leave the
      // player on the tab where they were.
      bed.ui.Bindings.UI.Root->GetComponentInChildren<AlertDialog>()->Close();
    }
    ASSERT_TRUE(bed.FrameUntil(bought));
    EXPECT_FALSE(bought.Result());
    EXPECT_EQ(tabs.ActiveTab->TabName, c.tab);
    EXPECT_EQ(bed.Amount(Store::Gems), 0);
    EXPECT_EQ(bed.store.Bed.Record().ByteSizeLong(), commands) << "no command ran";
    EXPECT_EQ(bed.Celebration(), nullptr);
  }
}

// The command sums the entries of each resource before it charges; the screen must not offer what it would refuse.
TEST(CurrencyPurchaseProcedureTest, APriceOfTwoEntriesOfOneResourceIsAffordableOnlyForTheirSum) {
  ShopDialogTestBed bed;
  bed.Give(Content::Premium, 10);
  IRequirementManager::RequirementList price;
  // Taken one by one, both entries pass: 10 held is at least 6. Summed they ask for 12, which is
  // what makes the price too high.
  for (const std::int32_t part : {6, 6}) {
    *price.Add() =
        TestResources::Check(game::ResourceRequirement, game::GreaterThanOrEqualTo, part, "", Content::Premium);
  }
  EXPECT_FALSE(ShopDialog::CanPay(price, bed.store.Bed.Player())) << "12 wanted, 10 held";
  // The second entry drops from 6 to 4, so the sum is 6 + 4 = 10, exactly the balance. The
  // comparison is "greater than or equal", so the exact amount is enough.
  price.Mutable(1)->set_check_amount(4);
  EXPECT_TRUE(ShopDialog::CanPay(price, bed.store.Bed.Player()));
}

TEST(ShopDialogTest, TheListHoldsTheItemsThePlayerMaySeeWithTheirHeights) {
  ShopDialogTestBed bed;
  auto answer = bed.Open();
  EXPECT_EQ(bed.ItemInList("vip_bundle"), nullptr) << "its visible requirement fails";
  EXPECT_EQ(bed.ItemInList("tickets_3"), nullptr) << "a hidden shelf";
  ASSERT_NE(bed.ItemInList("ad_free_bundle"), nullptr);
  EXPECT_EQ(ShopDialog::GetShopItemSize(*bed.ItemInList("ad_free_bundle")), 320);
  // An empty cell has no item to take a height from and must answer zero instead of failing.
  EXPECT_EQ(ShopDialog::GetShopItemSize(ListCellData{}), 0);
  bed.SetFlag("vip_shown", 1);
  // Changing the flag does not by itself alter the open list; the rebuild asks for a fresh
  // catalogue, in which the bundle's requirement now passes.
  bed.Shop()->RebuildLayout();
  bed.Frames(2);
  EXPECT_NE(bed.ItemInList("vip_bundle"), nullptr);
  // Still one: laying the shop out again is not another visit.
  EXPECT_EQ(bed.Count("view_shop"), 1);
  // The embedded shop never closes and counts each showing with the tab's source.
  Engine::Node* embedded = Instantiate(ShopDialogParameters::Asset, *bed.ui.Bindings.UI.SceneCanvas);
  auto& tabShop = *embedded->GetComponent<ShopDialog>();
  tabShop.ShowFromTab("lobby_tab");
  tabShop.ShowFromTab("lobby_tab");
  tabShop.Close();
  bed.Frames(2);
  EXPECT_FALSE(embedded->IsPendingDestroy());
  // One view from the opened dialog and two from the embedded shop, shown twice with the same
  // source: 1 + 2 = 3.
  EXPECT_EQ(bed.Count("view_shop"), 3);
}

TEST(ShopDialogTest, ThePromotionButtonOpensTheCodeEntryAndAGiveUpChangesNothing) {
  ShopDialogTestBed bed;
  auto answer = bed.Open();
  ASSERT_TRUE(bed.ui.Harness.Click("**/ShopDialog_V3/Panel/PromoCodeButton"));
  bed.Frames(2);
  auto* entry = bed.ui.Bindings.UI.Root->GetComponentInChildren<PromotionCodeEntryDialog>();
  ASSERT_NE(entry, nullptr);
  // Closing the entry dialog without a code is the give-up; afterwards there must be no fly-up
  // message, and the shop stays open with its caller still waiting.
  entry->Close();
  bed.Frames(3);
  EXPECT_EQ(bed.ui.Bindings.UI.Root->GetComponentInChildren<PromotionCodeEntryDialog>(), nullptr);
  EXPECT_TRUE(bed.ui.Bindings.UI.Root->GetComponentsInChildren<FlyUpText>().empty());
  EXPECT_NE(bed.Shop(), nullptr);
  EXPECT_FALSE(answer.IsCompleted());
}

TEST(ShopItemViewTest, CurrencyButtonsAndStorePrices) {
  ShopDialogTestBed bed(false, false, 5);
  bed.Give(Content::Premium, 100);
  const auto init = bed.store.Manager->Init();  // the catalogue now, the store's answer in 5 s
  auto answer = bed.Open();
  // Guards the test's own timing: the views below have to be drawn before the store has answered,
  // or the "Buy" label would already have become a price.
  ASSERT_FALSE(init.IsCompleted());
  ShopItemViewBase* cheap = ViewOf(bed, "gems_10");
  // With 100 held, the first item at 50 is affordable and this one at 5000 is not, which gives one
  // view for each button state.
  ShopItemViewBase* dear = ViewOf(bed, "gems_huge");
  ASSERT_NE(cheap, nullptr);
  ASSERT_NE(dear, nullptr);
  EXPECT_TRUE(cheap->NormalPurchaseButton->GetNode().ActiveSelf());
  EXPECT_FALSE(cheap->NormalPurchaseButtonGray->GetNode().ActiveSelf());
  EXPECT_FALSE(dear->NormalPurchaseButton->GetNode().ActiveSelf()) << "the gray button when the player cannot pay";
  EXPECT_TRUE(dear->NormalPurchaseButtonGray->GetNode().ActiveSelf());
  EXPECT_EQ(dear->NormalPurchaseButtonGray->AmountRequired(), 5000);
  EXPECT_FALSE(dear->IAPPurchaseButton->ActiveSelf());
  EXPECT_EQ(cheap->ItemDesc->Text(), "x10 Gems") << "the amount names its resource";
  // A view without a gray button keeps the normal one.
  Engine::Object::DestroyImmediate(&dear->NormalPurchaseButtonGray->GetNode());
  dear->Refresh();
  EXPECT_TRUE(dear->NormalPurchaseButton->GetNode().ActiveSelf());

  ShopItemViewBase* store = ViewOf(bed, "coin_pack");
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->IAPPurchaseLabel->Text(), "Buy") << "before the store loads";
  EXPECT_FALSE(store->NormalPurchaseButton->GetNode().ActiveSelf());
  ASSERT_TRUE(bed.FrameUntil(init));
  // The label is drawn from what the store knew at the last render, so a refresh is needed before
  // the price can show.
  store->Refresh();
  EXPECT_EQ(store->IAPPurchaseLabel->Text(), "$4.99");
  EXPECT_EQ(store->IAPBundleLabel->Text(), "200") << "the last resource grant's amount";
  EXPECT_EQ(store->ItemDesc->Text(), "x300 Coins") << "the product's first resource grant";
}

TEST(ShopItemViewTest, AdFreeDaysRoundHalvesToEven) {
  struct Case {
    std::int32_t minutes;
    int days;
  };
  // A day has 1440 minutes. 2160 is 1.5 days and gives 2, 3600 is 2.5 and also gives 2, 5040 is
  // 3.5 and gives 4: halves go to the even neighbour. 720 is half a day and so gives 0, while 1439
  // is just under one day and gives 1.
  for (const Case& c : {Case{1440, 1}, Case{2160, 2}, Case{2880, 2}, Case{3600, 2}, Case{5040, 4}, Case{60, 0},
                        Case{1439, 1}, Case{720, 0}, Case{4320, 3}}) {
    EXPECT_EQ(ShopItemViewBase::AdFreeDays(c.minutes), c.days) << c.minutes;
  }
  ShopDialogTestBed bed;
  auto answer = bed.Open();
  // The cast also checks the layout: an item drawn with another kind of view would give null here.
  auto* bundle = dynamic_cast<ShopItemBundleView*>(ViewOf(bed, "ad_free_bundle"));
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->AdFreeDaysLabel->Text(), "2 Days");
  EXPECT_EQ(bundle->AdFreeTimeLabel->Text(), "2 Days Ad-Free");
  EXPECT_EQ(bundle->BundleName->Text(), "Ad-Free Bundle") << "the item id as the name key";
  bed.SetFlag("vip_shown", 1);
  bed.Shop()->RebuildLayout();
  bed.Frames(3);
  auto* vip = dynamic_cast<ShopItemBundleView*>(ViewOf(bed, "vip_bundle"));
  ASSERT_NE(vip, nullptr);
  EXPECT_EQ(vip->BundleName->Text(), "VIP Bundle") << "the product's title key";
}

TEST(ShopItemViewTest, TheShopClosesAfterABundleOnlyWithVisibleRequirementsAndAlwaysAfterAnOffer) {
  struct Case {
    const char* item;
    bool closes;
  };
  for (const Case& c : {Case{"ad_free_bundle", false}, Case{"vip_bundle", true}, Case{"spring_offer", true}}) {
    SCOPED_TRACE(c.item);
    ShopDialogTestBed bed;
    // Needed for the VIP bundle alone, which is missing from the list without the flag; setting it
    // for all three cases keeps them alike.
    bed.SetFlag("vip_shown", 1);
    auto answer = bed.Open();
    ShopItemViewBase* view = ViewOf(bed, c.item);
    ASSERT_NE(view, nullptr);
    // Uses the view's handler because closing the shop is decided there. Calling BeginIAPPurchase
    // directly, as other tests do, leaves the shop open even for the offer item.
    view->OnPremiumPurchased();
    ASSERT_TRUE(bed.FrameUntil([&] { return bed.Celebration() != nullptr; }));
    bed.Frames(2);
    // Checked while the celebration is still up: where the shop closes, it does not wait for the
    // player to dismiss the celebration.
    EXPECT_EQ(answer.IsCompleted(), c.closes);
    if (c.closes) {
      EXPECT_TRUE(answer.Result().DidPurchase);
    }
  }
}

TEST(ShopItemViewTest, AnOfferCountsDownUntilItExpiresWhileShown) {
  ShopDialogTestBed bed;
  // Started before the shop opens, so the view finds a running offer and has a time to count down
  // to.
  ASSERT_TRUE(bed.store.Bed.Run(StartLTOCommand::Create(Content::SpringOffer)).successful());
  auto answer = bed.Open();
  auto* offer = dynamic_cast<ShopItemLTOView*>(ViewOf(bed, "spring_offer"));
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->nameLabel->Text(), "Spring Offer");
  EXPECT_EQ(offer->discountLabel->Text(), "50% OFF");
  ASSERT_TRUE(offer->State().has_value());
  const std::string dayLeft = offer->timeRemainingLabel->Text();
  EXPECT_FALSE(dayLeft.empty());
  // Long enough to change the remaining time while the offer still runs; the 5 hours added later
  // make 25 in all and take it past its end.
  bed.store.Bed.Time.Advance(Common::TimeSpan::FromHours(20));
  bed.Frames(20);
  EXPECT_NE(offer->timeRemainingLabel->Text(), dayLeft) << "updated as time passes";
  bed.store.Bed.Time.Advance(Common::TimeSpan::FromHours(5));
  bed.Frames(20);
  EXPECT_FALSE(offer->State().has_value()) << "an expired offer stops updating";
  const std::string last = offer->timeRemainingLabel->Text();
  bed.Frames(20);
  // The text stays as it was at expiry, which shows that the view no longer writes to its label.
  EXPECT_EQ(offer->timeRemainingLabel->Text(), last);
}

TEST(TicketPurchaseDialogTest, ItSellsTheListedMainShopItemsInCatalogueOrder) {
  ShopDialogTestBed bed;
  // Enough for the first bundle at 30 but not for the second at 70, so the dialog shows one normal
  // and one gray button.
  bed.Give(Content::Premium, 40);
  auto closed = TicketPurchaseDialog::Display();
  bed.Frames(3);
  TicketPurchaseDialog* dialog = bed.ui.Bindings.UI.Root->GetComponentInChildren<TicketPurchaseDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->ShopItems().size(), 2U) << "the unknown id is ignored, the hidden shelf included";
  EXPECT_EQ(dialog->ShopItems()[0].item_id(), "tickets_3");
  EXPECT_EQ(dialog->ShopItems()[1].item_id(), "tickets_8");
  ASSERT_EQ(dialog->TicketBundles.size(), 3U);
  EXPECT_TRUE(dialog->TicketBundles[0]->GetNode().ActiveSelf());
  EXPECT_TRUE(dialog->TicketBundles[1]->GetNode().ActiveSelf());
  // The dialog has three places and two items to sell; the place left over is hidden instead of
  // standing empty.
  EXPECT_FALSE(dialog->TicketBundles[2]->GetNode().ActiveSelf());
  EXPECT_TRUE(dialog->TicketBundles[0]->NormalPurchaseButton->GetNode().ActiveSelf());
  EXPECT_TRUE(dialog->TicketBundles[1]->NormalPurchaseButtonGray->GetNode().ActiveSelf()) << "70 of 40";

  // Cannot afford: the shop in the coins context, then the bundles again with the new balance.
  ASSERT_TRUE(bed.ui.Harness.Click(dialog->TicketBundles[1]->NormalPurchaseButtonGray->GetNode().Path()));
  ASSERT_TRUE(bed.FrameUntil([&] { return bed.Shop() != nullptr; }));
  EXPECT_EQ(bed.Shop()->Parameters()->Context, ShoppingContext::Coins);
  EXPECT_EQ(bed.Shop()->Parameters()->StatsSource, "ticket_purchase");
  // Given while the shop is open, as if bought there: 40 + 100 = 140. The ticket dialog has to
  // pick it up when the shop closes, and 140 covers the 70 of the second bundle.
  bed.Give(Content::Premium, 100);
  bed.Shop()->Close();
  bed.Frames(3);
  EXPECT_TRUE(dialog->TicketBundles[1]->NormalPurchaseButton->GetNode().ActiveSelf());
  EXPECT_FALSE(closed.IsCompleted());

  // Buying: one shop command of the main shop, the celebration on the system layer, the dialog closed.
  ASSERT_TRUE(bed.ui.Harness.Click(dialog->TicketBundles[0]->NormalPurchaseButton->GetNode().Path()));
  ASSERT_TRUE(bed.FrameUntil(closed));
  EXPECT_TRUE(closed.Result());
  EXPECT_EQ(bed.Amount(Content::Tickets), 3);
  // 140 held less the 30 of the first bundle; a command sent twice would have left 80.
  EXPECT_EQ(bed.Amount(Content::Premium), 110);
  ASSERT_NE(bed.Celebration(), nullptr);
  EXPECT_TRUE(bed.Celebration()->BaseParameters()->IsSystemDialog);
  EXPECT_EQ(Celebrated(bed), std::vector<std::string>{std::to_string(Content::Tickets) + ":3"});
}

TEST(TicketPurchaseDialogTest, ClosingWithoutBuyingAnswersTrueAndAnUnaffordableBuyDoesNothing) {
  ShopDialogTestBed bed;
  auto closed = TicketPurchaseDialog::Display();
  bed.Frames(3);
  TicketPurchaseDialog* dialog = bed.ui.Bindings.UI.Root->GetComponentInChildren<TicketPurchaseDialog>();
  ASSERT_NE(dialog, nullptr);
  // Wraps the dialog's first item by hand and calls the procedure directly, past the gray button,
  // which would have led to the shop. The player was given nothing, so the price cannot be met.
  auto item = std::make_shared<ShopViewItem>();
  item->ShopItem = dialog->ShopItems()[0];
  auto bought = dialog->BeginPurchase(item);
  ASSERT_TRUE(bed.FrameUntil(bought));
  EXPECT_FALSE(bought.Result());
  EXPECT_TRUE(AlertHeader(bed).empty()) << "no alert";
  EXPECT_FALSE(closed.IsCompleted());
  dialog->Close();
  // The second call finds the dialog already closed and its answer already given, and must change
  // neither.
  dialog->Close();
  ASSERT_TRUE(bed.FrameUntil(closed));
  // The answer is true although nothing was bought, so a caller cannot take it as a sign of a
  // sale.
  EXPECT_TRUE(closed.Result());
}

}  // namespace
}  // namespace Vevidu::Game
