// The season-end sequence: which attribution events a result sends, and the
// slides, the claim and the podium of the dialog over the league world.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueLeaderboardRows.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "features/leagues/LeagueScreensTestBed.h"
#include "features/leagues/LeagueSeasonEndEvents.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventLeaderboard.h"
#include "ui/core/BannerSuppression.h"
#include "ui/testing/ShownAdBanner.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Event = LeagueSeasonEndEvents::Event;
using Services::Social::EventLeaderboard;
using Services::Social::EventLeaderboardMember;
using Services::Social::LeagueReward;
using Testing::LeagueScreensTestBed;

// ---- Attribution events ----

TEST(LeagueSeasonEndEventsTest, APromotionIsSentOnceAndATopFiveFinishCountsForTheTierCompleted) {
  // position counts from zero, so 4 is a fifth place. The second half of an event is true for the
  // promotion tokens and false for the rest. An empty flag means the stored one is left alone,
  // while 1 sets it and 0 clears it.
  struct Case {
    const char* name;
    std::string newLeague;
    std::int32_t position;
    std::int32_t previousChampion;
    std::vector<Event> events;
    std::optional<std::int32_t> flag;
  };
  // The promotion token follows the league entered and the top-five token the one completed, so
  // Rookie3 gives lgpr06 with lgtf05. Position 4 still counts as top five and 5 does not. Champion
  // can be entered from Genius3 or from Champion itself, and the previous flag tells them apart: 0
  // gives lgtf12, 1 gives lgtf13. The extra lgfp13 needs both that flag and first place.
  const std::vector<Case> cases = {
      {"Rookie2 to Rookie3, fifth", "Rookie3", 4, 0, {{"lgpr06", true}, {"lgtf05", false}}, std::nullopt},
      {"Rookie2 to Rookie3, sixth", "Rookie3", 5, 0, {{"lgpr06", true}}, std::nullopt},
      {"into Beginner2, first", "Beginner2", 0, 0, {{"lgpr02", true}, {"lgtf01", false}}, std::nullopt},
      {"Genius3 into Champion, first", "Champion", 0, 0, {{"lgpr13", true}, {"lgtf12", false}}, 1},
      {"Champion again, first", "Champion", 0, 1, {{"lgpr13", true}, {"lgtf13", false}, {"lgfp13", false}}, 1},
      {"Champion again, second", "Champion", 1, 1, {{"lgpr13", true}, {"lgtf13", false}}, 1},
      {"into Genius3 clears the flag", "Genius3", 2, 1, {{"lgpr12", true}, {"lgtf11", false}}, 0},
      {"Beginner1 sends nothing", "Beginner1", 0, 0, {}, std::nullopt},
      {"an unknown tier sends nothing", "Legend", 0, 0, {}, std::nullopt},
      {"no league sends nothing", "", 0, 0, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LeagueSeasonEndEvents::Plan plan =
        LeagueSeasonEndEvents::PlanFor(c.newLeague, c.position, c.previousChampion);
    EXPECT_EQ(plan.Events, c.events);
    EXPECT_EQ(plan.PreviousChampion, c.flag);
  }
}

TEST(LeagueSeasonEndEventsTest, EveryTokenIsSixLowercaseLettersOrDigitsAndNoneRepeats) {
  // The three sources are joined into one list, so the count of 1 below also catches a token
  // shared between promotions and top-five finishes.
  std::vector<std::string> tokens(LeagueSeasonEndEvents::PromotionTokens.begin(),
                                  LeagueSeasonEndEvents::PromotionTokens.end());
  tokens.insert(tokens.end(), LeagueSeasonEndEvents::TopFiveTokens.begin(), LeagueSeasonEndEvents::TopFiveTokens.end());
  tokens.emplace_back(LeagueSeasonEndEvents::ChampionFirstPlaceToken);
  for (const std::string& token : tokens) {
    EXPECT_EQ(token.size(), 6U) << token;
    EXPECT_EQ(token.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << token;
    EXPECT_EQ(std::count(tokens.begin(), tokens.end(), token), 1) << token;
  }
}

// ---- The dialog ----

class LeagueRewardsDialogTest : public ::testing::Test {
 protected:
  // The season has to be running before a dialog opens, because loading the final table looks up
  // the completed tier in the league service.
  LeagueRewardsDialogTest() { bed.StartSeason(); }

  // A promotion from Pro1 to Pro2 in season 7, with the player third, as position 2 counts from
  // zero. Tests change single fields afterwards for their own case.
  static LeagueReward Result(bool withBoard, bool withTier, std::vector<game::Grant> grants = {}) {
    LeagueReward result;
    result.Season = 7;
    result.Position = 2;
    result.CompletedLeague = "Pro1";
    result.NewLeague = "Pro2";
    result.DidPromote = true;
    if (withTier) {
      Services::Social::EventRewardTier tier;
      // The grants are checked before the next line moves them away. A tier without grants gets no
      // icon name, which leaves the default chest in place.
      tier.IconPrefab = grants.empty() ? "" : "Gold";
      tier.Rewards = std::move(grants);
      result.Reward = tier;
    }
    // The player stands at index 2 with 700 points, in step with Position above.
    if (withBoard) result.FinalLeaderboard = Board({900, 800, 700, 600}, 2);
    return result;
  }

  // Scores in rank order; the player stands at `mine`.
  static std::shared_ptr<EventLeaderboard> Board(const std::vector<std::int32_t>& scores, std::size_t mine) {
    auto board = std::make_shared<EventLeaderboard>();
    for (std::size_t i = 0; i < scores.size(); ++i) {
      EventLeaderboardMember member;
      // With the player at index 2 of four, the ids are 200, 201, kMe and 203, so the others never
      // share one.
      member.PlayerId = i == mine ? LeagueScreensTestBed::kMe : 200 + static_cast<std::int64_t>(i);
      member.Rank = static_cast<std::int32_t>(i);
      member.Score = scores[i];
      board->Members.push_back(member);
    }
    return board;
  }

  static game::Grant Coins(std::int32_t amount) {
    game::Grant grant;
    grant.set_grant_type(game::ResourceGrant);
    grant.set_grant_subject_id(KnownETs::Coins);
    grant.set_grant_amount(amount);
    return grant;
  }

  LeagueRewardsDialog& Open(LeagueReward result) {
    // Passing false leaves out the switch to the leagues tab on close, so no lobby is needed here.
    closed_ = LeagueRewardsDialog::Display(std::move(result), false);
    bed.Frame(3);
    // Takes the first rewards dialog under the UI root. A test that opens a second one closes the
    // first and runs frames in between.
    auto found = bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueRewardsDialog>();
    if (found.empty()) throw std::logic_error("The rewards dialog did not open");
    return *found.front();
  }

  // Taps and lets the fades finish.
  void Settle() {
    // The step of 1 outlasts the half-second fade. The frames before it let a tap start its work,
    // and those after it let the completion callbacks switch the faded slides off.
    bed.Frame(2);
    bed.ui.Harness.Advance(1);
    bed.Frame(2);
  }

  static bool Shown(const Engine::Ref<Engine::CanvasGroup>& slide) {
    // A slide halfway through its fade does not count as shown, so tests call Settle before they
    // ask.
    return slide->GetNode().ActiveInHierarchy() && slide->alpha > 0.99F;
  }

  // Counts one recorded statistic as the sign that the result was marked seen. The count runs over
  // the whole test, not per dialog.
  std::int32_t MarkedSeen() {
    int count = 0;
    for (const auto& call : bed.world.bed.Stats.Counts) {
      count += call.Action == StatsAction::leagues_view_end_week_sequence ? 1 : 0;
    }
    return count;
  }

  std::int32_t CoinsNow() { return bed.world.bed.Player().GetResourceValue(KnownETs::Coins, GameTime::Now(), true); }

  LeagueScreensTestBed bed;
  std::optional<Engine::Task<bool>> closed_;
};

// The first result has a reward and stops at the chest; the second has neither table nor reward
// and goes straight to the next season.
TEST_F(LeagueRewardsDialogTest, WithoutAFinalBoardTheIntroLeadsToTheChestOrWithoutATierToTheNextSeason) {
  {
    LeagueRewardsDialog& dialog = Open(Result(false, true, {Coins(100)}));
    Settle();
    EXPECT_FALSE(dialog.HasLeaderboard());
    EXPECT_TRUE(Shown(dialog.IntroCanvas));
    EXPECT_TRUE(dialog.PromotedState->ActiveSelf());
    EXPECT_FALSE(dialog.StayState->ActiveSelf());
    dialog.OnIntroContinueClicked();
    Settle();
    EXPECT_TRUE(Shown(dialog.RewardPreviewCanvas));
    EXPECT_FALSE(Shown(dialog.FinalLeaderboardCanvas));
    // Reaching the chest does not mark the result seen yet; that waits until the player leaves the
    // opened chest.
    EXPECT_EQ(MarkedSeen(), 0);
    dialog.Close();
    bed.Frame(2);
  }
  LeagueRewardsDialog& dialog = Open(Result(false, false));
  Settle();
  dialog.OnIntroContinueClicked();
  Settle();
  EXPECT_TRUE(Shown(dialog.NextSeasonCanvas));
  EXPECT_FALSE(Shown(dialog.RewardPreviewCanvas));
  // One mark in total across both dialogs: the first was closed at the chest and added none.
  EXPECT_EQ(MarkedSeen(), 1);
}

TEST_F(LeagueRewardsDialogTest, ATierWithoutGrantsKeepsTheDefaultChestAndStillRecordsTheSeason) {
  LeagueRewardsDialog& dialog = Open(Result(false, true));
  Settle();
  // The picture is read before the chest is tapped, so the later comparison shows that loading,
  // claiming and the slide change left it alone.
  const auto defaultChest = dialog.RewardClosedChest->GetSprite();
  dialog.OnIntroContinueClicked();
  Settle();
  dialog.OnTapRewardChest();
  Settle();
  EXPECT_EQ(dialog.RewardClosedChest->GetSprite(), defaultChest);
  // The season goes into the player's record even though there was nothing to pay, while the
  // opened chest shows no widgets.
  ASSERT_TRUE(bed.world.bed.Record().league_rewards().contains(7));
  EXPECT_TRUE(Shown(dialog.RewardDetailsCanvas));
  for (const auto& widget : dialog.Rewards) EXPECT_FALSE(widget->GetNode().ActiveSelf());
}

TEST_F(LeagueRewardsDialogTest, TappingTheChestTwiceClaimsOnceAndShowsTheSameGrantsAgain) {
  const std::int32_t before = CoinsNow();
  LeagueRewardsDialog& dialog = Open(Result(false, true, {Coins(300)}));
  Settle();
  dialog.OnIntroContinueClicked();
  Settle();
  dialog.OnTapRewardChest();
  Settle();
  dialog.OnTapRewardChest();
  Settle();
  // Both taps send the command, yet the balance rises by 300 and not 600. The second answer still
  // carries the grant, so its widget remains filled.
  EXPECT_EQ(CoinsNow(), before + 300);
  EXPECT_TRUE(dialog.Rewards[0]->GetNode().ActiveSelf());
  EXPECT_FALSE(dialog.Rewards[1]->GetNode().ActiveSelf());
  EXPECT_EQ(dialog.Rewards[0]->amountText->Text(), "300");

  dialog.OnRewardsNextClicked();
  Settle();
  EXPECT_TRUE(Shown(dialog.NextSeasonCanvas));
  // The confetti follows DidPromote, which Result sets to true.
  EXPECT_TRUE(dialog.Confetti->ActiveSelf());
  EXPECT_EQ(MarkedSeen(), 1);
  dialog.OnNextSeasonOkClicked();
  bed.Frame(2);
  ASSERT_TRUE(closed_->IsCompleted());
  // Closing from the last slide answers the task that Display returned.
  EXPECT_TRUE(closed_->Result());
}

// A slide the sequence has left stays under the next one at no alpha: it
// takes none of the taps meant for the slide the player sees.
TEST_F(LeagueRewardsDialogTest, ASlideThatFadedOutTakesNoMoreTaps) {
  LeagueRewardsDialog& dialog = Open(Result(true, true, {Coins(300)}));
  Settle();
  dialog.OnIntroContinueClicked();
  Settle();
  dialog.OnLeaderboardSlideContinueClicked();
  Settle();
  dialog.OnTapRewardChest();
  Settle();
  ASSERT_TRUE(Shown(dialog.RewardDetailsCanvas));
  // Aims at the closed chest inside the preview slide, which has faded out beneath the opened one.
  // The tap has to find nothing to hit.
  EXPECT_FALSE(bed.ui.Harness.Tap("**/RewardPreviewCanvas/ClosedChest")) << "the opened chest's slide is gone";
  // More than alpha is checked: FadeOut switches the node off once its tween completes, so the
  // slides left behind are inactive as well.
  EXPECT_FALSE(dialog.RewardPreviewCanvas->GetNode().ActiveSelf());
  EXPECT_FALSE(dialog.IntroCanvas->GetNode().ActiveSelf());
  EXPECT_FALSE(dialog.FinalLeaderboardCanvas->GetNode().ActiveSelf());
}

TEST_F(LeagueRewardsDialogTest, BackOnTheIntroLeavesTheSeasonUnclaimedAndStillAnswersTrue) {
  LeagueRewardsDialog& dialog = Open(Result(true, true, {Coins(300)}));
  Settle();
  // Escape on the intro ends the dialog before the claim command or MarkSeen has been reached. The
  // record therefore has no season 7 and nothing is counted as seen.
  dialog.OnEscapePressed();
  bed.Frame(2);
  ASSERT_TRUE(closed_->IsCompleted());
  EXPECT_TRUE(closed_->Result());
  EXPECT_FALSE(bed.world.bed.Record().league_rewards().contains(7));
  EXPECT_EQ(MarkedSeen(), 0);
}

// The result opens over whatever the player is at: a match screen that holds the ad bar down keeps it down when the
// result closes, whether the screen took its hold before the result opened or after (a match started from the
// lobby's list beneath it), and the bar comes back only once the screen lets it go.
TEST_F(LeagueRewardsDialogTest, TheResultClosingLeavesTheBarDownWhileAScreenStillHoldsIt) {
  for (const bool screenFirst : {true, false}) {
    SCOPED_TRACE(screenFirst ? "the screen held the bar first" : "the result opened first");
    ShownAdBanner banner(bed.ui.UI);
    BannerSuppression matchScreen;
    if (screenFirst) matchScreen.Begin();
    LeagueRewardsDialog& dialog = Open(Result(true, true, {Coins(300)}));
    // In the second pass the match screen holds nothing yet, so the bar is down through the
    // dialog's hold alone.
    EXPECT_FALSE(banner.IsVisible());
    if (!screenFirst) matchScreen.Begin();
    Settle();
    dialog.OnEscapePressed();
    bed.Frame(2);
    ASSERT_TRUE(closed_->IsCompleted());
    EXPECT_FALSE(banner.IsVisible()) << "the match screen still holds it";
    matchScreen.End();
    // The bar returning here also shows that the dialog gave up its own hold when it closed.
    EXPECT_TRUE(banner.IsVisible());
  }
}

// Four records split into a podium of 900, 800 and 700 and a table that starts at the fourth, 600.
TEST_F(LeagueRewardsDialogTest, TheFinalBoardFillsThePodiumAndTheTableHoldsTheRest) {
  LeagueRewardsDialog& dialog = Open(Result(true, true, {Coins(300)}));
  Settle();
  EXPECT_TRUE(dialog.HasLeaderboard());
  // The score comes from the record whose id is the player's, at index 2 of the board.
  EXPECT_EQ(dialog.MyScore(), 700);
  ASSERT_NE(dialog.FirstPlaceListItem->Data, nullptr);
  EXPECT_EQ(dialog.FirstPlaceListItem->Data->Record.Score, 900);
  EXPECT_EQ(dialog.ThirdPlaceListItem->Data->Record.Score, 700);
  std::vector<std::int32_t> table;
  for (const auto& row : dialog.LeaderboardContents->Rows()) {
    // The list can hold rows of other kinds, so member rows are picked out before scores are
    // compared.
    if (row->DataType == LeagueListItemDataType::Player) table.push_back(row->Record.Score);
  }
  EXPECT_EQ(table, std::vector<std::int32_t>{600});

  dialog.OnIntroContinueClicked();
  Settle();
  EXPECT_TRUE(Shown(dialog.FinalLeaderboardCanvas));
  dialog.OnLeaderboardSlideContinueClicked();
  Settle();
  EXPECT_TRUE(Shown(dialog.RewardPreviewCanvas));
  EXPECT_FALSE(Shown(dialog.FinalLeaderboardCanvas));
}

TEST_F(LeagueRewardsDialogTest, WithTwoRecordsThePodiumShowsTwoPlacesAndTheTableNoMembers) {
  LeagueReward result = Result(false, true);
  // Replaces the missing board with one of two members, the player second. The podium is filled
  // from these records and not from the Position in the result.
  result.FinalLeaderboard = Board({500, 400}, 1);
  LeagueRewardsDialog& dialog = Open(result);
  Settle();
  EXPECT_EQ(dialog.FirstPlaceListItem->Data->Record.Score, 500);
  EXPECT_EQ(dialog.SecondPlaceListItem->Data->Record.Score, 400);
  // With no third record SetData is never called on this cell, so its Data stays null.
  EXPECT_EQ(dialog.ThirdPlaceListItem->Data, nullptr);
  for (const auto& row : dialog.LeaderboardContents->Rows()) {
    EXPECT_NE(row->DataType, LeagueListItemDataType::Player);
  }
}

TEST_F(LeagueRewardsDialogTest, WithoutTheCompletedTiersConfigurationPodiumAndTableStayEmpty) {
  LeagueReward result = Result(true, true);
  // No tier goes by this name, so loading logs an error and fills neither podium nor table. The
  // intro must still appear, or the player would be stuck without a button to go on.
  result.CompletedLeague = "Legend";
  LeagueRewardsDialog& dialog = Open(result);
  Settle();
  EXPECT_EQ(dialog.FirstPlaceListItem->Data, nullptr);
  EXPECT_TRUE(dialog.LeaderboardContents->Rows().empty());
  EXPECT_TRUE(Shown(dialog.IntroCanvas));
}

TEST_F(LeagueRewardsDialogTest, ReachingChampionFromGenius3SetsThePreviousChampionFlag) {
  LeagueReward result = Result(false, false);
  result.CompletedLeague = "Genius3";
  result.NewLeague = "Champion";
  result.Position = 0;
  // Opening is enough: Init fires the season-end events itself, with no slide tapped.
  Open(result);
  Settle();
  // The default of -1 tells a flag that was never written apart from one written as 0.
  EXPECT_EQ(bed.world.bed.Player().GetFlag(LeagueSeasonEndEvents::PreviousChampionFlag, -1), 1);
}

}  // namespace
}  // namespace Vevidu::Game
