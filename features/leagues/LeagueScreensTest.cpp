// The league dialogs and the league table headless at phone sizes: each
// opens without errors, keeps its buttons on screen and shows no raw text key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/render/RgbaImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/NodeBuilder.h"
#include "features/leagues/LeagueActionsDialog.h"
#include "features/leagues/LeagueBoosterDialog.h"
#include "features/leagues/LeagueDivisionsDialog.h"
#include "features/leagues/LeagueHudButton.h"
#include "features/leagues/LeagueLeaderboardCell.h"
#include "features/leagues/LeagueListView.h"
#include "features/leagues/LeagueReminderDialog.h"
#include "features/leagues/LeagueRewardsDialog.h"
#include "features/leagues/LeagueScreensTestBed.h"
#include "features/leagues/LeagueTutorialDialog.h"
#include "features/leagues/LeagueView.h"
#include "features/leagues/OldLeagueDivisionsDialog.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/ILeagueListView.h"
#include "match/screen/MatchEndLeaguePanel.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventLeaderboard.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Testing::LeagueScreensTestBed;

// The screen the tab stands on, as the game's table of intended exceptions names it.
constexpr const char* kLobby = "UI/Screens/Lobby";

std::filesystem::path Screens() {
  auto directory = std::filesystem::current_path() / "screens" / "leagues";
  std::filesystem::create_directories(directory);
  return directory;
}

struct Sample {
  std::string name;
  // The registered dialog it opens; empty for a view placed on the HUD.
  std::string dialog;
  std::function<void(LeagueScreensTestBed&)> open;
};

// A finished Pro1 season at third place of a board of twelve, paid in coins.
Services::Social::LeagueReward SeasonResult() {
  Services::Social::LeagueReward result;
  result.Season = 3;
  result.Position = 2;
  result.CompletedLeague = "Pro1";
  result.NewLeague = "Pro2";
  result.DidPromote = true;
  Services::Social::EventRewardTier tier;
  game::Grant coins;
  coins.set_grant_type(game::ResourceGrant);
  coins.set_grant_subject_id(KnownETs::Coins);
  coins.set_grant_amount(300);
  tier.Rewards = {coins};
  result.Reward = tier;
  result.FinalLeaderboard = std::make_shared<Services::Social::EventLeaderboard>();
  for (std::int32_t i = 0; i < 12; ++i) {
    Services::Social::EventLeaderboardMember member;
    member.PlayerId = i == 2 ? LeagueScreensTestBed::kMe : 300 + i;
    member.Rank = i;
    member.Score = 2400 - 150 * i;
    result.FinalLeaderboard->Members.push_back(member);
  }
  return result;
}

// The same season finished at the foot of the board, down to Rookie3.
Services::Social::LeagueReward DemotedResult() {
  Services::Social::LeagueReward result = SeasonResult();
  result.Position = 11;
  result.NewLeague = "Rookie3";
  result.DidPromote = false;
  result.DidDemote = true;
  return result;
}

// The season-end dialog after `taps` of its continue steps.
void OpenRewards(LeagueScreensTestBed& bed, int taps, const Services::Social::LeagueReward& result = SeasonResult()) {
  (void)LeagueRewardsDialog::Display(result, false);
  bed.Frame(3);
  auto* dialog = bed.ui.Bindings.UI.Root->GetComponentsInChildren<LeagueRewardsDialog>().front();
  const std::vector<void (LeagueRewardsDialog::*)()> steps = {
      &LeagueRewardsDialog::OnIntroContinueClicked, &LeagueRewardsDialog::OnLeaderboardSlideContinueClicked,
      &LeagueRewardsDialog::OnTapRewardChest, &LeagueRewardsDialog::OnRewardsNextClicked};
  for (int i = 0; i < taps; ++i) {
    bed.ui.Harness.Advance(1);
    bed.Frame(2);
    (dialog->*steps[static_cast<std::size_t>(i)])();
  }
}

std::vector<Sample> Samples() {
  return {
      {"league_table", "",
       [](LeagueScreensTestBed& bed) {
         Engine::Node& node = Testing::Instantiate("UI/Leagues/LeagueTable", *bed.ui.Bindings.UI.HUDCanvas);
         auto* list = node.GetComponent<LeagueListView>();
         list->Init();
         list->RenderLeaderboard(0, false);
       }},
      {"league_table_end", "",
       [](LeagueScreensTestBed& bed) {
         Engine::Node& node = Testing::Instantiate("UI/Leagues/LeagueTable", *bed.ui.Bindings.UI.HUDCanvas);
         auto* list = node.GetComponent<LeagueListView>();
         list->Init();
         list->RenderLeaderboard(0, false);
         list->Scroller->JumpToDataIndex(static_cast<int>(list->Rows().size()) - 1, 1, 1);
       }},
      {"league_view", "",
       [](LeagueScreensTestBed& bed) {
         bed.world.SetFlag(Testing::LeaguesTestContent::BoosterFlag, 1);
         bed.world.SetFlag(LeagueView::TutorialPromptFlag, 1);
         Testing::Instantiate(LeagueView::Asset, *bed.ui.Bindings.UI.HUDCanvas);
         bed.Frame(3);
         LoadingScreen::HideImmediate();
       }},
      {"league_hud_button", "",
       [](LeagueScreensTestBed& bed) {
         Engine::Node& node = Testing::Instantiate(LeagueHudButton::Asset, *bed.ui.Bindings.UI.HUDCanvas);
         node.GetComponent<LeagueHudButton>()->Init();
       }},
      {"divisions_dialog", LeagueDivisionDialogParams::Asset,
       [](LeagueScreensTestBed&) { (void)LeagueDivisionsDialog::Display(); }},
      {"old_divisions_dialog", OldLeagueDivisionDialogParams::Asset,
       [](LeagueScreensTestBed&) { (void)OldLeagueDivisionsDialog::Display(); }},
      {"booster_dialog", LeagueBoosterDialogParams::Asset,
       [](LeagueScreensTestBed& bed) {
         auto& booster = *bed.world.bed.Record().mutable_league_booster();
         booster.set_active_tier_index(0);
         booster.mutable_expiration()->set_seconds(LeagueScreensTestBed::Noon() + 1500);
         LeagueBoosterDialog::Display("leagues_tab");
       }},
      {"actions_dialog", LeagueActionsDialogParams::Asset,
       [](LeagueScreensTestBed&) { (void)LeagueActionsDialog::Display(); }},
      // A live-ops bonus stacks its multiplier, the bonus points and the time left in the points' box.
      {"actions_dialog_bonus", LeagueActionsDialogParams::Asset,
       [](LeagueScreensTestBed& bed) {
         bed.StartSeason(20, 5, "Pro2", {Testing::LeaguesTestBed::Modifier(1.5F, {"WinMatch"})});
         (void)LeagueActionsDialog::Display();
       }},
      {"actions_dialog_bonus_fr", LeagueActionsDialogParams::Asset,
       [](LeagueScreensTestBed& bed) {
         Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("fr"));
         bed.localizer.SetPhrase(game::General, "leagueactionsdialog_title", "Gagnez des points de ligue");
         bed.localizer.SetPhrase(game::General, "LeagueActionDesc_WinMatch", "Gagnez une partie");
         bed.StartSeason(20, 5, "Pro2", {Testing::LeaguesTestBed::Modifier(1.5F, {"WinMatch"})});
         (void)LeagueActionsDialog::Display();
       }},
      {"reminder_dialog", LeagueReminderDialogParams::Asset,
       [](LeagueScreensTestBed& bed) {
         std::vector<Services::Social::EventLeaderboardMember> members(2);
         members[0].PlayerId = 100;
         members[0].Score = 3000;
         members[1].PlayerId = LeagueScreensTestBed::kMe;
         members[1].Rank = 1;
         members[1].Score = 2600;
         (void)LeagueReminderDialog::Display(members, LeaderboardReminderState::AlmostFirst,
                                             *bed.world.leagues->GetLeagueTier("Pro2"));
       }},
      // French says the missing points at more length than English.
      {"reminder_dialog_almost_promotion_fr", LeagueReminderDialogParams::Asset,
       [](LeagueScreensTestBed& bed) {
         bed.localizer.SetPhrase(game::General, "league_reminder_almost_promotion",
                                 "Plus que {points} points jusqu'à la zone de promotion\u00a0!");
         std::vector<Services::Social::EventLeaderboardMember> members(2);
         members[0].PlayerId = 100;
         members[0].Score = 3000;
         members[1].PlayerId = LeagueScreensTestBed::kMe;
         members[1].Rank = 1;
         members[1].Score = 2600;
         (void)LeagueReminderDialog::Display(members, LeaderboardReminderState::AlmostPromotion,
                                             *bed.world.leagues->GetLeagueTier("Pro2"));
       }},
      {"tutorial_dialog", LeagueTutorialDialogParams::Asset,
       [](LeagueScreensTestBed&) { (void)LeagueTutorialDialog::Display(); }},
      {"rewards_intro", LeagueRewardsDialogParams::Asset, [](LeagueScreensTestBed& bed) { OpenRewards(bed, 0); }},
      {"rewards_intro_demoted", LeagueRewardsDialogParams::Asset,
       [](LeagueScreensTestBed& bed) { OpenRewards(bed, 0, DemotedResult()); }},
      {"rewards_final_board", LeagueRewardsDialogParams::Asset, [](LeagueScreensTestBed& bed) { OpenRewards(bed, 1); }},
      {"rewards_chest", LeagueRewardsDialogParams::Asset, [](LeagueScreensTestBed& bed) { OpenRewards(bed, 2); }},
      {"rewards_opened", LeagueRewardsDialogParams::Asset, [](LeagueScreensTestBed& bed) { OpenRewards(bed, 3); }},
      {"rewards_next_season", LeagueRewardsDialogParams::Asset, [](LeagueScreensTestBed& bed) { OpenRewards(bed, 4); }},
  };
}

// Visible labels whose text is a key of the General sheet, a key no sheet has, or an unfilled substitution.
std::vector<std::string> RawKeys(LeagueScreensTestBed& bed) {
  static const std::regex unfilled("\\{[A-Za-z]+\\}");
  // What a lookup of a key the sheet lacks answers: the sheet's number and the key.
  static const std::regex missing("^[0-9]+:[A-Za-z0-9_]+$");
  std::vector<std::string> raw;
  for (Engine::Label* label : bed.ui.Bindings.UI.Root->GetComponentsInChildren<Engine::Label>()) {
    const std::string& text = label->Text();
    if (!label->GetNode().ActiveInHierarchy() || text.empty()) continue;
    const bool key =
        bed.localizer.HasKey(game::General, text) && bed.localizer.Localize(game::General, text, {}) != text;
    if (std::regex_search(text, unfilled) || std::regex_search(text, missing) || key) {
      raw.push_back(label->GetNode().Path() + " = " + text);
    }
  }
  return raw;
}

TEST(LeagueScreensTest, EveryLeagueDialogAndTheTableOpenHeadlessAtEachPhoneSize) {
  std::set<std::string> registered;
  {
    LeagueScreensTestBed bed;
    for (const std::string& path : Engine::TemplateRegistry::Main().Paths("UI/Leagues/")) {
      if (path.find("Dialog") != std::string::npos) registered.insert(path);
    }
  }
  std::set<std::string> sampled;
  for (const Sample& sample : Samples()) {
    if (!sample.dialog.empty()) sampled.insert(sample.dialog);
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(sample.name + " at " + size.Name());
      LeagueScreensTestBed bed({.width = size.width, .height = size.height});
      bed.StartSeason();
      const Engine::TestLogSink logs;
      sample.open(bed);
      bed.Frame(3);
      bed.ui.Harness.Advance(1);
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      for (Engine::Button* button : bed.ui.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
        Engine::Node& node = button->GetNode();
        if (!node.ActiveInHierarchy()) continue;
        // Rows scrolled out of the table's mask are not on screen to begin with.
        if (sample.dialog.empty()) continue;
        EXPECT_TRUE(Inside(bed.ui.Harness.Find(node.Path()).ScreenRect(), size)) << node.Path() << " leaves the screen";
      }
      EXPECT_EQ(RawKeys(bed), std::vector<std::string>{});
      EXPECT_TRUE(bed.ui.Harness.Screenshot(Screens() / (sample.name + "_" + size.Name() + ".png")));
    }
  }
  EXPECT_EQ(sampled, registered) << "every registered league dialog has a sample";
}

// At the match end the table stands in the overlay's panel, narrower than the lobby's: a player's name there
// shrinks, then ends in an ellipsis, rather than break between its letters.
TEST(LeagueScreensTest, ANameInTheMatchEndsNarrowTableStaysWhole) {
  for (const ScreenSize size : kPhoneSizes) {
    SCOPED_TRACE(size.Name());
    LeagueScreensTestBed bed({.width = size.width, .height = size.height});
    bed.StartSeason();
    // The match end's list: its panel's width less the panel's sides and the list's own margins.
    Engine::NodeBuilder area = Engine::NodeBuilder(*bed.ui.Bindings.UI.HUDCanvas).Child("List");
    area.Anchor(Engine::AnchorPreset::Center).Size(880, 1200);
    Engine::Node& node = Testing::Instantiate("UI/Leagues/LeagueTable", area.GetNode());
    auto* list = node.GetComponent<LeagueListView>();
    list->Init();
    list->RenderLeaderboard(0, false);
    bed.Frame(3);
    int names = 0;
    for (Engine::Label* label : node.GetComponentsInChildren<Engine::Label>()) {
      if (label->GetNode().Name() != "Name" || !label->GetNode().ActiveInHierarchy()) continue;
      label->SetText(names++ % 2 == 0 ? "Brannoch" : "Brannochwythe");
    }
    ASSERT_GT(names, 0);
    bed.Frame(2);
    EXPECT_THAT(ScreenFindings(bed.ui.Harness, Engine::ScreenScan::Check::ClippedText),
                ::testing::Each(::testing::Not(::testing::HasSubstr("/Name"))));
  }
}

// The match end moves the player's row from the rank last seen to the live one: a copy of the row is lifted
// where the row stands, slides to the row's new place while the list scrolls there, and the rows from that
// place down make room beneath it. The copy stands over the player's own row while it is lifted, wherever
// the row lies in the table: a jump the list cannot make in full (a row near either end of the table)
// leaves the rows where they stand rather than springing back from under the copy onto another row.
TEST(LeagueScreensTest, ThePlayersRowIsLiftedWhereItStandsWhereverItLiesInTheTable) {
  const auto centreOf = [](Engine::Node& node) {
    const Engine::Rect r = Engine::NodeQuery({&node}, nullptr).ScreenRect();
    return r.YMin() + r.height / 2;
  };
  for (const ScreenSize size : kWalkSizes) {
    for (const std::int32_t lastSeen : {0, 5, 11, 14, 20, 29}) {
      SCOPED_TRACE(size.Name() + ", last seen at " + std::to_string(lastSeen));
      LeagueScreensTestBed bed({.width = size.width, .height = size.height});
      bed.StartSeason();
      // As the match end's overlay holds it.
      Engine::NodeBuilder area = Engine::NodeBuilder(*bed.ui.Bindings.UI.HUDCanvas).Child("List");
      area.Stretch(50, 220, 50, 260);
      Engine::Node& node = Testing::Instantiate("UI/Leagues/LeagueTable", area.GetNode());
      auto* list = node.GetComponent<LeagueListView>();
      (*bed.world.bed.Record().mutable_counters())[LeagueListView::LastSeenRankCounter] = lastSeen;
      list->Init();
      list->RenderLeaderboard(200, true);
      list->ScrollToMyPosition(true);
      bed.Frame(2);
      LeagueLeaderboardCell* mine = list->GetPlayerCell();
      ASSERT_NE(mine, nullptr);
      const Engine::Ref<Engine::Node> source(&mine->GetNode());
      const Engine::Task<void> move = list->AnimatePlayerToSpot();
      Engine::Node* copy = node.Find("Rows/Viewport/PlayerCell");
      ASSERT_NE(copy, nullptr) << "no copy lifted";
      const Engine::Ref<Engine::Node> lifted(copy);
      // Lifted, over its own row, for the half second it takes.
      for (int frame = 0; frame < 30; ++frame) {
        bed.Frame();
        ASSERT_TRUE(lifted && source);
        EXPECT_NEAR(centreOf(*lifted), centreOf(*source), 0.5) << "frame " << frame;
      }
      for (int frame = 0; frame < 600 && !move.IsCompleted(); ++frame) bed.Frame();
      EXPECT_TRUE(move.IsCompleted());
      EXPECT_FALSE(lifted) << "the copy outlived the move";
    }
  }
}

// The match end's league panel after a place change, as the match end opens it: the table drawn as it stood
// before the match's points, the points flown onto the player's row, then the row lifted and moved up to its new
// place, at the top of the table, in its middle and at its bottom. Whenever the table comes to rest (two frames
// posing alike, as the screen checks wait for) the lifted copy stands where a row of the table stands, over no
// other row's text (the phone's scanner finds nothing on it), or is gone.
TEST(LeagueScreensTest, TheMatchEndsLiftedRowStandsOnARowWheneverTheTableIsAtRest) {
  struct Place {
    const char* name;
    std::int32_t lastSeen;
    std::int32_t live;
  };
  const auto centreOf = [](Engine::Node& node) {
    const Engine::Rect r = Engine::NodeQuery({&node}, nullptr).ScreenRect();
    return Engine::Vec2(r.XMin() + r.width / 2, r.YMin() + r.height / 2);
  };
  // The ends of the table, where its jump stops short of centring the row, and near them, where it only just
  // centres it.
  for (const Place place : {Place{"first", 4, 0}, Place{"near_the_top", 9, 6}, Place{"middle", 18, 14},
                            Place{"near_the_bottom", 28, 25}, Place{"last_but_one", 29, 28}}) {
    for (const ScreenSize size : kWalkSizes) {
      const std::string name = std::string(place.name) + "_" + size.Name();
      SCOPED_TRACE(name);
      LeagueScreensTestBed bed({.width = size.width, .height = size.height});
      bed.StartSeason();
      Common::JsonValue scores = Common::JsonValue::array();
      for (std::int32_t i = 0; i < 30; ++i) {
        const std::int64_t id = i == place.live ? LeagueScreensTestBed::kMe : 100 + i;
        scores.push_back({{"PlayerId", id}, {"Score", 3000 - 90 * i}});
      }
      bed.world.leagues->LoadLeagueLeaderboard({{"EventId", 9}, {"Scores", scores}});
      (*bed.world.bed.Record().mutable_counters())[LeagueListView::LastSeenRankCounter] = place.lastSeen;
      // As the match end's overlay holds its league panel: the table in the panel's list, the points' reward.
      Engine::NodeBuilder overlay = Engine::NodeBuilder(*bed.ui.Bindings.UI.HUDCanvas).Child("MatchEnd").Stretch();
      Engine::NodeBuilder leagues = overlay.Child("Leagues").Stretch().Group(0, false, false);
      Engine::NodeBuilder area = leagues.Child("List").Stretch(50, 220, 50, 260);
      ILeagueListView::InstalledBuilder()(area.GetNode());
      auto& panel = overlay.Add<MatchEndLeaguePanel>();
      panel.leaguesListArea = area.GetNode();
      Engine::NodeBuilder reward =
          overlay.Child("Reward").Anchor(Engine::AnchorPreset::Bottom, {0, 130}).Size(120, 120);
      auto& points = reward.Add<ChestOpenedRewardItem>();
      points.iconRt = reward.Child("Icon").Stretch().Panel(Engine::Color::FromBytes(246, 190, 60), 40).GetNode();
      ASSERT_TRUE(panel.Setup(200));
      const Engine::Task<void> shown =
          panel.BeginLeagueRewardsAnimation(points, nullptr, leagues.Get<Engine::CanvasGroup>(), nullptr);
      Engine::Node& viewport = *area.GetNode().Find("LeagueTable/Rows/Viewport");
      bool wasLifted = false;
      int misses = 0;
      Engine::RgbaImage landing;
      Engine::ScreenScan::Pose last = Engine::ScreenScan::PoseOf(bed.ui.Harness.Shown());
      for (int frame = 0; frame < 1200 && !panel.WaitsForContinue(); ++frame) {
        bed.Frame();
        Engine::ScreenScan::Pose now = Engine::ScreenScan::PoseOf(bed.ui.Harness.Shown());
        const bool atRest = now == last;
        last = std::move(now);
        Engine::Node* copy = viewport.Find("PlayerCell");
        if (copy == nullptr) continue;
        wasLifted = true;
        if (!atRest) continue;
        const Engine::Vec2 at = centreOf(*copy);
        bool onARow = false;
        for (LeagueLeaderboardCell* row :
             viewport.Find("Container")->GetComponentsInChildren<LeagueLeaderboardCell>()) {
          if (!row->GetNode().ActiveInHierarchy()) continue;
          const Engine::Vec2 centre = centreOf(row->GetNode());
          onARow = onARow || (std::abs(centre.x - at.x) < 0.5F && std::abs(centre.y - at.y) < 0.5F);
        }
        EXPECT_TRUE(onARow) << "the lifted row at rest at " << at.y << ", on no row, frame " << frame;
        const std::string lifted = copy->Path() + "/";
        for (const std::string& finding : ScreenFindings(bed.ui.Harness, Engine::ScreenScan::Check::Covered)) {
          EXPECT_EQ(finding.find(lifted), std::string::npos) << "frame " << frame << ": " << finding;
          onARow = onARow && finding.find(lifted) == std::string::npos;
        }
        // The last rest with the copy shown is where it landed; the first wrong one is what went wrong.
        if (misses == 0) landing = bed.ui.Harness.Pixels();
        if (!onARow) ++misses;
      }
      EXPECT_TRUE(wasLifted) << "the row was never lifted";
      EXPECT_TRUE(landing.SavePng(Screens() / ("match_end_landed_" + name + ".png")));
      EXPECT_TRUE(panel.WaitsForContinue()) << "the move never ended";
      EXPECT_EQ(viewport.Find("PlayerCell"), nullptr) << "the copy outlived the move";
      EXPECT_TRUE(bed.ui.Harness.Screenshot(Screens() / ("match_end_moved_" + name + ".png")));
      panel.OnLeaguesContinueClicked();
      bed.Frame(2);
      EXPECT_TRUE(shown.IsCompleted());
    }
  }
}

// The match end's move of the player's row, kept in its place, moved up by one and by more than the view shows,
// and passed by two others: the lifted copy lands where the live table then shows the player, and no row
// jumps when that table replaces the moving one, so each row stood in its new place by then, whether it was in
// view all along or scrolled in. Pictures mid-move and at rest beside the test.
TEST(LeagueScreensTest, TheMatchEndsMoveEndsOnTheLiveTableWithNoRowJumping) {
  struct Place {
    const char* name;
    std::int32_t lastSeen;
    std::int32_t live;
  };
  using Centres = std::map<std::int64_t, float>;
  const auto centreY = [](Engine::Node& node) {
    const Engine::Rect r = Engine::NodeQuery({&node}, nullptr).ScreenRect();
    return r.YMin() + r.height / 2;
  };
  for (const Place place :
       {Place{"kept", 14, 14}, Place{"kept_first", 0, 0}, Place{"kept_last", 29, 29}, Place{"up_one", 15, 14},
        Place{"up_six", 20, 14}, Place{"up_twelve_to_first", 12, 0}, Place{"passed_by_two", 10, 12}}) {
    for (const ScreenSize size : kWalkSizes) {
      const std::string name = std::string(place.name) + "_" + size.Name();
      SCOPED_TRACE(name);
      LeagueScreensTestBed bed({.width = size.width, .height = size.height});
      bed.StartSeason();
      Common::JsonValue scores = Common::JsonValue::array();
      for (std::int32_t i = 0; i < 30; ++i) {
        const std::int64_t id = i == place.live ? LeagueScreensTestBed::kMe : 100 + i;
        scores.push_back({{"PlayerId", id}, {"Score", 3000 - 90 * i}});
      }
      bed.world.leagues->LoadLeagueLeaderboard({{"EventId", 9}, {"Scores", scores}});
      (*bed.world.bed.Record().mutable_counters())[LeagueListView::LastSeenRankCounter] = place.lastSeen;
      Engine::NodeBuilder area = Engine::NodeBuilder(*bed.ui.Bindings.UI.HUDCanvas).Child("List");
      area.Stretch(50, 220, 50, 260);
      Engine::Node& node = Testing::Instantiate("UI/Leagues/LeagueTable", area.GetNode());
      auto* list = node.GetComponent<LeagueListView>();
      list->Init();
      list->RenderLeaderboard(200, true);
      bed.Frame(2);
      // Each shown member row's content by its player, the copy standing for the player while there is one.
      Engine::Node& viewport = *node.Find("Rows/Viewport");
      const auto shown = [&] {
        Centres at;
        for (LeagueLeaderboardCell* row :
             viewport.Find("Container")->GetComponentsInChildren<LeagueLeaderboardCell>()) {
          if (!row->GetNode().ActiveInHierarchy() || row->Data == nullptr || row->Content.Get() == nullptr) continue;
          if (row->Content->alpha == 0) continue;
          if (row->Data->DataType != LeagueListItemDataType::Player) continue;
          at[row->Data->Record.PlayerId] = centreY(row->Content->GetNode());
        }
        if (Engine::Node* copy = viewport.Find("PlayerCell")) {
          at[LeagueScreensTestBed::kMe] = centreY(copy->GetComponent<LeagueLeaderboardCell>()->Content->GetNode());
        }
        return at;
      };
      const float lifted = shown().at(LeagueScreensTestBed::kMe);
      const Engine::Task<void> move = list->AnimatePlayerToSpot();
      if (viewport.Find("PlayerCell") == nullptr) {
        ADD_FAILURE() << "no copy lifted";
        continue;
      }
      Centres moving;
      float farthest = 0;
      for (int frame = 0; frame < 600 && !move.IsCompleted(); ++frame) {
        bed.Frame();
        if (viewport.Find("PlayerCell") == nullptr) break;
        moving = shown();
        farthest = std::max(farthest, std::abs(moving.at(LeagueScreensTestBed::kMe) - lifted));
        // Half a second lifted, then half way there.
        if (frame == 60) EXPECT_TRUE(bed.ui.Harness.Screenshot(Screens() / ("match_end_move_" + name + "_mid.png")));
      }
      bed.Frame();
      const Centres live = shown();
      if (viewport.Find("PlayerCell") != nullptr || !live.contains(LeagueScreensTestBed::kMe)) {
        ADD_FAILURE() << "the copy outlived the move, or the live table shows no row of the player";
        continue;
      }
      EXPECT_NEAR(moving.at(LeagueScreensTestBed::kMe), live.at(LeagueScreensTestBed::kMe), 0.5)
          << "the copy landed off the player's live row";
      if (place.lastSeen == place.live) EXPECT_LT(farthest, 0.5F) << "a kept place travelled";
      for (const auto& [player, y] : moving) {
        if (player == LeagueScreensTestBed::kMe || !live.contains(player)) continue;
        EXPECT_NEAR(y, live.at(player), 0.5) << "the row of player " << player << " jumped as the move ended";
      }
      EXPECT_TRUE(bed.ui.Harness.Screenshot(Screens() / ("match_end_move_" + name + "_rest.png")));
      for (int frame = 0; frame < 120 && !move.IsCompleted(); ++frame) bed.Frame();
      EXPECT_TRUE(move.IsCompleted());
    }
  }
}

// What the scanner finds on the frame the harness last drew, less what the game's table takes as the
// screen's design, one line each.
std::vector<std::string> UnexcusedFindings(LeagueScreensTestBed& bed, const Engine::ScreenCheckTable& table,
                                           const std::string& screen) {
  std::vector<std::string> found;
  for (const Engine::ScreenScan::Finding& finding :
       Engine::ScreenScan::Run(bed.ui.Harness.Shown(), bed.ui.Harness.Pixels(), table.RulesFor(screen))) {
    if (!table.Excuses(screen, finding))
      found.push_back(std::string(Engine::ScreenScan::Name(finding.check)) + " " + finding.node + ": " + finding.text);
  }
  return found;
}

// What a phone's accessibility scanner finds on each league dialog, at the
// small window's size and the three phone sizes.
TEST(LeagueScreensTest, EveryLeagueDialogPassesTheScreenChecksAtEachPhoneSize) {
  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  for (const Sample& sample : Samples()) {
    // The table and the tab stand in the lobby, whose own tests check them there.
    if (sample.dialog.empty()) continue;
    for (const ScreenSize size : kWalkSizes) {
      LeagueScreensTestBed bed({.width = size.width, .height = size.height});
      bed.StartSeason();
      sample.open(bed);
      bed.Frame(3);
      bed.ui.Harness.Advance(1);
      bed.Frame(2);
      EXPECT_THAT(UnexcusedFindings(bed, table, sample.dialog), ::testing::IsEmpty())
          << sample.name << " at " << size.Name();
      EXPECT_TRUE(bed.ui.Harness.Screenshot(Screens() / ("checks_" + sample.name + "_" + size.Name() + ".png")));
    }
  }
}

// The leagues tab as the accessibility scanner sees it, at the small
// window's size and the three phone sizes, from a tier at the ladder's foot
// (whose header mark and strip stand on the lightest fills), one mid-way and
// the top one (the whole strip passed).
TEST(LeagueScreensTest, TheLeaguesTabPassesTheScreenChecksAtEachPhoneSize) {
  const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  for (const char* league : {"Beginner1", "Rookie3", "Champion"}) {
    for (const ScreenSize size : kWalkSizes) {
      LeagueScreensTestBed bed({.width = size.width, .height = size.height});
      bed.StartSeason(20, 5, league);
      bed.world.SetFlag(Testing::LeaguesTestContent::BoosterFlag, 1);
      bed.world.SetFlag(LeagueView::TutorialPromptFlag, 1);
      Testing::Instantiate(LeagueView::Asset, *bed.ui.Bindings.UI.HUDCanvas);
      bed.Frame(3);
      LoadingScreen::HideImmediate();
      bed.ui.Harness.Advance(1);
      bed.Frame(2);
      EXPECT_THAT(UnexcusedFindings(bed, table, kLobby), ::testing::IsEmpty()) << league << " at " << size.Name();
      EXPECT_TRUE(
          bed.ui.Harness.Screenshot(Screens() / (std::string("checks_tab_") + league + "_" + size.Name() + ".png")));
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
