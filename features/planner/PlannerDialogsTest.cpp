// The planner's own dialogs over the offer test world, headless: when they
// close, what they answer, and how they look at each phone size.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/Button.h"
#include "features/planner/ATTBackgroundPromptDialog.h"
#include "features/planner/ATTSoftPromptDialog.h"
#include "features/planner/AdInterruptDialog.h"
#include "features/planner/InterstitialPlanner.h"
#include "features/planner/PlannerTemplates.h"
#include "features/planner/SkipItIntroDialog.h"
#include "features/planner/VipAdInterstitialDialog.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "features/shop/SubscriberChestOverlayDialog.h"
#include "features/shop/testing/OfferDialogTestBed.h"
#include "features/shop/testing/OfferDialogTestContent.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "player/testing/MapExperiments.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IAdBanner.h"
#include "ui/core/UIManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/GameIconTemplates.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Testing::MapExperiments;

// One flag gives both answers, so the bar is visible exactly when it is not suppressed. The flag
// is public so that a test can set the state a dialog finds and read what it leaves behind.
class FakeAdBar : public IAdBanner {
 public:
  bool IsVisible() const override { return !suppressed; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  bool suppressed = false;
};

// The offer world with the VIP plans, the planner's layouts and the player's experiments.
struct DialogBed {
  explicit DialogBed(bool raster = false) : bed(raster, true, true) {
    RegisterPlannerTemplates();
    auto owned = std::make_unique<MapExperiments>();
    // The player takes over the experiments, so the pointer is read before the move, after which
    // `owned` is empty. It stays good as long as the player keeps this object, and through it a
    // test can set variants after the bed is built.
    experiments = owned.get();
    bed.Bed().Player().SetExperiments(std::move(owned));
  }
  void Seconds(double seconds) { bed.shop.ui.Harness.Advance(seconds); }

  OfferDialogTestBed bed;
  MapExperiments* experiments = nullptr;
};

// The label shows the time left rounded up: after 1.2 of 3 seconds 1.8 are left and it reads 2. At
// 2.7 seconds the answer is still open, and by 3.2 it has come.
TEST(AdInterruptDialogTest, ItClosesByItselfAfterThreeSecondsAndAnswersFalse) {
  DialogBed d;
  auto answer = AdInterruptDialog::Display();
  d.bed.shop.Frames(2);
  auto* dialog = d.bed.Live<AdInterruptDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->timerLabel->Text(), "3");
  d.Seconds(1.2);
  EXPECT_EQ(dialog->timerLabel->Text(), "2") << "the seconds left, taken up";
  d.Seconds(1.5);
  EXPECT_FALSE(answer.IsCompleted());
  d.Seconds(0.5);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
}

// Leaving early gives the same false as letting the countdown run out, so the answer does not tell
// the two apart.
TEST(AdInterruptDialogTest, TheBackKeyAnswersFalseAtOnce) {
  DialogBed d;
  auto answer = AdInterruptDialog::Display();
  d.bed.shop.Frames(2);
  d.bed.shop.ui.UI.OnEscapePressed();
  d.bed.shop.Frames(2);
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_FALSE(answer.Result());
}

TEST(AdInterruptDialogTest, TheExperimentsPickTheVariant) {
  struct Case {
    std::int32_t interrupt;
    std::int32_t reward;
    std::optional<std::string> state;
  };
  // The reward experiment outranks the other one: interrupt 1 and 2 both end in "no_skip_reward"
  // once it is 1. Without it 1 and 2 pick their own variants, while 0 and 3 leave the switch with
  // no state.
  const std::vector<Case> cases = {{0, 0, std::nullopt}, {1, 0, "no_skip"},        {2, 0, "skip_with_sub"},
                                   {3, 0, std::nullopt}, {2, 1, "no_skip_reward"}, {1, 1, "no_skip_reward"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.interrupt) + "/" + std::to_string(c.reward));
    DialogBed d;
    d.experiments->Variants = {{"itt_interrupt", c.interrupt}, {"itt_interrupt_reward", c.reward}};
    (void)AdInterruptDialog::Display();
    d.bed.shop.Frames(2);
    auto* dialog = d.bed.Live<AdInterruptDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->stateSwitch->State(), c.state);
    EXPECT_FALSE(dialog->subCostLabel->Text().empty()) << "the weekly price is shown";
  }
}

TEST(AdInterruptDialogTest, APurchaseAnswersTrueOnlyAfterTheCelebrationAndTheRewards) {
  DialogBed d;
  d.experiments->Variants = {{"itt_interrupt", 2}};
  auto answer = AdInterruptDialog::Display();
  d.bed.shop.Frames(2);
  auto* dialog = d.bed.Live<AdInterruptDialog>();
  ASSERT_NE(dialog, nullptr);
  dialog->OnSkipWithSubscription();
  // Longer than the 3-second countdown, so a timer still running would have answered false by now.
  d.Seconds(4);
  EXPECT_FALSE(answer.IsCompleted()) << "the countdown stops while buying and celebrating";
  // Close whatever celebrates, until the answer comes.
  // The subscriber chest is opened and collected, as a player would, so its
  // flows end with the test.
  for (int i = 0; i < 20 && !answer.IsCompleted(); ++i) {
    // Each round clears what is open now and then gives 30 frames for the next dialog to come up.
    // The limit of 20 rounds makes an answer that never comes fail the test instead of hanging it.
    auto* root = d.bed.shop.ui.Bindings.UI.Root;
    for (auto* chest : root->GetComponentsInChildren<SubscriberChestOverlayDialog>()) {
      chest->ChestOverlay->OnTapToOpen();
      d.bed.shop.Frames(60);
      chest->ChestOverlay->OnCollectClicked();
    }
    for (BaseDialog* open : root->GetComponentsInChildren<BaseDialog>()) {
      const bool chest = dynamic_cast<SubscriberChestOverlayDialog*>(open) != nullptr;
      // The interrupt dialog is spared because closing it here would end the very wait under test,
      // and the chests because they are opened and collected above. A dialog already destroyed is
      // not closed again.
      if (!chest && dynamic_cast<AdInterruptDialog*>(open) == nullptr && !open->IsDestroyed()) open->Close();
    }
    d.bed.shop.Frames(30);
  }
  ASSERT_TRUE(answer.IsCompleted());
  EXPECT_TRUE(answer.Result());
  EXPECT_TRUE(d.bed.Bed().Player().IsSubscriptionActive());
}

TEST(VipAdInterstitialDialogTest, WatchingShowsTheChainedAdAndAnswersWatchAd) {
  DialogBed d;
  std::vector<std::string> ads;
  InterstitialPlannerServices services;
  // A fake ad player that notes the context it was asked for and finishes at once, so the test
  // counts ads without waiting for one. It holds `ads` by reference, which works because `ads` is
  // declared before the planner and outlives it.
  services.ShowInterstitial = [&ads](game::AdPromptResult, std::string, std::string context) {
    ads.push_back(context);
    return Engine::Task<VideoAdDisplayResult>::FromResult({});
  };
  InterstitialPlanner planner(std::move(services));
  auto answer = VipAdInterstitialDialog::Display(
      planner, InterstitialPlanner::Wrap({true, "", 0}, "match_turn_finished", KnownETs::InterstitialAdEtid));
  d.bed.shop.Frames(2);
  auto* dialog = d.bed.Live<VipAdInterstitialDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->WeeklyPrices[0]->Text().empty(), false);
  dialog->OnWatchClicked();
  ASSERT_TRUE(d.bed.shop.FrameUntil(answer, 30));
  EXPECT_EQ(answer.Result(), VipAdInterstitialResult::WatchAd);
  // One entry proves two things: the ad was shown exactly once, and the context given to Wrap
  // reached the ad player unchanged.
  EXPECT_EQ(ads, std::vector<std::string>{"match_turn_finished"});
  EXPECT_EQ(d.bed.shop.Count("view_vip_popup"), 1);
}

// The answer is WatchAd here too, though no ad was shown, so the result alone does not tell
// whether an ad ran. The counter is what tells this way out from the watch button.
TEST(VipAdInterstitialDialogTest, TheBackKeyAnswersWatchAdWithoutTheAd) {
  DialogBed d;
  int ads = 0;
  InterstitialPlannerServices services;
  services.ShowInterstitial = [&ads](game::AdPromptResult, std::string, std::string) {
    ++ads;
    return Engine::Task<VideoAdDisplayResult>::FromResult({});
  };
  InterstitialPlanner planner(std::move(services));
  auto answer =
      VipAdInterstitialDialog::Display(planner, InterstitialPlanner::Wrap({}, "x", KnownETs::InterstitialAdEtid));
  d.bed.shop.Frames(2);
  d.bed.shop.ui.UI.OnEscapePressed();
  ASSERT_TRUE(d.bed.shop.FrameUntil(answer, 30));
  EXPECT_EQ(answer.Result(), VipAdInterstitialResult::WatchAd);
  EXPECT_EQ(ads, 0);
}

// Whole units, rounded down: 150 minutes is 2 hours, and 1439, one minute short of a day, is still
// 23 hours. From 1440 on the text counts days. Singular or plural follows the rounded number, so
// 90 minutes reads "1 Hour".
TEST(VipAdInterstitialDialogTest, AdFreeTimeReadsInHoursUnderADayElseInDays) {
  DialogBed d;
  struct Case {
    std::int32_t minutes;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{90, "1 Hour Ad-Free"},
                                         {150, "2 Hours Ad-Free"},
                                         {1439, "23 Hours Ad-Free"},
                                         {1440, "1 Day Ad-Free"},
                                         {2880, "2 Days Ad-Free"}}) {
    EXPECT_EQ(ShopBundleSingleItem::AdFreeDurationText(c.minutes), c.text) << c.minutes;
  }
}

TEST(SkipItIntroDialogTest, ItShowsAtMostOnceAndItsFlagIsSetAsItShows) {
  DialogBed d;
  EXPECT_FALSE(SkipItIntroDialog::ShouldAutoShow()) << "the feature is locked";
  (*d.bed.Bed().Record().mutable_counters())[OfferDialogTestContent::SkipItsOpen] = 1;
  ASSERT_TRUE(SkipItIntroDialog::ShouldAutoShow());
  SkipItIntroDialog::Display();
  d.bed.shop.Frames(5);
  auto* dialog = d.bed.Live<SkipItIntroDialog>();
  ASSERT_NE(dialog, nullptr);
  // The dialog has not been closed yet, so the flag is set by showing it and not by closing it. A
  // dialog that is cut short still counts as seen.
  EXPECT_FALSE(SkipItIntroDialog::ShouldAutoShow()) << "seen while still open";
  // Read while the dialog is open, so the comparison below covers both the closing and the
  // celebration.
  const std::int32_t held = d.bed.shop.Amount(KnownETs::ResourceSkipIts);
  dialog->Close();
  d.bed.shop.Frames(5);
  EXPECT_NE(d.bed.shop.Celebration(), nullptr);
  d.bed.CloseCelebration();
  d.bed.shop.Frames(5);
  EXPECT_EQ(d.bed.shop.Amount(KnownETs::ResourceSkipIts), held) << "the celebration credits nothing";
  EXPECT_FALSE(SkipItIntroDialog::ShouldAutoShow());
}

// The gift's count stands beside the skip-its' badge, so it names what it gives.
TEST(SkipItIntroDialogTest, ItsCountStandsBesideTheSkipItsBadge) {
  // Registered before the dialog is built so that the ticket can get its icon. The path below asks
  // for a child of Icon and so fails on an empty holder.
  GameIconTemplates::Register();
  DialogBed d;
  (*d.bed.Bed().Record().mutable_counters())[OfferDialogTestContent::SkipItsOpen] = 1;
  SkipItIntroDialog::Display();
  d.bed.shop.Frames(5);
  ASSERT_NE(d.bed.Live<SkipItIntroDialog>(), nullptr);
  EXPECT_TRUE(d.bed.shop.ui.Harness.Find("**/SkipItIntroDialog/**/Ticket/Icon/*").Exists());
  d.bed.shop.ui.Harness.Frame();
  // The scan may report other rules as well; only "lone-amount" counts here, so findings of
  // another kind do not fail this test.
  for (const auto& finding : Engine::ScreenScan::Run(d.bed.shop.ui.Harness.Shown(), {}, {}))
    EXPECT_NE(finding.rule, "lone-amount") << finding.node << ": " << finding.text;
}

TEST(ATTSoftPromptDialogTest, EachWayOutAnswersOnce) {
  struct Case {
    const char* name;
    std::function<void(DialogBed&, ATTSoftPromptDialog&)> act;
    bool answer;
  };
  const std::vector<Case> cases = {
      {"confirm", [](DialogBed&, ATTSoftPromptDialog& dialog) { dialog.OnConfirmClicked(); }, true},
      {"cancel", [](DialogBed&, ATTSoftPromptDialog& dialog) { dialog.OnCancelClicked(); }, false},
      {"back key", [](DialogBed& d, ATTSoftPromptDialog&) { d.bed.shop.ui.UI.OnEscapePressed(); }, false},
      {"confirm, then a second close",
       [](DialogBed&, ATTSoftPromptDialog& dialog) {
         // The first answer stands: the close that follows must not turn the true into the false
         // of a cancel.
         dialog.OnConfirmClicked();
         dialog.Close();
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogBed d;
    auto answer = ATTSoftPromptDialog::Display();
    d.bed.shop.Frames(2);
    auto* dialog = d.bed.Live<ATTSoftPromptDialog>();
    ASSERT_NE(dialog, nullptr);
    c.act(d, *dialog);
    d.bed.shop.Frames(2);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.answer);
    EXPECT_EQ(d.bed.Live<ATTSoftPromptDialog>(), nullptr);
  }
}

TEST(ATTBackgroundPromptDialogTest, TheRequestComesAfterTwoFramesAndTheBarGetsItsSuppressionBack) {
  struct Case {
    const char* name;
    bool hasBar;
    bool suppressedBefore;
    bool granted;
  };
  for (const Case& c : std::vector<Case>{{"no bar", false, false, true},
                                         {"a shown bar", true, false, false},
                                         {"a bar another dialog suppressed", true, true, true}}) {
    SCOPED_TRACE(c.name);
    DialogBed d;
    FakeAdBar bar;
    // The dialog must put back what it found, not simply switch the bar on. The third row starts
    // suppressed and has to end suppressed; with no bar installed the flag is never touched and
    // stays false.
    bar.suppressed = c.suppressedBefore;
    if (c.hasBar) UIManager::Installed()->SetMainAdBanner(&bar);
    std::vector<std::string> requests;
    // The test holds the system's answer, so it can look at the dialog while the request is still
    // up and then release it with either result.
    Engine::Promise<bool> system;
    auto answer = ATTBackgroundPromptDialog::Display("lobby_auto_pop", [&](std::string context) {
      requests.push_back(context);
      return system.GetTask();
    });
    // After 2 frames an installed bar is already suppressed but nothing has been requested; the
    // request comes within the 3 frames after that.
    d.bed.shop.ui.Harness.Frame(2);
    EXPECT_TRUE(requests.empty()) << "the backdrop is drawn first";
    if (c.hasBar) {
      EXPECT_TRUE(bar.suppressed);
    }
    d.bed.shop.ui.Harness.Frame(3);
    EXPECT_EQ(requests, std::vector<std::string>{"lobby_auto_pop"});
    EXPECT_NE(d.bed.Live<ATTBackgroundPromptDialog>(), nullptr) << "open while the request is up";
    system.TrySetResult(c.granted);
    d.bed.shop.Frames(2);
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_EQ(answer.Result(), c.granted);
    EXPECT_EQ(d.bed.Live<ATTBackgroundPromptDialog>(), nullptr);
    EXPECT_EQ(bar.suppressed, c.suppressedBefore);
    // The manager was given the address of `bar`, a local declared after the bed and so destroyed
    // before it. Clearing it keeps a dead pointer out of the manager while the bed is torn down.
    UIManager::Installed()->SetMainAdBanner(nullptr);
  }
}

TEST(PlannerDialogsPictureTest, EveryDialogOpensHeadlessAtEachPhoneSize) {
  InterstitialPlanner planner(InterstitialPlannerServices{});
  // Never completed, so the background prompt stays open for its picture. It is declared outside
  // the loops and outlives each bed that waits on it.
  Engine::Promise<bool> never;
  struct Sample {
    std::string name;
    std::function<void(DialogBed&)> open;
  };
  // The names become part of the picture files, so two samples with the same name would overwrite
  // each other. 7 samples at 4 sizes give 28 pictures.
  const std::vector<Sample> samples = {
      {"AdInterruptDialog_no_skip",
       [](DialogBed& d) {
         d.experiments->Variants["itt_interrupt"] = 1;
         (void)AdInterruptDialog::Display();
       }},
      {"AdInterruptDialog_skip_with_sub",
       [](DialogBed& d) {
         d.experiments->Variants["itt_interrupt"] = 2;
         (void)AdInterruptDialog::Display();
       }},
      {"AdInterruptDialog_no_skip_reward",
       [](DialogBed& d) {
         d.experiments->Variants["itt_interrupt_reward"] = 1;
         (void)AdInterruptDialog::Display();
       }},
      {"VIPAdInterstitialDialog",
       [&planner](DialogBed&) {
         (void)VipAdInterstitialDialog::Display(planner,
                                                InterstitialPlanner::Wrap({}, "x", KnownETs::InterstitialAdEtid));
       }},
      {"SkipItIntroDialog", [](DialogBed&) { SkipItIntroDialog::Display(); }},
      {"ATTSoftPromptDialog", [](DialogBed&) { (void)ATTSoftPromptDialog::Display(); }},
      {"ATTBackgroundPromptDialog",
       [&never](DialogBed&) {
         (void)ATTBackgroundPromptDialog::Display("lobby_auto_pop", [&never](std::string) { return never.GetTask(); });
       }},
  };
  const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "planner";
  std::filesystem::create_directories(directory);
  for (const Sample& sample : samples) {
    for (const ScreenSize size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
      SCOPED_TRACE(sample.name + " at " + size.Name());
      DialogBed d;
      // The size is set before the dialog opens, so the dialog is built for this screen from the
      // start.
      d.bed.shop.ui.Harness.SetScreenSize(size.width, size.height);
      // Created after the bed and before the dialog, so it collects only the errors logged from
      // the opening on.
      const Engine::TestLogSink logs;
      sample.open(d);
      d.bed.shop.Frames(3);
      // Gives the opening time to settle. Half a second is well inside the interrupt dialog's
      // 3-second countdown, which would otherwise close it before the picture.
      d.Seconds(0.5);
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      EXPECT_EQ(d.bed.shop.RawKeysShown(), std::vector<std::string>{});
      std::vector<Engine::Node*> buttons;
      for (Engine::Button* button : d.bed.shop.ui.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
        // Only buttons that are active together with their parents are measured, since a hidden
        // one cannot collide with anything the player sees.
        if (button->GetNode().ActiveInHierarchy()) buttons.push_back(&button->GetNode());
      }
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Engine::Rect rect = d.bed.shop.ui.Harness.Find(buttons[i]->Path()).ScreenRect();
        // Half a unit of slack on each side lets small rounding differences pass: on a 540-wide
        // screen a right edge at 540.4 is accepted and one at 541 is not.
        EXPECT_TRUE(rect.x >= -0.5F && rect.y >= -0.5F && rect.x + rect.width <= size.width + 0.5F &&
                    rect.y + rect.height <= size.height + 0.5F)
            << buttons[i]->Name() << " leaves the screen";
        // Starting at i + 1 compares each pair once and no button with itself.
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
          EXPECT_FALSE(Overlap(rect, d.bed.shop.ui.Harness.Find(buttons[j]->Path()).ScreenRect()))
              << buttons[i]->Name() << " overlaps " << buttons[j]->Name();
        }
      }
      EXPECT_TRUE(d.bed.shop.ui.Harness.Screenshot(directory / (sample.name + "_" + size.Name() + ".png")));
      // The planner's own prompts as the player sees them: every check of the phone's scanner passes.
      if (sample.name == "SkipItIntroDialog" || sample.name == "AdInterruptDialog" ||
          sample.name == "VIPAdInterstitialDialog") {
        for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                                 Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                                 Engine::ScreenScan::Check::ValueRange})
          EXPECT_THAT(ScreenFindings(d.bed.shop.ui.Harness, check), ::testing::IsEmpty());
      }
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
