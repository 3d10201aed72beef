// From the lobby of the booted game, by taps: with a tier of the season's
// track reached, the feature bar's achievements button opens the
// achievements dialog, whose seasonal row leads with the tier's claim; the
// claim takes its taps within the season's card, clear of the daily goals'
// row below it, at the window's size and each phone size.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/test/ScreenScan.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/screens/AchievementsDialog.h"
#include "features/achievements/screens/AchievementsTutorialDialog.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/TabButton.h"
#include "player/Player.h"
#include "ui/testing/PhoneScreens.h"

namespace Vevidu::Game {
namespace {

// Completed levels that open the achievements, the daily goals and the seasons.
constexpr int kLevel = 30;
constexpr ScreenSize kEverySize[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};

class SeasonalClaimReachTest : public Testing::LobbyOnLocalServices {
 protected:
  // Moves the clocks to noon a day into the first window of a seasonal track of our content that starts from
  // now on, or runs now, and starts it as an application start does.
  void MoveIntoASeason() {
    SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
    ASSERT_NE(seasons, nullptr);
    const Common::DateTime now = GameTime::Now();
    for (int day = 0; day < 800; ++day) {
      const Common::DateTime at = now.Date().AddDays(day).AddHours(12);
      if (at < now) continue;
      if (!AnAchievementSeasonRunsAround(at)) continue;
      const auto offset = static_cast<std::int64_t>((at - now).TotalSeconds());
      if (offset > 0) MoveTheClocks(offset);
      seasons->CheckAndStartSeasonalAchievement();
      return;
    }
    FAIL() << "no season within 800 days";
  }
};

TEST_F(SeasonalClaimReachTest, TheSeasonsClaimInTheAchievementsDialogTakesItsTapsWithinItsOwnCard) {
  BootToTheLobbyAt(kLevel);
  ASSERT_NO_FATAL_FAILURE(MoveIntoASeason());
  const SeasonalAchievement* season = nullptr;
  ASSERT_TRUE(FramesUntil(
      [&] {
        const SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
        season = seasons != nullptr ? seasons->GetActiveSeasonalAchievement(false, false) : nullptr;
        return season != nullptr;
      },
      600))
      << "a season runs";
  // The first tier's points, as after a few matches: its claim waits on its marker.
  const game::EntityTemplate& track = season->EntityTemplate();
  auto* achievements = dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements());
  ASSERT_NE(achievements, nullptr);
  const game::AchievementTierGoal* goal = achievements->GetCurrentTierGoal(track);
  ASSERT_NE(goal, nullptr);
  game::Player& record = GameState::Player()->Record();
  (*record.mutable_achievement_states())[track.entity_template_id()].set_score(
      achievements->GetGoalScore(track, *goal));
  ASSERT_TRUE(achievements->IsAchievementTierClaimable(track));
  (*record.mutable_flags())[AchievementsTutorialDialog::SeenFlag] = 1;
  ASSERT_NO_FATAL_FAILURE(ShowTheHomeTab());
  const std::string button = "**/FeatureBar/**/AchievementsButton/Icon";
  ASSERT_TRUE(FramesUntil([&] { return !Showing(button).empty(); }, 600)) << "the feature bar's button";
  ASSERT_TRUE(TapShowing(button));
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<AchievementsDialog*>(TopDialog()) != nullptr; }, 600));
  const std::string claim = "**/AchievementsDialog/**/SeasonalTemplate/**/States/claim";
  ASSERT_TRUE(FramesUntil([&] { return !Showing(claim).empty(); }, 600)) << "the reached tier's claim";
  harness.Frame(60);
  std::filesystem::create_directories("test-out");
  for (const ScreenSize& size : kEverySize) {
    SCOPED_TRACE(size.Name());
    harness.SetScreenSize(size.width, size.height);
    harness.Frame(10);
    std::vector<std::string> found;
    for (const Engine::ScreenScan::Finding& finding : Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), {}))
      if (finding.node.find("/SeasonalTemplate/") != std::string::npos)
        found.push_back(finding.rule + " " + finding.node + ": " + finding.text);
    EXPECT_THAT(found, ::testing::IsEmpty());
    EXPECT_TRUE(harness.Screenshot("test-out/achievements-dialog-seasonal-claim-" + size.Name() + ".png"));
  }
}

}  // namespace
}  // namespace Vevidu::Game
