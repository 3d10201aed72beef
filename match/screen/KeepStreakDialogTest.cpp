/*
 * Drives the keep-streak dialog inside a hosted match screen and checks what it shows, what it
 * charges and what it answers. PackWithKeepStreak builds the price tiers, which every fixture
 * hands to its host before a dialog opens. The first fixture taps nodes by path, then reads the
 * player record, the counted stats and the dialog's task; the two parameterised ones draw the
 * dialog at several phone sizes and check its layout. Culture and the rewarded-video service are
 * set through static calls, so a fixture that sets one in its constructor puts it back in its
 * destructor.
 */
#include "match/screen/KeepStreakDialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/math/Rect.h"
#include "engine/test/Harness.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/test/ScreenScan.h"
#include "features/ads/testing/StandInRewardedVideos.h"
#include "match/screen/testing/FakeRewardedVideoAds.h"
#include "match/screen/testing/InstalledRecordingShop.h"
#include "match/screen/testing/MatchScreenHost.h"
#include "match/screen/testing/RealRequirements.h"
#include "match/testing/MatchTestBed.h"
#include "player/testing/BatchEndProbe.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

using Testing::FakeRewardedVideoAds;
using Testing::MatchScreenHost;

constexpr const char* kDialog = "UI/DialogCanvas/0/KeepStreakDialog";
constexpr std::int32_t kGems = KnownETs::PremiumCurrency;

// Streaks 2 to 4 cost 50 (the most a video may stand in for), 5 and up 51;
// a streak of 1 has no range. The second tier has a name of this content's own.
// With `thirdTierFrom`, the second tier ends below it and a third, costing 52, begins there.
TestContentPack PackWithKeepStreak(std::int32_t thirdTierFrom = 0) {
  TestContentPack pack;
  // The order of the add_costs calls matters: a tier's place in the list picks its flame, so the
  // first shows Tier0, the second Tier1 and the third Tier2.
  game::KeepStreakTuning& tuning = *Testing::AddGlobalTuning(pack).add_keep_streak_tuning();
  // The two tiers sit on either side of this limit: a price of 50 may still be replaced by a
  // video, 51 may not.
  tuning.set_max_coins_for_rv(50);
  game::KeepStreakCost& small = *tuning.add_costs();
  small.set_min_streak(2);
  small.set_max_streak(4);
  small.set_coin_cost(50);
  small.set_streak_state_switch("streak_small");
  game::KeepStreakCost& large = *tuning.add_costs();
  large.set_min_streak(5);
  // No max_streak is set at this point, which leaves the tier open-ended: a streak of 1234 still
  // costs 51.
  large.set_coin_cost(51);
  large.set_streak_state_switch("streak_blaze");
  // With 100 the second tier covers 5 to 99 and the third starts at 100; with the default of 0
  // there are two tiers and the second has no upper end.
  if (thirdTierFrom > 0) {
    large.set_max_streak(thirdTierFrom - 1);
    game::KeepStreakCost& top = *tuning.add_costs();
    top.set_min_streak(thirdTierFrom);
    top.set_coin_cost(52);
    top.set_streak_state_switch("streak_inferno");
  }
  Testing::AddMatchTuning(pack, 1, "Default", "classic");
  Testing::AddPremiumCurrency(pack);
  Testing::StandInRewardedVideos::AddSkipIts(pack);
  pack.Add(KnownETs::FeatureKeepStreakRv, "e_FeatureKeepStreakRv", {game::Feature})
      .mutable_components()
      ->mutable_feature();
  return pack;
}

class KeepStreakDialogTest : public ::testing::Test {
 protected:
  // The host is the first member, so it is built with the pack before the fakes exist. The fake
  // ads are registered in the body, once they have been constructed.
  KeepStreakDialogTest() : host({}, PackWithKeepStreak()) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    ServiceLocator::SetRewardedVideos(&ads);
  }
  ~KeepStreakDialogTest() override {
    // Members are destroyed after this body runs, so the locator must drop its pointer to `ads`
    // here or it would dangle.
    ServiceLocator::SetRewardedVideos(nullptr);
    Common::CultureInfo::ResetCurrentCulture();
  }
  KeepStreakDialogTest(const KeepStreakDialogTest&) = delete;
  KeepStreakDialogTest& operator=(const KeepStreakDialogTest&) = delete;

  // Opens the dialog for a streak a loss has just ended, with that many gems.
  void Open(std::int32_t streak, std::int32_t gems) {
    // Assigns the balance instead of adding to it, so a second Open in the same test starts from
    // exactly `gems`.
    Gems() = gems;
    game::PlayerStatistics& stats = *host.Match.Record().mutable_player_stats();
    // A lost match leaves the streak in prev_win_streak and 0 in current_win_streak. Keeping the
    // streak moves it back, which the tests read through Stats().
    stats.set_current_win_streak(0);
    stats.set_prev_win_streak(streak);
    // Replaces the task of an earlier dialog, so Answer() speaks for the latest one.
    answer = KeepStreakDialog::Display(streak);
    host.Harness().Frame(2);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(host.Harness().Find(kDialog).Exists());
  }
  // Returns a reference into the wallet, so tests can both read and set the balance. Looking up a
  // missing entry creates it with 0.
  std::int32_t& Gems() { return (*host.Match.Record().mutable_wallet())[kGems]; }
  const game::PlayerStatistics& Stats() { return host.Match.Record().player_stats(); }
  std::string Text(const std::string& path) { return host.Harness().Find(std::string(kDialog) + path).Text(); }
  bool Shown(const std::string& path) { return host.Harness().Find(std::string(kDialog) + path).Visible(); }
  bool Tap(const std::string& path) {
    const bool tapped = host.Harness().Tap(std::string(kDialog) + path);
    // Gives the dialog a few frames to act on the tap, so callers can check the outcome straight
    // away. A test that needs two taps with no frame between them has to use the harness directly.
    host.Harness().Frame(3);
    return tapped;
  }
  // The keep-streak counts, as "accepted streak".
  std::vector<std::string> Counted() const {
    std::vector<std::string> counted;
    for (const auto& call : host.Ui.Stats.Counts) {
      if (call.Action != StatsAction::view_pay_to_keep_streak) continue;
      // Both properties must be present as 32-bit integers, as a missing or differently typed one
      // makes the lookup fail. Refusing a streak of 7 reads "0 7", keeping it "1 7".
      counted.push_back(std::to_string(std::get<std::int32_t>(call.Properties.at(StatsProp::accepted))) + " " +
                        std::to_string(std::get<std::int32_t>(call.Properties.at(StatsProp::current_streak))));
    }
    return counted;
  }
  // Empty while the dialog is still undecided, which keeps "no answer yet" apart from a refusal,
  // which is false.
  std::optional<bool> Answer() const {
    if (!answer.IsCompleted()) return std::nullopt;
    return answer.Result();
  }

  MatchScreenHost host;
  Testing::RealRequirements requirements;
  FakeRewardedVideoAds ads;
  InstalledRecordingShop shop;
  // Starts as a finished task, so Answer() gives false before the first Open.
  Engine::Task<bool> answer = Engine::Task<bool>::FromResult(false);
};

// Opens the dialog once per row with no gems, so what is shown depends on the streak and the video
// alone. A streak of 3 costs 50 and offers the video if one is ready; 1234 costs 51, over the
// limit, so it shows the pay button even with a video ready.
TEST_F(KeepStreakDialogTest, TheOfferShowsTheStreakItsPriceAndExactlyOneButton) {
  struct Case {
    std::int32_t streak;
    bool video;
    const char* streakText;
    const char* cost;
    const char* state;
    bool videoButton;
    const char* flame;  // by the tier's rank in the costs; none without a tier
    const char* name;
  };
  // The sheets name the first tier only: the second shows no name, never its state.
  host.Localizer.SetPhrase(Common::Loc::GeneralSheet, "streak_small", "Warm streak");
  const Case cases[] = {
      {3, true, "3", "50", "streak_small", true, "Tier0",
       "Warm streak"},  // the price is the most a video stands in for
      {1234, true, "1,234", "51", "streak_blaze", false, "Tier1", ""},
      {3, false, "3", "50", "streak_small", false, "Tier0", "Warm streak"},  // no video ready
      {1, false, "1", "0", "", false, "", ""},                               // no range covers it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.streak);
    ads.videoAvailable = c.video;
    Open(c.streak, 0);
    EXPECT_EQ(Text("/Panel/Streak/Count"), c.streakText);
    EXPECT_EQ(Text("/Panel/PayButton/Cost"), c.cost);
    EXPECT_EQ(host.Harness().Find(std::string(kDialog) + "/Panel/Streak").One().GetComponent<StateSwitch>()->State(),
              std::optional<std::string>(c.state));
    // Checks all three flames in every row, so a wrong second flame fails as surely as a missing
    // one.
    for (const std::string flame : {"Tier0", "Tier1", "Tier2"})
      EXPECT_EQ(Shown("/Panel/Streak/" + flame), flame == c.flame) << flame;
    EXPECT_EQ(Shown("/Panel/TierName"), *c.name != 0);
    if (*c.name != 0) EXPECT_EQ(Text("/Panel/TierName"), c.name);
    EXPECT_EQ(Shown("/Panel/VideoButton"), c.videoButton);
    // The two buttons exclude each other: the video button takes the place of the pay button.
    EXPECT_EQ(Shown("/Panel/PayButton"), !c.videoButton);
    // The next row looks for its dialog under the same path, so this one has to be gone first.
    ASSERT_TRUE(Tap("/Panel/CloseButton"));
  }
}

// Refuses the same offer twice, first with the close button and then with the back key. Both must
// answer false, charge nothing and add one refusal to the counts.
TEST_F(KeepStreakDialogTest, ClosingWithoutPayingAnswersFalseAndCountsTheRefusal) {
  ads.videoAvailable = false;
  Open(7, 500);
  ASSERT_TRUE(Tap("/Panel/CloseButton"));
  EXPECT_EQ(Answer(), std::optional<bool>(false));
  EXPECT_EQ(Counted(), std::vector<std::string>{"0 7"});
  EXPECT_FALSE(host.Harness().Find(kDialog).Exists());
  EXPECT_EQ(Gems(), 500);
  EXPECT_EQ(Stats().prev_win_streak(), 7) << "nothing was kept";

  // Opening again resets the gems, the streak and the task, but the counts pile up, so the last
  // check expects two entries.
  Open(7, 500);
  host.Ui.UI.OnEscapePressed();
  host.Harness().Frame(2);
  EXPECT_EQ(Answer(), std::optional<bool>(false)) << "the back key closes it the same way";
  EXPECT_EQ(Counted(), (std::vector<std::string>{"0 7", "0 7"}));
}

// A streak of 1234 costs 51. With 50 gems the tap leads to the shop and leaves the dialog
// undecided; with 51 the same button pays and closes it.
TEST_F(KeepStreakDialogTest, ExactlyThePriceKeepsTheStreakAndOneGemLessOpensTheShopWithTheDialogLeftOpen) {
  ads.videoAvailable = false;
  Open(1234, 50);
  ASSERT_TRUE(Tap("/Panel/PayButton"));
  EXPECT_EQ(shop.Sources, std::vector<std::string>{"keep-streak"});
  EXPECT_FALSE(Answer().has_value());
  EXPECT_TRUE(host.Harness().Find(kDialog).Exists());
  EXPECT_EQ(Gems(), 50);
  // Nothing is counted until the player decides, so the detour through the shop is not a refusal.
  EXPECT_TRUE(Counted().empty());

  Gems() = 51;  // bought in the shop
  ASSERT_TRUE(Tap("/Panel/PayButton"));
  EXPECT_EQ(Answer(), std::optional<bool>(true));
  EXPECT_EQ(Gems(), 0);
  // The kept streak has moved from prev_win_streak back to current_win_streak, leaving 0 behind.
  EXPECT_EQ(Stats().current_win_streak(), 1234);
  EXPECT_EQ(Stats().prev_win_streak(), 0);
  EXPECT_EQ(Counted(), std::vector<std::string>{"1 1234"});
  EXPECT_FALSE(host.Harness().Find(kDialog).Exists());
}

// 102 gems are twice the price of 51, so a second charge could go through and would leave 0. The
// 51 left over proves that only one was made.
TEST_F(KeepStreakDialogTest, TwoQuickTapsOnPayChargeOnce) {
  ads.videoAvailable = false;
  Open(5, 102);
  // Taps through the harness because the fixture's Tap runs three frames, in which the dialog
  // could finish before the second tap.
  ASSERT_TRUE(host.Harness().Tap(std::string(kDialog) + "/Panel/PayButton"));
  // The result is not asserted: whether the second tap lands does not matter, only that it has no
  // effect.
  host.Harness().Tap(std::string(kDialog) + "/Panel/PayButton");
  host.Harness().Frame(3);
  EXPECT_EQ(Gems(), 51);
  EXPECT_EQ(Answer(), std::optional<bool>(true));
  EXPECT_EQ(Counted(), std::vector<std::string>{"1 5"});
}

// With no tier the price is 0, so an empty wallet is enough and the shop must stay shut.
TEST_F(KeepStreakDialogTest, AStreakNoRangeCoversIsKeptForNothing) {
  ads.videoAvailable = false;
  Open(1, 0);
  ASSERT_TRUE(Tap("/Panel/PayButton"));
  EXPECT_EQ(Answer(), std::optional<bool>(true));
  EXPECT_EQ(Gems(), 0);
  EXPECT_EQ(Stats().current_win_streak(), 1);
  EXPECT_TRUE(shop.Sources.empty());
}

// A held skip-it stands in for the video: it goes with the kept streak, in its batch.
TEST_F(KeepStreakDialogTest, ASkipItGoesWithTheStreakItKeepsInItsBatch) {
  Testing::StandInRewardedVideos videos;
  host.Harness().Advance(Testing::StandInRewardedVideos::ReadySeconds);
  ASSERT_TRUE(videos.Ready());
  (*host.Match.Record().mutable_wallet())[KnownETs::ResourceSkipIts] = 1;
  // Reads with at, so the entry has to stay in the wallet after the spend, holding 0.
  const auto skipIts = [this] { return host.Match.Record().wallet().at(KnownETs::ResourceSkipIts); };
  Open(3, 0);
  BatchEndProbe probe(host.Match.Players().Player(), [&] {
    // Both sides must change together: one skip-it held and no streak gives false and false, none
    // held and a streak of 3 gives true and true. A batch that did only one of the two fails.
    EXPECT_EQ(skipIts() == 0, Stats().current_win_streak() == 3) << "a skip-it spent and a streak kept go together";
  });
  ASSERT_TRUE(Tap("/Panel/VideoButton"));
  host.Harness().Frame(5);
  EXPECT_EQ(Answer(), std::optional<bool>(true));
  EXPECT_EQ(skipIts(), 0);
  EXPECT_EQ(Stats().current_win_streak(), 3);
  // Without this the test would pass even if the probe had never run its check.
  EXPECT_GT(probe.CommandsSeen(), 0);
}

// The first video closes without a reward and must change nothing; the second is rewarded and
// keeps the streak. The 10 gems are below the price of 50 and stay untouched throughout.
TEST_F(KeepStreakDialogTest, AWatchedVideoKeepsTheStreakForNothingAndOneClosedEarlyLeavesTheOfferOpen) {
  // Holds the video open until FinishVideo, which gives the test time to tap again while it plays.
  ads.holdVideos = true;
  ads.rewards = false;
  Open(3, 10);
  ASSERT_TRUE(Tap("/Panel/VideoButton"));
  Tap("/Panel/VideoButton");  // while the video plays
  ASSERT_TRUE(ads.VideoOpen());
  ads.FinishVideo();
  host.Harness().Frame(3);
  EXPECT_FALSE(Answer().has_value());
  EXPECT_TRUE(Shown("/Panel/VideoButton")) << "the offer stays as it was";
  EXPECT_EQ(Stats().prev_win_streak(), 3);

  ads.rewards = true;
  ASSERT_TRUE(Tap("/Panel/VideoButton"));
  ads.FinishVideo();
  host.Harness().Frame(3);
  EXPECT_EQ(Answer(), std::optional<bool>(true));
  EXPECT_EQ(Gems(), 10) << "the video paid";
  EXPECT_EQ(Stats().current_win_streak(), 3);
  EXPECT_EQ(Stats().prev_win_streak(), 0);
  EXPECT_EQ(Counted(), std::vector<std::string>{"1 3"});

  // One video closed early and one rewarded make two. The extra tap during the first would have
  // made a third if it had started another.
  ASSERT_EQ(ads.spawned.size(), 2U);
  const FakeRewardedVideoAds::Spawned& spawn = ads.spawned[1];
  EXPECT_EQ(spawn.source, "pay-to-keep-streak");
  EXPECT_EQ(spawn.promptResult.Reason, "pay-to-keep-streak");
  EXPECT_EQ(spawn.currencyRewarded, "win-streak");
  // The reported amount is the length of the streak, not a number of gems.
  EXPECT_EQ(spawn.amountRewarded, 3);
  EXPECT_TRUE(spawn.tryUseSkipIts);
}

// The dialog as a player sees it, on each phone size.
class KeepStreakDialogScreenshotTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  KeepStreakDialogScreenshotTest()
      : host_({.width = GetParam().width, .height = GetParam().height}, PackWithKeepStreak()) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  }
  ~KeepStreakDialogScreenshotTest() override { Common::CultureInfo::ResetCurrentCulture(); }
  KeepStreakDialogScreenshotTest(const KeepStreakDialogScreenshotTest&) = delete;
  KeepStreakDialogScreenshotTest& operator=(const KeepStreakDialogScreenshotTest&) = delete;

  MatchScreenHost host_;
  Testing::RealRequirements requirements_;
};

// The streak of 1234 costs 51, and this fixture registers no video provider, so the pay button is
// the one to look for. 200 gems cover the price.
TEST_P(KeepStreakDialogScreenshotTest, TheOfferToPayForALongStreak) {
  (*host_.Match.Record().mutable_wallet())[kGems] = 200;
  host_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "streak_blaze", "Blazing streak");
  const Engine::Task<bool> answer = KeepStreakDialog::Display(1234);
  host_.Harness().Advance(1);
  // Holds the rectangles already checked. Each new part is compared with the earlier ones, so the
  // five parts give ten pairs and none is compared twice.
  std::vector<Engine::Rect> seen;
  for (const char* part :
       {"/Panel/Header", "/Panel/Streak", "/Panel/TierName", "/Panel/PayButton", "/Panel/CloseButton"}) {
    auto found = host_.Harness().Find(std::string(kDialog) + part);
    ASSERT_TRUE(found.Exists()) << part;
    EXPECT_TRUE(found.Visible()) << part;
    const Engine::Rect rect = found.ScreenRect();
    EXPECT_TRUE(Inside(rect, GetParam())) << part;
    for (const Engine::Rect& other : seen) EXPECT_FALSE(Overlap(rect, other)) << part;
    seen.push_back(rect);
  }
  EXPECT_TRUE(std::filesystem::exists(host_.Screenshot("keep_streak_" + GetParam().Name())));
}

INSTANTIATE_TEST_SUITE_P(Phones, KeepStreakDialogScreenshotTest, ::testing::ValuesIn(kPhoneSizes),
                         [](const ::testing::TestParamInfo<ScreenSize>& info) { return info.param.Name(); });

// Names the template in the table of checks, while kDialog is the path of the opened dialog in the
// scene.
constexpr const char* kTemplate = "UI/Dialogs/KeepStreakDialog";
// Every phone the walks play at, the smallest with them.

// The dialog through every check the walks make, on each of their phones, in English and in French.
class KeepStreakDialogScreenChecksTest : public ::testing::TestWithParam<std::tuple<ScreenSize, const char*>> {
 protected:
  // Leaves 5 to 99 to the second tier, so a streak of exactly 100 is the first to show the third
  // look.
  static constexpr std::int32_t kThirdTierFrom = 100;

  KeepStreakDialogScreenChecksTest()
      : host_({.width = Size().width, .height = Size().height}, PackWithKeepStreak(kThirdTierFrom)) {
    const std::string language = std::get<1>(GetParam());
    // The language is also part of the test's name and of the screenshot's; only "fr" is told
    // apart here, anything else runs as en-US.
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo(language == "fr" ? "fr-FR" : "en-US"));
    if (language == "fr") {
      Testing::LoadBakedSheet(host_.Localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / "fr");
    }
    // Set after the French sheet is loaded, so these two names hold in either language.
    host_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "streak_blaze", "Blazing streak");
    host_.Localizer.SetPhrase(Common::Loc::GeneralSheet, "streak_inferno", "Inferno streak");
    ServiceLocator::SetRewardedVideos(&ads_);
    // With a video ready the first tier, at 50, shows the video button, while the tiers at 51 and
    // 52 show the pay button.
    ads_.videoAvailable = true;
  }
  ~KeepStreakDialogScreenChecksTest() override {
    // Cleared here because `ads_` is destroyed right after this body.
    ServiceLocator::SetRewardedVideos(nullptr);
    Common::CultureInfo::ResetCurrentCulture();
  }
  KeepStreakDialogScreenChecksTest(const KeepStreakDialogScreenChecksTest&) = delete;
  KeepStreakDialogScreenChecksTest& operator=(const KeepStreakDialogScreenChecksTest&) = delete;

  // Static because the constructor needs it while building the host.
  static const ScreenSize& Size() { return std::get<0>(GetParam()); }

  // What the checks find on the frame, less what the game's table of checks lists as by design on the dialog.
  std::vector<std::string> Findings() {
    const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
    std::vector<std::string> found;
    for (const auto& finding :
         Engine::ScreenScan::Run(host_.Harness().Shown(), host_.Harness().Pixels(), table.RulesFor(kTemplate))) {
      // Excused findings are dropped and the rest keep their node's name, so a failing IsEmpty
      // check prints where the trouble is.
      if (!table.Excuses(kTemplate, finding)) found.push_back(finding.node + ": " + finding.text);
    }
    return found;
  }

  // The caption fits its box, so the box's corners within the round disc keep its text on the disc.
  bool CaptionInsideTheDisc() {
    const Engine::Rect disc = host_.Harness().Find(std::string(kDialog) + "/Panel/Streak").ScreenRect();
    const Engine::Rect box = host_.Harness().Find(std::string(kDialog) + "/Panel/Streak/Caption").ScreenRect();
    // Half the width serves as the radius, which holds only while the node is as tall as it is
    // wide.
    const float radius = disc.width / 2;
    for (const float x : {box.XMin(), box.XMax()}) {
      for (const float y : {box.YMin(), box.YMax()}) {
        // A corner on the rim still counts as inside. With a radius of 100, a corner 60 across and
        // 80 down lies at exactly 100 and passes; one at 80 and 80 lies at about 113 and fails. A
        // disc is convex, so four corners inside mean the whole box is.
        if (std::hypot(x - disc.Center().x, y - disc.Center().y) > radius) return false;
      }
    }
    return true;
  }

  MatchScreenHost host_;
  Testing::RealRequirements requirements_;
  FakeRewardedVideoAds ads_;
};

// Each tier has a look of its own (the plain one without a tier), under the white count and caption; the
// video stands in for the cheaper tier's price, so both the video and the pay button sit over the close one.
TEST_P(KeepStreakDialogScreenChecksTest, EveryTiersLookPassesEveryCheck) {
  struct Case {
    std::int32_t streak;
    const char* look;
  };
  // One streak for each look: 1 is below every tier, 3 costs 50, 7 costs 51 and 100 costs 52.
  const Case cases[] = {{1, "Plain"}, {3, "Tier0"}, {7, "Tier1"}, {kThirdTierFrom, "Tier2"}};
  (*host_.Match.Record().mutable_wallet())[kGems] = 200;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.look);
    const Engine::Task<bool> answer = KeepStreakDialog::Display(c.streak);
    host_.Harness().Advance(1);
    ASSERT_TRUE(host_.Harness().Find(std::string(kDialog) + "/Panel/Streak/" + c.look).Visible());
    // The look, the language and the screen size all go into the name, so no run overwrites
    // another's picture.
    const std::string shot = std::string("keep_streak_checks_") + c.look + "_" + std::get<1>(GetParam()) + "_";
    EXPECT_TRUE(std::filesystem::exists(host_.Screenshot(shot + Size().Name())));
    EXPECT_THAT(Findings(), ::testing::IsEmpty());
    EXPECT_TRUE(CaptionInsideTheDisc());
    // Closes the dialog before the next row, which uses the same scene path.
    ASSERT_TRUE(host_.Harness().Tap(std::string(kDialog) + "/Panel/CloseButton"));
    host_.Harness().Advance(1);
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, KeepStreakDialogScreenChecksTest,
                         ::testing::Combine(::testing::ValuesIn(kWalkSizes), ::testing::Values("en-US", "fr")),
                         [](const auto& info) {
                           std::string language = std::get<1>(info.param);
                           // GoogleTest allows only letters, digits and underscores in a parameter
                           // name, so "en-US" becomes "enUS".
                           std::erase(language, '-');
                           return std::get<0>(info.param).Name() + "_" + language;
                         });

}  // namespace
}  // namespace Vevidu::Game
