// From the lobby of the booted game, by taps: the feature bar stands over the
// lobby and only over it, each of its buttons opens its feature's screen and
// the player comes back to the lobby with the bar; a locked tab says when it
// opens and stays shut; the achievements list claims a reached goal and starts
// a match; the decoration tab builds a piece of its world; the events tab's
// rows open the score event's screen, which leads back to the tab; the
// running offer on the bar and the progressive offer's button on the home
// tab open their dialogs, the ladder's free step is claimed; the carousel's piggy-bank and
// pick-a-prize pages open their features; the settings show the player's
// card and lead to the language and profile dialogs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/lobby/testing/LobbyOnLocalServices.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/scene/Node.h"
#include "engine/test/NodeQuery.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "features/events/ScoreEventScreenView.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/lobby/LobbyScreenView.h"
#include "features/lobby/ScoreEventTabItem.h"
#include "features/lobby/TabButton.h"
#include "features/lobby/carousel/PickPrizeCarouselView.h"
#include "features/lobby/carousel/SuggestedMatchCarouselView.h"
#include "features/shop/PiggyBankCarouselItem.h"
#include "features/store/progressive/ProgressiveIapManager.h"
#include "match/features/SuggestedMatch.h"
#include "match/screen/IMatchPlayScreen.h"
#include "player/Player.h"
#include "player/commands/GrantResourceCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IGameLeagueManager.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/BotManager.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/dialogs/BaseDialog.h"
#include "ui/testing/ScreenFindings.h"

namespace Vevidu::Game {
namespace {

// Completed levels that open every feature of the bar but the league (past 19).
constexpr int kEveryBarFeatureButTheLeague = 10;
constexpr int kEveryBarFeature = 20;
// Completed levels that open pick-a-prize.
constexpr int kPickAPrizeOpen = 15;

// Casts to the concrete manager, whose goal and claim calls the tests use. The dereference needs
// the service to be registered, so call it only after booting.
AchievementsManager& Achievements() { return *dynamic_cast<AchievementsManager*>(ServiceLocator::Achievements()); }

// Every test boots its own lobby, usually at a count of completed levels, then acts mostly through
// taps and waits in frames. FramesUntil stops once its condition holds and gives back false when
// the frame budget runs out; a condition that is always false therefore just lets that many frames
// pass, which the tests use to let a screen settle before a picture.
class LobbyReachTest : public Testing::LobbyOnLocalServices {
 protected:
  static std::string OnTheBar(const std::string& path) { return "**/FeatureBarCanvas/**/Buttons/" + path; }
  bool BarShows() const { return harness.Find("**/FeatureBarCanvas/**/Visuals").Visible(); }
  // The highest on screen of the nodes of `glob` that show: in a list, one in full sight.
  bool TapTopmostShowing(const std::string& glob) {
    // Keeps the path of the best candidate so far. With showing nodes at y 120, 480 and 300 it
    // takes 120, replaces it with 480 and passes over 300, so 480 is tapped. On equal heights the
    // earlier one stays.
    std::string top;
    float topY = 0;
    for (Engine::Node* node : harness.Find(glob).All()) {
      const Engine::NodeQuery query = harness.Find(node->Path());
      if (!query.Visible()) continue;
      if (top.empty() || query.ScreenRect().y > topY) {
        top = node->Path();
        topY = query.ScreenRect().y;
      }
    }
    return !top.empty() && harness.Tap(top);
  }
  // The cast of a null screen is null too, so this is simply false while no screen is active.
  static bool OnTheEventScreen() { return dynamic_cast<HighScoreEventScreenView*>(ActiveScreen()) != nullptr; }
  // Taps the top dialog's way out, as the player leaves it.
  bool TapOutOf(const BaseDialog& dialog) {
    // The order is a preference: a dialog that shows both a close button and an OK button is left
    // by the close button. The first showing button decides the result, even when the tap on it
    // fails, so callers that may be too early repeat the whole call within FramesUntil.
    for (const char* button : {"CloseButton", "Close", "OkButton"}) {
      for (Engine::Node* node : harness.Find(dialog.GetNode().Path() + "/**/" + button).All()) {
        if (harness.Find(node->Path()).Visible()) return harness.Tap(node->Path());
      }
    }
    return false;
  }
};

// One boot serves all the cases, so each must end where the next begins: no dialog open, the lobby
// active and the bar showing. A fatal assertion in one case ends the whole test.
TEST_F(LobbyReachTest, EachButtonOfTheFeatureBarOpensItsFeatureAndThePlayerComesBackToTheLobby) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  ASSERT_TRUE(FramesUntil([&] { return BarShows(); }, 600)) << "the bar stands over the lobby";
  Shoot("lobby-feature-bar");
  struct Case {
    const char* tap;
    const char* opens;
    // What the player must do before the dialog offers its way out, under the dialog; "" for nothing.
    const char* first;
  };
  // The first entry is a path under the bar's buttons, the second the exact type name of the
  // dialog expected. The event entry ends in a wildcard, so its button is matched whatever the
  // child's name.
  for (const Case& c : std::vector<Case>{{"LeaderboardsButton/Icon", "LeaderboardDialog", ""},
                                         {"DailyBonusButton/Icon", "DailyBonusRandomCardsDialog", "Cards/Card0"},
                                         {"DailyBonusRvLadderButton/Icon", "DailyBonusRvLadderDialog", ""},
                                         {"AdLadderButton/Icon", "AdLadderDialog", ""},
                                         {"TeamButton/Face", "TeamDialog", ""},
                                         {"EventHud/EventLayoutGroup/*", "EventNotRegisteredDialog", ""}}) {
    SCOPED_TRACE(c.tap);
    ASSERT_TRUE(FramesUntil([&] { return harness.Find(OnTheBar(c.tap)).Visible(); }, 600)) << "the button shows";
    ASSERT_TRUE(harness.Tap(OnTheBar(c.tap))) << "nothing covers it";
    ASSERT_TRUE(FramesUntil([&] { return TopDialog() != nullptr && TopDialog()->TypeName() == c.opens; }, 3000))
        << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
    // The screen settles, its requests to the services answered.
    FramesUntil([] { return false; }, 300);
    Shoot(std::string("feature-bar-") + c.opens);
    BaseDialog* dialog = TopDialog();
    // Only the daily bonus has a first step: Card0 must be picked before its dialog can be left.
    if (*c.first != '\0') {
      ASSERT_TRUE(harness.Tap(dialog->GetNode().Path() + "/**/" + c.first));
    }
    // Retried until one tap succeeds; the wait ends there, so the way out is not tapped twice.
    ASSERT_TRUE(FramesUntil([&] { return TapOutOf(*dialog); }, 1200)) << "a way out shows";
    // The message is evaluated only on failure, when the condition has just found a dialog still
    // open, so its type can be read without a null check.
    ASSERT_TRUE(FramesUntil([&] { return TopDialog() == nullptr; }, 1200)) << TopDialog()->TypeName();
    EXPECT_NE(Lobby(), nullptr);
    EXPECT_TRUE(BarShows());
  }
}

TEST_F(LobbyReachTest, TheBarLeavesWithTheLobbyForAMatchAndComesBackWithIt) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  ASSERT_TRUE(FramesUntil([&] { return BarShows(); }, 600));
  const auto& bots = context->Social->Bots()->BotPlayerIds();
  ASSERT_FALSE(bots.empty());
  SuggestedMatchCarouselView::PlaySuggestion(SuggestedMatch(bots.front(), game::SuggestedMatchStat_HighestScore, 1));
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<IMatchPlayScreen*>(ActiveScreen()) != nullptr; }, 5000));
  // A far smaller budget than for the way back: the bar must be gone soon after the match appears,
  // not merely at some time.
  EXPECT_TRUE(FramesUntil([&] { return !BarShows(); }, 60)) << "no bar over the match";
  ShowTheLobby();
  EXPECT_TRUE(FramesUntil([&] { return BarShows(); }, 600));
}

// With 0 completed levels both tabs are below their thresholds of 5 and 20, so one boot covers the
// two refusals.
TEST_F(LobbyReachTest, ALockedTabSaysWhenItOpensAndTheLobbyStaysOnItsTab) {
  BootToTheLobbyAt(0);
  struct Case {
    const char* tab;
    const char* says;
  };
  for (const Case& c :
       std::vector<Case>{{"EventsTab", "Events open at level 5"}, {"LeaguesTab", "Leagues open at level 20"}}) {
    SCOPED_TRACE(c.tab);
    const std::string tooltip = std::string("**/TabBar/") + c.tab + "/Tooltip";
    ASSERT_TRUE(harness.Tap(std::string("**/TabBar/") + c.tab));
    ASSERT_TRUE(FramesUntil([&] { return harness.Find(tooltip).Visible(); }, 120)) << "it says why";
    EXPECT_EQ(harness.Find(tooltip).Text(), c.says);
    EXPECT_TRUE(Lobby()->HomeTabButton->IsActive()) << "and stays shut";
    Shoot(std::string("lobby-locked-") + c.tab);
    EXPECT_TRUE(FramesUntil([&] { return !harness.Find(tooltip).Visible(); }, 600)) << "for a moment";
  }
}

// Follows one goal from reached to paid: the badge counts it, the first tap brings the tutorial
// and then the dialog, the claim raises tier and coins, and the lobby's own tab shows the list
// with another row in front.
TEST_F(LobbyReachTest, TheAchievementsButtonOpensTheListWhereAReachedGoalIsClaimedAndAMatchStarts) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(OnTheBar("AchievementsButton/Icon")).Visible(); }, 600))
      << "the button shows once the achievements are ready";
  // The player has reached the first goal of the achievement the content lists first.
  std::vector<const game::EntityTemplate*> active = Achievements().GetActiveAchievements();
  ASSERT_FALSE(active.empty());
  const game::EntityTemplate* reached = active.front();
  // A search for the smallest display order. The strict comparison keeps the earlier entry on a
  // tie: with orders 30, 10 and 10 the second entry is chosen.
  for (const game::EntityTemplate* et : active)
    if (et->components().achievement().presentation().display_order() <
        reached->components().achievement().presentation().display_order())
      reached = et;
  const std::int32_t id = reached->entity_template_id();
  // The goal the player is working toward now; its score is then written straight into the
  // player's record, so the goal is reached without playing a match.
  const game::AchievementTierGoal* goal = Achievements().GetCurrentTierGoal(*reached);
  ASSERT_NE(goal, nullptr);
  (*GameState::Player()->Record().mutable_achievement_states())[id].set_score(
      Achievements().GetGoalScore(*reached, *goal));
  ASSERT_TRUE(Achievements().IsAchievementTierClaimable(*reached));
  EXPECT_TRUE(
      FramesUntil([&] { return harness.Find(OnTheBar("AchievementsButton/Icon/Badge/Count")).Text() == "1"; }, 120))
      << "the badge counts it";
  // Each passes on an empty list, so a scan without findings is fine; what fails is any finding
  // that names the button.
  EXPECT_THAT(ScreenFindings(harness, Engine::ScreenScan::Check::Covered),
              ::testing::Each(::testing::Not(::testing::HasSubstr("AchievementsButton"))))
      << "the badge is the button's own: it hides no part of it and takes its taps for it";
  Shoot("feature-bar-achievements-badge");

  ASSERT_TRUE(harness.Tap(OnTheBar("AchievementsButton/Icon")));
  ASSERT_TRUE(FramesUntil(
      [] { return TopDialog() != nullptr && TopDialog()->TypeName() == "AchievementsTutorialDialog"; }, 600))
      << "the first time, the tutorial comes first";
  Shoot("achievements-tutorial");
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/OkButton"));
  ASSERT_TRUE(
      FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() == "AchievementsDialog"; }, 600));
  EXPECT_TRUE(Lobby()->AchievementsTabButton->IsActive()) << "the tutorial leaves the lobby on its achievements";
  BaseDialog* dialog = TopDialog();
  // Showing gives the path of a row that is on screen, or an empty string while there is none,
  // hence the wait on empty() before Text is read.
  const std::string rows = dialog->GetNode().Path() + "/**/Viewport/**/";
  const std::string name = Common::Loc::alize(reached->components().achievement().presentation().name().sheet(),
                                              reached->components().achievement().presentation().name().key());
  ASSERT_TRUE(FramesUntil([&] { return !Showing(rows + "Card/Name").empty(); }, 120)) << "the list has rows";
  EXPECT_EQ(harness.Find(Showing(rows + "Card/Name")).Text(), name) << "a claimable goal comes first";
  Shoot("achievements-dialog");

  // Read before the claim, because the reward is checked as a rise and not as a fixed amount,
  // which would tie the test to the content.
  const std::int32_t coins = GameState::Player()->GetResourceValue(KnownETs::Coins, GameTime::Now(), true);
  ASSERT_TRUE(TapShowing(rows + "ClaimButton"));
  // The tier index reaches 1 when the claim has gone through; only then are the coins compared.
  ASSERT_TRUE(FramesUntil([&] { return Achievements().GetAchievementState(id).tier_index() == 1; }, 600))
      << "the claim pays the goal";
  EXPECT_GT(GameState::Player()->GetResourceValue(KnownETs::Coins, GameTime::Now(), true), coins);
  EXPECT_TRUE(FramesUntil([&] { return !harness.Find(OnTheBar("AchievementsButton/Icon/Badge")).Visible(); }, 600));
  FramesUntil([] { return false; }, 120);
  Shoot("achievements-dialog-claimed");
  ASSERT_TRUE(TapOutOf(*dialog));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  ASSERT_NE(Lobby(), nullptr);
  const std::string tabRows = "**/Panels/Achievements/**/Viewport/**/";
  ASSERT_TRUE(FramesUntil([&] { return !Showing(tabRows + "Card/Name").empty(); }, 120)) << "the tab lists them too";
  Shoot("lobby-achievements-tab");

  // The season's track and the daily rows lead the list; the player scrolls to the achievements below them.
  for (AchievementsUI* list : Lobby()->GetNode().GetComponentsInChildren<AchievementsUI>()) {
    // Finds the first achievement's place in the list's data rather than among its nodes, since a
    // recycling list has nodes only for the rows near the view. With four other rows ahead, the
    // distance from begin() is 4 and the list jumps there.
    const auto& cells = list->CellData();
    const auto first = std::find_if(cells.begin(), cells.end(), [](const auto& row) {
      return row->Type == AchievementUICellData::CellType::Achievement;
    });
    if (first != cells.end() && list->Scroller)
      list->Scroller->JumpToDataIndex(static_cast<int>(first - cells.begin()));
  }
  FramesUntil([] { return false; }, 30);
  EXPECT_NE(harness.Find(Showing(tabRows + "Card/Name")).Text(), name) << "the claimed goal no longer leads";
  ASSERT_TRUE(TapTopmostShowing(tabRows + "PlayButton")) << "a goal of matches offers a match";
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<IMatchPlayScreen*>(ActiveScreen()) != nullptr; }, 5000));
  ShowTheLobby();
}

TEST_F(LobbyReachTest, TheLeagueButtonTakesThePlayerToTheLeaguesTab) {
  // An ASSERT in a helper returns only from the helper; this wrapper also ends the test, so the
  // rest does not run on a half-made league.
  ASSERT_NO_FATAL_FAILURE(BootToTheLobbyInALeagueAt(kEveryBarFeature));
  // The bar looks again when the lobby shows again, as after a match.
  ShowTheLobby();
  // Entering the lobby may open dialogs of its own, which would cover the button and catch the
  // tap.
  CloseWhatTheVisitShows();
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(OnTheBar("LeagueHud")).Visible(); }, 600));
  Shoot("feature-bar-league");
  ASSERT_TRUE(harness.Tap(OnTheBar("LeagueHud")));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->LeaguesTabButton->IsActive(); }, 120));
  CloseWhatTheVisitShows();
  EXPECT_TRUE(Lobby()->LeaguesTabButton->IsActive());
  // The division the player joined is filled with the service's bots, whose rows the tab lists with the player's.
  const auto& board = context->Leagues->Service().LeagueLeaderboard();
  ASSERT_NE(board, nullptr);
  EXPECT_GT(board->Members.size(), 1u) << "the division lists the bots beside the player";
  EXPECT_TRUE(FramesUntil(
      [&] {
        // Counts only cells active in the hierarchy, so that hidden ones do not pass for rows. A
        // single row could be the player's own, so more than one must show before a bot is proved.
        int rows = 0;
        for (LeagueLeaderboardCell* cell : Lobby()->GetNode().GetComponentsInChildren<LeagueLeaderboardCell>())
          rows += cell->GetNode().ActiveInHierarchy() ? 1 : 0;
        return rows > 1;
      },
      600))
      << "the tab shows the bots' rows";
  Shoot("lobby-leagues-from-bar");
  ASSERT_TRUE(harness.Tap("**/TabBar/HomeTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->HomeTabButton->IsActive() && BarShows(); }, 600));
}

// The temple is a screen and not a dialog, so the lobby stops being active and the test waits on
// ActiveScreen; leaving goes through the screen's Back button.
TEST_F(LobbyReachTest, TheDecorationButtonOpensTheTempleAndThePlayerComesBack) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(OnTheBar("DecorationButton/Button")).Visible(); }, 600));
  ASSERT_TRUE(harness.Tap(OnTheBar("DecorationButton/Button")));
  ASSERT_TRUE(
      FramesUntil([] { return ActiveScreen() != nullptr && ActiveScreen()->TypeName() == "TempleScreenView"; }, 3000));
  CloseWhatTheVisitShows();
  Shoot("temple-from-bar");
  ASSERT_TRUE(TapShowing(ActiveScreen()->GetNode().Path() + "/Back"));
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000));
  EXPECT_TRUE(FramesUntil([&] { return BarShows(); }, 600));
}

TEST_F(LobbyReachTest, TheDecorationTabBuildsAPieceOfItsWorld) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  // The grant is awaited before the tab opens, so the player already has the means when the list
  // is shown. The 100 needs only to cover one task.
  Await(game::Enqueue(GrantResourceCommand::Create(KnownETs::ResourceDecorate, 100, "test")));
  ASSERT_TRUE(harness.Tap("**/TabBar/DecorationTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->DecorationTabButton->IsActive(); }, 120));
  ASSERT_TRUE(
      FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() == "DecorateTutorialDialog"; }, 600))
      << "the first visit explains the feature";
  ASSERT_TRUE(TapOutOf(*TopDialog()));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  FramesUntil([] { return false; }, 60);
  Shoot("lobby-decoration-tab");
  // The count before the build, so that the test does not depend on how many tasks the player has
  // finished already.
  const int completed = GameState::Player()->Record().completed_tasks_size();
  ASSERT_TRUE(TapShowing("**/Panels/Decoration/**/TaskList/*/Cost")) << "an affordable task offers itself";
  // Equality with one more, not just a rise: with 3 tasks done before, the record must come to 4,
  // and a tap that built two at once would fail.
  ASSERT_TRUE(FramesUntil([&] { return GameState::Player()->Record().completed_tasks_size() == completed + 1; }, 600));
  FramesUntil([] { return false; }, 120);
  Shoot("lobby-decoration-tab-built");
  ASSERT_TRUE(harness.Tap("**/TabBar/HomeTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->HomeTabButton->IsActive() && BarShows(); }, 600));
}

TEST_F(LobbyReachTest, AnEventRowOpensItsScreenWhoseBackAndHomeLeadToTheEventsTabAndWhosePlayStartsAMatch) {
  BootToTheLobbyAt(kEveryBarFeature);
  // The visit at this level opens the ranking challenge's screen by itself; the player comes back.
  if (Lobby() == nullptr) {
    // Lobby() is null while another screen is active, so this runs only when the visit has led
    // away from the lobby.
    ShowTheLobby();
    CloseWhatTheVisitShows();
  }
  ASSERT_TRUE(harness.Tap("**/TabBar/EventsTab"));
  ASSERT_TRUE(FramesUntil([&] { return Lobby()->EventsTabButton->IsActive(); }, 120));
  CloseWhatTheVisitShows();
  ASSERT_TRUE(FramesUntil([&] { return !Showing("**/Panels/Events/**/Day").empty(); }, 600))
      << "the ranking challenge's row says which day it is";
  EXPECT_FALSE(harness.Find(Showing("**/Panels/Events/**/Day")).Text().empty());
  Shoot("lobby-events-tab");

  for (const char* way : {"Back", "Home"}) {
    SCOPED_TRACE(way);
    // Looked up afresh on each pass, so that no node is held across the trip to the other screen
    // and back.
    Engine::Node* row = HighScoreRow();
    ASSERT_NE(row, nullptr) << "the running event has its row";
    ASSERT_TRUE(TapShown(*row));
    ASSERT_TRUE(FramesUntil([&] { return OnTheEventScreen(); }, 3000));
    CloseWhatTheVisitShows();
    FramesUntil([] { return false; }, 120);
    if (std::string(way) == "Back") Shoot("high-score-event-screen");
    ASSERT_TRUE(TapShowing(ActiveScreen()->GetNode().Path() + "/" + way));
    ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000));
    EXPECT_TRUE(FramesUntil([&] { return Lobby()->EventsTabButton->IsActive(); }, 120)) << "on the events tab";
    CloseWhatTheVisitShows();
  }

  Engine::Node* row = HighScoreRow();
  ASSERT_NE(row, nullptr);
  ASSERT_TRUE(TapShown(*row));
  ASSERT_TRUE(FramesUntil([&] { return OnTheEventScreen(); }, 3000));
  CloseWhatTheVisitShows();
  // The tap is itself the condition: it repeats until the free button shows and takes it, and a
  // success ends the wait.
  ASSERT_TRUE(FramesUntil([&] { return TapShowing(ActiveScreen()->GetNode().Path() + "/Play/free"); }, 600))
      << "the first try is free";
  ASSERT_TRUE(FramesUntil([] { return dynamic_cast<IMatchPlayScreen*>(ActiveScreen()) != nullptr; }, 5000));
  // An entry under the event's id in the player's record is what ties the started match to the
  // event.
  EXPECT_TRUE(GameState::Player()->Record().event_high_score_states().contains(kSeededHighScoreEvent))
      << "the try is the event's";
}

TEST_F(LobbyReachTest, TheRunningOfferOnTheBarOpensItsDialogAndThePlayerComesBack) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  const std::string offer = OnTheBar("OffersHud/Strip/Group0/*/Face");
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(offer).Visible(); }, 1200)) << "the welcome offer runs";
  Shoot("feature-bar-offer");
  ASSERT_TRUE(harness.Tap(offer));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() == "LTOPromptDialog"; }, 600));
  FramesUntil([] { return false; }, 60);
  Shoot("lto-prompt-dialog");
  // Looks for the button but does not tap it: nothing may be bought, as the last check relies on
  // the offer still being there.
  EXPECT_TRUE(harness.Find(TopDialog()->GetNode().Path() + "/**/PurchaseButton").Visible()) << "it offers the bundle";
  ASSERT_TRUE(FramesUntil([&] { return TapOutOf(*TopDialog()); }, 600));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  EXPECT_NE(Lobby(), nullptr);
  EXPECT_TRUE(harness.Find(offer).Visible()) << "an offer not bought stays on the bar";
}

// The shortage is raised directly with an amount of 100; its result is dropped because the test
// follows the dialogs that come up.
TEST_F(LobbyReachTest, RunningOutOfPremiumCurrencyOffersTheCheapestPackageThatCoversIt) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  // As a purchase the player cannot pay asks.
  (void)AlertDialog::DisplayOutOfPremium(100);
  ASSERT_TRUE(
      FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() == "GenericPackageDialog"; }, 600))
      << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
  FramesUntil([] { return false; }, 60);
  Shoot("out-of-premium-package");
  ASSERT_TRUE(FramesUntil([&] { return TapOutOf(*TopDialog()); }, 600));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
}

TEST_F(LobbyReachTest, TheProgressiveOffersButtonOpensItsLadderWhoseFreeStepIsClaimed) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  ProgressiveIapManager* ladder = ServiceLocator::ProgressiveIap();
  ASSERT_NE(ladder, nullptr);
  // Into the ladder's next window, whatever the day: our content opens it for 3 days of every 7.
  const std::int64_t nextOpen = ladder->GetEventInfo().next_instant;
  const std::int64_t now = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(GameTime::Now()));
  // Moves only when the ladder is shut. If the next opening is at 1,000,000 and the time is
  // 900,000, the clocks go forward by 100,060, to 60 past the opening, so the test lands inside
  // the window and not just at its edge.
  if (!ladder->IsActive()) MoveTheClocks(nextOpen - now + 60);
  ASSERT_TRUE(ladder->IsActive());
  const std::string button = "**/Panels/Home/**/OfferButtons/*/Face";
  ASSERT_TRUE(FramesUntil([&] { return harness.Find(button).Visible(); }, 600)) << "the home tab shows its button";
  Shoot("lobby-progressive-button");
  ASSERT_TRUE(harness.Tap(button));
  ASSERT_TRUE(
      FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() == "ProgressiveIAPDialog"; }, 600));
  FramesUntil([] { return false; }, 120);
  Shoot("progressive-offer-dialog");
  const std::int32_t coins = GameState::Player()->GetResourceValue(KnownETs::Coins, GameTime::Now(), true);
  BaseDialog* dialog = TopDialog();
  // More than one claim button may show, so the highest is taken as the first step.
  ASSERT_TRUE(TapTopmostShowing(dialog->GetNode().Path() + "/**/ClaimButton")) << "the first step is free";
  ASSERT_TRUE(FramesUntil([&] { return ladder->GetState(nullptr).index() == 1; }, 600)) << "the claim moves the ladder";
  EXPECT_GT(GameState::Player()->GetResourceValue(KnownETs::Coins, GameTime::Now(), true), coins);
  FramesUntil([] { return false; }, 120);
  Shoot("progressive-offer-dialog-claimed");
  ASSERT_TRUE(FramesUntil([&] { return TapOutOf(*dialog); }, 600));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
  EXPECT_NE(Lobby(), nullptr);
}

TEST_F(LobbyReachTest, TheCarouselsPiggyBankAndPickAPrizePagesOpenTheirFeatures) {
  BootToTheLobbyAt(kPickAPrizeOpen);
  // CarouselPage gives the path of the page that holds this component, or an empty string when
  // there is none; the tap below builds on that path.
  const std::string piggy = CarouselPage<PiggyBankCarouselItem>();
  ASSERT_FALSE(piggy.empty()) << "the piggy bank has its page";
  Shoot("lobby-carousel-piggy-bank");
  ASSERT_TRUE(harness.Tap(piggy + "/Face"));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() == "PiggyBankDialog"; }, 600));
  Shoot("piggy-bank-from-carousel");
  ASSERT_TRUE(TapShowing(TopDialog()->GetNode().Path() + "/**/HelpButton"));
  // Waits for any dialog other than the piggy bank's, so a wrong help dialog is named by the next
  // check instead of running into the time limit.
  ASSERT_TRUE(FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() != "PiggyBankDialog"; }, 600));
  EXPECT_EQ(TopDialog()->TypeName(), "PiggyBankTutorialDialog") << "the piggy bank's help, not another feature's";
  ASSERT_TRUE(FramesUntil([&] { return TapOutOf(*TopDialog()); }, 600));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() == "PiggyBankDialog"; }, 600));
  ASSERT_TRUE(FramesUntil([&] { return TapOutOf(*TopDialog()); }, 600));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));

  const std::string prize = CarouselPage<PickPrizeCarouselView>();
  ASSERT_FALSE(prize.empty()) << "pick-a-prize has its page";
  Shoot("lobby-carousel-pick-a-prize");
  ASSERT_TRUE(TapShowing(prize + "/**/Play"));
  const auto onTheGame = [] { return ActiveScreen() != nullptr && ActiveScreen()->TypeName() == "PickPrizeView"; };
  const auto landing = [] { return TopDialog() != nullptr && TopDialog()->TypeName() == "PickPrizeLandingDialog"; };
  // Either outcome is accepted, since the landing dialog comes before the game only on a first
  // play; waiting for the game alone would run out on the landing.
  ASSERT_TRUE(FramesUntil([&] { return onTheGame() || landing(); }, 3000));
  if (landing()) {
    // The first play introduces the game.
    FramesUntil([] { return false; }, 60);
    Shoot("pick-a-prize-landing");
    ASSERT_TRUE(FramesUntil([&] { return TapShowing(TopDialog()->GetNode().Path() + "/**/Play"); }, 600));
  }
  ASSERT_TRUE(FramesUntil(onTheGame, 3000)) << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
  CloseWhatTheVisitShows();
  Shoot("pick-a-prize-from-carousel");
  ASSERT_TRUE(TapShowing(ActiveScreen()->GetNode().Path() + "/**/Back"));
  ASSERT_TRUE(FramesUntil([] { return Lobby() != nullptr; }, 3000));
}

TEST_F(LobbyReachTest, TheSettingsShowThePlayersCardAndLeadToTheLanguageAndProfileDialogs) {
  BootToTheLobbyAt(kEveryBarFeatureButTheLeague);
  ASSERT_TRUE(TapShowing("**/Panels/Home/SettingsButton"));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() != nullptr && TopDialog()->TypeName() == "SettingsDialog"; }, 600));
  // Kept for the whole test: the dialogs opened from it are stacked above, and the loop compares
  // the top dialog with this pointer to know that they are gone.
  BaseDialog* settings = TopDialog();
  const std::string card = settings->GetNode().Path() + "/Panel/PlayerCard/";
  const std::string name = context->Social->Profiles()->Me().ScreenName;
  ASSERT_FALSE(name.empty());
  // rfind with position 0 tests for a prefix, so a shortened name is accepted: "Player123" shown
  // as "Player1" passes, "layer" does not. An empty text is a prefix of every name, which is why
  // the next check demands some text.
  EXPECT_TRUE(FramesUntil([&] { return name.rfind(harness.Find(card + "ScreenName").Text(), 0) == 0; }, 120))
      << "the card names the player: " << harness.Find(card + "ScreenName").Text();
  EXPECT_FALSE(harness.Find(card + "ScreenName").Text().empty());
  FramesUntil([] { return false; }, 60);
  Shoot("settings-dialog");

  struct Case {
    const char* tap;
    const char* opens;
  };
  for (const Case& c : std::vector<Case>{{"LanguageButton", "LocaleDialog"},
                                         {"PlayerCard/EditProfileButton", "EditPlayerProfileDialog"}}) {
    SCOPED_TRACE(c.tap);
    ASSERT_TRUE(TapShowing(settings->GetNode().Path() + "/Panel/**/" + c.tap));
    ASSERT_TRUE(FramesUntil([&] { return TopDialog() != nullptr && TopDialog()->TypeName() == c.opens; }, 600))
        << (TopDialog() != nullptr ? TopDialog()->TypeName() : "no dialog");
    FramesUntil([] { return false; }, 60);
    Shoot(std::string("settings-") + c.opens);
    BaseDialog* dialog = TopDialog();
    ASSERT_TRUE(FramesUntil([&] { return TapOutOf(*dialog); }, 600));
    // Compares pointers and not type names: the very dialog opened at the start must be on top,
    // not a second settings dialog.
    ASSERT_TRUE(FramesUntil([&] { return TopDialog() == settings; }, 600)) << "the settings stay below";
  }
  ASSERT_TRUE(TapOutOf(*settings));
  ASSERT_TRUE(FramesUntil([] { return TopDialog() == nullptr; }, 600));
}

}  // namespace
}  // namespace Vevidu::Game
