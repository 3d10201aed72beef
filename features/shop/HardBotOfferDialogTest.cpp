// The hard-bot offer over the stand-in store and a stand-in video source,
// headless: which offer shows, how each kind is paid, what a close records.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "features/ads/testing/StandInRewardedVideos.h"
#include "features/analytics/StatsNames.h"
#include "features/shop/HardBotOfferDialog.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopDialog.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "game/templates/content_localization.pb.h"
#include "match/commands/ClaimHardBotOfferCommand.h"
#include "match/features/FeatureHardBotManager.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "platform/store/PurchaseScript.h"
#include "player/Player.h"
#include "player/testing/BatchEndProbe.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

namespace Content = OfferDialogTestContent;
using Platform::Store::PurchaseScript;

// The marker tells a missing switch or one never set apart from a real state name, so a failed
// comparison shows which it was.
std::string State(const Engine::Ref<StateSwitch>& stateSwitch) {
  return stateSwitch && stateSwitch->State() ? *stateSwitch->State() : "<none>";
}

// The offer dialog's world: the hard-bot feature of the offer content, a
// video source, and the case counter that picks the offers that apply.
struct HardBotBed {
  // Writes the counters and the video setting before the feature is initialised and published, so
  // the first dialog opened already sees the chosen case. The offer counter starts at 5, which
  // lets a test tell a reset to 0 from an untouched value.
  explicit HardBotBed(std::int32_t hardBotCase = 0, bool videoAvailable = true) {
    bed.Bed().Registry.Register<ClaimHardBotOfferCommand>(game::PlayerCommand::kClaimHardBotOffer,
                                                          &game::PlayerCommand::claim_hard_bot_offer);
    (*bed.Bed().Record().mutable_counters())[Content::HardBotCase] = hardBotCase;
    (*bed.Bed().Record().mutable_counters())[HardBotOfferDialog::CounterKey] = 5;
    videos.videoAvailable = videoAvailable;
    ServiceLocator::SetRewardedVideos(&videos);
    hardBots.Init();
    ServiceLocator::SetFeatureHardBotManager(&hardBots);
  }
  // The service locator holds plain pointers to members of this struct. They are cleared here,
  // before those members are destroyed, so nothing can reach them through the locator afterwards.
  ~HardBotBed() {
    ServiceLocator::SetFeatureHardBotManager(nullptr);
    ServiceLocator::SetRewardedVideos(nullptr);
  }
  // Stores the answer for the test to inspect and runs three frames for the dialog to appear. The
  // result is null when the dialog has already closed itself in that time.
  HardBotOfferDialog* Open(bool veryHard = false) {
    answer = HardBotOfferDialog::Display(veryHard, "match-1");
    bed.shop.Frames(3);
    return bed.Live<HardBotOfferDialog>();
  }
  std::int32_t Counter() { return bed.Bed().Player().GetCounterValue(HardBotOfferDialog::CounterKey); }
  // The properties of each "hard_labeled_view_offer" counted, as "type accepted".
  std::vector<std::string> OfferStats() {
    std::vector<std::string> stats;
    for (const auto& count : bed.Bed().Stats.Counts) {
      // Other statistics counted during the run are passed over, so tests can compare the whole
      // list.
      if (StatsNames::Of(count.Action) != "hard_labeled_view_offer") continue;
      // Both at and std::get throw when a property is missing or is not a string, so a malformed
      // statistic fails the test instead of being dropped.
      stats.push_back(std::get<std::string>(count.Properties.at(StatsProp::type)) + " " +
                      std::get<std::string>(count.Properties.at(StatsProp::accepted)));
    }
    return stats;
  }

  OfferDialogTestBed bed;
  Testing::FakeRewardedVideoAds videos;
  FeatureHardBotManager hardBots;
  Engine::Task<bool> answer;
};

TEST(HardBotOfferDialogTest, TheOfferOfTheMomentIsShown) {
  struct Case {
    const char* name;
    std::int32_t hardBotCase;
    bool videoAvailable;
    const char* offerType;
    const char* buttons;
    std::vector<std::string> prices;  // store, premium currency, original premium currency, discount
  };
  // Case 0 yields the video offer while a video is available and the gem offer otherwise; case 3
  // yields the store offer.
  const std::vector<Case> cases = {
      {"video available", 0, true, "gemRv", "rv", {"", "", "", ""}},
      {"no video: the premium-currency offer", 0, false, "gemRv", "gem", {"", "1,200", "2,000", "40% OFF"}},
      {"store offer", 3, true, "iap", "iap", {"$1.99", "", "", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world for each row keeps counters, services and dialogs from carrying over to the
    // next.
    HardBotBed hardBot(c.hardBotCase, c.videoAvailable);
    HardBotOfferDialog* dialog = hardBot.Open(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(State(dialog->VeryHardSwitch), "veryhard");
    EXPECT_EQ(State(dialog->OfferTypeSwitch), c.offerType);
    EXPECT_EQ(State(dialog->ButtonSwitch), c.buttons);
    const std::vector<std::string> prices = {dialog->IAPPurchaseLabel->Text(), dialog->GemCostLabel->Text(),
                                             dialog->GemOriginalCostLabel->Text(), dialog->GemDiscountLabel->Text()};
    // Empty strings matter as much as prices: they show that a video offer leaves the gem labels
    // unfilled and that a store offer fills its own label alone.
    EXPECT_EQ(prices, c.prices);
    // The struck container must follow the button, on for gem and off for rv and iap.
    EXPECT_EQ(dialog->GemOriginalContainer->ActiveSelf(), std::string(c.buttons) == "gem");
  }
}

TEST(HardBotOfferDialogTest, WithoutAnOfferItClosesAtOnceAndRecordsNothing) {
  // No offer applies to case 9, so Show takes its early exit.
  HardBotBed hardBot(9);
  EXPECT_EQ(hardBot.Open(), nullptr);
  // The caller must still get an answer; a close that skipped the promise would time out here.
  ASSERT_TRUE(hardBot.bed.shop.FrameUntil(hardBot.answer, 20));
  EXPECT_FALSE(hardBot.answer.Result());
  EXPECT_EQ(hardBot.OfferStats(), std::vector<std::string>{});
  // Still the 5 set by the bed, because Close returns before the reset when there is no offer.
  EXPECT_EQ(hardBot.Counter(), 5);
}

TEST(HardBotOfferDialogTest, ThePremiumCurrencyPriceClaimsOnlyWhenHeldInFull) {
  struct Case {
    std::int32_t gems;
    bool claims;
  };
  // The two amounts sit on either side of the limit in OnGemsPurchaseClicked: the exact price
  // claims and one gem less does not.
  for (const Case& c : std::vector<Case>{{Content::HardBotGemPrice, true}, {Content::HardBotGemPrice - 1, false}}) {
    SCOPED_TRACE(c.gems);
    HardBotBed hardBot(0, false);
    hardBot.bed.shop.Give(KnownETs::PremiumCurrency, c.gems);
    HardBotOfferDialog* dialog = hardBot.Open();
    ASSERT_NE(dialog, nullptr);
    const std::int32_t coins = hardBot.bed.shop.Amount(Content::Coins);
    dialog->OnGemsPurchaseClicked();
    hardBot.bed.shop.Frames(10);
    EXPECT_EQ(hardBot.bed.shop.Shop() != nullptr, !c.claims) << "one gem short opens the shop";
    EXPECT_EQ(hardBot.bed.shop.Celebration() != nullptr, c.claims);
    // The offer dialog waits for the celebration to be closed before it closes itself, so the
    // answer can only be checked after this.
    hardBot.bed.CloseCelebration();
    hardBot.bed.shop.Frames(5);
    // Paying the exact price leaves 0, while the player who was one short keeps everything.
    EXPECT_EQ(hardBot.bed.shop.Amount(KnownETs::PremiumCurrency), c.claims ? 0 : c.gems);
    EXPECT_EQ(hardBot.bed.shop.Amount(Content::Coins), coins + (c.claims ? 1500 : 0));
    // One gem short, the offer stays open behind the shop, so its answer is still pending.
    EXPECT_EQ(hardBot.answer.IsCompleted(), c.claims);
    if (c.claims) {
      EXPECT_TRUE(hardBot.answer.Result());
      EXPECT_EQ(hardBot.OfferStats(), std::vector<std::string>{"gems true"});
      EXPECT_EQ(hardBot.Counter(), 0);
    }
  }
}

TEST(HardBotOfferDialogTest, ClosingWithoutTakingItAnswersFalseCountsAndResetsTheCounter) {
  // The default case with a video available gives the video offer, hence "rv false" below.
  HardBotBed hardBot;
  HardBotOfferDialog* dialog = hardBot.Open();
  ASSERT_NE(dialog, nullptr);
  dialog->Close();
  ASSERT_TRUE(hardBot.bed.shop.FrameUntil(hardBot.answer, 20));
  // The counter command is enqueued after the answer is set and is not awaited, so it needs a few
  // more frames to take effect.
  hardBot.bed.shop.Frames(3);
  EXPECT_FALSE(hardBot.answer.Result());
  EXPECT_EQ(hardBot.OfferStats(), std::vector<std::string>{"rv false"});
  EXPECT_EQ(hardBot.Counter(), 0);
}

TEST(HardBotOfferDialogTest, ADoubleTapClaimsOnce) {
  struct Case {
    const char* name;
    bool video;
  };
  for (const Case& c : std::vector<Case>{{"video", true}, {"premium currency", false}}) {
    SCOPED_TRACE(c.name);
    HardBotBed hardBot(0, c.video);
    // Holding the video keeps the first claim unfinished, so the second tap lands while
    // isClaiming_ is set.
    hardBot.videos.holdVideos = true;
    // Enough for three claims, so a second one would not be stopped by lack of gems: one claim
    // leaves two prices' worth, two would leave one.
    hardBot.bed.shop.Give(KnownETs::PremiumCurrency, 3 * Content::HardBotGemPrice);
    HardBotOfferDialog* dialog = hardBot.Open();
    ASSERT_NE(dialog, nullptr);
    const std::int32_t coins = hardBot.bed.shop.Amount(Content::Coins);
    // No frame runs between the taps, which makes this the tightest double tap the dialog can get.
    for (int tap = 0; tap < 2; ++tap) {
      if (c.video) {
        dialog->OnRvClicked();
      } else {
        dialog->OnGemsPurchaseClicked();
      }
    }
    if (c.video) {
      EXPECT_EQ(hardBot.videos.spawned.size(), 1U);
      // Stops the test here on a wrong count, so that the reads of spawned[0] below never touch an
      // empty list.
      ASSERT_EQ(hardBot.videos.spawned.size(), 1U);
      EXPECT_EQ(hardBot.videos.spawned[0].source, HardBotOfferDialog::Source);
      EXPECT_TRUE(hardBot.videos.spawned[0].tryUseSkipIts);
      hardBot.videos.FinishVideo();
    }
    ASSERT_TRUE(hardBot.bed.shop.FrameUntil([&] { return hardBot.bed.shop.Celebration() != nullptr; }));
    hardBot.bed.CloseCelebration();
    ASSERT_TRUE(hardBot.bed.shop.FrameUntil(hardBot.answer, 20));
    EXPECT_TRUE(hardBot.answer.Result());
    // The video offer pays 150 coins and the gem offer 1500; a double claim would show as 300 or
    // 3000.
    EXPECT_EQ(hardBot.bed.shop.Amount(Content::Coins), coins + (c.video ? 150 : 1500));
    EXPECT_EQ(hardBot.bed.shop.Amount(KnownETs::PremiumCurrency),
              3 * Content::HardBotGemPrice - (c.video ? 0 : Content::HardBotGemPrice));
  }
}

TEST(HardBotOfferDialogTest, BackIsIgnoredWhileTheStorePurchaseRuns) {
  HardBotBed hardBot(3);
  // The scripted sheet keeps the purchase open until its buy button is tapped, giving the test
  // time to try to close the dialog.
  hardBot.bed.shop.store.Store->ScriptPurchase("e_iap_starter", PurchaseScript::Sheet());
  HardBotOfferDialog* dialog = hardBot.Open();
  ASSERT_NE(dialog, nullptr);
  dialog->OnIapPurchaseClicked();
  ASSERT_TRUE(hardBot.bed.shop.FrameUntil([&] { return hardBot.bed.shop.store.Store->IsSheetOpen(); }));
  // Both ways out are tried, the back key and a direct call, as both must be refused while
  // isPurchasing_ is set.
  hardBot.bed.shop.ui.Harness.BackKey();
  dialog->Close();
  hardBot.bed.shop.Frames(3);
  // Comparing with the same pointer shows that the dialog survived, not that another one was
  // opened in its place.
  EXPECT_EQ(hardBot.bed.Live<HardBotOfferDialog>(), dialog);
  EXPECT_FALSE(hardBot.answer.IsCompleted());
  // Completing the purchase clears isPurchasing_, after which the dialog is able to close by
  // itself and answer true.
  ASSERT_TRUE(hardBot.bed.shop.ui.Harness.Tap("**/BuyButton"));
  ASSERT_TRUE(hardBot.bed.shop.FrameUntil([&] { return hardBot.bed.shop.Celebration() != nullptr; }));
  hardBot.bed.CloseCelebration();
  ASSERT_TRUE(hardBot.bed.shop.FrameUntil(hardBot.answer, 60));
  EXPECT_TRUE(hardBot.answer.Result());
  EXPECT_EQ(hardBot.OfferStats(), std::vector<std::string>{"iap true"});
}

// A held skip-it stands in for the offer's video: it goes with the offer's claim (which pays two more), in its batch.
TEST(HardBotOfferDialogTest, ASkipItGoesWithTheOfferItStandsForInItsBatch) {
  HardBotBed hardBot;
  Testing::StandInRewardedVideos videos;
  // OnRvClicked does nothing unless a video is available, so the source has to be ready before the
  // dialog is used.
  ASSERT_TRUE(hardBot.bed.shop.FrameUntil([&] { return videos.Ready(); }, 600));
  (*hardBot.bed.Bed().Record().mutable_counters())[Content::SkipItsOpen] = 1;
  hardBot.bed.shop.Give(KnownETs::ResourceSkipIts, 1);
  const std::int32_t coins = hardBot.bed.shop.Amount(Content::Coins);
  const auto skipIts = [&] { return hardBot.bed.shop.Amount(KnownETs::ResourceSkipIts); };
  // Checks the balances at the end of batches and not just at the end of the test, where a skip-it
  // spent too early would no longer show.
  BatchEndProbe probe(hardBot.bed.Bed().Player(), [&] {
    const bool claimed = hardBot.bed.shop.Amount(Content::Coins) == coins + 150;
    // Before the claim the player holds 1. Once the 150 coins are in, 1 held minus 1 spent plus 2
    // paid makes 2. A balance of 0 would mean the skip-it went without its claim.
    EXPECT_EQ(skipIts(), claimed ? 1 - 1 + 2 : 1) << "a skip-it spent and an offer claimed go together";
  });
  HardBotOfferDialog* dialog = hardBot.Open();
  ASSERT_NE(dialog, nullptr);
  dialog->OnRvClicked();
  ASSERT_TRUE(hardBot.bed.shop.FrameUntil([&] { return hardBot.bed.shop.Celebration() != nullptr; }));
  hardBot.bed.CloseCelebration();
  ASSERT_TRUE(hardBot.bed.shop.FrameUntil(hardBot.answer, 20));
  EXPECT_TRUE(hardBot.answer.Result());
  EXPECT_EQ(skipIts(), 2);
  EXPECT_EQ(hardBot.bed.shop.Amount(Content::Coins), coins + 150);
  // Without this the test could pass with the probe's check never having run.
  EXPECT_GT(probe.CommandsSeen(), 0);
}

// The skip-it that stood in for the video went before the claim: the refusal shows, and the offer stays open
// for a video or gems, with nothing paid and nothing celebrated.
TEST(HardBotOfferDialogTest, ASkipItGoneBeforeTheClaimShowsTheRefusalAndKeepsTheOffer) {
  HardBotBed hardBot;
  // The fake reports that a skip-it paid for the video although this test gives the player none,
  // which leads ClaimOfferAsync to its refusal.
  hardBot.videos.skipItSource = HardBotOfferDialog::Source;
  const std::int32_t coins = hardBot.bed.shop.Amount(Content::Coins);
  HardBotOfferDialog* dialog = hardBot.Open();
  ASSERT_NE(dialog, nullptr);
  dialog->OnRvClicked();
  Engine::Harness& screen = hardBot.bed.shop.ui.Harness;
  ASSERT_TRUE(hardBot.bed.shop.FrameUntil([&] { return screen.Find("**/AlertDialog/Panel/Body").Exists(); }));
  // Extra frames give a wrongly started celebration or close time to appear before the checks
  // below.
  hardBot.bed.shop.Frames(10);
  EXPECT_EQ(hardBot.bed.shop.Celebration(), nullptr);
  EXPECT_EQ(hardBot.bed.Live<HardBotOfferDialog>(), dialog);
  EXPECT_FALSE(hardBot.answer.IsCompleted());
  EXPECT_EQ(hardBot.bed.shop.Amount(Content::Coins), coins);
  // The refusal is an ordinary outcome, so no error may have been reported.
  EXPECT_TRUE(hardBot.bed.Bed().Game.Panics.empty());
}

}  // namespace
}  // namespace Vevidu::Game
