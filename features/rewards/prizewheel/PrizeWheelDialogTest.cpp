// The wheel dialogs' flows on the virtual clock, over the wheels' test bed:
// which wheel opens, the abandon warning, the rewarded and purchase spins,
// the game-finished wheel's view limit and forced sequence, and the infinite
// wheel's coin price and every-tenth-spin jackpot. Every spin grants its
// prize exactly once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/time/TimeSpan.h"
#include "content/ET.h"
#include "engine/scene/Node.h"
#include "features/ads/AdMediationManager.h"
#include "features/ads/RewardedVideoAds.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "features/rewards/prizewheel/GameFinishedPrizeWheelDialog.h"
#include "features/rewards/prizewheel/IapPrizeWheelDialog.h"
#include "features/rewards/prizewheel/InfinitePrizeWheelDialog.h"
#include "features/rewards/prizewheel/PrizeWheel.h"
#include "features/rewards/prizewheel/PrizeWheelDialog.h"
#include "features/rewards/prizewheel/testing/PrizeWheelTestBed.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "platform/ads/StandInAds.h"
#include "player/Player.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandExecutionContext.h"
#include "player/rules/ExperimentNames.h"
#include "player/testing/BatchEndProbe.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Testing::PrizeWheelTestBed;
constexpr std::int32_t kCoins = KnownETs::Coins;
constexpr std::int32_t kHints = PrizeWheelTestBed::Hints;
// A path prefix: the tests append the name of the button they want, such as CancelButton to stay
// or RedButton to leave.
constexpr const char* kConfirm = "**/ConfirmDialog/Panel/";
constexpr const char* kCelebration = "**/IAPCelebrationDialog/Underlay";

class PrizeWheelDialogTest : public ::testing::Test {
 protected:
  // Returns the first live T under the UI root, or null. A closed dialog can still hang in the
  // tree while its destruction is pending, so such nodes are passed over; otherwise a test could
  // pick up the dialog of its previous case.
  template <class T>
  T* Shown() {
    auto found = bed.UI.Bindings.UI.Root->GetComponentsInChildren<T>();
    for (T* dialog : found) {
      if (!dialog->GetNode().IsPendingDestroy() && !dialog->GetNode().IsDestroyed()) return dialog;
    }
    return nullptr;
  }
  std::string ShownAsset() {
    // The purchase and game-finished wheels are found here too, through their base class, so one
    // helper tells which asset is open.
    PrizeWheelDialog* dialog = Shown<PrizeWheelDialog>();
    return dialog != nullptr && dialog->DialogParams() != nullptr ? dialog->DialogParams()->AssetName : "";
  }
  std::int32_t Held(std::int32_t etid) { return bed.Player.Player().GetResourceValue(etid, GameTime::Now(), true); }
  // Everything the player holds of the wheel's prizes.
  std::pair<std::int32_t, std::int32_t> Holdings() { return {Held(kCoins), Held(kHints)}; }
  // Writes the wallet record itself, without a command, so it takes effect at once even while the
  // command queue is held up.
  void SetCoins(std::int32_t coins) { (*bed.Player.Record().mutable_wallet())[kCoins] = coins; }
  void SetVariant(std::string_view experiment, std::int32_t variant) {
    bed.Experiments->Variants[std::string(experiment)] = variant;
  }
  // Dismisses the celebration once it offers to be dismissed.
  // A chest prize is shown as a chest instead: opened, then collected.
  bool DismissCelebration() {
    // The chest is looked for only once, after this half second, so a test whose prize may be a
    // chest must run the spin to its end first. The loop for the plain celebration is more patient
    // and can be entered while the wheel still turns.
    bed.Run(0.5);
    if (auto* chest = Shown<ChestOverlayDialog>()) {
      // Only ever raised here; a test that reads it over several cases has to clear it before each
      // one.
      presentedChest = true;
      chest->ChestOverlay->OnTapToOpen();
      bed.Run(3);
      chest->ChestOverlay->OnCollectClicked();
      bed.Run(2);
      return true;
    }
    // Tries a tap every 0.05 seconds for up to 20 seconds of virtual time. That outlasts a 4
    // second spin, the 1 second pause after it and the reveal, and a celebration that never comes
    // ends in false instead of a hang.
    for (double waited = 0; waited < 20; waited += 0.05) {
      // A tap lands once the reveal has ended; before, the click catcher takes it.
      const bool tapped = bed.Exists(kCelebration) && bed.UI.Harness.Tap(kCelebration);
      bed.Run(0.05);
      if (tapped) return true;
    }
    return false;
  }
  // The prize the last spin's event named, from the dialog's wheel.
  std::optional<game::PrizeWheelItem> Spin(PrizeWheel& wheel, std::int32_t etid, std::int32_t amount) {
    auto spin = wheel.Spin(etid, amount, 0, 0);
    if (!bed.RunUntil(spin)) return std::nullopt;
    return spin.Result();
  }

  PrizeWheelTestBed bed;
  bool presentedChest = false;
};

TEST_F(PrizeWheelDialogTest, TheHighCpmSlotAndTheDeluxeUnlockChooseTheWheelAndItsWarning) {
  struct Case {
    const char* name;
    bool highCpmReady;
    bool deluxeUnlocked;
    const char* asset;
    bool warns;
    const char* countedType;
  };
  // The warning column follows the slot alone, and the deluxe asset needs both conditions. The
  // counted type goes by the wheel's id: the normal wheel is the one filed under "highcpm", and
  // only the first row differs.
  const std::vector<Case> cases = {
      {"ready, unlocked", true, true, PrizeWheelDialog::DeluxeAsset, true, "default"},
      {"ready, locked", true, false, PrizeWheelDialog::NormalAsset, true, "highcpm"},
      {"not ready, unlocked", false, true, PrizeWheelDialog::NormalAsset, false, "highcpm"},
      {"not ready, locked", false, false, PrizeWheelDialog::NormalAsset, false, "highcpm"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bed.Ads.highCpmReady = c.highCpmReady;
    bed.Player.Player().SetCounter(PrizeWheelTestBed::DeluxeOpenCounter, c.deluxeUnlocked ? 1 : 0);
    // Both recorders are emptied for each case, since the checks below expect exactly one popup
    // event and would otherwise count the closes of earlier cases.
    bed.UI.Stats.Counts.clear();
    bed.Player.Stats.Counts.clear();
    auto answer = PrizeWheelDialog::Display(false);
    bed.Run(0.2);
    ASSERT_EQ(ShownAsset(), c.asset);
    ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
    bed.Run(0.2);
    if (c.warns) {
      // Cancelling the warning keeps the wheel open; confirming closes it unspun.
      ASSERT_TRUE(bed.Exists(std::string(kConfirm) + "CancelButton"));
      ASSERT_TRUE(bed.Click(std::string(kConfirm) + "CancelButton"));
      bed.Run(0.3);
      EXPECT_EQ(ShownAsset(), c.asset);
      EXPECT_FALSE(answer.IsCompleted());
      // The second press also proves that cancelling released the close guard: were closing_ still
      // set, no new question would appear and the next click would fail.
      ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
      ASSERT_TRUE(bed.Click(std::string(kConfirm) + "RedButton"));
    }
    ASSERT_TRUE(bed.RunUntil(answer));
    EXPECT_FALSE(answer.Result());
    EXPECT_EQ(ShownAsset(), "");
    const auto popups = bed.Counted(StatsAction::view_roulette_popup);
    ASSERT_EQ(popups.size(), 1U);
    EXPECT_EQ(std::get<std::string>(popups[0]->at(StatsProp::type)), c.countedType);
    EXPECT_EQ(std::get<std::int32_t>(popups[0]->at(StatsProp::accepted)), 0);
    const auto highCpm = bed.Counted(StatsAction::view_high_cpm_rv);
    // Two closes were tried on a wheel that warns, yet one event is expected: the cancelled try
    // returns before it counts.
    ASSERT_EQ(highCpm.size(), c.warns ? 1U : 0U);
    if (c.warns) {
      // The reminder was seen on the cancelled try and again on this one, and the flag reported is
      // 1, not a tally.
      EXPECT_EQ(std::get<std::int32_t>(highCpm[0]->at(StatsProp::saw_reminder)), 1);
    }
  }
}

TEST_F(PrizeWheelDialogTest, AWatchedVideoSpinsOnceGrantsOnceAndAnswersTrue) {
  // A held video stays on screen until FinishVideo, which leaves room to tap a second time while
  // the payment is under way.
  bed.Ads.holdVideos = true;
  auto answer = PrizeWheelDialog::Display(false);
  bed.Run(0.2);
  ASSERT_TRUE(bed.Click("**/SpinButton"));
  ASSERT_TRUE(bed.Click("**/SpinButton"));  // a second tap while the video plays
  const auto before = Holdings();           // the prize comes as the spin starts
  bed.Ads.FinishVideo();
  bed.Run(0.5);
  PrizeWheelDialog* dialog = Shown<PrizeWheelDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->prizeWheel->IsSpinning());
  ASSERT_TRUE(bed.Click("**/SpinButton"));  // a tap while the wheel turns
  // The click reaches the button but Close ignores it while the wheel turns. Had it closed the
  // dialog, no celebration would follow below.
  ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
  EXPECT_EQ(bed.Ads.spawned.size(), 1U);
  EXPECT_EQ(bed.Ads.spawned[0].source, "prize_wheel");
  EXPECT_EQ(bed.Ads.spawned[0].currencyRewarded, "wheel_spins");
  EXPECT_TRUE(bed.Ads.spawned[0].tryUseSkipIts);
  // Copied out of the dialog, because the list is compared with the holdings after the dialog has
  // closed.
  const std::vector<game::PrizeWheelItem> items = dialog->prizeWheel->PrizeItems();
  ASSERT_TRUE(DismissCelebration());
  ASSERT_TRUE(bed.RunUntil(answer));
  EXPECT_TRUE(answer.Result());
  bed.Run(0.5);
  const auto after = Holdings();
  // The widget's own grant is the only one: exactly one prize of the wheel.
  const std::int32_t gained = (after.first - before.first) + (after.second - before.second);
  EXPECT_GT(gained, 0);
  // Looks for one item that explains the whole change. For a prize of, say, 50 coins, coins must
  // be up by exactly 50 and hints unchanged; a second grant of either kind would match neither
  // condition.
  bool onePrize = false;
  for (const auto& item : items) {
    const bool coins = item.grant().grant_subject_id() == kCoins;
    onePrize |= (coins ? after.first - before.first : after.second - before.second) == item.grant().grant_amount() &&
                (coins ? after.second == before.second : after.first == before.first);
  }
  EXPECT_TRUE(onePrize);
  EXPECT_EQ(bed.Ads.spawned.size(), 1U);
}

// A game killed during the shop's spin keeps what the last batch left: the prize only with its cooldown.
TEST_F(PrizeWheelDialogTest, TheShopsSpinPaysItsPrizeAndStartsItsCooldownInOneBatch) {
  bed.Ads.holdVideos = true;
  const auto before = Holdings();
  BatchEndProbe probe(bed.Player.Player(), [&] {
    // Compares two yes-or-no facts, so both outcomes pass as long as they agree: nothing paid and
    // no cooldown, or the prize paid with its cooldown. A batch that left only one of them fails.
    EXPECT_EQ(Holdings() != before, bed.Player.Record().has_last_shop_roulette_rv())
        << "the prize and the cooldown are kept together";
  });
  auto answer = PrizeWheelDialog::Display(true);
  bed.Run(0.2);
  ASSERT_TRUE(bed.Click("**/SpinButton"));
  bed.Ads.FinishVideo();
  bed.Run(1);
  PrizeWheelDialog* dialog = Shown<PrizeWheelDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(dialog->prizeWheel->IsSpinning());
  EXPECT_NE(Holdings(), before) << "the prize is paid as the spin starts";
  EXPECT_TRUE(bed.Player.Record().has_last_shop_roulette_rv()) << "and its cooldown runs from then";
  ASSERT_TRUE(DismissCelebration());
  ASSERT_TRUE(bed.RunUntil(answer));
  EXPECT_TRUE(answer.Result());
  // Guards against an empty pass: had the probe seen no command, its check would never have run
  // and the test would prove nothing.
  EXPECT_GT(probe.CommandsSeen(), 0);
}

// A skip-it spent in place of the video goes only after the prize: a game killed at any point of the spin,
// the celebration included, never loses both, on the normal, deluxe and shop's wheels.
TEST_F(PrizeWheelDialogTest, ASkipItSpentForASpinGoesOnlyAfterThePrize) {
  Platform::Ads::StandInAds sdk;
  AdMediationManager ads(sdk, AdMediationDependencies{});
  RewardedVideoAds videos(ads);
  ServiceLocator::SetRewardedVideos(&videos);
  struct Case {
    const char* name;
    std::int32_t wheel;
    bool deluxe;
    bool shop;
  };
  const std::vector<Case> cases = {
      {"the normal wheel", KnownETs::FeaturePrizeWheel, false, false},
      {"the deluxe wheel", KnownETs::FeaturePrizeWheelHighCpm, true, false},
      {"the shop's wheel", KnownETs::FeaturePrizeWheel, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (*bed.Player.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 1;
    // Taken afresh for each wheel, since the prizes of the earlier cases stay in the wallet. The
    // skip-it is put back to 1 just above for the same reason: the case before has spent it.
    const auto before = Holdings();
    BatchEndProbe probe(bed.Player.Player(), [&] {
      // Silent while the skip-it is still held. Once it is gone the holdings must already differ,
      // so the same batch or an earlier one has to have paid the prize.
      if (Held(KnownETs::ResourceSkipIts) == 0) EXPECT_NE(Holdings(), before) << "the skip-it went before the prize";
    });
    // The deluxe flag is passed twice, as the abandon warning and as the choice of asset, which
    // matches how the deluxe wheel is opened in play.
    auto answer = PrizeWheelDialog::Display(c.wheel, c.deluxe, false, c.deluxe, false, c.shop);
    bed.Run(0.2);
    ASSERT_TRUE(bed.Click("**/SpinButton"));
    bed.Run(1);
    PrizeWheelDialog* dialog = Shown<PrizeWheelDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->prizeWheel->IsSpinning());
    EXPECT_EQ(Held(KnownETs::ResourceSkipIts), 0) << "the skip-it went as the spin started";
    ASSERT_TRUE(DismissCelebration());
    ASSERT_TRUE(bed.RunUntil(answer));
    EXPECT_TRUE(answer.Result());
    EXPECT_NE(Holdings(), before);
    EXPECT_GT(probe.CommandsSeen(), 0);
    EXPECT_FALSE(ads.FullScreenAdUnderWay());
  }
  // Puts the bed's ads back before the local ones go out of scope; the locator holds a plain
  // pointer and would be left pointing at a destroyed object.
  ServiceLocator::SetRewardedVideos(&bed.Ads);
}

// Held, but every prize at its cap: the wheel turns, grants nothing, keeps the skip-it and celebrates nothing. The
// skip-it that stood in for the video went meanwhile: the refusal shows and the wheel does not turn.
TEST_F(PrizeWheelDialogTest, PrizesAtTheirCapCelebrateNothingAndASkipItGoneRefusesTheSpin) {
  constexpr std::int32_t cap = 1'000'000;
  // Makes the bed's ads answer that a skip-it stood in for the video, whatever the wallet holds.
  // The second block relies on this to name a skip-it that is no longer there.
  bed.Ads.skipItSource = "prize_wheel";
  {
    SCOPED_TRACE("at their cap");
    (*bed.Player.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 1;
    SetCoins(cap);
    (*bed.Player.Record().mutable_wallet())[kHints] = cap;
    auto answer = PrizeWheelDialog::Display(false);
    bed.Run(0.2);
    ASSERT_TRUE(bed.Click("**/SpinButton"));
    // No tap is needed: the spin completes with nothing, so the dialog skips the celebration and
    // closes by itself after its pause.
    ASSERT_TRUE(bed.RunUntil(answer));
    EXPECT_FALSE(bed.Exists(kCelebration));
    EXPECT_EQ(Holdings(), std::pair(cap, cap));
    EXPECT_EQ(Held(KnownETs::ResourceSkipIts), 1);
  }
  {
    // The wallet is emptied while the ads still name a skip-it as the payment, which is the
    // mismatch that brings up the refusal.
    SCOPED_TRACE("gone");
    (*bed.Player.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 0;
    const auto before = Holdings();
    auto answer = PrizeWheelDialog::Display(false);
    bed.Run(0.2);
    ASSERT_TRUE(bed.Click("**/SpinButton"));
    ASSERT_TRUE(bed.Click("**/AlertDialog/Panel/OkButton")) << "the refusal shows";
    PrizeWheelDialog* dialog = Shown<PrizeWheelDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->prizeWheel->IsSpinning());
    EXPECT_EQ(Holdings(), before);
    EXPECT_FALSE(answer.IsCompleted()) << "the player may spin with a video";
    ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
    ASSERT_TRUE(bed.RunUntil(answer));
  }
  EXPECT_TRUE(bed.Player.Game.Panics.empty());
}

TEST_F(PrizeWheelDialogTest, AFailedVideoAlertsAndASkippedOneSaysNothing) {
  // Neither pass earns a reward; they differ only in whether the video finished. Unfinished counts
  // as a failure and alerts, finished but unrewarded counts as skipped and stays quiet.
  for (const bool finishes : {false, true}) {
    SCOPED_TRACE(finishes ? "skipped" : "failed");
    bed.Ads.rewards = false;
    bed.Ads.videosFinish = finishes;
    auto answer = PrizeWheelDialog::Display(false);
    bed.Run(0.2);
    ASSERT_TRUE(bed.Click("**/SpinButton"));
    bed.Run(0.3);
    EXPECT_EQ(bed.Exists("**/AlertDialog/Panel/OkButton"), !finishes);
    EXPECT_EQ(ShownAsset(), PrizeWheelDialog::NormalAsset);
    if (!finishes) {
      EXPECT_EQ(bed.UI.Harness.Find("**/AlertDialog/Panel/Header").Text(), "No video right now");
      ASSERT_TRUE(bed.Click("**/AlertDialog/Panel/OkButton"));
    }
    ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
    ASSERT_TRUE(bed.RunUntil(answer));
    EXPECT_FALSE(answer.Result());
  }
}

TEST_F(PrizeWheelDialogTest, TheUnspunWheelGoesOnToThePurchaseWheelOnlyAfterTwoHours) {
  SetVariant(ExperimentNames::IapPrizeWheel, 1);
  // The hours lie on either side of the limit. The case that stays shut comes first, so no
  // purchase has been recorded when the later one expects exactly one.
  for (const auto& [hours, opens] : std::vector<std::pair<int, bool>>{{1, false}, {3, true}}) {
    SCOPED_TRACE(std::to_string(hours) + " hours since the purchase wheel was seen");
    bed.Player.Run(SetTimerCommand::Create(IapPrizeWheelDialog::SeenTimer,
                                           GameTime::Now().Subtract(Common::TimeSpan::FromHours(hours))));
    // The close click below ends the first wheel unspun, and only then is the purchase wheel
    // considered. One answer covers both, so it is still pending while the second is open.
    auto answer = PrizeWheelDialog::BeginDisplay();
    bed.Run(0.2);
    ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
    bed.Run(0.3);
    if (!opens) {
      ASSERT_TRUE(bed.RunUntil(answer));
      EXPECT_FALSE(answer.Result());
      EXPECT_EQ(ShownAsset(), "");
      continue;
    }
    ASSERT_EQ(ShownAsset(), PrizeWheelDialog::IapAsset);
    bed.Run(0.2);
    // Opening it sets the seen-timer to now.
    EXPECT_EQ(bed.Player.Player().GetTimeSinceTimer(IapPrizeWheelDialog::SeenTimer), 0);
    EXPECT_EQ(bed.UI.Harness.Find("**/BuyButton/Price").Text(), "$3.99");
    ASSERT_TRUE(bed.Click("**/BuyButton"));
    bed.Run(0.5);
    ASSERT_EQ(bed.Store.bought.size(), 1U);
    // The test's player has spent nothing so far, so the non-payer's wheel is the one offered and
    // sold.
    EXPECT_EQ(bed.Store.bought[0],
              (std::pair<std::int32_t, std::string>{KnownETs::IapPrizeWheelNonPayer, "iap_prize_wheel"}));
    ASSERT_TRUE(DismissCelebration());
    ASSERT_TRUE(bed.RunUntil(answer));
    // True although the first wheel was closed unspun: the purchase wheel's answer becomes that of
    // the whole sequence.
    EXPECT_TRUE(answer.Result());
  }
}

// The sale grants the prize, so a game that dies during the spin has it; the spin only shows it.
TEST_F(PrizeWheelDialogTest, APaidSpinSellsItsPrizeAndTheSpinGrantsNothingMore) {
  auto answer = PrizeWheelDialog::Display(KnownETs::PrizeWheelIapNonPayer, false, false, false, true, false);
  bed.Run(0.2);
  IapPrizeWheelDialog* dialog = Shown<IapPrizeWheelDialog>();
  ASSERT_NE(dialog, nullptr);
  const std::vector<game::PrizeWheelItem> items = dialog->prizeWheel->PrizeItems();
  const auto before = Holdings();
  ASSERT_TRUE(bed.Click("**/BuyButton"));
  bed.Run(0.5);
  ASSERT_EQ(bed.Store.soldGrants.size(), 1U);
  ASSERT_EQ(bed.Store.soldGrants[0].size(), 1U);
  // Copied from what the store recorded, to be matched by subject and amount with the wheel's own
  // items: the prize has to be drawn before the sale for the sale to carry it.
  const game::Grant sold = bed.Store.soldGrants[0][0];
  EXPECT_TRUE(std::any_of(items.begin(), items.end(), [&sold](const game::PrizeWheelItem& item) {
    return item.grant().grant_subject_id() == sold.grant_subject_id() &&
           item.grant().grant_amount() == sold.grant_amount();
  })) << "the sale carries a prize of the wheel";
  ASSERT_TRUE(DismissCelebration());
  ASSERT_TRUE(bed.RunUntil(answer));
  EXPECT_TRUE(answer.Result());
  bed.Run(0.5);
  // The bed's store records the sale without paying it out, so a change in the holdings could come
  // only from the wheel granting the prize a second time.
  EXPECT_EQ(Holdings(), before) << "the store grants the sale; the wheel grants nothing of its own";
}

TEST_F(PrizeWheelDialogTest, ACancelledPurchaseAlertsAndKeepsThePurchaseWheelOpen) {
  // Sets the store's reply in advance; the purchase wheel must treat it as unpaid, leave the spin
  // unsold and stay open.
  bed.Store.answer = PurchaseResult{.Successful = false, .ErrorReason = "UserCancelled"};
  auto answer = PrizeWheelDialog::Display(KnownETs::PrizeWheelIapNonPayer, false, false, false, true, false);
  bed.Run(0.2);
  ASSERT_TRUE(bed.Click("**/BuyButton"));
  bed.Run(0.5);
  // The baked sheets file this key in lower case, so the test's localizer shows the key asked for.
  EXPECT_NE(bed.UI.Harness.Find("**/AlertDialog/Panel/Header").Text().find("PurchaseCancelled_Header"),
            std::string::npos);
  ASSERT_TRUE(bed.Click("**/AlertDialog/Panel/OkButton"));
  EXPECT_EQ(ShownAsset(), PrizeWheelDialog::IapAsset);
  EXPECT_FALSE(Shown<IapPrizeWheelDialog>()->DidSpin());
  ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
  ASSERT_TRUE(bed.RunUntil(answer));
  EXPECT_FALSE(answer.Result());
}

TEST_F(PrizeWheelDialogTest, TheGameFinishedWheelShowsTwelveTimesAtVariantOneAndNeedsAnAd) {
  struct Case {
    std::int32_t variant;
    std::optional<std::int32_t> seen;
    bool video;
    bool interstitial;
    bool shows;
  };
  // Variant 0 never shows. Variant 1 stops at twelve views: 11 seen still opens, 12 does not.
  // Variant 2 opens even after 40, and an interstitial alone is enough for it, but with no ad of
  // either kind it stays shut.
  const std::vector<Case> cases = {
      {0, std::nullopt, true, true, false}, {1, std::nullopt, true, false, true}, {1, 11, true, false, true},
      {1, 12, true, false, false},          {2, 40, false, true, true},           {2, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant) + ", seen " + std::to_string(c.seen.value_or(-1)));
    SetVariant(ExperimentNames::GameFinishedRoulette, c.variant);
    // Erased rather than set to 0, so that the cases without a count test a player whose record
    // has no such counter at all.
    bed.Player.Record().mutable_counters()->erase(GameFinishedPrizeWheelDialog::SeenCounter);
    if (c.seen) bed.Player.Player().SetCounter(GameFinishedPrizeWheelDialog::SeenCounter, *c.seen);
    bed.Ads.videoAvailable = c.video;
    bed.Ads.interstitialReady = c.interstitial;
    EXPECT_EQ(GameFinishedPrizeWheelDialog::ShouldShow(), c.shows);
  }
}

TEST_F(PrizeWheelDialogTest, TheGameFinishedSpinsFollowTheirVariantsSequenceAndGrantOnce) {
  struct Case {
    std::int32_t variant;
    std::int32_t spinsBefore;
    std::optional<std::int32_t> forcedPosition;
  };
  // Position 6 holds a silver chest of 5 hints, presented as a chest.
  const std::vector<Case> cases = {{1, 0, 0}, {1, 1, 7},           {1, 5, 6}, {1, 12, 7}, {1, 13, std::nullopt},
                                   {2, 4, 4}, {2, 5, std::nullopt}};
  const game::PrizeWheelTable& table = ET::Get(KnownETs::PrizeWheelGameFinished)->components().prize_wheel().tables(0);
  for (const Case& c : cases) {
    SCOPED_TRACE("variant " + std::to_string(c.variant) + " after " + std::to_string(c.spinsBefore) + " spins");
    SetVariant(ExperimentNames::GameFinishedRoulette, c.variant);
    bed.Player.Player().SetCounter(GameFinishedPrizeWheelDialog::SpinsCounter, c.spinsBefore);
    const std::int32_t seen = bed.Player.Player().GetCounterValue(GameFinishedPrizeWheelDialog::SeenCounter);
    bed.UI.Stats.Counts.clear();
    bed.Player.Stats.Counts.clear();
    auto answer = GameFinishedPrizeWheelDialog::DisplayGameFinished();
    bed.Run(0.3);
    EXPECT_EQ(ShownAsset(), GameFinishedPrizeWheelDialog::Asset);
    // The view is counted on opening, before any spin, so a player who only looks uses up one of
    // the views.
    EXPECT_EQ(bed.Player.Player().GetCounterValue(GameFinishedPrizeWheelDialog::SeenCounter), seen + 1);
    const auto before = Holdings();
    presentedChest = false;
    ASSERT_TRUE(bed.Click("**/SpinButton"));
    // Longer than the 4 second spin, so that a chest is already up when DismissCelebration makes
    // its single check for one.
    bed.Run(6);
    ASSERT_TRUE(DismissCelebration());
    if (c.forcedPosition) {
      EXPECT_EQ(presentedChest, *c.forcedPosition == 6);
    }
    ASSERT_TRUE(bed.RunUntil(answer));
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(bed.Player.Player().GetCounterValue(GameFinishedPrizeWheelDialog::SpinsCounter), c.spinsBefore + 1);
    const auto spins = bed.Counted(StatsAction::game_finished_roulette_spin);
    ASSERT_EQ(spins.size(), 1U);
    // The reward property is sent only for a forced spin; its absence is how the event marks a
    // free draw.
    EXPECT_EQ(spins[0]->contains(StatsProp::reward), c.forcedPosition.has_value());
    const auto after = Holdings();
    const std::int32_t coins = after.first - before.first;
    const std::int32_t hints = after.second - before.second;
    // True when exactly one of the two rose. Position 6 gives 5 hints: coins 0 and hints 5 make
    // false against true. Two prizes, or none, make the sides equal and fail.
    EXPECT_TRUE((coins > 0) != (hints > 0));  // exactly one prize
    if (c.forcedPosition) {
      EXPECT_EQ(std::get<std::int32_t>(spins[0]->at(StatsProp::reward)), *c.forcedPosition);
      const game::Grant& forced = table.items(*c.forcedPosition).grant();
      EXPECT_EQ(forced.grant_subject_id() == kCoins ? coins : hints, forced.grant_amount());
    }
  }
}

// The player has watched the video before the wheel turns: a game killed
// (or torn down) during the show keeps the prize, and nothing pays it twice.
TEST_F(PrizeWheelDialogTest, TheGameFinishedSpinPaysItsPrizeAsTheWheelStartsAndOnlyOnce) {
  for (const bool tornDownMidSpin : {false, true}) {
    SCOPED_TRACE(tornDownMidSpin ? "torn down mid-spin" : "watched to the end");
    SetVariant(ExperimentNames::GameFinishedRoulette, 1);
    // Back to 0 for both passes, so each one is the first spin of the sequence and the counter
    // must read 1 after it.
    bed.Player.Player().SetCounter(GameFinishedPrizeWheelDialog::SpinsCounter, 0);
    auto answer = GameFinishedPrizeWheelDialog::DisplayGameFinished();
    bed.Run(0.3);
    const auto before = Holdings();
    ASSERT_TRUE(bed.Click("**/SpinButton"));
    bed.Run(1);
    auto* dialog = Shown<GameFinishedPrizeWheelDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->prizeWheel->IsSpinning());
    // Read one second into the spin and compared again at the end: equal holdings then mean that
    // neither the finish nor the teardown paid anything more.
    const auto paid = Holdings();
    EXPECT_NE(paid, before) << "the prize is paid as the wheel starts";
    EXPECT_EQ(bed.Player.Player().GetCounterValue(GameFinishedPrizeWheelDialog::SpinsCounter), 1);
    if (tornDownMidSpin) {
      Engine::Object::Destroy(&dialog->GetNode());
      // Eight seconds outlast the whole spin, so anything the destroyed wheel had left scheduled
      // would have had its chance to run. The answer is not awaited, because this dialog was never
      // closed.
      bed.Run(8);
    } else {
      bed.Run(5);
      ASSERT_TRUE(DismissCelebration());
      ASSERT_TRUE(bed.RunUntil(answer));
    }
    EXPECT_EQ(Holdings(), paid);
    EXPECT_EQ(bed.Player.Player().GetCounterValue(GameFinishedPrizeWheelDialog::SpinsCounter), 1);
  }
}

TEST_F(PrizeWheelDialogTest, TheInfiniteWheelsCoinSpinCostsTwentyAndRefusesNineteen) {
  // Without a video the wheel offers its coin buttons instead, which are the ones under test.
  bed.Ads.videoAvailable = false;
  for (const auto& [coins, spins] : std::vector<std::pair<std::int32_t, bool>>{{19, false}, {20, true}}) {
    SCOPED_TRACE(std::to_string(coins) + " coins");
    SetCoins(coins);
    auto answer = PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheel, false, true, false, false, false);
    bed.Run(0.2);
    auto* dialog = Shown<InfinitePrizeWheelDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->coinButton->ActiveSelf());
    EXPECT_FALSE(dialog->rvButtons->ActiveSelf());
    // The first spin is free; the coin spins and the claim follow it.
    ASSERT_TRUE(bed.Click("**/FreeSpinButton"));
    bed.Run(5);
    ASSERT_EQ(dialog->stateSwitch->State(), std::optional<std::string>("claim"));
    const std::optional<game::Grant> first = dialog->CurrentPrize();
    ASSERT_TRUE(first.has_value());
    // Set again after the free spin, so the coin spin is tried with exactly 19 or 20 coins. One
    // coin decides between a refusal and a spin that leaves nothing.
    SetCoins(coins);
    ASSERT_TRUE(bed.Click("**/CoinSpinButton"));
    bed.Run(5);
    EXPECT_EQ(bed.Exists("**/AlertDialog/Panel/OkButton"), !spins);
    EXPECT_EQ(dialog->Spins(), spins ? 2 : 1);
    if (!spins) {
      EXPECT_EQ(bed.UI.Harness.Find("**/AlertDialog/Panel/Header").Text(), "Not enough");
      ASSERT_TRUE(bed.Click("**/AlertDialog/Panel/OkButton"));
      EXPECT_EQ(Held(kCoins), 19);
      // The coin claim is refused too, and nothing is granted.
      ASSERT_TRUE(bed.Click("**/CoinClaimButton"));
      bed.Run(0.5);
      EXPECT_EQ(Held(kCoins), 19);
      ASSERT_TRUE(bed.Click("**/AlertDialog/Panel/OkButton"));
      ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
      ASSERT_TRUE(bed.RunUntil(answer));
      continue;
    }
    // The prize shown is not a coin one here: 20 spent, nothing else changed.
    const game::Grant prize = *dialog->CurrentPrize();
    EXPECT_EQ(Held(kCoins), 0);
    // The spin took the last coins, so the claim needs its own 20. The holdings are read after
    // this refill, which keeps it out of the differences below.
    SetCoins(20);
    const auto before = Holdings();
    ASSERT_TRUE(bed.Click("**/CoinClaimButton"));
    bed.Run(0.5);
    ASSERT_TRUE(DismissCelebration());
    ASSERT_TRUE(bed.RunUntil(answer));
    EXPECT_TRUE(answer.Result());
    const auto after = Holdings();
    const bool coinPrize = prize.grant_subject_id() == kCoins;
    // The price goes either way and the prize is added to its own side. A 50 coin prize would give
    // -20 + 50 = 30 coins and no hints; 5 hints would give -20 coins and 5 hints.
    EXPECT_EQ(after.first - before.first, -20 + (coinPrize ? prize.grant_amount() : 0));
    EXPECT_EQ(after.second - before.second, coinPrize ? 0 : prize.grant_amount());
  }
}

TEST_F(PrizeWheelDialogTest, EveryTenthInfiniteSpinLandsOnTheLargestCoinPrizeAndOthersAvoidTheShownOne) {
  auto answer = PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheel, false, true, false, false, false);
  bed.Run(0.2);
  auto* dialog = Shown<InfinitePrizeWheelDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->HighestCoin(), 200);
  const auto before = Holdings();
  std::optional<game::Grant> shown;
  for (int spin = 1; spin <= 20; ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    // The video button is tried first and is missing only before the first spin, where the free
    // one is taken. That is why 20 spins are matched by 19 videos below.
    ASSERT_TRUE(bed.Click("**/RvSpinButton") || bed.Click("**/FreeSpinButton"));
    bed.Run(5);
    ASSERT_EQ(dialog->Spins(), spin);
    const std::optional<game::Grant> prize = dialog->CurrentPrize();
    ASSERT_TRUE(prize.has_value());
    // Spins 10 and 20 are forced to the largest coin prize. They are exempt from the rule against
    // repeats, since the prize before them may have been the same one.
    if (spin % 10 == 0) {
      EXPECT_EQ(prize->grant_subject_id(), kCoins);
      EXPECT_EQ(prize->grant_amount(), 200);
    } else if (shown) {
      EXPECT_FALSE(prize->grant_subject_id() == shown->grant_subject_id() &&
                   prize->grant_amount() == shown->grant_amount());
    }
    // The pointer sits on the prize shown.
    const float step = 360.0F / 8.0F;
    const float z = dialog->prizeWheel->wedgeContainer->Rect().LocalEulerAngles().z;
    const game::PrizeWheelItem* item = dialog->prizeWheel->GetItemWithGrant(&*prize);
    ASSERT_NE(item, nullptr);
    // The item points into the wheel's own list, so subtracting the start of that list gives its
    // position. On a copy of the list the subtraction would mean nothing.
    const auto index = static_cast<float>(item - dialog->prizeWheel->PrizeItems().data());
    // fmod keeps the sign, so a full turn is added and the remainder taken again: -90 becomes 270.
    // Position 3 is expected at 135 degrees, and an angle of 1575, four turns further, comes out
    // the same.
    EXPECT_NEAR(std::fmod(std::fmod(z, 360.0F) + 360.0F, 360.0F), std::fmod(index * step, 360.0F), 1e-2);
    shown = prize;
  }
  // The spins themselves grant nothing: only a claim does.
  EXPECT_EQ(Holdings(), before);
  EXPECT_EQ(bed.Ads.spawned.size(), 19U);
  ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
  ASSERT_TRUE(bed.RunUntil(answer));
  EXPECT_TRUE(answer.Result());
}

// A game killed between a coin payment and what it pays for keeps its coins rather than losing them for nothing:
// the spin is decided, or the prize granted, before the price is charged.
TEST_F(PrizeWheelDialogTest, TheInfiniteWheelChargesItsCoinsOnlyAfterWhatTheyPayFor) {
  bed.Ads.videoAvailable = false;
  auto answer = PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheel, false, true, false, false, false);
  bed.Run(0.2);
  auto* dialog = Shown<InfinitePrizeWheelDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(bed.Click("**/FreeSpinButton"));
  bed.Run(5);
  // The order matters: the coin spin leaves a new prize on show, and the claim then takes that
  // prize and closes the wheel.
  for (const char* button : {"**/CoinSpinButton", "**/CoinClaimButton"}) {
    SCOPED_TRACE(button);
    // Exactly one price for each button, so the wallet can bear one payment and no more.
    SetCoins(InfinitePrizeWheelDialog::CoinPrice);
    const auto before = Holdings();
    const game::Grant shown = *dialog->CurrentPrize();
    // Reads the current prize anew on each call, so the probe can tell at the end of a batch
    // whether the paid spin has been decided yet.
    const auto stillShown = [&] {
      return dialog->CurrentPrize()->grant_subject_id() == shown.grant_subject_id() &&
             dialog->CurrentPrize()->grant_amount() == shown.grant_amount();
    };
    // Compared as a std::string, because comparing two char pointers would test addresses and not
    // text.
    const bool spin = button == std::string("**/CoinSpinButton");
    BatchEndProbe probe(bed.Player.Player(), [&] {
      const bool charged =
          Holdings() == std::make_pair(before.first - InfinitePrizeWheelDialog::CoinPrice, before.second);
      // For the spin, a charge is wrong while the old prize is still on show. For the claim, any
      // moment with the price gone and nothing else changed is wrong: with the prize granted
      // first, the holdings never pass through that state.
      EXPECT_FALSE(charged && (spin ? stillShown() : true)) << "paid for nothing yet";
    });
    ASSERT_TRUE(bed.Click(button));
    bed.Run(5);
    // More than one command must be seen, since the check is about what lies between the payment
    // and the thing paid for.
    EXPECT_GT(probe.CommandsSeen(), 1);
    if (spin) {
      EXPECT_FALSE(stillShown());
      EXPECT_EQ(Held(kCoins), before.first - InfinitePrizeWheelDialog::CoinPrice);
    }
  }
  ASSERT_TRUE(DismissCelebration());
  ASSERT_TRUE(bed.RunUntil(answer));
  EXPECT_TRUE(answer.Result());
}

TEST_F(PrizeWheelDialogTest, TheInfiniteWheelTakesOnePaymentAtATime) {
  bed.Ads.videoAvailable = false;
  auto answer = PrizeWheelDialog::Display(KnownETs::FeaturePrizeWheel, false, true, false, false, false);
  bed.Run(0.2);
  auto* dialog = Shown<InfinitePrizeWheelDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(bed.Click("**/FreeSpinButton"));
  bed.Run(5);
  ASSERT_EQ(dialog->stateSwitch->State(), std::optional<std::string>("claim"));
  const game::Grant shown = *dialog->CurrentPrize();
  // A command of another screen holds the queue, so each tap's charge would wait behind it.
  Engine::Promise<game::PlayerCommandResult> held;
  // The handler returns the task of a promise the test keeps, so this command stays unfinished and
  // the queue stands still until the promise is answered.
  bed.Player.Registry.Register(game::PlayerCommand::kAdmin,
                               [&held](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                       PlayerCommandExecutionContext&) { return held.GetTask(); });
  game::PlayerCommand hold;
  hold.mutable_admin();
  const auto holding = game::Enqueue(std::move(hold));
  SetCoins(30);  // enough for one coin spin, not for two
  // The handlers are called directly, one after another with no time run between them. The first
  // tap's charge is still waiting when the next two arrive, so only the dialog's own guard can
  // refuse them.
  dialog->OnCoinSpinClicked();
  dialog->OnCoinSpinClicked();
  dialog->OnCoinClaimClicked();
  // Releases the queue; whatever payments the three taps put in it are now carried out.
  held.TrySetResult(game::PlayerCommandResultOK());
  bed.Run(5);
  // 30 less one price of 20 leaves 10. The wallet could not have paid twice anyway, so the spin
  // count and the changed prize below are needed to show which of the taps was honoured.
  EXPECT_EQ(Held(kCoins), 10) << "one spin paid, once";
  // The free spin and one paid spin.
  EXPECT_EQ(dialog->Spins(), 2);
  EXPECT_FALSE(dialog->CurrentPrize()->grant_subject_id() == shown.grant_subject_id() &&
               dialog->CurrentPrize()->grant_amount() == shown.grant_amount())
      << "the shown prize was not claimed meanwhile";
  EXPECT_TRUE(bed.Player.Game.Panics.empty());
  ASSERT_TRUE(bed.Click("**/Panel/CloseButton"));
  ASSERT_TRUE(bed.RunUntil(answer));
}

}  // namespace
}  // namespace Vevidu::Game
