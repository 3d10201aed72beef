// The leagues tab and the leagues HUD button over the league world: the
// strip of tiers, the season countdown, the table's loading and the labels
// of the button.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "common/view/IProfileManager.h"
#include "engine/scene/Node.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueActionsDialog.h"
#include "features/leagues/LeagueBoosterDialog.h"
#include "features/leagues/LeagueBoosterTier.h"
#include "features/leagues/LeagueHudButton.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "features/leagues/LeagueScreensTestBed.h"
#include "features/leagues/LeagueTutorialDialog.h"
#include "features/leagues/LeagueView.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Testing::LeagueScreensTestBed;
using Testing::LeaguesTestBed;

// Every profile asked for is cached.
class CachedProfiles : public Common::IProfileManager {
 public:
  std::vector<std::string> AvailableProfileImages() const override { return {}; }
  const Common::PlayerProfile& Me() const override { return me_; }
  std::vector<std::int64_t> ReportedProfilePictures() const override { return {}; }
  Engine::Task<std::optional<std::string>> GetCustomProfilePictureUrl(std::int64_t /*playerId*/) override {
    co_return std::nullopt;
  }
  // Answers for every id, so BeginLoad finds all members cached and an overlay in these tests can
  // only come from a board refresh.
  std::optional<Common::PlayerProfile> GetCachedProfile(std::int64_t playerId) const override {
    Common::PlayerProfile profile;
    profile.PlayerId = playerId;
    return profile;
  }

 private:
  Common::PlayerProfile me_;
};

class LeagueViewTest : public ::testing::Test {
 protected:
  // Marks the tutorial as done, since Display would otherwise stop at that dialog and never reach
  // the table. The test about the tutorial sets its own flag.
  LeagueViewTest() {
    bed.world.SetFlag(LeagueView::TutorialPromptFlag, 1);
    ServiceLocator::SetProfiles(&profiles);
  }
  // The loading screen and the locator outlive the fixture, while the profiles are a member of it:
  // the pointer must be cleared before it dangles.
  ~LeagueViewTest() override {
    LoadingScreen::HideImmediate();
    ServiceLocator::SetProfiles(nullptr);
  }

  // Instantiating the template enables the view, so Display is already under way when this returns
  // and some checks need no frame.
  LeagueView& OpenView() {
    Engine::Node& node = Testing::Instantiate(LeagueView::Asset, *bed.ui.Bindings.UI.HUDCanvas);
    auto* view = node.GetComponent<LeagueView>();
    if (view == nullptr) throw std::logic_error("No league view");
    return *view;
  }

  LeagueHudButton& OpenButton() {
    Engine::Node& node = Testing::Instantiate(LeagueHudButton::Asset, *bed.ui.Bindings.UI.HUDCanvas);
    auto* button = node.GetComponent<LeagueHudButton>();
    if (button == nullptr) throw std::logic_error("No league button");
    button->Init();
    return *button;
  }

  // The game clock set `seconds` before the season's end.
  void BeforeSeasonEnd(std::int64_t seconds) {
    // The season is taken to start one day, 86,400 seconds, before kNoon and to last kWeek; the
    // clock is then set back from that end.
    const std::int64_t end = LeaguesTestBed::kNoon - 86'400 + LeaguesTestBed::kWeek;
    bed.world.bed.Time.Set(Common::DateTimeExtensions::FromUnixTime(end - seconds));
  }

  static std::vector<std::string> States(const LeagueView& view) {
    std::vector<std::string> states;
    // An entry without a state becomes "?", which matches no expected value and so shows up in the
    // failure message.
    for (const auto& entry : view.LeagueTiers) states.push_back(entry->State().value_or("?"));
    return states;
  }

  LeagueScreensTestBed bed;
  CachedProfiles profiles;
};

TEST(LeagueViewStripTest, TheCurrentTierIsCentredWithoutScrollingPastEitherEnd) {
  struct Case {
    const char* name;
    float entryX, visible, strip, offset;
  };
  // Half the visible width is 540 and the strip can travel 1820 - 1080 = 740. Entry 200 gives
  // -340, raised to 0, and entry 1700 gives 1160, cut to 740.
  const Case cases[] = {
      {"before half the visible width", 200, 1080, 1820, 0},
      {"in the middle", 1000, 1080, 1820, -460},
      {"beyond the strip's width less half the visible width", 1700, 1080, 1820, -740},
      {"a strip narrower than its parent", 500, 1080, 700, 0},
  };
  for (const Case& c : cases) {
    // StripOffset negates its target, so the unscrolled cases may yield negative zero, which
    // compares equal to 0 here.
    EXPECT_FLOAT_EQ(LeagueView::StripOffset(c.entryX, c.visible, c.strip), c.offset) << c.name;
  }
}

TEST_F(LeagueViewTest, TheStripMarksTiersBelowAndAboveTheCurrentOne) {
  const std::vector<std::string> ids = LeagueScreensTestBed::TierIds();
  struct Case {
    std::string league;
    std::size_t current;
  };
  // Both ends of the ladder and one tier inside it: the first has nothing marked prev, the last
  // nothing marked next.
  for (const Case& c : {Case{ids.front(), 0}, Case{"Pro2", 7}, Case{ids.back(), ids.size() - 1}}) {
    SCOPED_TRACE(c.league);
    bed.StartSeason(20, 5, c.league);
    LeagueView& view = OpenView();
    std::vector<std::string> expected(ids.size(), "next");
    for (std::size_t i = 0; i < c.current; ++i) expected[i] = "prev";
    expected[c.current] = "current";
    EXPECT_EQ(States(view), expected);
    // Exactly the icons named after the league may be active, so a leftover from the template or a
    // wrong match fails by name.
    for (const auto& icon : view.LeagueIcons) EXPECT_EQ(icon->ActiveSelf(), icon->Name() == c.league) << icon->Name();
    Engine::Object::Destroy(&view.GetNode());
  }
}

// No frame runs between opening and checking. A fresh board must therefore have its rows in place
// as soon as the view exists, while a dirty one must already be behind the loading screen.
TEST_F(LeagueViewTest, AFreshBoardShowsWithoutALoadingScreenAndADirtyOneRefreshesBehindIt) {
  for (const bool dirty : {false, true}) {
    SCOPED_TRACE(dirty ? "dirty" : "fresh");
    bed.StartSeason();
    if (dirty) bed.world.manager->DirtyLeaderboard();
    LeagueView& view = OpenView();
    EXPECT_EQ(LoadingScreen::Instance() != nullptr, dirty);
    // The rows are checked only for the fresh board, as the dirty one's refresh has not answered
    // yet.
    if (!dirty) {
      EXPECT_FALSE(view.LeaderboardContents->Rows().empty());
    }
    EXPECT_FALSE(view.ScorePointsMessage->ActiveSelf());
    LoadingScreen::HideImmediate();
    Engine::Object::Destroy(&view.GetNode());
  }
}

// A restart takes the league manager while the table's refresh is under way
// (a language change tapped meanwhile): the view, which goes with its scene,
// touches neither it nor its own table when the refresh answers.
TEST_F(LeagueViewTest, ARefreshThatAnswersAfterTheManagerWentLeavesTheViewAlone) {
  bed.StartSeason();
  bed.world.manager->DirtyLeaderboard();
  LeagueView& view = OpenView();
  ASSERT_NE(LoadingScreen::Instance(), nullptr) << "the refresh is under way";
  const std::size_t rows = view.LeaderboardContents->Rows().size();
  // The locator is emptied before the manager is destroyed, so a lookup in between gets null and
  // not a dangling pointer.
  ServiceLocator::SetLeagues(nullptr);
  bed.world.manager.reset();
  // Enough frames for the refresh to answer. BeginLoad then finds no manager and returns before
  // rendering, which the unchanged row count shows.
  bed.Frame(30);
  EXPECT_EQ(view.LeaderboardContents->Rows().size(), rows);
  EXPECT_EQ(LoadingScreen::Instance(), nullptr) << "the overlay goes with the load";
}

TEST_F(LeagueViewTest, AnEmptyTableAsksThePlayerToScorePoints) {
  bed.StartSeason();
  // A board without members is not the same as no board: BeginLoad leaves early when the board is
  // null, and the message is switched on only for one that exists and is empty.
  bed.world.leagues->LoadLeagueLeaderboard({{"EventId", 9}, {"Scores", Common::JsonValue::array()}});
  LeagueView& view = OpenView();
  EXPECT_TRUE(view.ScorePointsMessage->ActiveSelf());
}

TEST_F(LeagueViewTest, TheCountdownShowsTwoUnitsAndSoonWithoutASeasonEnd) {
  bed.StartSeason();
  // 10,925 seconds are 3 hours, 2 minutes and 5 seconds; with two units shown the seconds are
  // dropped.
  BeforeSeasonEnd(3 * 3600 + 125);
  LeagueView& view = OpenView();
  LeagueHudButton& button = OpenButton();
  EXPECT_EQ(view.RemainingTime->Text(), "3h 2m");
  EXPECT_EQ(button.RemainingTime->Text(), "3h 2m");

  // Without a league configuration the season has no end ahead; the button,
  // with leagues off, keeps what it showed.
  bed.world.Start(std::nullopt, {}, "Pro2", false);
  ServiceLocator::SetLeagues(bed.world.manager.get());
  // Render is called directly, so the result does not depend on the refresh interval having
  // passed.
  view.Render();
  button.Render();
  EXPECT_EQ(view.RemainingTime->Text(), "Soon!");
  EXPECT_EQ(button.RemainingTime->Text(), "3h 2m");
}

TEST_F(LeagueViewTest, TheButtonShowsThePlaceOnlyFromOneAndTheLowestTierNameWithoutATier) {
  bed.StartSeason();
  LeagueHudButton& button = OpenButton();
  // The place and the name both come from StartSeason's default board and league.
  EXPECT_EQ(button.Position->Text(), "12");
  EXPECT_EQ(button.LeagueLabel->Text(), "Pro II");
  Engine::Object::Destroy(&button.GetNode());

  // Not on the board, and in a league the configuration does not know.
  bed.StartSeason(20, 5, "Retired");
  // The new board lists only player 100, so the player has no place and the label stays empty.
  // "Retired" matches no configured tier, and the name falls back to the lowest one.
  bed.world.leagues->LoadLeagueLeaderboard(
      {{"EventId", 9}, {"Scores", Common::JsonValue::array({{{"PlayerId", 100}, {"Score", 50}}})}});
  LeagueHudButton& lost = OpenButton();
  EXPECT_EQ(lost.Position->Text(), "");
  EXPECT_EQ(lost.LeagueLabel->Text(), "Beginner I");
}

TEST_F(LeagueViewTest, TheBoosterOfferShowsOnlyOnceUnlockedAndRendersAgainAfterItsDialogCloses) {
  bed.StartSeason();
  // The unlock is read when the view renders, so the flag has to be set before the view is opened,
  // here and in the second half.
  bed.world.SetFlag(Testing::LeaguesTestContent::BoosterFlag, 0);
  LeagueView& locked = OpenView();
  EXPECT_FALSE(locked.LeagueBoosterTier->GetNode().ActiveSelf());
  Engine::Object::Destroy(&locked.GetNode());
  bed.world.SetFlag(Testing::LeaguesTestContent::BoosterFlag, 1);
  LeagueView& view = OpenView();
  ASSERT_TRUE(view.LeagueBoosterTier->GetNode().ActiveSelf());
  const std::int32_t before = view.LeagueBoosterTier->TierIndex();
  view.OnLeagueBoosterUpsellClicked();
  bed.Frame(3);
  // A tier bought in the dialog: the embedded offer shows it once the dialog is gone.
  auto& booster = *bed.world.bed.Record().mutable_league_booster();
  // Changes the player's record directly, as a purchase would: tier 1, running for another 1,500
  // seconds, or 25 minutes.
  booster.set_active_tier_index(1);
  booster.mutable_expiration()->set_seconds(LeagueScreensTestBed::Noon() + 1500);
  auto dialogs = bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueBoosterDialog>();
  ASSERT_FALSE(dialogs.empty());
  // No frame has run since the record changed, so the embedded offer still holds its earlier tier.
  EXPECT_EQ(view.LeagueBoosterTier->TierIndex(), before);
  dialogs.front()->Close();
  bed.Frame(3);
  EXPECT_EQ(view.LeagueBoosterTier->TierIndex(), 1);
}

// A prompt for the tutorial holds Display at its await, so the waiting reward can't appear in that
// case even though it is unclaimed.
TEST_F(LeagueViewTest, AVisitOffersTheTutorialFirstAndAWaitingSeasonOnlyWhenNoOtherDialogIsOpen) {
  struct Case {
    const char* name;
    bool tutorialSeen, otherDialogOpen;
    bool tutorial, rewards;
  };
  const Case cases[] = {
      {"tutorial not yet offered", false, false, true, false},
      {"tutorial seen", true, false, false, true},
      {"another dialog open", true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LeagueScreensTestBed visit;
    ServiceLocator::SetProfiles(&profiles);
    visit.world.SetFlag(LeagueView::TutorialPromptFlag, c.tutorialSeen ? 1 : -1);
    // The history holds one finished season that is not claimed, so in each case a reward is
    // waiting and only the other conditions decide whether it shows.
    visit.world.Start(LeaguesTestBed::League({{"WinMatch", 10}}, LeagueScreensTestBed::TierIds()), {}, "Pro2", true,
                      Common::JsonValue::array({{{"Season", 0}, {"Claimed", false}, {"CompletedLeague", "Pro1"}}}));
    ServiceLocator::SetLeagues(visit.world.manager.get());
    if (c.otherDialogOpen) {
      (void)LeagueActionsDialog::Display();
      // Lets the other dialog open before the view exists, because Display asks the UI manager
      // whether one is open.
      visit.Frame(3);
    }
    Testing::Instantiate(LeagueView::Asset, *visit.ui.Bindings.UI.HUDCanvas);
    visit.Frame(3);
    Engine::Node& root = *visit.ui.Bindings.UI.Root;
    EXPECT_EQ(!root.GetComponentsInChildren<LeagueTutorialDialog>().empty(), c.tutorial);
    EXPECT_EQ(!root.GetComponentsInChildren<LeagueRewardsDialog>().empty(), c.rewards);
    LoadingScreen::HideImmediate();
  }
}

TEST_F(LeagueViewTest, OpeningThePointsInfoDropsTheBadgeForGood) {
  bed.StartSeason();
  LeagueView& view = OpenView();
  // The badge starts visible because its flag was never set for this player.
  ASSERT_TRUE(view.PointsBadge->ActiveSelf());
  view.OnPointsInfoClicked();
  bed.Frame(3);
  EXPECT_FALSE(view.PointsBadge->ActiveSelf());
  EXPECT_FALSE(bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueActionsDialog>().empty());
  Engine::Object::Destroy(&view.GetNode());
  // The second view has no memory of the click. Its hidden badge proves that the queued command
  // wrote the flag, not just that the first view hid its own node.
  LeagueView& again = OpenView();
  EXPECT_FALSE(again.PointsBadge->ActiveSelf());
}

}  // namespace
}  // namespace Vevidu::Game
