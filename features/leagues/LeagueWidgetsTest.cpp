/*
 * Drives the league screens through a test bed with a simulated world and UI: the booster dialog,
 * the league table and the division dialogs. Tests start a season or a small ladder, display a
 * dialog or instantiate a template, run frames so the UI can settle, then read the widgets'
 * switches and labels as plain strings. Three fixtures own a fresh bed per test and hold the
 * helpers for their screen. Game time, the harness clock and frames are moved by separate calls,
 * so a test advances the ones its screen depends on. The fake videos and banner are handed over by
 * address and taken back before they go out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/time/DateTimeExtensions.h"
#include "content/grants/GrantContext.h"
#include "engine/net/TestHttpServer.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "features/leagues/LeagueBoosterDialog.h"
#include "features/leagues/LeagueBoosterTier.h"
#include "features/leagues/LeagueDivisionLineItem.h"
#include "features/leagues/LeagueDivisionPyramidView.h"
#include "features/leagues/LeagueDivisionView.h"
#include "features/leagues/LeagueDivisionsDialog.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueScreensTestBed.h"
#include "features/leagues/LeagueTierListItem.h"
#include "features/leagues/OldLeagueDivisionsDialog.h"
#include "features/shop/ShopDialogParameters.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/IAdBanner.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using State = LeagueBoosterDialog::BoosterTierState;
using Testing::LeagueScreensTestBed;
using Testing::LeaguesTestBed;

// Returns the first T that the search under the UI root lists, or null when there is none. It
// can't tell two open dialogs of one type apart, so tests that open several in a row close one
// before opening the next.
template <class T>
T* Shown(LeagueScreensTestBed& bed) {
  const auto found = bed.ui.Bindings.UI.Root->GetComponentsInChildren<T>();
  return found.empty() ? nullptr : found.front();
}

// An unassigned switch and a switch without a state both read as "(none)", so a failed comparison
// prints readable text and no null pointer is followed.
std::string StateOf(const Engine::Ref<StateSwitch>& states) {
  return states.Get() != nullptr && states->State().has_value() ? *states->State() : "(none)";
}

int Counted(LeagueScreensTestBed& bed, StatsAction action) {
  int count = 0;
  for (const auto& call : bed.world.bed.Stats.Counts) count += call.Action == action ? 1 : 0;
  return count;
}

std::string TextOf(const Engine::Ref<TextLabel>& label) { return label.Get() != nullptr ? label->Text() : "(none)"; }

// ---- The booster dialog ----

TEST(LeagueBoosterDialogTest, EachTierTakesItsStateFromTheRunningOne) {
  struct Case {
    std::int32_t active;
    std::vector<State> states;
  };
  // The first number is the 0-based running tier, with -1 for none. The tier right above it is for
  // sale, those below are inactive and those further up are locked: with 1 running, tier 0 is
  // Inactive, tier 1 Active and tier 2 Buy. With 2 running there is no tier above, so nothing is
  // for sale.
  const std::vector<Case> cases = {
      {-1, {State::Buy, State::Lock, State::Lock}},
      {0, {State::Active, State::Buy, State::Lock}},
      {1, {State::Inactive, State::Active, State::Buy}},
      {2, {State::Inactive, State::Inactive, State::Active}},
  };
  for (const Case& c : cases) EXPECT_EQ(LeagueBoosterDialog::TierStates(c.active, 3), c.states) << c.active;
  EXPECT_TRUE(LeagueBoosterDialog::TierStates(-1, 0).empty());
}

TEST(LeagueBoosterDialogTest, ADurationReadsInWholeMinutesBelowAnHourAndWholeHoursFromOne) {
  struct Case {
    std::int32_t seconds;
    BoosterDuration label;
  };
  // The values sit on both sides of the boundaries. Fractions are dropped, not rounded: 3599
  // seconds is 59 minutes and 5400 seconds is 1 hour. The unit is singular up to 7199 seconds and
  // becomes plural at 7200.
  const std::vector<Case> cases = {
      {1800, {30, "minutes"}}, {3599, {59, "minutes"}}, {3600, {1, "hour"}},
      {5400, {1, "hour"}},     {7199, {1, "hour"}},     {7200, {2, "hours"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LeagueBoosterTier::Duration(c.seconds), c.label) << c.seconds;
}

class BoosterDialogTest : public ::testing::Test {
 protected:
  BoosterDialogTest() { bed.StartSeason(); }

  // Two frames pass between Display and the search so that the dialog can appear. The failure is
  // thrown because gtest's ASSERT macros need a function that returns void, while this one returns
  // a reference; gtest reports the exception as a failed test.
  LeagueBoosterDialog& Open() {
    LeagueBoosterDialog::Display("leagues_tab");
    bed.Frame(2);
    LeagueBoosterDialog* dialog = Shown<LeagueBoosterDialog>(bed);
    if (dialog == nullptr) throw std::logic_error("The booster dialog did not open");
    return *dialog;
  }
  std::vector<std::string> States(LeagueBoosterDialog& dialog) {
    std::vector<std::string> states;
    for (const auto& tier : dialog.Tiers) states.push_back(StateOf(tier->StateSwitch));
    return states;
  }
  // Tier `index` (0-based) running for `secondsLeft` more seconds of game time.
  void Running(std::int32_t index, std::int64_t secondsLeft) {
    // The expiry is an absolute moment in game time, so it is reached by advancing the bed's Time,
    // not by running frames. Tests call this before opening the dialog or render the widget again
    // afterwards.
    auto& booster = *bed.world.bed.Record().mutable_league_booster();
    booster.set_active_tier_index(index);
    booster.mutable_expiration()->set_seconds(
        static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(bed.world.bed.Time.GameTime())) + secondsLeft);
  }
  void SetCoins(std::int32_t coins) {
    auto& record = bed.world.bed.Player();
    // Grants the difference to the current balance, so the player ends up with exactly this many
    // coins: with 300 held, asking for 90 grants -210.
    record.GrantResource(KnownETs::Coins, coins - record.GetResourceValue(KnownETs::Coins, GameTime::Now(), true),
                         GameTime::Now(), GrantContext(GrantContextType::Admin));
  }

  LeagueScreensTestBed bed;
};

TEST_F(BoosterDialogTest, WithNoBoosterTheFirstTierIsForSaleAndTheLockNamesTheTierBelow) {
  LeagueBoosterDialog& dialog = Open();
  EXPECT_EQ(States(dialog), (std::vector<std::string>{"Buy", "Lock", "Lock"}));
  // The buy switch is set even on a locked tier: the second tier already reads "coin" while its
  // main state is Lock. The locked labels name the boost one tier down, 25% for the second tier
  // and 50% for the third.
  EXPECT_EQ(StateOf(dialog.Tiers[0]->BuyStateSwitch), "w2e");
  EXPECT_EQ(StateOf(dialog.Tiers[1]->BuyStateSwitch), "coin");
  EXPECT_EQ(TextOf(dialog.Tiers[1]->LockedLabel), "Unlocks after the +25% boost");
  EXPECT_EQ(TextOf(dialog.Tiers[2]->LockedLabel), "Unlocks after the +50% boost");
  EXPECT_EQ(dialog.Tiers[0]->PercentLabel[0]->Text(), "25%");
  EXPECT_EQ(dialog.Tiers[0]->TimeAmountLabel[0]->Text(), "30");
  EXPECT_EQ(dialog.Tiers[0]->TimeUnitLabel[0]->Text(), "minutes");
  EXPECT_EQ(dialog.Tiers[1]->TimeUnitLabel[0]->Text(), "hour");
  EXPECT_EQ(dialog.Tiers[2]->TimeUnitLabel[0]->Text(), "hours");
  EXPECT_EQ(dialog.Tiers[2]->CoinCostLabel[0]->Text(), "500");
  EXPECT_EQ(Counted(bed, StatsAction::leagues_booster_view_screen), 1);
}

TEST_F(BoosterDialogTest, ARunningTierCountsDownAndItsExpiryTurnsTheDialogBackToTheFirstTier) {
  Running(1, 90);
  LeagueBoosterDialog& dialog = Open();
  EXPECT_EQ(States(dialog), (std::vector<std::string>{"Inactive", "Active", "Buy"}));
  EXPECT_EQ(TextOf(dialog.Tiers[1]->TimeLeftLabel).empty(), false);
  const std::string before = TextOf(dialog.Tiers[1]->TimeLeftLabel);

  // The tier had 90 seconds left, so 91 puts game time one second past the expiry. The harness
  // clock and the frames are moved as well, to let the open dialog notice. It then shows the state
  // for no booster at all, with the first tier for sale and not active.
  bed.world.bed.Time.Advance(Common::TimeSpan::FromSeconds(91));
  bed.ui.Harness.Advance(1);
  bed.Frame(2);
  EXPECT_EQ(States(dialog), (std::vector<std::string>{"Buy", "Lock", "Lock"}));
  EXPECT_NE(before, "");
}

TEST_F(BoosterDialogTest, WithTheLastTierRunningNothingIsForSaleAndTheEmbeddedWidgetOffersNoMore) {
  Running(2, 3600);
  LeagueBoosterDialog& dialog = Open();
  EXPECT_EQ(States(dialog), (std::vector<std::string>{"Inactive", "Inactive", "Active"}));

  // This widget stands alone under the HUD canvas, outside the dialog. The changes to the booster
  // record below are each followed by a new RenderEmbedded, which takes the tier from the record.
  // The button for more is hidden with the last tier running and shown with the first tier or
  // none.
  Engine::Node& embedded = Testing::Instantiate("UI/Leagues/LeagueBoosterTier", *bed.ui.Bindings.UI.HUDCanvas);
  auto* widget = embedded.GetComponent<LeagueBoosterTier>();
  widget->RenderEmbedded();
  EXPECT_EQ(StateOf(widget->StateSwitch), "Active");
  EXPECT_FALSE(widget->GetMoreButton->ActiveSelf());

  Running(0, 3600);
  widget->RenderEmbedded();
  EXPECT_EQ(widget->TierIndex(), 0);
  EXPECT_TRUE(widget->GetMoreButton->ActiveSelf());
  bed.world.bed.Record().clear_league_booster();
  widget->RenderEmbedded();
  EXPECT_EQ(StateOf(widget->StateSwitch), "Buy");
  EXPECT_TRUE(widget->GetMoreButton->ActiveSelf());
}

TEST_F(BoosterDialogTest, TooFewCoinsOpensTheShopAndEnqueuesNothing) {
  // A bare dialog under the shop's asset name is enough, because the test looks for an open dialog
  // with that name and not at the shop's contents.
  Engine::TemplateRegistry::Main().Register(ShopDialogParameters::Asset, [](Engine::NodeBuilder& root) {
    root.Stretch();
    root.Add<BaseDialog>();
  });
  // 90 coins fall short of the 250 the second tier costs. The tap must leave the balance at 90 and
  // the record without a booster, which shows that nothing was paid or started.
  SetCoins(90);
  LeagueBoosterDialog& dialog = Open();
  dialog.Tiers[1]->OnCoinBuyTapped();  // 250 coins
  bed.Frame(3);
  EXPECT_FALSE(bed.world.bed.Record().has_league_booster());
  EXPECT_EQ(bed.world.bed.Player().GetResourceValue(KnownETs::Coins, GameTime::Now(), true), 90);
  bool shopShown = false;
  // More than one open dialog can match BaseDialog, so the shop is told apart by the AssetName in
  // its parameters. The parameters are checked for null before they are read.
  for (BaseDialog* shown : bed.ui.Bindings.UI.Root->GetComponentsInChildren<BaseDialog>()) {
    if (shown->BaseParameters() != nullptr && shown->BaseParameters()->AssetName == ShopDialogParameters::Asset) {
      shopShown = true;
    }
  }
  EXPECT_TRUE(shopShown);
}

TEST_F(BoosterDialogTest, PayingWithCoinsActivatesTheTierAndRedrawsTheDialog) {
  SetCoins(300);
  LeagueBoosterDialog& dialog = Open();
  // The first tier costs 100 coins, so 300 becomes 200. The dialog checked afterwards is the one
  // opened before the purchase, so it has to redraw itself without a second Display.
  dialog.Tiers[0]->OnCoinBuyTapped();
  bed.Frame(4);
  ASSERT_TRUE(bed.world.bed.Record().has_league_booster());
  EXPECT_EQ(bed.world.bed.Player().GetResourceValue(KnownETs::Coins, GameTime::Now(), true), 200);
  EXPECT_EQ(States(dialog), (std::vector<std::string>{"Active", "Buy", "Lock"}));
  EXPECT_EQ(Counted(bed, StatsAction::boost_activated), 1);
  // The size is asserted and not just expected, because the next line indexes the list and would
  // read past its end if it were empty.
  ASSERT_EQ(bed.world.achievements.Scored.size(), 1u);
  EXPECT_EQ(bed.world.achievements.Scored[0].type, game::LeagueAchievementScoreAction);
}

// Answers with a task that is already complete, so no ad has to play. A request is logged as one
// string, with a suffix when the skip-its flag is set, so comparing the whole string also shows
// that the flag was off.
struct FakeVideos : IRewardedVideoAds {
  bool IsRewardedVideoAvailable() override { return true; }
  bool IsHighCPMRewardedAdSlotReady() override { return false; }
  Engine::Task<VideoAdDisplayResult> Spawn(AdPromptResult prompt, std::string source, std::string currency, int amount,
                                           bool tryUseSkipIts) override {
    Asked.push_back(prompt.Reason + " " + source + " " + currency + " x" + std::to_string(amount) +
                    (tryUseSkipIts ? " skip-its" : ""));
    return Engine::Task<VideoAdDisplayResult>::FromResult(Answer);
  }
  VideoAdDisplayResult Answer;
  std::vector<std::string> Asked;
};

TEST_F(BoosterDialogTest, AWatchedVideoPaysForTheTierAndAFailedOneShowsTheAlert) {
  struct Case {
    const char* name;
    bool reward, finished;
    bool activated, alert;
  };
  // Reward and finish are separate answers. In these cases the activation follows the reward flag
  // and the alert follows a video that did not finish, so a video that finished without a reward
  // leads to neither.
  const std::vector<Case> cases = {
      {"rewarded", true, true, true, false},
      {"finished without a reward", false, true, false, false},
      {"failed", false, false, false, true},
  };
  for (const Case& c : cases) {
    FakeVideos videos;
    videos.Answer.ShouldReward = c.reward;
    videos.Answer.FinishedSuccessfully = c.finished;
    ServiceLocator::SetRewardedVideos(&videos);
    // The rewarded case leaves a tier active, so the booster is cleared before the next one. Zero
    // coins rule out a coin purchase as the cause of an activation.
    bed.world.bed.Record().clear_league_booster();
    SetCoins(0);
    LeagueBoosterDialog& dialog = Open();
    dialog.Tiers[0]->OnWatchTapped();
    bed.Frame(4);
    EXPECT_EQ(videos.Asked, std::vector<std::string>{"league_booster leagues_booster league_boost_25_pct x1"})
        << c.name;
    EXPECT_EQ(bed.world.bed.Record().has_league_booster(), c.activated) << c.name;
    EXPECT_EQ(Shown<AlertDialog>(bed) != nullptr, c.alert) << c.name;
    if (AlertDialog* alert = Shown<AlertDialog>(bed)) alert->Close();
    // Closed, with frames to take effect, so that the next Open does not find this dialog in place
    // of its own.
    dialog.Close();
    bed.Frame(2);
    // The locator was given the address of a local that dies at the end of this iteration, so it
    // is cleared first.
    ServiceLocator::SetRewardedVideos(nullptr);
  }
}

// ---- The league table ----

class LeagueTableTest : public ::testing::Test {
 protected:
  // Starts a new season on each call and puts another, already initialised list under the HUD
  // canvas. Tests that depend on the last seen rank write or erase that counter after this call.
  LeagueListView& Table(std::int32_t stay = 20, std::int32_t promotion = 5) {
    bed.StartSeason(stay, promotion);
    Engine::Node& node = Testing::Instantiate("UI/Leagues/LeagueTable", *bed.ui.Bindings.UI.HUDCanvas);
    auto* list = node.GetComponent<LeagueListView>();
    list->Init();
    return *list;
  }
  static std::vector<int> Breakers(const LeagueListView& list) {
    std::vector<int> at;
    for (std::size_t i = 0; i < list.Rows().size(); ++i) {
      if (list.Rows()[i]->DataType == LeagueListItemDataType::Breaker) at.push_back(static_cast<int>(i));
    }
    return at;
  }
  // Returns a pointer to the record in the list's own row, or null when the player has no row.
  // Tests fetch it again after a render instead of keeping it.
  const Services::Social::EventLeaderboardMember* MyRow(const LeagueListView& list) {
    for (const auto& row : list.Rows()) {
      if (row->DataType == LeagueListItemDataType::Player && row->Record.PlayerId == LeagueScreensTestBed::kMe) {
        return &row->Record;
      }
    }
    return nullptr;
  }

  LeagueScreensTestBed bed;
};

TEST_F(LeagueTableTest, ThirtyMembersFallIntoTheirZonesWithALineBetweenZones) {
  struct Case {
    std::int32_t stay, promotion;
    std::vector<int> breakers;
    int promoted, demoted;
  };
  // Lines count as rows in these indexes. With 20 and 5 there are 10 promoted rows, a line at
  // index 10, 14 rows in between, a line at index 25 and 6 demoted rows, 32 in all. In the last
  // case the counts of 30 and 26 add up to more than the rows of the table, so a row can be in
  // both ranges at once.
  const std::vector<Case> cases = {
      {25, 20, {5}, 5, 0},
      {20, 5, {10, 25}, 10, 6},
      {0, 5, {5, 31}, 30, 26},
  };
  for (const Case& c : cases) {
    LeagueListView& list = Table(c.stay, c.promotion);
    list.RenderLeaderboard(0, false);
    bed.Frame();
    EXPECT_EQ(Breakers(list), c.breakers) << c.stay;
    int promoted = 0;
    int demoted = 0;
    for (const auto& row : list.Rows()) {
      promoted += row->PromotionRange ? 1 : 0;
      demoted += row->DemotionRange ? 1 : 0;
    }
    EXPECT_EQ(promoted, c.promoted) << c.stay;
    EXPECT_EQ(demoted, c.demoted) << c.stay;
  }
}

TEST_F(LeagueTableTest, AnEmptyBoardOrNoTierShowsNoRows) {
  LeagueListView& list = Table();
  list.RenderLeaderboard({}, bed.world.manager->CurrentTier(), 0);
  EXPECT_TRUE(list.Rows().empty());
  // The board is full this time and the tier is null, so the missing tier alone is enough to leave
  // the table without rows.
  list.RenderLeaderboard(bed.world.leagues->LeagueLeaderboard()->Members, nullptr, 0);
  EXPECT_TRUE(list.Rows().empty());
  bed.Frame();
  EXPECT_EQ(list.Scroller->ActiveCellCount(), 0);
}

TEST_F(LeagueTableTest, VisibleRowsShowTheirRankStateZoneRewardAndWhetherTheyAreThePlayer) {
  LeagueListView& list = Table();
  list.RenderLeaderboard(bed.world.leagues->LeagueLeaderboard()->Members, bed.world.manager->CurrentTier(), 0);
  bed.Frame(2);
  struct Case {
    int row;
    std::string rank, zone, who, position, reward;
  };
  // Row 12 shows position 12 because the line at index 10 takes one index: rows 0 to 9 hold the
  // first ten players, row 11 the eleventh and row 12 the twelfth. Ranks 1 to 3 have states of
  // their own and the fourth falls into "other". The reward shows in the promotion rows listed and
  // is hidden for the row that stays.
  const std::vector<Case> cases = {
      {0, "1", "promotion", "opponent", "1", "500"}, {1, "2", "promotion", "opponent", "2", "300"},
      {2, "3", "promotion", "opponent", "3", "300"}, {3, "other", "promotion", "opponent", "4", "100"},
      {12, "other", "stay", "me", "12", "(hidden)"},
  };
  for (const Case& c : cases) {
    // The jump brings the row into view and the frame lets the scroller settle, so that there is a
    // cell to fetch. The cast gives null when there is none, which the assertion catches before
    // the labels are read.
    list.Scroller->JumpToDataIndex(c.row);
    bed.Frame();
    auto* cell = dynamic_cast<LeagueLeaderboardCell*>(list.Scroller->GetCellViewAtDataIndex(c.row));
    ASSERT_NE(cell, nullptr) << c.row;
    EXPECT_EQ(StateOf(cell->RankStateSwitch), c.rank) << c.row;
    EXPECT_EQ(StateOf(cell->ZoneStateSwitch), c.zone) << c.row;
    EXPECT_EQ(StateOf(cell->PlayeStateSwitch), c.who) << c.row;
    EXPECT_EQ(cell->Ranklabels[0]->Text(), c.position) << c.row;
    EXPECT_EQ(cell->RewardState->ActiveSelf() ? TextOf(cell->RewardLabel) : "(hidden)", c.reward) << c.row;
  }
}

TEST_F(LeagueTableTest, TheCoachingMessageFollowsThePlayersPlace) {
  struct Case {
    const char* name;
    std::int32_t myScore;  // the player is 12th at 2,010 among scores 3,000 down in steps of 90
    std::int32_t myRank;
    std::string message;
  };
  // At 2010 the row that scores 2100 is 90 points away; at 2100 that gap is zero and the general
  // message takes over. Second place is measured to the leader instead: 3000 - 1750 = 1250.
  const std::vector<Case> cases = {
      {"in the stay zone behind the promotion line", 2010, 11, "90 points to reach the promotion zone"},
      {"level with the row to pass", 2100, 11, "Win matches to climb the table"},
      {"first", 4000, 0, "You are in first place. Keep it up!"},
      {"second", 1750, 1, "1250 points to first place"},
  };
  for (const Case& c : cases) {
    LeagueListView& list = Table();
    // This is a copy, so the edits below don't reach the board. The player's rank and score are
    // set independently of the other members, and the stable sort restores the rank order while
    // keeping a member who already held the same rank ahead of the player.
    auto members = bed.world.leagues->LeagueLeaderboard()->Members;
    for (auto& member : members) {
      if (member.PlayerId == LeagueScreensTestBed::kMe) {
        member.Score = c.myScore;
        member.Rank = c.myRank;
      }
    }
    std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.Rank < b.Rank; });
    list.RenderLeaderboard(members, bed.world.manager->CurrentTier(), 0);
    EXPECT_EQ(TextOf(list.MessageLabel), c.message) << c.name;
  }
}

TEST_F(LeagueTableTest, ThePlayerStartsAtTheRankLastSeenWithThePointsJustWonTakenOff) {
  struct Case {
    std::int32_t lastSeen;
    std::int32_t rank;  // where the player's row stands, 0-based
    bool last;          // the player's row is the table's last row
  };
  // The stored rank goes onto the row as it stands, even past the end of the table: the last of 30
  // players has rank 29, yet 45 stays 45 and the row is placed last. The score is the one from
  // before the points were won, 2010 - 200 = 1810.
  for (const Case& c : std::vector<Case>{{20, 20, false}, {29, 29, true}, {45, 45, true}}) {
    LeagueListView& list = Table();
    (*bed.world.bed.Record().mutable_counters())[LeagueListView::LastSeenRankCounter] = c.lastSeen;
    list.RenderLeaderboard(200, true);
    EXPECT_TRUE(list.UsingPlayersLast());
    const auto* me = MyRow(list);
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->Rank, c.rank) << c.lastSeen;
    EXPECT_EQ(me->Score, 2010 - 200) << c.lastSeen;
    EXPECT_EQ(list.Rows().back()->Record.PlayerId == LeagueScreensTestBed::kMe, c.last) << c.lastSeen;
  }
  EXPECT_EQ(bed.world.leagues->LeagueLeaderboard()->Members[11].Rank, 11) << "the board's own rows stay";
  EXPECT_EQ(bed.world.leagues->LeagueLeaderboard()->Members[11].Score, 2010);
}

TEST_F(LeagueTableTest, TheMoveAnimationRunsOnlyFromTheRankLastSeenAndEndsOnTheLiveTable) {
  LeagueListView& list = Table();
  // Without a stored rank there is no place to start from, so the table renders live and the
  // animation task is complete at once.
  bed.world.bed.Record().mutable_counters()->erase(LeagueListView::LastSeenRankCounter);
  list.RenderLeaderboard(200, true);
  EXPECT_FALSE(list.UsingPlayersLast()) << "no rank seen yet";
  EXPECT_TRUE(list.AnimatePlayerToSpot().IsCompleted());

  (*bed.world.bed.Record().mutable_counters())[LeagueListView::LastSeenRankCounter] = 14;
  list.RenderLeaderboard(200, true);
  // The stored 14 starts the player three places below the live rank of 11. Frames run before the
  // move so that the player's row has a cell to animate.
  bed.Frame(2);
  ASSERT_NE(list.GetPlayerCell(), nullptr);
  const Engine::Task<void> move = list.AnimatePlayerToSpot();
  // Gives up after 400 steps of 0.02, or 8 seconds of harness time, so an animation that hangs
  // fails the assertion below and does not block the run.
  for (int i = 0; i < 400 && !move.IsCompleted(); ++i) {
    bed.ui.Harness.Advance(0.02);
    bed.Frame();
  }
  ASSERT_TRUE(move.IsCompleted());
  EXPECT_FALSE(list.UsingPlayersLast());
  EXPECT_EQ(MyRow(list)->Rank, 11);
  EXPECT_EQ(MyRow(list)->Score, 2010);
  EXPECT_EQ(bed.world.bed.Record().counters().at(LeagueListView::LastSeenRankCounter), 11)
      << "the live table records the rank the player saw";
}

TEST_F(LeagueTableTest, PointsStillOnTheirWayAreWaitedForAndTheTableTheyMadeStaleRefreshed) {
  LeagueListView& list = Table();
  list.RenderLeaderboard(40, false);
  const Common::JsonValue me = {{"PlayerId", LeagueScreensTestBed::kMe}, {"CurrentLeague", "Pro2"}};
  Common::JsonValue scores = Common::JsonValue::array();
  for (std::int32_t i = 0; i < 30; ++i) {
    const std::int64_t id = i == 11 ? LeagueScreensTestBed::kMe : 100 + i;
    // The refreshed board gives the player 2010 + 40 = 2050. That is still below the 2100 of the
    // row ahead, so the scores stay in falling order.
    scores.push_back({{"PlayerId", id}, {"Score", i == 11 ? 2050 : 3000 - 90 * i}});
  }
  const Common::JsonValue ok = {{"Successful", true}, {"ErrorCode", 0}, {"Player", me}};
  Common::JsonValue refreshed = ok;
  refreshed["Leaderboard"] = {{"EventId", 9}, {"Scores", scores}};
  // Two replies are queued: a plain success for the award, then one that also carries the new
  // leaderboard for the refresh.
  bed.world.social.Reply({ok.dump(), refreshed.dump()});
  // The board starts out marked as fresh, so the refresh seen below comes from the points awarded
  // next.
  bed.world.leagues->LeagueLeaderboard()->IsDirty = false;

  const Engine::Task<bool> award = bed.world.manager->GivePoints(40, 1, "");
  ASSERT_TRUE(bed.world.manager->HasAwardsOut());
  EXPECT_EQ(list.MyScore(), 2010) << "the table has not heard of the points yet";
  // Called while the award is still out, so the task has something to wait for. Its result tells
  // whether a refresh took place: true for this call, false for the one at the end.
  const Engine::Task<bool> caughtUp = list.CatchUpWithTheLeague();
  // The points land in real time, from the server's thread: waited for in
  // frames that move no clock time, since the table's wait is on the clock
  // and ran out first in a fast build.
  Engine::PumpUntil(bed.world.social.loop, [&] { return award.IsCompleted(); });
  EXPECT_FALSE(caughtUp.IsCompleted()) << "the table waits for the points";
  EXPECT_TRUE(bed.world.social.Await(caughtUp)) << "the stale table was refreshed";
  EXPECT_TRUE(award.IsCompleted());
  EXPECT_EQ(list.MyScore(), 2050);

  const Engine::Task<bool> again = list.CatchUpWithTheLeague();
  ASSERT_TRUE(again.IsCompleted()) << "nothing out and a live table: nothing to wait for";
  EXPECT_FALSE(again.Result());
}

TEST_F(LeagueTableTest, RowsRenderedBeforeTheListIsInitialisedShowOnceItIs) {
  bed.StartSeason();
  Engine::Node& node = Testing::Instantiate("UI/Leagues/LeagueTable", *bed.ui.Bindings.UI.HUDCanvas);
  auto* list = node.GetComponent<LeagueListView>();
  // Rendering before Init fills the rows while the scroller still shows no cells. Init then has to
  // pick up those rows without a second render; the 32 cells are 30 players and two lines.
  list->RenderLeaderboard(bed.world.leagues->LeagueLeaderboard()->Members, bed.world.manager->CurrentTier(), 0);
  bed.Frame();
  EXPECT_EQ(list->Scroller->ActiveCellCount(), 0);
  list->Init();
  bed.Frame();
  EXPECT_GT(list->Scroller->ActiveCellCount(), 0);
  EXPECT_EQ(list->Scroller->NumberOfCells(), 32);
}

TEST_F(LeagueTableTest, ARecycledRowShowsAtFullAlphaAndInPlace) {
  LeagueListView& list = Table();
  list.RenderLeaderboard(0, false);
  bed.Frame(2);
  LeagueLeaderboardCell* cell = list.GetPlayerCell();
  ASSERT_NE(cell, nullptr);
  // Leaves the cell invisible and 130 units out of place, like a row stopped in the middle of a
  // move. The next render has to undo both.
  cell->Content->alpha = 0;
  cell->Content->GetNode().Rect().SetAnchoredPosition({0, -130});
  list.RenderLeaderboard(0, false);
  bed.Frame(2);
  // The shown cells are all checked, not just the one changed above, because a recycled cell may
  // now serve a different row. Inactive cells are passed over.
  for (auto* shown : bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueLeaderboardCell>()) {
    if (!shown->GetNode().ActiveInHierarchy() || shown->Content.Get() == nullptr) continue;
    EXPECT_EQ(shown->Content->alpha, 1.0F);
    EXPECT_EQ(shown->Content->GetNode().Rect().AnchoredPosition().y, 0.0F);
  }
}

// ---- The divisions ----

class DivisionsTest : public ::testing::Test {
 protected:
  // Tiers A, B, C with the player in `league`.
  void Start(const std::string& league = "B") {
    // Index 1 is tier B, the middle of the three. It is given a bonus of 12.5 percent and a tint
    // here, which the test of the old list reads back from its row.
    Testing::JsonValue config = LeaguesTestBed::League({{"WinMatch", 10}}, {"A", "B", "C"});
    config["Tiers"][1]["BonusRewardPercentage"] = 0.125;
    config["Tiers"][1]["TintColor"] = "#336699";
    bed.world.Start(config, {}, league, false);
    ServiceLocator::SetLeagues(bed.world.manager.get());
  }
  // Instantiates the whole dialog and returns the pyramid inside it, a new one on each call.
  LeagueDivisionPyramidView& Pyramid() {
    Engine::Node& node = Testing::Instantiate(LeagueDivisionDialogParams::Asset, *bed.ui.Bindings.UI.HUDCanvas);
    return *node.GetComponent<LeagueDivisionsDialog>()->divisionsView;
  }
  // Items run from the lowest tier up. The pyramid holds more items than the three tiers here, so
  // the count keeps the spare ones out of the result.
  static std::vector<std::string> Marks(LeagueDivisionPyramidView& view, std::size_t count = 3) {
    std::vector<std::string> marks;
    for (std::size_t i = 0; i < count; ++i) marks.push_back(StateOf(view.TierItems[i]->stateSwitch));
    return marks;
  }
  // The two flags are set independently of the league names, so a test can change the league
  // without marking a promotion or demotion.
  static Services::Social::LeagueReward Result(std::string from, std::string to, bool up, bool down) {
    Services::Social::LeagueReward reward;
    reward.CompletedLeague = std::move(from);
    reward.NewLeague = std::move(to);
    reward.DidPromote = up;
    reward.DidDemote = down;
    return reward;
  }
  // Steps the clock until the animation ends, at most 400 times. A failed assertion leaves this
  // helper but not the calling test, which goes on to its own checks.
  void Animate(LeagueDivisionPyramidView& view) {
    const Engine::Task<void> animation = view.AnimatePerformance();
    for (int i = 0; i < 400 && !animation.IsCompleted(); ++i) {
      bed.ui.Harness.Advance(0.02);
      bed.Frame();
    }
    ASSERT_TRUE(animation.IsCompleted());
  }

  LeagueScreensTestBed bed;
};

TEST_F(DivisionsTest, ThePyramidMarksTiersAgainstThePlayersAndHidesSpareItems) {
  Start();
  LeagueDivisionPyramidView& view = Pyramid();
  view.RenderDivisions("B");
  EXPECT_EQ(Marks(view), (std::vector<std::string>{"prev", "current", "next"}));
  EXPECT_EQ(StateOf(view.TierItems[2]->tierStateSwitch), "C");
  EXPECT_FALSE(view.TierItems[3]->GetNode().ActiveSelf());
  view.RenderDivisions("no such tier");
  EXPECT_EQ(Marks(view), (std::vector<std::string>{"current", "next", "next"})) << "an unknown id marks the lowest";
}

TEST_F(DivisionsTest, APromotionAndADemotionChangeTheMarksAsTheyAnimate) {
  struct Case {
    const char* name;
    Services::Social::LeagueReward result;
    std::vector<std::string> before, after;
  };
  std::vector<Case> cases;
  // An animation changes at most one mark. A promotion turns C from next to current while B keeps
  // its mark; a demotion turns B from current to next while A still reads prev. Staying in B
  // changes nothing.
  cases.push_back(
      {"promotion B to C", Result("B", "C", true, false), {"prev", "current", "next"}, {"prev", "current", "current"}});
  cases.push_back(
      {"demotion B to A", Result("B", "A", false, true), {"prev", "current", "next"}, {"prev", "next", "next"}});
  cases.push_back(
      {"stay in B", Result("B", "B", false, false), {"prev", "current", "next"}, {"prev", "current", "next"}});
  Start();
  for (Case& c : cases) {
    LeagueDivisionPyramidView& view = Pyramid();
    view.RenderDivisions(c.result);
    EXPECT_EQ(Marks(view), c.before) << c.name;
    Animate(view);
    EXPECT_EQ(Marks(view), c.after) << c.name;
    EXPECT_EQ(view.OkButtonCanvasGroup->interactable, true) << c.name;
    // Removes the finished view so that it is not left under the canvas when the next case builds
    // its own.
    Engine::Object::Destroy(&view.GetNode());
  }
}

TEST_F(DivisionsTest, TheScrollTargetOfANewLeagueIsClampedToTheLadder) {
  bed.StartSeason();
  struct Case {
    const char* league;
    float scrollTo;
  };
  // The scroll target runs from 0 at the lowest tier to 1 at the top. Both result flags are false
  // here, so the target comes from the new league's name and not from a promotion or demotion.
  for (const Case& c : std::vector<Case>{{"Champion", 1.0F}, {"Beginner1", 0.0F}}) {
    LeagueDivisionPyramidView& view = Pyramid();
    bed.Frame();
    view.RenderDivisions(Result("Pro2", c.league, false, false));
    EXPECT_EQ(view.ScrollTo(), c.scrollTo) << c.league;
  }
  LeagueDivisionPyramidView& fresh = Pyramid();
  bed.Frame();
  fresh.RenderDivisions("Champion");
  EXPECT_EQ(fresh.ScrollTo(), 1.0F) << "before any result the dialog looks at the player's tier";
  fresh.RenderDivisions(Result("Pro2", "Beginner1", false, true));
  fresh.RenderDivisions("Champion");
  EXPECT_EQ(fresh.ScrollTo(), 0.0F) << "after a result the target stays";
}

TEST_F(DivisionsTest, TheOldListReadsFromTheTopTierDownWithSeparatorsAndThePlayersTier) {
  Start();
  OldLeagueDivisionsDialog::Display();
  bed.Frame(2);
  auto* dialog = Shown<OldLeagueDivisionsDialog>(bed);
  ASSERT_NE(dialog, nullptr);
  std::vector<std::string> cells;
  // The cells are flattened to strings so that order, kind and tier are compared in one go.
  // Separators take indexes of their own, which puts the player's tier at index 2, the index used
  // to fetch its row below.
  for (const auto& cell : dialog->LeagueDivisionList->Cells()) {
    switch (cell->CellType) {
      case LeagueDivisionCellType::Tier: cells.push_back(cell->Tier->Id); break;
      case LeagueDivisionCellType::MyTier: cells.push_back("me:" + cell->Tier->Id); break;
      case LeagueDivisionCellType::Breaker: cells.push_back("-"); break;
    }
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"C", "-", "me:B", "-", "A"}));
  EXPECT_EQ(Counted(bed, StatsAction::leagues_view_divisions), 1);
  auto* mine = dynamic_cast<LeagueDivisionLineItem*>(dialog->LeagueDivisionList->Scroller->GetCellViewAtDataIndex(2));
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(TextOf(mine->BonusPercentageLabel), "+12%");
  EXPECT_TRUE(mine->BonusPercentageContainer->ActiveSelf());
  EXPECT_EQ(mine->BackgroundImage->GetColor(), Engine::Color::FromBytes(0x33, 0x66, 0x99));
  auto* top = dynamic_cast<LeagueDivisionLineItem*>(dialog->LeagueDivisionList->Scroller->GetCellViewAtDataIndex(0));
  ASSERT_NE(top, nullptr);
  EXPECT_FALSE(top->BonusPercentageContainer->ActiveSelf()) << "no bonus, no badge";
}

TEST_F(DivisionsTest, ARowHandedTheSameDataAgainDoesNotRender) {
  Start();
  OldLeagueDivisionsDialog::Display();
  bed.Frame(2);
  LeagueDivisionView& list = *Shown<OldLeagueDivisionsDialog>(bed)->LeagueDivisionList;
  auto* row = dynamic_cast<LeagueDivisionLineItem*>(list.Scroller->GetCellViewAtDataIndex(2));
  ASSERT_NE(row, nullptr);
  // The text written by hand is a marker that survives as long as SetData skips rendering. The
  // same shared pointer leaves it alone, while a copy with equal contents replaces it with "+12%",
  // so a row goes by which object it is handed and not by what the object contains.
  row->BonusPercentageLabel->SetText("drawn by hand");
  row->SetData(list.Cells()[2], &list);
  EXPECT_EQ(TextOf(row->BonusPercentageLabel), "drawn by hand");
  row->SetData(std::make_shared<LeagueDivisionCellData>(*list.Cells()[2]), &list);
  EXPECT_EQ(TextOf(row->BonusPercentageLabel), "+12%");
}

// The flag is public so that a test can choose the state a dialog finds when it opens.
struct FakeBanner : IAdBanner {
  bool IsVisible() const override { return !suppressed; }
  bool Suppress() const override { return suppressed; }
  void SetSuppress(bool suppress) override { suppressed = suppress; }
  bool suppressed = false;
};

TEST_F(DivisionsTest, BothDivisionDialogsKeepTheBannerSuppressedWhileOpenAndGiveItBackOnClose) {
  Start();
  FakeBanner banner;
  bed.ui.UI.SetMainAdBanner(&banner);
  // Both starting values are needed: closing has to bring back the value found on opening. A
  // banner suppressed beforehand must stay suppressed, which a dialog that just set the flag to
  // false on close would get wrong.
  for (const bool before : {false, true}) {
    for (const bool old : {false, true}) {
      banner.suppressed = before;
      if (old) {
        (void)OldLeagueDivisionsDialog::Display();
      } else {
        (void)LeagueDivisionsDialog::Display();
      }
      bed.Frame(2);
      EXPECT_TRUE(banner.suppressed) << old;
      // The two branches have different pointer types, so both are cast to BaseDialog. A null
      // stays null through the cast and is caught by the assertion.
      BaseDialog* shown = old ? static_cast<BaseDialog*>(Shown<OldLeagueDivisionsDialog>(bed))
                              : static_cast<BaseDialog*>(Shown<LeagueDivisionsDialog>(bed));
      ASSERT_NE(shown, nullptr);
      shown->Close();
      bed.Frame(2);
      EXPECT_EQ(banner.suppressed, before) << old;
    }
  }
  // The UI was given the address of a local, so it is cleared before the banner goes out of scope.
  bed.ui.UI.SetMainAdBanner(nullptr);
}

// 12.5 reads as 12 and 13.5 as 14, which fits rounding halves to the even number: cutting off the
// fraction would give 13 for the second, and rounding halves up would give 13 for the first. Zero
// and negative bonuses have no text.
TEST(LeagueDivisionLineItemTest, BonusesReadAsTheRowShowsThem) {
  EXPECT_EQ(LeagueDivisionLineItem::BonusText(0.125F), "+12%");
  EXPECT_EQ(LeagueDivisionLineItem::BonusText(0.135F), "+14%");
  EXPECT_EQ(LeagueDivisionLineItem::BonusText(0.25F), "+25%");
  EXPECT_EQ(LeagueDivisionLineItem::BonusText(0), std::nullopt);
  EXPECT_EQ(LeagueDivisionLineItem::BonusText(-0.5F), std::nullopt);
}

}  // namespace
}  // namespace Vevidu::Game
