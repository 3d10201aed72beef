// The booted game's home tab announces a running season: a visit shows its
// starting dialog with each tier's points and reward, the next visits do
// not show it again, and 4 hours later, in the reminder's arm of the
// services' experiment, a visit shows the reminder with the season's track.
// In the gems arm the announcement shows each tier's gems. The
// announcement's Play Now button starts a match.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/screens/SeasonalAchievementReminderDialog.h"
#include "features/achievements/screens/SeasonalAchievementStartingDialog.h"
#include "features/achievements/screens/SeasonalAchievementUI.h"
#include "match/screen/MatchScreenView.h"
#include "player/Player.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// Drives the booted lobby through repeated visits and checks which seasonal dialog ends up on top.
// A test that needs an experiment arm enrols before booting; then each one boots, gets past the
// tutorials and puts the player into a running, unannounced season. Only after that does it visit
// until the wanted dialog shows and inspect or tap it. The fixture's clock offset links the
// helpers: entering a season sets it, and later jumps add to it.
constexpr std::int64_t kFourHours = std::int64_t{4} * 3600;

class SeasonalPromptsReachTest : public Testing::LobbyOnLocalServices {
 protected:
  // Null means either that no dialog is open or that the top one is of another type, since
  // dynamic_cast of a null pointer gives null. A dialog covered by another one is not found.
  template <class Dialog>
  static Dialog* Shown() {
    return dynamic_cast<Dialog*>(TopDialog());
  }
  // Moves the clocks to a day well inside a season of our content's tracks, unless one runs now; the season
  // starts as at an application start.
  void IntoASeason() {
    SeasonalAchievementsManager* seasons = SeasonalAchievementsManager::Installed();
    ASSERT_NE(seasons, nullptr);
    const Common::DateTime now = GameTime::Now();
    // Each step keeps the present time of day. With now at 15:00 and a window opening at midnight
    // ten days on, day 10 at 15:00 is the first match and the offset is 864000 seconds.
    for (int day = 0; day < 800; ++day) {
      const Common::DateTime at = now.AddDays(day);
      for (const SeasonalAchievement& window : seasons->Windows()) {
        if (window.SeasonalComponent().event_type() != game::SeasonalAchievementEventType_Achievement) continue;
        // The start is inclusive, and more than a full day must remain: a window ending exactly 24
        // hours after this moment is skipped. That leaves room for the later jump of 4 hours and a
        // minute to stay inside the same season.
        if (at < window.StartTimeUtc() || window.EndTimeUtc() <= at.AddDays(1)) continue;
        offset_ = static_cast<std::int64_t>((at - now).TotalSeconds());
        // A season already running matches on day 0, so the offset is 0 and the clocks stay put.
        if (offset_ > 0) MoveTheClocks(offset_);
        seasons->CheckAndStartSeasonalAchievement();
        return;
      }
    }
    FAIL() << "no season within 800 days";
  }
  // Hands over the summed offset, not just the step: after 864000 seconds into a season, a further
  // 14460 makes 878460.
  void LaterBy(std::int64_t seconds) {
    offset_ += seconds;
    MoveTheClocks(offset_);
  }
  // Visits the lobby until one shows `Dialog`, closing what the visits before it show instead (each visit
  // shows one prompt); the types closed on the way.
  template <class Dialog>
  std::vector<std::string> VisitUntil(int visits) {
    // On success the wanted dialog is left open for the caller and is not in this list. If the
    // visits run out, the list names what showed instead, which the tests print on failure.
    std::vector<std::string> closed;
    for (int visit = 0; visit < visits; ++visit) {
      ShowTheLobby();
      // A visit that shows nothing within the wait still uses up one of the allowed visits.
      if (!FramesUntil([] { return TopDialog() != nullptr; }, 600)) continue;
      if (Shown<Dialog>() != nullptr) break;
      BaseDialog* dialog = TopDialog();
      // The name is stored before closing, and afterwards the pointer is only compared, never
      // followed, because the dialog may be gone by then.
      closed.emplace_back(dialog->TypeName());
      dialog->Close();
      FramesUntil([&] { return TopDialog() != dialog; }, 600);
    }
    return closed;
  }
  // Taps the dialog's control as a player does, until the dialog has gone.
  bool TapAway(BaseDialog& dialog, const std::string& control) {
    // Kept as a string so that the wait can look the node up afresh without touching the dialog
    // after it closes.
    const std::string path = dialog.GetNode().Path();
    if (!TapShowing(path + "/**/" + control)) return false;
    return FramesUntil([&] { return !harness.Find(path).Exists(); }, 600);
  }

  // A running season the player has not been told of yet.
  void UnannouncedSeason() {
    // A fatal assertion only leaves the function it stands in, so the wrapper is needed to stop
    // here when no season was found.
    ASSERT_NO_FATAL_FAILURE(IntoASeason());
    const SeasonalAchievement* season =
        SeasonalAchievementsManager::Installed()->GetActiveSeasonalAchievement(false, false);
    ASSERT_NE(season, nullptr) << "a season runs";
    // Never announced, unlike the players the other visits play.
    GameState::Player()->Record().mutable_flags()->erase(SeasonalAchievementStartingDialog::YearFlag(*season));
  }

  // Seconds the clocks have been moved so far. The test framework builds a new fixture for each
  // test, so it starts from 0 each time.
  std::int64_t offset_ = 0;
};

TEST_F(SeasonalPromptsReachTest, TheAnnouncementsPlayNowButtonStartsAMatch) {
  BootHome();
  PastTheTutorials();
  ASSERT_NO_FATAL_FAILURE(UnannouncedSeason());
  const std::vector<std::string> before = VisitUntil<SeasonalAchievementStartingDialog>(8);
  SeasonalAchievementStartingDialog* starting = Shown<SeasonalAchievementStartingDialog>();
  ASSERT_NE(starting, nullptr) << "after " << ::testing::PrintToString(before);
  // Taps wait for the dialog's opening.
  FramesUntil([] { return false; }, 60);
  ASSERT_TRUE(TapShowing(starting->GetNode().Path() + "/**/Play"));
  EXPECT_TRUE(FramesUntil([] { return dynamic_cast<MatchScreenView*>(ActiveScreen()) != nullptr; }, 6000))
      << "a match screen opens";
  EXPECT_EQ(Shown<SeasonalAchievementStartingDialog>(), nullptr) << "the announcement closed";
}

TEST_F(SeasonalPromptsReachTest, InTheGemsArmTheAnnouncementShowsEachTiersGems) {
  EnrolInTheSeasonalArm(SeasonalAchievementUI::GemsVariant);
  BootHome();
  PastTheTutorials();
  // Confirms the enrolment took effect, so a wrong arm fails here and not as a puzzling label
  // mismatch below.
  ASSERT_EQ(SeasonalAchievementUI::ExperimentVariant(), SeasonalAchievementUI::GemsVariant) << "drawn by the seed";
  ASSERT_NO_FATAL_FAILURE(UnannouncedSeason());
  const SeasonalAchievement* season =
      SeasonalAchievementsManager::Installed()->GetActiveSeasonalAchievement(false, false);
  const std::vector<std::string> before = VisitUntil<SeasonalAchievementStartingDialog>(8);
  SeasonalAchievementStartingDialog* starting = Shown<SeasonalAchievementStartingDialog>();
  ASSERT_NE(starting, nullptr) << "after " << ::testing::PrintToString(before);
  FramesUntil([] { return false; }, 60);
  ASSERT_TRUE(starting->stateSwitch);
  // Comparing with a filled optional also fails when the switch has no state at all.
  EXPECT_EQ(starting->stateSwitch->State(), std::optional<std::string>("gems"));
  const int tiers = season->EntityTemplate().components().achievement().tiers_size();
  // There may be more labels than tiers, but not fewer, or the loop would index past the end.
  ASSERT_GE(static_cast<int>(starting->gemRewardLabels.size()), tiers);
  for (int tier = 0; tier < tiers; ++tier) {
    const TextLabel& gems = *starting->gemRewardLabels[static_cast<std::size_t>(tier)];
    // Searching backwards from position 0 can match only the first character: "x50" gives 0, while
    // "50x" or an empty text gives npos.
    EXPECT_EQ(gems.Text().rfind('x', 0), 0U) << "the gems of tier " << tier;
    EXPECT_FALSE(Showing(gems.GetNode().Path()).empty()) << "the gems of tier " << tier << " show";
  }
  ShootAtEachSize("seasonal-starting-gems");
}

TEST_F(SeasonalPromptsReachTest, AVisitAnnouncesTheRunningSeasonOnceAndAVisitFourHoursLaterRemindsOfIt) {
  EnrolInTheSeasonalArm(SeasonalAchievementReminderDialog::ReminderVariant);
  BootHome();
  PastTheTutorials();
  ASSERT_EQ(SeasonalAchievementUI::ExperimentVariant(), SeasonalAchievementReminderDialog::ReminderVariant)
      << "drawn by the seed";
  ASSERT_NO_FATAL_FAILURE(UnannouncedSeason());
  const SeasonalAchievement* season =
      SeasonalAchievementsManager::Installed()->GetActiveSeasonalAchievement(false, false);
  const std::string yearFlag = SeasonalAchievementStartingDialog::YearFlag(*season);
  const int startYear = season->StartTimeUtc().Year();

  const std::vector<std::string> before = VisitUntil<SeasonalAchievementStartingDialog>(8);
  SeasonalAchievementStartingDialog* starting = Shown<SeasonalAchievementStartingDialog>();
  ASSERT_NE(starting, nullptr) << "after " << ::testing::PrintToString(before);
  const int tiers = season->EntityTemplate().components().achievement().tiers_size();
  ASSERT_GE(static_cast<int>(starting->pointsLabels.size()), tiers);
  for (int tier = 0; tier < tiers; ++tier) {
    EXPECT_FALSE(starting->pointsLabels[static_cast<std::size_t>(tier)]->Text().empty())
        << "the points of tier " << tier;
    EXPECT_EQ(starting->xpRewardLabels[static_cast<std::size_t>(tier)]->Text().rfind('x', 0), 0U)
        << "the reward of tier " << tier;
  }
  // The flag holds the season's start year, not a plain 1. It was erased beforehand, so this value
  // comes from the announcement just shown.
  EXPECT_TRUE(FramesUntil([&] { return GameState::Player()->GetFlag(yearFlag, 0) == startYear; }, 600))
      << "shown, the season is announced for its start year";
  FramesUntil([] { return false; }, 60);
  ShootAtEachSize("seasonal-starting");
  ASSERT_TRUE(TapAway(*starting, "CloseButton"));

  for (int visit = 0; visit < 3; ++visit) {
    ShowTheLobby();
    // A visit that shows nothing passes too; only the two seasonal dialogs are ruled out.
    for (const std::string& shown : CloseWhatTheVisitShows()) {
      EXPECT_NE(shown, "SeasonalAchievementStartingDialog") << "announced once";
      EXPECT_NE(shown, "SeasonalAchievementReminderDialog") << "within its 4 hours";
    }
  }

  // The extra minute puts the visit clearly past the 4 hour limit instead of right on it.
  LaterBy(kFourHours + 60);
  const std::vector<std::string> beforeReminder = VisitUntil<SeasonalAchievementReminderDialog>(8);
  SeasonalAchievementReminderDialog* reminder = Shown<SeasonalAchievementReminderDialog>();
  ASSERT_NE(reminder, nullptr) << "after " << ::testing::PrintToString(beforeReminder);
  // The search for the reminder closes other prompts on its way, so its list also shows whether
  // the announcement came back.
  EXPECT_TRUE(std::find(beforeReminder.begin(), beforeReminder.end(), "SeasonalAchievementStartingDialog") ==
              beforeReminder.end());
  ASSERT_TRUE(reminder->ui);
  EXPECT_FALSE(Showing(reminder->GetNode().Path() + "/**/Marker0").empty()) << "the season's track";
  FramesUntil([] { return false; }, 60);
  ShootAtEachSize("seasonal-reminder");
  ASSERT_TRUE(TapAway(*reminder, "Close"));

  // The clocks have not been moved since the reminder showed, so this visit falls within its new
  // wait.
  ShowTheLobby();
  for (const std::string& shown : CloseWhatTheVisitShows())
    EXPECT_NE(shown, "SeasonalAchievementReminderDialog") << "the reminder waits 4 hours again";
}

}  // namespace
}  // namespace Vevidu::Game
