// The statistics screen over the main scene: what each number, bar and
// streak style shows for a player record.

#include "features/profile/PlayerStatsScreenView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "content/testing/BakedSheets.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/profile/EditPlayerProfileDialog.h"
#include "features/profile/testing/ProfileTestWorld.h"
#include "game/match/tuning_keep_streak.pb.h"
#include "game/player/player.pb.h"
#include "game/player/tuning_global.pb.h"
#include "player/testing/TestResources.h"
#include "ui/scenes/MainScene.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/ShownAdBanner.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/StreakTierLooks.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The cosmetics (for the collection level) and keep-streak tunings: first one no player passes, then ranges 0-2, 3-4,
// 5-6 and an open 7, styled with the names the shipped content gives its tiers.
TestContentPack StreakPack(bool keepStreak, bool firstPasses) {
  game::GlobalTuningComponent global;
  auto& first = *global.add_keep_streak_tuning();
  if (!firstPasses)
    *first.add_requirements() = TestResources::Check(game::Unachieveable, game::GreaterThanOrEqualTo, 1, "", 0);
  auto cost = [&first](std::int32_t min, std::int32_t max, const char* style) {
    auto& entry = *first.add_costs();
    entry.set_min_streak(min);
    entry.set_max_streak(max);
    entry.set_streak_state_switch(style);
  };
  cost(0, 2, "empty");
  cost(3, 4, "streak_small");
  cost(5, 6, "streak_medium");
  cost(7, 0, "streak_large");
  auto& second = *global.add_keep_streak_tuning();
  *second.add_requirements() = TestResources::Check(game::Unachieveable, game::GreaterThanOrEqualTo, 1, "", 0);
  auto& other = *second.add_costs();
  other.set_min_streak(0);
  other.set_streak_state_switch("never");
  return keepStreak ? ProfilePack({KnownETs::FeatureKeepStreak, KnownETs::FeatureCosmetics, KnownETs::FeatureEvents,
                                   KnownETs::FeatureDuelJourney},
                                  global)
                    : ProfilePack({}, global);
}

class PlayerStatsTest : public ::testing::Test {
 protected:
  explicit PlayerStatsTest(bool keepStreak = true) : world(StreakPack(keepStreak, false), {}) {
    game::PlayerStatistics& stats = *world.player.Record().mutable_player_stats();
    stats.set_games_played(10);
    stats.set_games_won(6);
    stats.set_games_lost(3);
    stats.set_highest_score(12345);
    stats.set_average_score(678);
    stats.set_best_turn(250);
    stats.set_current_win_streak(7);
    stats.set_highest_win_streak(4);
    stats.set_double_letter_played(5);
    stats.set_triple_letter_played(3);
    stats.set_double_word_played(0);
    stats.set_triple_word_played(2);
    auto& bosses = *world.player.Record().mutable_duel_journey_boss_counts();
    bosses["boss_a"] = 2;
    bosses["boss_b"] = 5;
    bosses["boss_c"] = 1;
  }

  PlayerStatsScreenView* Show() {
    scene = dynamic_cast<MainScene*>(world.ui.Harness.Await(world.ui.UI.LoadScene("MainScene", nullptr, true)));
    if (scene == nullptr) return nullptr;
    ScreenView* shown = world.ui.Harness.Await(scene->BeginShowScreenAsync(
        MainScene::PlayerStatsScreenViewId, {}, true, false, ScreenView::TransitionType::Swipe, ""));
    world.Frames();
    return dynamic_cast<PlayerStatsScreenView*>(shown);
  }

  ProfileTestWorld world;
  MainScene* scene = nullptr;
};

TEST_F(PlayerStatsTest, ResultsBarsStreaksAndVictoriesComeFromTheRecord) {
  PlayerStatsScreenView* screen = Show();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GamesPlayedLabel->Text(), "10");
  EXPECT_EQ(screen->GamesTiedLabel->Text(), "1");
  EXPECT_TRUE(screen->TiedObjects[0]->ActiveSelf());
  EXPECT_FLOAT_EQ(screen->GameWonFill->FillAmount(), 0.6F);
  EXPECT_FLOAT_EQ(screen->GameTiedFill->FillAmount(), 0.7F);
  EXPECT_EQ(screen->HighestScoreLabel->Text(), "12,345");
  EXPECT_EQ(screen->BonusTilesPlayedLabel->Text(), "10");
  EXPECT_FLOAT_EQ(screen->DoubleLetterFill->FillAmount(), 0.5F);
  EXPECT_FLOAT_EQ(screen->TripleLetterFill->FillAmount(), 0.3F);
  EXPECT_FLOAT_EQ(screen->TripleWordFill->FillAmount(), 0.5F);
  // No tuning passes its requirements, so the first one styles the streaks.
  EXPECT_EQ(screen->CurrentStreakStateSwitch->State(), "streak_large") << "7 in the open range";
  EXPECT_EQ(screen->HighestStreakStateSwitch->State(), "streak_small") << "4 in 3-4";
  for (const auto& label : screen->CurrentWinStreakLabel) EXPECT_EQ(label->Text(), "7");
  EXPECT_EQ(screen->WinStreakSwitch->State(), "streak_on");
  EXPECT_EQ(screen->DuelJourneyVictories->Text(), "8");
  EXPECT_FALSE(screen->DailyChallengeObjects[0]->ActiveSelf());
  world.SaveAtEachPhoneSize("PlayerStatsScreen");
}

// The screen as a player reads it, in the game's own texts, with the player's
// card and collection level, at each phone size and in each streak style:
// its top bar's buttons take a finger's tap and stand clear of the player's
// card, no label overlaps another or overflows, every text reads on its plate.
TEST_F(PlayerStatsTest, EveryCheckPassesAtEachPhoneSize) {
  Testing::LoadBakedSheet(world.localizer, game::General, VEVIDU_SHEETS_DIR);
  world.player.Record().mutable_player_stats()->set_highest_win_streak(5);
  PlayerStatsScreenView* screen = Show();
  ASSERT_NE(screen, nullptr);
  constexpr ScreenSize kSizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};
  // Each streak shows in its own style: none, then the small, medium and large tiers, each with its name.
  constexpr std::int32_t kStreaks[] = {1, 3, 6, 12};
  const char* const kNames[] = {"", "Warm streak", "Hot streak", "Blazing streak"};
  for (std::size_t i = 0; i < std::size(kSizes); ++i) {
    const ScreenSize& size = kSizes[i];
    SCOPED_TRACE(size.Name());
    world.player.Record().mutable_player_stats()->set_current_win_streak(kStreaks[i]);
    screen->Render();
    world.ui.Harness.SetScreenSize(size.width, size.height);
    world.Frames();
    const StreakTierLooks* tiers = screen->CurrentStreakStateSwitch->GetComponent<StreakTierLooks>();
    ASSERT_NE(tiers, nullptr);
    EXPECT_EQ(tiers->NameLabel->Text(), kNames[i]);
    EXPECT_EQ(tiers->NameLabel->GetNode().ActiveSelf(), *kNames[i] != 0);
    std::vector<std::string> findings;
    for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                             Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                             Engine::ScreenScan::Check::ValueRange}) {
      for (const std::string& line : ScreenFindings(world.ui.Harness, check)) findings.push_back(line);
    }
    EXPECT_THAT(findings, ::testing::IsEmpty());
    EXPECT_TRUE(world.ui.Harness.Screenshot(ProfileTestWorld::Screens() / ("PlayerStatsScan_" + size.Name() + ".png")));
  }
}

// With the banner up, the screen keeps its cards above it at every size the walks look at: scrolled to the top or
// to the journey's row at the foot, no control or text lies under the banner, every check passes, and the journey's
// Details button stands clear above it.
TEST_F(PlayerStatsTest, EveryControlStaysAboveTheBannerAtEachWalkSize) {
  DuelJourneyManager journeys({});
  ServiceLocator::SetDuelJourney(&journeys);
  ShownAdBanner banner(world.ui.UI);
  PlayerStatsScreenView* screen = Show();
  ASSERT_NE(screen, nullptr);
  const std::string path = screen->GetNode().Path();
  // The cards' scroller, when they scroll.
  const auto scrollers = screen->GetNode().GetComponentsInChildren<Engine::ScrollRect>();
  ASSERT_TRUE(screen->DuelJourneyObjects[0]->ActiveSelf()) << "the journey's row, the last, shows";
  const struct {
    const char* name;
    float position;  // 1 shows the top card, 0 the foot
  } scrolls[] = {{"top", 1}, {"foot", 0}};
  for (const ScreenSize& size : kWalkSizes) {
    world.ui.Harness.SetScreenSize(size.width, size.height);
    for (const auto& scroll : scrolls) {
      SCOPED_TRACE(size.Name() + " scrolled to the " + scroll.name);
      for (Engine::ScrollRect* cards : scrollers) cards->SetVerticalNormalizedPosition(scroll.position);
      world.Frames();
      EXPECT_THAT(ShownAdBanner::Findings(world.ui.Harness), ::testing::IsEmpty());
      EXPECT_TRUE(world.ui.Harness.Screenshot(ProfileTestWorld::Screens() /
                                              ("PlayerStatsAdBar_" + size.Name() + "_" + scroll.name + ".png")));
    }
    const Engine::Rect bar = world.ui.Harness.Find(ShownAdBanner::BarPath).ScreenRect();
    const Engine::Rect details = world.ui.Harness.Find(path + "/**/DuelJourneyStatsButton").ScreenRect();
    EXPECT_GE(details.YMin(), bar.YMax()) << size.Name() << ": the journey's Details button above the banner";
  }
  ServiceLocator::SetDuelJourney(nullptr);
}

TEST_F(PlayerStatsTest, ResultsWithoutTiesHideTheTiedObjectsAndNoGamesFillNothing) {
  game::PlayerStatistics& stats = *world.player.Record().mutable_player_stats();
  stats.set_games_lost(4);
  PlayerStatsScreenView* screen = Show();
  ASSERT_NE(screen, nullptr);
  EXPECT_FALSE(screen->TiedObjects[0]->ActiveSelf());
  EXPECT_FLOAT_EQ(screen->GameTiedFill->FillAmount(), 0.6F);

  stats.Clear();
  screen->Render();
  EXPECT_FLOAT_EQ(screen->GameWonFill->FillAmount(), 0.0F);
  EXPECT_FLOAT_EQ(screen->DoubleLetterFill->FillAmount(), 0.0F);
}

TEST(PlayerStatsStreakStyleTest, TheLastMatchingRangeWinsAndAMaximumOfZeroIsOpen) {
  game::KeepStreakTuning tuning;
  auto cost = [&tuning](std::int32_t min, std::int32_t max, const char* style) {
    auto& entry = *tuning.add_costs();
    entry.set_min_streak(min);
    entry.set_max_streak(max);
    entry.set_streak_state_switch(style);
  };
  cost(1, 2, "low");
  cost(3, 5, "mid");
  cost(6, 0, "high");
  cost(4, 8, "overlap");
  struct Case {
    std::int32_t streak;
    const char* style;
  };
  const Case cases[] = {{0, "empty"},   {2, "low"},  {3, "mid"},    {4, "overlap"},
                        {7, "overlap"}, {9, "high"}, {1000, "high"}};
  for (const Case& c : cases) EXPECT_EQ(PlayerStatsScreenView::StreakStyle(tuning, c.streak), c.style) << c.streak;
}

class PlayerStatsLockedTest : public PlayerStatsTest {
 protected:
  PlayerStatsLockedTest() : PlayerStatsTest(false) {}
};

TEST_F(PlayerStatsLockedTest, TheStreakSwitchIsOffWhileTheFeatureIsLockedAndTheNumbersStillShow) {
  PlayerStatsScreenView* screen = Show();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->WinStreakSwitch->State(), "streak_off");
  for (const auto& label : screen->CurrentWinStreakLabel) EXPECT_EQ(label->Text(), "7");
  for (const auto& label : screen->HighestWinStreakLabel) EXPECT_EQ(label->Text(), "4");
}

TEST_F(PlayerStatsTest, TheEditButtonOpensProfileEditing) {
  ASSERT_NE(Show(), nullptr);
  ASSERT_TRUE(world.ui.Harness.Click("**/Top/EditProfileButton"));
  world.Frames();
  EXPECT_NE(world.ui.Top<EditPlayerProfileDialog>(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
