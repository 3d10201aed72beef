// The league reminder over the league world: the missing points of each
// state, the rows and action slots it fills, and the season countdown.

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueReminderDialog.h"
#include "features/leagues/LeagueScreensTestBed.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Services::Social::EventLeaderboardMember;
using State = LeaderboardReminderState;
using Testing::LeagueScreensTestBed;
using Testing::LeaguesTestBed;

// Start has to run before Open, because Open looks up the Pro2 tier in the league manager that
// Start sets up. closed_ keeps the task of the latest dialog, so a test can ask whether it has
// been answered.
class LeagueReminderDialogTest : public ::testing::Test {
 protected:
  // Actions {name, points, hidden}.
  void Start(const std::vector<std::tuple<std::string, std::int32_t, bool>>& actions) {
    JsonValue config = LeaguesTestBed::League({}, LeagueScreensTestBed::TierIds());
    for (const auto& [name, points, hidden] : actions) {
      config["Actions"].push_back({{"ScoringName", name}, {"ScoringAmount", points}, {"HideInActionList", hidden}});
    }
    bed.world.Start(config, {}, "Pro2", false);
    // The locator is given a bare pointer taken from the world, so it has to be set again after
    // each Start of the world.
    ServiceLocator::SetLeagues(bed.world.manager.get());
  }

  // Members of these scores, ranked in order; the player is the last.
  static std::vector<EventLeaderboardMember> Members(const std::vector<std::int32_t>& scores) {
    std::vector<EventLeaderboardMember> members;
    for (std::size_t i = 0; i < scores.size(); ++i) {
      EventLeaderboardMember member;
      // Scores {500, 420, 390} give ids 400, 401 and kMe with ranks 0, 1 and 2: ranks count from
      // zero and the last score is the player's.
      member.PlayerId = i + 1 == scores.size() ? LeagueScreensTestBed::kMe : 400 + static_cast<std::int64_t>(i);
      member.Rank = static_cast<std::int32_t>(i);
      member.Score = scores[i];
      members.push_back(member);
    }
    return members;
  }

  LeagueReminderDialog& Open(const std::vector<std::int32_t>& scores, State state) {
    const Services::Social::LeagueTier* tier = bed.world.leagues->GetLeagueTier("Pro2");
    // Throws instead of asserting, since the fatal gtest assertions work only in functions that
    // return void and this one returns a reference.
    if (tier == nullptr) throw std::logic_error("No Pro2 tier");
    closed_ = LeagueReminderDialog::Display(Members(scores), state, *tier);
    bed.Frame(3);
    // Takes the first reminder under the UI root, so an earlier one must be closed and its frames
    // run before the next Open.
    auto found = bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueReminderDialog>();
    if (found.empty()) throw std::logic_error("The reminder did not open");
    return *found.front();
  }

  // Reads each cell's own active flag, which does not depend on whether its parents are active.
  static std::vector<bool> Shown(const std::vector<Engine::Ref<LeagueLeaderboardCell>>& cells) {
    std::vector<bool> shown;
    for (const auto& cell : cells) shown.push_back(cell->GetNode().ActiveSelf());
    return shown;
  }

  LeagueScreensTestBed bed;
  std::optional<Engine::Task<bool>> closed_;
};

TEST_F(LeagueReminderDialogTest, EachStateShowsThePointsMissingToTheRowItComparesWith) {
  Start({{"WinMatch", 10, false}});
  struct Case {
    State state;
    std::vector<std::int32_t> scores;
    std::string almostFirst, almostPromotion;
  };
  // The first case measures from the top row: 500 - 390 = 110, not the 30 points to the 420 just
  // above the player. The promotion case gives 300 - 280 = 20, and 2500 - 1000 checks the
  // thousands separator. A player already first gets neither text.
  const std::vector<Case> cases = {
      {State::AlmostFirst, {500, 420, 390}, "Only 110 points to first place!", ""},
      {State::AlmostPromotion, {300, 280}, "", "Only 20 points to the promotion zone!"},
      {State::AlmostFirst, {2500, 1000}, "Only 1,500 points to first place!", ""},
      {State::First, {900, 800, 700}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(LeagueReminderDialog::StateName(c.state));
    LeagueReminderDialog& dialog = Open(c.scores, c.state);
    EXPECT_EQ(dialog.StateSwitch->State(), std::optional<std::string>(LeagueReminderDialog::StateName(c.state)));
    EXPECT_EQ(dialog.AlmostFirstText->Text(), c.almostFirst);
    EXPECT_EQ(dialog.AlmostPromotionText->Text(), c.almostPromotion);
    // Closing and running two frames clears this dialog away, so that the next pass finds its own.
    dialog.Close();
    bed.Frame(2);
  }
}

// Three members meet four cells, and three visible actions meet five slots. The hidden action sits
// second in the list to show that it leaves no gap: the one after it moves up into the second
// slot.
TEST_F(LeagueReminderDialogTest, RowsAndActionSlotsBeyondWhatThereIsAreHidden) {
  Start({{"WinMatch", 10, false}, {"Secret", 50, true}, {"PlayMatch", 2, false}, {"WinHardMatch", 1200, false}});
  LeagueReminderDialog& dialog = Open({300, 280, 250}, State::AlmostPromotion);
  EXPECT_EQ(Shown(dialog.AlmostPromotionStateCells), (std::vector<bool>{true, true, true, false}));
  EXPECT_EQ(dialog.AlmostPromotionStateCells[2]->Data->Record.PlayerId, LeagueScreensTestBed::kMe);
  std::vector<std::string> points;
  std::vector<bool> slots;
  for (const LeagueReminderCupActions& cup : dialog.Actions) {
    EXPECT_TRUE(cup.Container->Path().starts_with(dialog.GetNode().Path())) << "a slot of the shown dialog";
    slots.push_back(cup.Container->ActiveSelf());
    // Points are gathered from active slots alone, so whatever text a hidden slot holds does not
    // matter.
    if (cup.Container->ActiveSelf()) points.push_back(cup.LeagueActionPoints->Text());
  }
  EXPECT_EQ(slots, (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(points, (std::vector<std::string>{"x10", "x2", "x1,200"}));
  EXPECT_EQ(dialog.Actions[1].LeagueActionName->Text(), "Play a match");
}

// Season length is six days, so the clock moves on by 518,400 - 190,980 = 327,420 seconds, which
// is 3 days, 18 hours and 57 minutes.
TEST_F(LeagueReminderDialogTest, TheCountdownShowsTwoPartsAndASeasonWithNoTimeLeftClosesTheDialog) {
  Start({{"WinMatch", 10, false}});
  // The season ends six days after noon; leave 2 days, 5 hours and 3 minutes.
  bed.world.bed.Time.Advance(Common::TimeSpan::FromSeconds(6 * 86'400 - (2 * 86'400 + 5 * 3600 + 3 * 60)));
  LeagueReminderDialog& dialog = Open({500, 420}, State::AlmostFirst);
  // The label keeps the two largest parts, so the 3 minutes left over do not appear.
  EXPECT_EQ(dialog.TimeLeftLabel->Text(), "2d 5h");
  bed.ui.Harness.Advance(1);
  bed.Frame(2);
  // With time still left, a further step of the clock must not close the dialog.
  ASSERT_FALSE(closed_->IsCompleted());

  // Leagues switched off on the service: no season runs, so none has time left.
  bed.world.Start(std::nullopt, {}, "Pro2", false);
  ServiceLocator::SetLeagues(bed.world.manager.get());
  // The dialog goes at the end of the frame that closes it, so its label is read at once.
  dialog.RenderTimeLeft();
  EXPECT_EQ(dialog.TimeLeftLabel->Text(), "Soon!");
  bed.Frame(2);
  ASSERT_TRUE(closed_->IsCompleted());
  EXPECT_TRUE(closed_->Result());
}

}  // namespace
}  // namespace Vevidu::Game
