// The limited-time offer dialogs and the single-product sales dialogs over
// the stand-in store, headless: what each shows, how each sells, when each
// closes and what it answers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "features/shop/GenericPackageDialog.h"
#include "features/shop/HolidayLTODialog.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/LTOBundleItem.h"
#include "features/shop/LowGemsDialog.h"
#include "features/shop/MultiOfferLTODialog.h"
#include "features/shop/NoAdsBundlePromptDialog.h"
#include "features/shop/OfferPromptWindow.h"
#include "features/shop/StarterBundlePromptDialog.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "features/store/lto/LTOCommands.h"
#include "game/templates/content_localization.pb.h"
#include "platform/store/PurchaseScript.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SetTimerCommand.h"
#include "player/ports/IIAPManager.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Content = OfferDialogTestContent;
using Platform::Store::PurchaseScript;

// The phrase the dialogs fall back to in place of a price. It is looked up rather than spelled
// out, so the expectation follows the sheet's wording.
std::string BuyText() { return Common::Loc::alize(game::General, "buy_button_text"); }

std::string Text(const Engine::Ref<TextLabel>& label) { return label ? label->Text() : "<none>"; }

// A missing node counts as not shown. ActiveInHierarchy also takes the parents into account, so an
// active child under a hidden parent is not shown either.
bool Shown(const Engine::Node* node) { return node != nullptr && node->ActiveInHierarchy(); }

// A bar that records its suppression.
class RecordingBanner final : public IAdBanner {
 public:
  // Visibility is the inverse of the one flag, so a test can preset suppressed, let a dialog
  // change it and read the result from the same field.
  bool IsVisible() const override { return !suppressed; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  bool suppressed = false;
};

// The stand-in store, except that a purchase faults instead of answering.
class FaultingStore final : public IIAPManager {
 public:
  // Keeps a reference to the real manager, which has to outlive this wrapper. Apart from PreInit
  // and the two faulting purchase calls, the members forward to it, so products and prices still
  // resolve and a dialog opens as usual.
  explicit FaultingStore(IIAPManager& real) : real_(real) {}
  void PreInit() override {}
  Engine::Task<bool> Init() override { return real_.Init(); }
  Engine::Task<PurchaseResult> PurchaseConsumable(const game::EntityTemplate& /*et*/, const std::string& /*location*/,
                                                  const std::vector<game::Grant>* /*purchaseGrants*/) override {
    // Counted before the first wait, so a purchase is on record even though it never answers.
    ++Purchases;
    // The wait puts the throw a frame after the call, when the dialog is already in its buying
    // state. The exception then reaches the dialog through the task it awaits and not from the
    // call itself.
    co_await Engine::NextFrame();
    throw std::runtime_error("the store's listener went away");
  }
  Engine::Task<PurchaseResult> PurchaseOffer(const game::EntityTemplate& et, const std::string& location,
                                             std::int32_t /*offerEtid*/) override {
    // Offers take the same path, so they are counted in Purchases and fault in the same way. The
    // offer id plays no part and no grants are passed.
    return PurchaseConsumable(et, location, nullptr);
  }
  Engine::Task<bool> PurchaseSubscription(const game::EntityTemplate& et, const std::string& location) override {
    return real_.PurchaseSubscription(et, location);
  }
  const game::EntityTemplate* GetPurchaseableItem(std::int32_t id) const override {
    return real_.GetPurchaseableItem(id);
  }
  std::vector<const game::EntityTemplate*> GetPurchaseableSubscriptions(const std::string& groupId) const override {
    return real_.GetPurchaseableSubscriptions(groupId);
  }
  Engine::Task<bool> RecoverPurchases() override { return real_.RecoverPurchases(); }
  bool HasCompletedLoading() const override { return real_.HasCompletedLoading(); }
  game::IAPStoreFields StoreFieldsOf(const game::IAPComponent& iap) const override { return real_.StoreFieldsOf(iap); }
  std::optional<Engine::Task<bool>> CompletionPromise() const override { return real_.CompletionPromise(); }
  int Purchases = 0;

 private:
  IIAPManager& real_;
};

// Returns null when the player has no record of the offer. The pointer leads into the player's own
// record, so the tests ask again after a purchase or command instead of holding on to an earlier
// one.
const game::LTOState* OfferRecord(OfferDialogTestBed& bed, std::int32_t offer) {
  const auto& states = bed.Bed().Player().Record().lto_state();
  const auto found = states.find(offer);
  return found != states.end() ? &found->second : nullptr;
}

// --- limited-time offers ---

TEST(LTOPromptDialogTest, TheOffersPresentationChoosesTheAssetAndWithItTheKind) {
  // The three offers go through the same static Display call. The asset name and the type of the
  // live dialog show which kind was picked.
  struct Case {
    const char* name;
    std::int32_t offer;
    const char* asset;
  };
  const std::vector<Case> cases = {
      {"no presentation record", Content::SingleOffer, "UI/Dialogs/LTOPromptDialog"},
      {"a holiday dialog path", Content::HolidayOffer, "UI/Dialogs/HolidayLTODialog"},
      {"a multi-offer dialog path", Content::MultiOffer, "UI/Dialogs/MultiOfferLTODialog"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new bed for each case keeps event counts and player state from leaking over, which the
    // exact count of one lto_view below depends on.
    OfferDialogTestBed bed;
    ASSERT_TRUE(bed.StartOffer(c.offer));
    // Display hands back a task that stays pending while the dialog is up. The frames that follow
    // let the dialog open before Live looks for it.
    auto answer = LTOPromptDialog::Display(c.offer);
    bed.shop.Frames(3);
    LTOPromptDialog* dialog = bed.Live<LTOPromptDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->BaseParameters()->AssetName, c.asset);
    EXPECT_TRUE(dialog->BaseParameters()->IsSystemDialog);
    // Both casts are compared with the case, so each must succeed for its own offer and fail for
    // the other two. For the single offer both must come back null.
    EXPECT_EQ(dynamic_cast<HolidayLTODialog*>(dialog) != nullptr, c.offer == Content::HolidayOffer);
    EXPECT_EQ(dynamic_cast<MultiOfferLTODialog*>(dialog) != nullptr, c.offer == Content::MultiOffer);
    EXPECT_EQ(bed.shop.Count("lto_view"), 1);
    // Closing without a purchase answers false. True is kept for a completed sale, as the buying
    // tests below show.
    dialog->Close();
    ASSERT_TRUE(bed.shop.FrameUntil(answer));
    EXPECT_FALSE(answer.Result());
  }
}

// StartOffer is left out on purpose, so the player has no record to show. The answer has to arrive
// within 20 frames with no close from the test, and the view event must not be sent for a dialog
// nobody saw.
TEST(LTOPromptDialogTest, AnOfferThePlayerHasNoRecordOfClosesAtOnceUnseen) {
  OfferDialogTestBed bed;
  auto answer = LTOPromptDialog::Display(Content::SingleOffer);
  ASSERT_TRUE(bed.shop.FrameUntil(answer, 20));
  EXPECT_FALSE(answer.Result());
  EXPECT_EQ(bed.Live<LTOPromptDialog>(), nullptr);
  EXPECT_EQ(bed.shop.Count("lto_view"), 0);
}

TEST(LTOPromptDialogTest, TheSingleOfferShowsItsTextsPriceAndCountdown) {
  OfferDialogTestBed bed;
  ASSERT_TRUE(bed.StartOffer(Content::SingleOffer));
  auto answer = LTOPromptDialog::Display(Content::SingleOffer);
  bed.shop.Frames(3);
  LTOPromptDialog* dialog = bed.Live<LTOPromptDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->HeaderLabel), "Offer single");
  EXPECT_EQ(Text(dialog->DetailsTextLabel), "Twice the coins");
  EXPECT_EQ(Text(dialog->IAPPurchaseLabel), "$4.99");
  EXPECT_EQ(Text(dialog->NormallyText), "Normally $9.99");
  // The end time comes from the player's record and the expected text is formatted from the game
  // clock at the moment of the check, so no fixed duration is written into the test.
  const Common::DateTime ends = game::ToDateTime(OfferRecord(bed, Content::SingleOffer)->expires_on());
  EXPECT_EQ(Text(dialog->TimeRemainingLabel), Common::StringUtils::FormatTime(ends - GameTime::Now(), 2));
  // Moves the clock by 18,120 seconds, which is 5 hours and 2 minutes, enough to change the
  // formatted text. The frames after it give the label time to refresh; a countdown written once
  // at opening would fail the second comparison.
  bed.Advance(5 * 3600 + 120);
  bed.shop.Frames(20);
  EXPECT_EQ(Text(dialog->TimeRemainingLabel), Common::StringUtils::FormatTime(ends - GameTime::Now(), 2));
}

// The French winter sale's line is the longest discount the offers carry: at each phone size it shrinks into
// its box rather than running past the card.
TEST(LTOPromptDialogTest, TheFrenchDiscountFitsItsBoxAtEachPhoneSize) {
  for (const ScreenSize size : kPhoneSizes) {
    SCOPED_TRACE(size.Name());
    OfferDialogTestBed bed;
    // Screen size and phrase are both set before Display, so the dialog is first filled and laid
    // out with them.
    bed.shop.ui.Harness.SetScreenSize(size.width, size.height);
    bed.shop.localizer.SetPhrase(game::IAPLocalizationSheet, "single_discount",
                                 "Réchauffez-vous avec des pièces en plus");
    ASSERT_TRUE(bed.StartOffer(Content::SingleOffer));
    (void)LTOPromptDialog::Display(Content::SingleOffer);
    bed.shop.Frames(3);
    // This has to come before the scan: Each accepts an empty list of findings, so without a live
    // dialog the next check would pass having looked at nothing.
    ASSERT_NE(bed.Live<LTOPromptDialog>(), nullptr);
    // Findings are matched by the path of the discount label, so clipped text elsewhere on the
    // screen does not fail this test.
    EXPECT_THAT(ScreenFindings(bed.shop.ui.Harness, Engine::ScreenScan::Check::ClippedText),
                ::testing::Each(::testing::Not(::testing::HasSubstr("/Discount"))));
  }
}

// The same expiry is run twice, once against an idle dialog and once with the store's sheet open.
// The idle pass also proves that the clock was moved far enough to end the offer.
TEST(LTOPromptDialogTest, ExpiryClosesAnIdleDialogButItAndTheBackKeyWaitForARunningPurchase) {
  for (const bool purchasing : {false, true}) {
    SCOPED_TRACE(purchasing ? "while buying" : "idle");
    OfferDialogTestBed bed;
    ASSERT_TRUE(bed.StartOffer(Content::SingleOffer));
    // A sheet script keeps the purchase pending until a button on the sheet is tapped, which gives
    // the test time to try closing and expiry in between. The idle pass never starts a purchase,
    // so the script goes unused there.
    bed.shop.store.Store->ScriptPurchase("e_iap_offer_single", PurchaseScript::Sheet());
    auto answer = LTOPromptDialog::Display(Content::SingleOffer);
    bed.shop.Frames(3);
    ASSERT_NE(bed.Live<LTOPromptDialog>(), nullptr);
    if (purchasing) {
      bed.Live<LTOPromptDialog>()->OnPurchaseClicked();
      ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.store.Store->IsSheetOpen(); }));
      EXPECT_TRUE(Shown(bed.Live<LTOPromptDialog>()->ClickCatch.Get()));
      // Close and the back key are separate ways out, so both are tried while the sheet is open.
      // The dialog must survive them and its answer must stay pending.
      bed.Live<LTOPromptDialog>()->Close();
      bed.shop.ui.UI.OnEscapePressed();  // the back key, as the game loop hands it over
      bed.shop.Frames(3);
      ASSERT_NE(bed.Live<LTOPromptDialog>(), nullptr)
          << "neither a close nor the back key ends a running sale's dialog";
      EXPECT_FALSE(answer.IsCompleted());
    }
    // One day and one minute, which takes the clock past the end of the offer.
    bed.Advance(86400 + 60);
    bed.shop.Frames(5);
    if (!purchasing) {
      ASSERT_TRUE(bed.shop.FrameUntil(answer));
      EXPECT_FALSE(answer.Result());
      continue;
    }
    EXPECT_NE(bed.Live<LTOPromptDialog>(), nullptr) << "a purchase holds the dialog open";
    // Completes the pending sheet after the offer has already run out. The sale must still count,
    // since it began while the offer was open.
    ASSERT_TRUE(bed.shop.ui.Harness.Tap("**/BuyButton"));
    ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.Celebration() != nullptr; }));
    // The click catcher is gone once the purchase is over, although the dialog itself is still up
    // behind the celebration.
    EXPECT_FALSE(Shown(bed.Live<LTOPromptDialog>()->ClickCatch.Get()));
    EXPECT_EQ(OfferRecord(bed, Content::SingleOffer)->completion_count(), 1) << "bought with its goods";
    bed.CloseCelebration();
    // The dialog was still live during the celebration, so the answer is awaited after that has
    // been closed.
    ASSERT_TRUE(bed.shop.FrameUntil(answer));
    EXPECT_TRUE(answer.Result());
  }
}

TEST(LTOPromptDialogTest, BeforeTheStoreLoadsPricesReadBuyAndNormalPricesHide) {
  // A bed built this way has a store that has not finished loading, so there are no store prices
  // to show.
  OfferDialogTestBed bed(false, false);
  ASSERT_TRUE(bed.StartOffer(Content::SingleOffer));
  ASSERT_TRUE(bed.StartOffer(Content::MultiOffer));
  auto single = LTOPromptDialog::Display(Content::SingleOffer);
  bed.shop.Frames(3);
  ASSERT_NE(bed.Live<LTOPromptDialog>(), nullptr);
  EXPECT_EQ(Text(bed.Live<LTOPromptDialog>()->IAPPurchaseLabel), BuyText());
  bed.Live<LTOPromptDialog>()->OnPurchaseClicked();
  bed.shop.Frames(3);
  // Position 0 means the alert begins with this text. Without an alert, find would give npos and
  // the check would fail.
  EXPECT_EQ(bed.AlertText().find("Store Unavailable"), 0U) << bed.AlertText();
  ASSERT_TRUE(bed.CloseAlert());
  EXPECT_NE(bed.Live<LTOPromptDialog>(), nullptr) << "the dialog stays open";
  // The refused purchase must not leave the dialog marked as buying, or this close would be
  // ignored and the single offer would still be up when the next one is displayed.
  bed.Live<LTOPromptDialog>()->Close();
  bed.shop.Frames(2);
  auto multi = LTOPromptDialog::Display(Content::MultiOffer);
  bed.shop.Frames(3);
  auto* dialog = bed.Live<MultiOfferLTODialog>();
  ASSERT_NE(dialog, nullptr);
  for (const auto& slot : dialog->BundleItems) {
    EXPECT_EQ(Text(slot->Price), BuyText());
    // Without a store price there is nothing to compare against, so the whole normal price block
    // is hidden and not just its text emptied.
    EXPECT_FALSE(slot->NormalPriceContainer->ActiveSelf());
  }
}

TEST(MultiOfferLTODialogTest, SlotsTakeTheItemsThatRenderInOrder) {
  struct Case {
    const char* name;
    // Items marked as bought before the dialog opens. The two vectors after it hold the expected
    // state by slot index.
    std::vector<std::int32_t> bought;
    std::vector<std::string> subTexts;
    std::vector<bool> interactable;
  };
  const std::vector<Case> cases = {
      {"nothing bought", {}, {"1 package left", "1 package left"}, {true, true}},
      {"all but the last bought", {Content::ItemA}, {"Sold out", "1 package left"}, {false, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfferDialogTestBed bed;
    ASSERT_TRUE(bed.StartOffer(Content::MultiOffer));
    // Marked through the same command type the player's record is changed with, and before
    // Display, so the slots are filled from the finished record.
    for (const std::int32_t item : c.bought)
      ASSERT_TRUE(bed.Bed().Run(MarkLTOEtidPurchasedCommand::Create(Content::MultiOffer, item)).successful());
    auto answer = LTOPromptDialog::Display(Content::MultiOffer);
    bed.shop.Frames(3);
    auto* dialog = bed.Live<MultiOfferLTODialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->BundleItems.size(), 2U);
    EXPECT_EQ(Text(dialog->StaticHeaderText), "Offer multi");
    // The missing product gives its slot to B; 40 is A's own, B's is 299 against 999.
    EXPECT_EQ(Text(dialog->BundleItems[0]->Price), "$4.99");
    EXPECT_EQ(Text(dialog->BundleItems[0]->DiscountText), "40% OFF");
    EXPECT_EQ(Text(dialog->BundleItems[1]->Price), "$2.99");
    // 299 against 999 saves 70.07 percent, which the steps of five bring to 70. The other slot's
    // 40 is given by its item, where its prices of 499 and 999 would have worked out to 50.
    EXPECT_EQ(Text(dialog->BundleItems[1]->DiscountText), "70% OFF");
    for (std::size_t i = 0; i < 2; ++i) {
      EXPECT_TRUE(dialog->BundleItems[i]->GetNode().ActiveSelf());
      EXPECT_EQ(Text(dialog->BundleItems[i]->PriceSubText), c.subTexts[i]);
      EXPECT_EQ(dialog->BundleItems[i]->purchaseButton->Interactable(), c.interactable[i]);
      // A sold-out slot drops its saving and countdown, which only matter while it can be bought.
      EXPECT_EQ(dialog->BundleItems[i]->DiscountText->GetNode().ActiveInHierarchy(), c.interactable[i]);
      EXPECT_EQ(dialog->BundleItems[i]->TimeRemainingLabel->GetNode().ActiveInHierarchy(), c.interactable[i]);
      // The normal price is checked in both cases without a condition: a sold-out slot keeps it,
      // unlike its saving and countdown.
      EXPECT_EQ(Text(dialog->BundleItems[i]->NormalPrice), "$9.99");
    }
  }
}

TEST(MultiOfferLTODialogTest, BuyingTheLastUnboughtItemCompletesTheOffer) {
  OfferDialogTestBed bed;
  ASSERT_TRUE(bed.StartOffer(Content::PairOffer));
  // With A already bought, B is the one item left, so a single purchase is enough to complete the
  // offer.
  ASSERT_TRUE(bed.Bed().Run(MarkLTOEtidPurchasedCommand::Create(Content::PairOffer, Content::ItemA)).successful());
  auto answer = LTOPromptDialog::Display(Content::PairOffer);
  bed.shop.Frames(3);
  ASSERT_NE(bed.Live<MultiOfferLTODialog>(), nullptr);
  // The tap goes to the slot of the unbought item; the record below, which gains ItemB, confirms
  // which product was sold.
  ASSERT_TRUE(bed.shop.ui.Harness.Tap("**/Slot1/PurchaseButton"));
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.Celebration() != nullptr; }));
  bed.CloseCelebration();
  ASSERT_TRUE(bed.shop.FrameUntil(answer));
  EXPECT_TRUE(answer.Result());
  bed.shop.Frames(3);
  const game::LTOState* record = OfferRecord(bed, Content::PairOffer);
  ASSERT_NE(record, nullptr);
  // Copied into a vector so that contents and order are compared at once: A from the command
  // first, then B from the tap, with no duplicates.
  EXPECT_EQ(std::vector<std::int32_t>(record->purchased_etids().begin(), record->purchased_etids().end()),
            (std::vector<std::int32_t>{Content::ItemA, Content::ItemB}));
  EXPECT_TRUE(record->current_is_completed());
  EXPECT_EQ(bed.shop.Amount(Content::Coins), 50);
}

// With nothing to sell the dialog answers false by itself, yet the offer is marked complete in the
// record. The answer tells whether something was bought, not whether the offer is finished.
TEST(MultiOfferLTODialogTest, AnOfferWithoutItemsIsMarkedCompleteAndCloses) {
  OfferDialogTestBed bed;
  ASSERT_TRUE(bed.StartOffer(Content::EmptyMultiOffer));
  auto answer = LTOPromptDialog::Display(Content::EmptyMultiOffer);
  ASSERT_TRUE(bed.shop.FrameUntil(answer, 20));
  EXPECT_FALSE(answer.Result());
  bed.shop.Frames(3);
  const game::LTOState* record = OfferRecord(bed, Content::EmptyMultiOffer);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->current_is_completed());
}

TEST(LTOBundleItemTest, PercentOffIsInStepsOfFiveWithHalvesToEven) {
  struct Case {
    std::int32_t price;
    std::int32_t normal;
    std::int32_t percent;
  };
  // The saving is rounded to the nearest five. 875 of 1000 saves 12.5 percent, or 2.5 steps, which
  // goes to the even 2 and gives 10; 625 saves 37.5, or 7.5 steps, which goes to 8 and gives 40.
  // Rounding halves up would turn the first into 15. A price above the normal one is not clamped:
  // 999 against 499 gives -100.
  const std::vector<Case> cases = {{499, 999, 50},  {299, 999, 70}, {2499, 9999, 75}, {875, 1000, 10},
                                   {625, 1000, 40}, {999, 999, 0},  {999, 499, -100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.price) + " against " + std::to_string(c.normal));
    game::IAPComponent iap;
    game::IAPComponent normal;
    iap.set_msrp_pennies(c.price);
    normal.set_msrp_pennies(c.normal);
    EXPECT_EQ(LTOBundleItem::GetPercentOff(&iap, &normal), c.percent);
  }
  game::IAPComponent iap;
  // With no normal product to compare against, the result is a flat 50. The price of the item does
  // not enter into it, and here it is not even set.
  EXPECT_EQ(LTOBundleItem::GetPercentOff(&iap, nullptr), 50);
}

TEST(HolidayLTODialogTest, TheFirstAdFreeGrantLeadsAndTheRestKeepTheirOrder) {
  // The amounts 1 to 4 serve as labels, so the order of the result can be read off as a list of
  // numbers.
  auto grant = [](game::GrantType type, std::int32_t amount) {
    game::Grant g;
    g.set_grant_type(type);
    g.set_grant_amount(amount);
    return g;
  };
  auto amounts = [](const std::vector<game::Grant>& grants) {
    std::vector<std::int32_t> out;
    for (const auto& g : grants) out.push_back(g.grant_amount());
    return out;
  };
  const auto coins = grant(game::ResourceGrant, 1);
  const auto adFree = grant(game::ExtendAdFreeGrant, 2);
  const auto gems = grant(game::ResourceGrant, 3);
  const auto moreAdFree = grant(game::ExtendAdFreeGrant, 4);
  // Just the first ad-free grant moves. Gathering both at the front would give 2, 4, 1, 3; here
  // the later one, 4, keeps its place at the end.
  EXPECT_EQ(amounts(HolidayLTODialog::AdFreeFirst({coins, adFree, gems, moreAdFree})),
            (std::vector<std::int32_t>{2, 1, 3, 4}));
  // With no ad-free grant in the list, the order is unchanged.
  EXPECT_EQ(amounts(HolidayLTODialog::AdFreeFirst({coins, gems})), (std::vector<std::int32_t>{1, 3}));
}

// Four runs, two dialogs by two starting states. The runs with the banner already suppressed catch
// a dialog that simply switches it back on when closing instead of restoring what it found.
TEST(OfferBannerTest, TheOfferDialogsGiveTheBannerBackAsTheyFoundIt) {
  for (const bool before : {false, true}) {
    for (const bool starter : {false, true}) {
      SCOPED_TRACE(std::string(starter ? "starter bundle" : "offer") + (before ? ", already suppressed" : ""));
      OfferDialogTestBed bed;
      RecordingBanner banner;
      // Set before the dialog opens, since this is the state it has to hand back at the end.
      banner.suppressed = before;
      UIManager::Installed()->SetMainAdBanner(&banner);
      ASSERT_TRUE(bed.StartOffer(Content::SingleOffer));
      auto answer = starter ? StarterBundlePromptDialog::Display(Content::Starter)
                            : LTOPromptDialog::Display(Content::SingleOffer);
      bed.shop.Frames(3);
      EXPECT_TRUE(banner.suppressed);
      if (starter) {
        bed.Live<StarterBundlePromptDialog>()->OnOkClicked();
      } else {
        bed.Live<LTOPromptDialog>()->OnPurchaseClicked();
      }
      ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.Celebration() != nullptr; }));
      // The suppression must last through the celebration; it is given back after the dialog has
      // answered.
      EXPECT_TRUE(banner.suppressed);
      bed.CloseCelebration();
      ASSERT_TRUE(bed.shop.FrameUntil(answer));
      EXPECT_TRUE(answer.Result());
      EXPECT_EQ(banner.suppressed, before);
      // The manager holds a plain pointer to a local object, so it is cleared before the banner
      // goes out of scope at the end of the pass.
      UIManager::Installed()->SetMainAdBanner(nullptr);
    }
  }
}

// --- the starter bundle and low gems prompts ---

TEST(OfferPromptWindowTest, EachShowingCountsInTheWindowBothPromptsShare) {
  constexpr std::int64_t Hour = 3600;
  struct Case {
    const char* name;
    // Age of the window's timer in hours when the prompt opens. Empty means that neither timer nor
    // counter was ever set.
    std::optional<std::int64_t> timerHoursAgo;
    std::int32_t counterBefore;
    std::int32_t counterAfter;
    bool timerRestarts;
  };
  // The window is a day long and its end is inclusive. At 23 hours the counter goes from 1 to 2
  // and the timer stays; at exactly 24 hours a new window opens, so the counter drops from 2 to 1
  // and the timer restarts.
  const std::vector<Case> cases = {
      {"the first prompt ever", std::nullopt, 0, 1, true},
      {"a second prompt 23 hours later", 23, 1, 2, false},
      {"a prompt exactly 24 hours later", 24, 2, 1, true},
  };
  // Both prompts run the same cases against the same timer and counter, which shows that they
  // share one window.
  for (const bool lowGems : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (lowGems ? " (low gems)" : " (starter bundle)"));
      OfferDialogTestBed bed;
      const Common::DateTime now = GameTime::Now();
      if (c.timerHoursAgo) {
        bed.Bed().Run(
            SetTimerCommand::Create(OfferPromptWindow::WindowTimer, now.AddSeconds(-*c.timerHoursAgo * Hour)));
        bed.Bed().Run(SetCounterCommand::Create(OfferPromptWindow::PromptCounter, c.counterBefore));
      }
      auto answer =
          lowGems ? LowGemsDialog::Display(Content::LowGems) : StarterBundlePromptDialog::Display(Content::Starter);
      bed.shop.Frames(4);
      const Player& player = bed.Bed().Player();
      EXPECT_EQ(player.GetCounterValue(OfferPromptWindow::PromptCounter), c.counterAfter);
      Common::DateTime timer;
      ASSERT_TRUE(player.TryGetTimerDateTime(OfferPromptWindow::WindowTimer, timer));
      // The case without a timer expects a restart, so it takes the first branch and the empty
      // optional is never read.
      const Common::DateTime expected = c.timerRestarts ? now : now.AddSeconds(-*c.timerHoursAgo * Hour);
      EXPECT_EQ(Common::DateTimeExtensions::ToUnixTime(timer), Common::DateTimeExtensions::ToUnixTime(expected));
    }
  }
}

// The prompts open at hours 0, 3 and 6 and the loop ends at hour 9. The window dates from the
// first prompt, not the latest, so it runs out 15 hours after the loop.
TEST(OfferPromptWindowTest, ThreePromptsInAWindowHoldOffTheNextUntilItIsADayOld) {
  OfferDialogTestBed bed;
  for (int i = 0; i < 3; ++i) {
    // Asked before each showing, when the window holds 0, 1 and 2 prompts. The third is still
    // allowed and the fourth is not.
    EXPECT_TRUE(OfferPromptWindow::AllowsAnotherPrompt(bed.Bed().Player(), GameTime::Now())) << i;
    auto answer =
        i % 2 == 0 ? StarterBundlePromptDialog::Display(Content::Starter) : LowGemsDialog::Display(Content::LowGems);
    bed.shop.Frames(4);
    // One of the two is live in each round, and closing it leaves the screen free for the next
    // prompt.
    if (auto* starter = bed.Live<StarterBundlePromptDialog>()) starter->Close();
    if (auto* lowGems = bed.Live<LowGemsDialog>()) lowGems->Close();
    bed.Advance(3 * 3600);
  }
  EXPECT_FALSE(OfferPromptWindow::AllowsAnotherPrompt(bed.Bed().Player(), GameTime::Now()));
  // Hour 9 plus 14.9 is 23.9, still inside the window; plus 15 is exactly 24, which opens the next
  // one.
  EXPECT_FALSE(OfferPromptWindow::AllowsAnotherPrompt(bed.Bed().Player(), GameTime::Now().AddHours(14.9)));
  EXPECT_TRUE(OfferPromptWindow::AllowsAnotherPrompt(bed.Bed().Player(), GameTime::Now().AddHours(15)));
}

TEST(StarterBundlePromptDialogTest, TheCheaperBundleHasItsOwnAsset) {
  struct Case {
    std::int32_t product;
    const char* asset;
  };
  // Checked on the parameters alone, without opening a dialog. One product has an asset of its own
  // and the other two share the standard one.
  for (const Case& c : std::vector<Case>{{KnownETs::IapStarterBundle099, "UI/Dialogs/StarterBundle099PromptDialog"},
                                         {Content::Starter, "UI/Dialogs/StarterBundlePromptDialog"},
                                         {KnownETs::IapStarterBundle, "UI/Dialogs/StarterBundlePromptDialog"}}) {
    SCOPED_TRACE(c.product);
    EXPECT_EQ(StarterBundlePromptDialogParams(c.product, {}).AssetName, c.asset);
  }
  OfferDialogTestBed bed;
  // Opening the cheaper bundle for real shows that its separate asset also loads and has its price
  // label bound.
  auto answer = StarterBundlePromptDialog::Display(KnownETs::IapStarterBundle099);
  bed.shop.Frames(3);
  ASSERT_NE(bed.Live<StarterBundlePromptDialog>(), nullptr);
  EXPECT_EQ(Text(bed.Live<StarterBundlePromptDialog>()->IAPPurchaseLabel), "$0.99");
}

TEST(LowGemsDialogTest, ItCannotBeClosedWhileBuyingAndAQuickPurchaseKeepsTheCloseHidden) {
  OfferDialogTestBed bed;
  bed.shop.store.Store->ScriptPurchase("e_iap_low_gems", PurchaseScript::Sheet());
  auto answer = LowGemsDialog::Display(Content::LowGems);
  bed.shop.Frames(3);
  LowGemsDialog* dialog = bed.Live<LowGemsDialog>();
  ASSERT_NE(dialog, nullptr);
  // The close starts fully transparent and fades in later; the purchase below begins before that
  // has happened.
  EXPECT_EQ(dialog->CloseButton->alpha, 0);
  EXPECT_EQ(bed.shop.Count("no_ads_gem_popup_viewed"), 1);
  dialog->OnBuyClicked();
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.store.Store->IsSheetOpen(); }));
  dialog->Close();
  bed.shop.ui.Harness.BackKey();
  bed.shop.Frames(3);
  // Compared with the earlier pointer, so a dialog that had closed and been opened again would not
  // pass.
  EXPECT_EQ(bed.Live<LowGemsDialog>(), dialog) << "a close during the purchase is ignored";
  EXPECT_FALSE(answer.IsCompleted());
  ASSERT_TRUE(bed.shop.ui.Harness.Tap("**/BuyButton"));
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.Celebration() != nullptr; }));
  bed.shop.Frames(100);  // well past the moment the close would fade in
  EXPECT_EQ(dialog->CloseButton->alpha, 0);
  bed.CloseCelebration();
  ASSERT_TRUE(bed.shop.FrameUntil(answer));
  // The purchase still answers true, so the closes tried earlier left no trace in the result.
  EXPECT_TRUE(answer.Result());
  EXPECT_EQ(bed.shop.Amount(Content::Gems), 50);
}

TEST(LowGemsDialogTest, TheCloseFadesInAfterAMoment) {
  OfferDialogTestBed bed;
  auto answer = LowGemsDialog::Display(Content::LowGems);
  bed.shop.Frames(3);
  ASSERT_NE(bed.Live<LowGemsDialog>(), nullptr);
  // Waits at most 200 frames for full opacity. FrameUntil returns false at the limit, so a close
  // that never appears fails the test instead of hanging it.
  EXPECT_TRUE(bed.shop.FrameUntil([&] { return bed.Live<LowGemsDialog>()->CloseButton->alpha >= 1; }, 200));
}

TEST(OfferSalesDialogTest, ACancelledPurchaseAlertsOnlyInTheStarterBundle) {
  // The dialogs name their buy handlers differently, so each case brings its own functions to open
  // the dialog and to buy.
  struct Case {
    const char* name;
    std::function<Engine::Task<bool>()> display;
    const char* product;
    std::function<void(OfferDialogTestBed&)> buy;
    bool alert;
  };
  const std::vector<Case> cases = {
      {"starter bundle", [] { return StarterBundlePromptDialog::Display(Content::Starter); }, "e_iap_starter",
       [](OfferDialogTestBed& bed) { bed.Live<StarterBundlePromptDialog>()->OnOkClicked(); }, true},
      {"low gems", [] { return LowGemsDialog::Display(Content::LowGems); }, "e_iap_low_gems",
       [](OfferDialogTestBed& bed) { bed.Live<LowGemsDialog>()->OnBuyClicked(); }, false},
      {"no ads", [] { return NoAdsBundlePromptDialog::Display(Content::NoAds); }, "e_iap_no_ads",
       [](OfferDialogTestBed& bed) { bed.Live<NoAdsBundlePromptDialog>()->OnBuyClicked(); }, false},
      {"generic package", [] { return GenericPackageDialog::Display(Content::Package); }, "e_iap_package",
       [](OfferDialogTestBed& bed) { bed.Live<GenericPackageDialog>()->OnPurchaseClicked(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfferDialogTestBed bed;
    bed.shop.store.Store->ScriptPurchase(c.product, PurchaseScript::Cancel());
    auto answer = c.display();
    bed.shop.Frames(3);
    c.buy(bed);
    bed.shop.Frames(30);
    // Compares two booleans, so the test fails both when the starter bundle stays silent and when
    // one of the others raises the alert.
    EXPECT_EQ(bed.AlertText().find("Purchase Cancelled") != std::string::npos, c.alert) << bed.AlertText();
    // The result is not checked because three of the four cases have no alert to close.
    bed.CloseAlert();
    EXPECT_EQ(bed.shop.Celebration(), nullptr);
    EXPECT_FALSE(answer.IsCompleted()) << "the dialog stays open";
  }
}

TEST(OfferSalesDialogTest, APurchaseThatFaultsLeavesTheDialogClosable) {
  struct Case {
    const char* name;
    bool noAds;
  };
  for (const Case& c : std::vector<Case>{{"low gems", false}, {"no ads", true}}) {
    SCOPED_TRACE(c.name);
    OfferDialogTestBed bed;
    // Wraps the bed's own manager, so the products still resolve and just the purchase fails. It
    // is installed before Display, so the dialog buys from this store.
    FaultingStore store(*bed.shop.store.Manager);
    ServiceLocator::SetIapManager(&store);
    auto answer = c.noAds ? NoAdsBundlePromptDialog::Display(Content::NoAds) : LowGemsDialog::Display(Content::LowGems);
    bed.shop.Frames(3);
    if (c.noAds) {
      bed.Live<NoAdsBundlePromptDialog>()->OnBuyClicked();
    } else {
      bed.Live<LowGemsDialog>()->OnBuyClicked();
    }
    bed.shop.Frames(10);
    // Exactly one attempt: the fault is not followed by an automatic retry, and the click did
    // reach the store.
    EXPECT_EQ(store.Purchases, 1);
    EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "the overlay does not outlive the fault";
    if (c.noAds) {
      bed.Live<NoAdsBundlePromptDialog>()->Close();
    } else {
      bed.Live<LowGemsDialog>()->Close();
    }
    // A close is ignored while a purchase is running, so the buying state has to be cleared when
    // the exception passes through. If it stayed set, this answer would never arrive.
    ASSERT_TRUE(bed.shop.FrameUntil(answer, 20));
    EXPECT_FALSE(answer.Result());
  }
}

TEST(NoAdsBundlePromptDialogTest, AdFreeMinutesBecomeWholeDaysWithHalvesToEven) {
  OfferDialogTestBed bed;
  auto answer = NoAdsBundlePromptDialog::Display(Content::NoAds);
  bed.shop.Frames(3);
  auto* dialog = bed.Live<NoAdsBundlePromptDialog>();
  ASSERT_NE(dialog, nullptr);
  // Halves go to the even day, so 2,160 minutes (1.5 days) and 3,600 minutes (2.5 days) both read
  // as 2 days.
  EXPECT_EQ(Text(dialog->AdFreeDaysLabel), "2 Days Ad-Free");
  EXPECT_EQ(Text(dialog->DiscountedLabel), "Before $7.99");
  EXPECT_EQ(Text(dialog->IAPPurchaseLabel), "$3.99");
}

TEST(NoAdsBundlePromptDialogTest, WithoutADiscountedProductTheFormerPriceStaysAsTheAssetHasIt) {
  OfferDialogTestBed bed;
  // The low gems product is shown in this dialog because it names no discounted product. The label
  // is then left untouched and keeps the text of the asset.
  auto answer = NoAdsBundlePromptDialog::Display(Content::LowGems);
  bed.shop.Frames(3);
  auto* dialog = bed.Live<NoAdsBundlePromptDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(Text(dialog->DiscountedLabel), "");
}

TEST(NoAdsBundlePromptDialogTest, ACloseDuringThePurchaseIsIgnored) {
  OfferDialogTestBed bed;
  bed.shop.store.Store->ScriptPurchase("e_iap_no_ads", PurchaseScript::Sheet());
  auto answer = NoAdsBundlePromptDialog::Display(Content::NoAds);
  bed.shop.Frames(3);
  auto* dialog = bed.Live<NoAdsBundlePromptDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->OnBuyClicked();
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.store.Store->IsSheetOpen(); }));
  dialog->Close();
  bed.shop.ui.Harness.BackKey();
  bed.shop.Frames(3);
  EXPECT_EQ(bed.Live<NoAdsBundlePromptDialog>(), dialog);
  // Ends the pending purchase as a cancel. This dialog raises no alert for that, and the close
  // that was ignored a moment ago now works.
  ASSERT_TRUE(bed.shop.ui.Harness.Tap("**/CancelButton"));
  bed.shop.Frames(10);
  EXPECT_EQ(bed.AlertText(), "");
  dialog->Close();
  ASSERT_TRUE(bed.shop.FrameUntil(answer, 20));
  EXPECT_FALSE(answer.Result());
}

TEST(GenericPackageDialogTest, ThePackageShowsItsOwnTextsAndSellsFromTheOutOfPremiumDoor) {
  OfferDialogTestBed bed;
  GenericPackageOffer door;
  // This way in hands back no task, so the test learns of the closing from Live returning null and
  // of the sale from the gem balance.
  door.DisplayPackage(Content::Package);
  bed.shop.Frames(3);
  auto* dialog = bed.Live<GenericPackageDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->BaseParameters()->IsSystemDialog);
  EXPECT_EQ(Text(dialog->HeaderText), "Gem Pile");
  EXPECT_EQ(Text(dialog->DescriptionText), "Just what you were missing");
  EXPECT_EQ(Text(dialog->IAPPurchaseLabel), "$4.99");
  dialog->OnPurchaseClicked();
  ASSERT_TRUE(bed.shop.FrameUntil([&] { return bed.shop.Celebration() != nullptr; }));
  // Clicks stay blocked here while the celebration is up, whereas the limited-time offer dialog
  // has lifted its catcher by then.
  EXPECT_TRUE(Shown(dialog->ClickCatch.Get()));
  // The celebration takes after the dialog that sold the package, and neither is a system dialog.
  EXPECT_FALSE(bed.shop.Celebration()->BaseParameters()->IsSystemDialog);
  bed.CloseCelebration();
  bed.shop.Frames(3);
  EXPECT_EQ(bed.Live<GenericPackageDialog>(), nullptr);
  EXPECT_EQ(bed.shop.Amount(Content::Gems), 500);
}

TEST(GenericPackageDialogTest, APackageWithoutTextsLeavesItsLabelsEmptyAndLooksUpNoEmptyKey) {
  struct Case {
    std::int32_t package;
    std::string header;
    std::string description;
  };
  const std::vector<Case> cases{
      {Content::Package, "Gem Pile", "Just what you were missing"},
      {Content::LowGems, "", ""},  // its content names neither text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.package);
    OfferDialogTestBed bed;
    // The door is a temporary that is gone when this statement ends, so the dialog must not depend
    // on it to stay open.
    GenericPackageOffer().DisplayPackage(c.package);
    bed.shop.Frames(3);
    auto* dialog = bed.Live<GenericPackageDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog->HeaderText), c.header);
    EXPECT_EQ(Text(dialog->DescriptionText), c.description);
    // An empty label alone would not prove that the lookup was skipped, so the localizer's
    // recorded lookups are searched for an empty key. The sheet name is printed to show where one
    // came from.
    for (const auto& lookup : bed.shop.localizer.Lookups()) EXPECT_FALSE(lookup.key.empty()) << lookup.sheet;
    dialog->Close();
    bed.shop.Frames(3);
  }
}

}  // namespace
}  // namespace Vevidu::Game
