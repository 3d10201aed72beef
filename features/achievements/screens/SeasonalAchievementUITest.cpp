// The seasonal track headless: a full track places a marker per tier along
// the bar at its share of the whole and marks the passed tiers complete; a
// single marker shows the current tier; a finished season shows every marker
// complete; the gems variant shows the gem markers; the list's seasonal row
// claims a reached tier once and shows its chest. The season's starting
// dialog shows once per start year, its reminder every 4 hours in variant 4.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/StringUtils.h"
#include "common/view/EngineAssetManager.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeBuilder.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/achievements/AchievementCommands.h"
#include "features/achievements/AchievementsManager.h"
#include "features/achievements/AchievementsTestContent.h"
#include "features/achievements/ActivateAchievementGroupCommand.h"
#include "features/achievements/SeasonalAchievementsManager.h"
#include "features/achievements/screens/AchievementsDialog.h"
#include "features/achievements/screens/AchievementsScreenTemplates.h"
#include "features/achievements/screens/AchievementsTutorialDialog.h"
#include "features/achievements/screens/AchievementsUI.h"
#include "features/achievements/screens/SeasonalAchievementDialogParams.h"
#include "features/achievements/screens/SeasonalAchievementReminderDialog.h"
#include "features/achievements/screens/SeasonalAchievementStartingDialog.h"
#include "features/achievements/screens/SeasonalAchievementTemplates.h"
#include "features/achievements/screens/SeasonalAchievementUI.h"
#include "features/rewards/presentation/ChestOverlayDialog.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/ExperimentManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/BaseScrollerCellView.h"
#include "ui/widgets/GameIconTemplates.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Content = Testing::AchievementsTestContent;
using Common::DateTime;

constexpr std::int32_t Season = 9400;
constexpr std::int32_t OtherAchievement = 9401;
// Inside the season but in the calendar year after its start, so the tests can tell the start year
// 2024 from the current year 2025. The season ends at midnight on 19 January, 13 and a half days
// later.
const DateTime kNow(2025, 1, 5, 12, 0, 0, Common::DateTimeKind::Utc);

// A yearly season from 20 December for 30 days with goals of 100, 200 and 300, paying 5, 10 and 15 coins.
TestContentPack Pack() {
  TestContentPack pack = Content::BasePack();
  TestResources::Add(pack, KnownETs::Coins, 0, 100000);
  pack.Add(KnownETs::FeatureSeasonalAchievements, "FeatureSeasonalAchievements")
      .mutable_components()
      ->mutable_feature();
  auto& et = pack.Add(Season, "e_season_track", {game::Achievement, game::SeasonalAchievement});
  et.mutable_components()->mutable_feature();
  auto& achievement = *et.mutable_components()->mutable_achievement();
  achievement.mutable_score_action()->set_type(game::ScorePoints);
  // One goal per tier. Dividing by 20 gives each tier an amount of its own, 100 to 5, 200 to 10
  // and 300 to 15, so a label or a payment shows which tier it came from.
  for (const int score : {100, 200, 300}) {
    auto& goal = *achievement.add_tiers()->add_goals();
    goal.set_score(score);
    *goal.add_rewards() = TestResources::ResourceGrant(KnownETs::Coins, score / 20);
  }
  auto& season = *et.mutable_components()->mutable_seasonal_achievement();
  season.mutable_start_date()->set_year(2024);
  season.mutable_start_date()->set_month(12);
  season.mutable_start_date()->set_day(20);
  season.mutable_start_date()->set_type(game::DateType_Utc);
  season.set_duration_seconds(30 * 86400);
  season.set_repeat_yearly(true);
  // The four assets are the ones SeasonalAchievementTemplates::Register builds in code, so the
  // tests run on the real templates rather than on made-up ones.
  season.mutable_achievement_list_item()->set_path(SeasonalAchievementTemplates::ListTrackAsset);
  season.mutable_carousel_list_item()->set_path(SeasonalAchievementTemplates::CarouselTrackAsset);
  season.mutable_starting_dialog()->set_path(SeasonalAchievementTemplates::StartingDialogAsset);
  season.mutable_reminder_dialog()->set_path(SeasonalAchievementTemplates::ReminderDialogAsset);
  // A plain achievement beside the season, so that the list has something to show below the
  // seasonal row and its header.
  Content::Add(pack, OtherAchievement, "e_other", game::ScorePoints, {10});
  return pack;
}

// Takes the place of the chest overlay: the fixture registers it under the overlay's asset name,
// and a claim that displays the chest opens this instead. It reads the overlay's own parameters,
// so a test can see which chest was asked for.
class ChestStandIn : public BaseDialog {
  ENGINE_COMPONENT(ChestStandIn)
 public:
  // Acts as the player collecting the chest. The promise is answered before the dialog closes, so
  // the answer of true is already in place by then; parameters of another type or without a
  // promise just close it.
  void Collect() {
    auto parameters = std::dynamic_pointer_cast<ChestOverlayDialogParameters>(BaseParameters());
    if (parameters != nullptr && parameters->Promise) parameters->Promise->TrySetResult(true);
    Close();
  }
  std::string Chest() const {
    auto parameters = std::dynamic_pointer_cast<ChestOverlayDialogParameters>(BaseParameters());
    return parameters != nullptr ? parameters->ChestType : "";
  }
};

class SeasonalTrackTest : public ::testing::Test {
 protected:
  // The pack is a parameter because the player is built from it: a derived fixture with more
  // content has to hand it over here and cannot add it later.
  explicit SeasonalTrackTest(const TestContentPack& pack = Pack()) : Player(pack) {
    Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
    // The clock is set before the managers start, so they judge the season's dates at kNow and not
    // at the test bed's own time.
    Player.Time.Set(kNow);
    AchievementCommands::Register(Player.Registry);
    (*Player.Record().mutable_flags())[Content::UnlockFlag] = 1;
    // Experiments are initialized here so that Variant can later feed them a remote configuration.
    Player.Player().InitializeExperiments();
    achievements.Init();
    achievements.SetNewDay(false);
    // The update pass is a task that may take several frames. Run(0.05) steps at 0 and 1/30 of a
    // second, two frames, so the loop gives it up to 200 frames and then goes on rather than
    // hanging.
    Engine::Task<void> pass = achievements.RunUpdatePass();
    for (int i = 0; i < 100 && !pass.IsCompleted(); ++i) Run(0.05);
    // The locator is given plain pointers to this fixture's members; the destructor takes them
    // back.
    ServiceLocator::SetAchievements(&achievements);
    ServiceLocator::SetAssets(&assets);
    seasons.Init();
    Run(0.2);
    RegisterAchievementsScreenTemplates();
    // Registered after the screens' own templates, under the name the claim's chest is opened by.
    Engine::TemplateRegistry::Main().Register(ChestOverlayDialogParameters::Asset,
                                              [](Engine::NodeBuilder& root) { root.Stretch().Add<ChestStandIn>(); });
  }
  // The body of a destructor runs before the members are destroyed, so the locator lets go of both
  // pointers while the objects still exist.
  ~SeasonalTrackTest() override {
    ServiceLocator::SetAssets(nullptr);
    ServiceLocator::SetAchievements(nullptr);
  }

  // Steps the screen and the player's loop together at 30 frames a second. Claims and dialogs are
  // tasks spread over both, so a test has to run some frames before it looks at their result.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 30) {
      UI.Harness.Frame();
      Player.Loop.Pump();
    }
  }
  // Writes the player's place on the season's track straight into the record: `tierIndex` tiers
  // are behind the player and `score` counts towards the next. A track already on the screen shows
  // it after its next Setup.
  void Stand(int tierIndex, int score) {
    game::AchievementState& state = (*Player.Record().mutable_achievement_states())[Season];
    state.set_tier_index(tierIndex);
    state.set_score(score);
  }
  // The cast is to a reference, so another kind of experiment manager throws here instead of
  // leaving the variant quietly unchanged.
  void Variant(const std::string& variant) {
    dynamic_cast<ExperimentManager&>(*Player.Player().Experiments())
        .ReceiveRemoteConfig({{"seasonal_achievements", variant}});
  }
  // A track on the screen in a slot of `width` by `height` (a list's row by default), drawn.
  SeasonalAchievementUI& Track(const char* asset = SeasonalAchievementTemplates::ListTrackAsset, float width = 1040,
                               float height = 330) {
    Engine::Node& screen = Testing::MakeScreen();
    Engine::Node* slot =
        &Engine::NodeBuilder(screen).Child("Slot").Anchor(Engine::AnchorPreset::Center).Size(width, height).GetNode();
    Run(0.1);
    SeasonalAchievementUI* track = SeasonalAchievementUI::Create(asset, *slot);
    EXPECT_NE(track, nullptr);
    Run(0.1);
    // Drawn a second time after the frames above, so that the markers are placed by the width the
    // bar has by now.
    track->Setup();
    return *track;
  }
  static std::optional<std::string> StateOf(const SeasonalAchievementUI::RewardInfo& info) {
    return info.stateSwitch->State();
  }
  // The reverse of the placement in Setup: the marker's x divided by the bar's width gives back
  // its goal's share of the total.
  static float MarkerShare(const SeasonalAchievementUI& track, std::size_t i) {
    const float width = track.progressBar->GetNode().Rect().GetRect().width;
    return track.rewardInfos[i].container->Rect().AnchoredPosition().x / width;
  }

  // Members are built from top to bottom and destroyed in reverse, so both managers come after the
  // player and the screen and are gone before them.
  UiTestBed UI;
  PlayerTestBed Player;
  Common::FakeLocalizer Localizer;
  Common::EngineAssetManager assets;
  AchievementsManager achievements{AchievementsManager::Sources{[] { return true; }, [] { return true; }, nullptr}};
  SeasonalAchievementsManager seasons{SeasonalAchievementsManager::Sources{}};
};

TEST_F(SeasonalTrackTest, AFullTrackMarksPassedTiersAndPlacesEachMarkerAtItsShare) {
  ASSERT_NE(seasons.GetActiveSeasonalAchievement(false, false), nullptr) << "the season runs";
  // One tier of 100 is passed and 50 points count towards the next, so 150 of 600 are reached, a
  // quarter of the bar.
  Stand(1, 50);
  SeasonalAchievementUI& track = Track();
  ASSERT_EQ(track.rewardInfos.size(), 3U);
  EXPECT_EQ(StateOf(track.rewardInfos[0]), std::optional<std::string>("complete"));
  EXPECT_EQ(StateOf(track.rewardInfos[1]), std::optional<std::string>("default"));
  EXPECT_EQ(StateOf(track.rewardInfos[2]), std::optional<std::string>("default"));
  // The labels count from the start of the track: the second tier's own goal is 200 and reads 300,
  // the third's is 300 and reads 600.
  EXPECT_EQ(track.rewardInfos[1].goalAmtLabel.front()->Text(), "300");
  EXPECT_EQ(track.rewardInfos[2].goalAmtLabel.front()->Text(), "600");
  EXPECT_EQ(track.rewardInfos[1].xpAmtLabel.front()->Text(), "x10");
  EXPECT_EQ(track.progressLabel->Text(), "150/600");
  EXPECT_FLOAT_EQ(track.progressBar->FillAmount(), 0.25F);
  // The markers stand at 100, 300 and 600 of 600. The small tolerance allows for rounding in the
  // layout.
  EXPECT_NEAR(MarkerShare(track, 0), 1.0F / 6, 1e-3);
  EXPECT_NEAR(MarkerShare(track, 1), 0.5F, 1e-3);
  EXPECT_NEAR(MarkerShare(track, 2), 1.0F, 1e-3);
  for (const auto& gem : track.gemRewardInfos) EXPECT_FALSE(gem.container->ActiveSelf()) << "not the gem variant";
  EXPECT_FALSE(track.expiresInLabel->Text().empty()) << "the time left shows";
}

// Points past the last goal (an unclaimed tier keeps scoring) fill the track and read as its total,
// never as a count above it.
TEST_F(SeasonalTrackTest, TheCountStopsAtTheTracksTotal) {
  struct Case {
    int tierIndex, score;
    const char* shown;
    float fill;
  };
  // The passed tiers' goals are added to the score before the cap. Index 1 with 500 makes exactly
  // 600, and so does index 2 with 300; index 2 with 901 would make 1201, and index 0 with 4100 has
  // no passed tier at all.
  const Case cases[] = {{1, 50, "150/600", 0.25F},
                        {1, 500, "600/600", 1.0F},
                        {2, 300, "600/600", 1.0F},
                        {2, 901, "600/600", 1.0F},
                        {0, 4100, "600/600", 1.0F}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tierIndex) + " " + std::to_string(c.score));
    Stand(c.tierIndex, c.score);
    SeasonalAchievementUI& track = Track();
    EXPECT_EQ(track.progressLabel->Text(), c.shown);
    EXPECT_FLOAT_EQ(track.progressBar->FillAmount(), c.fill);
    EXPECT_THAT(ScreenFindings(UI.Harness, Engine::ScreenScan::Check::ValueRange), ::testing::IsEmpty());
    // Track makes a new screen on each round, so the whole old one goes, not just the track, and
    // the next scan sees a single track.
    Engine::Object::Destroy(&track.GetNode().Root());
    Run(0.1);
  }
}

TEST_F(SeasonalTrackTest, TheReachedTierIsTheOneToClaimAndAFinishedSeasonShowsEveryMarkerComplete) {
  // 200 is just the second tier's own goal, so this is the lowest score at which that tier can be
  // claimed.
  Stand(1, 200);
  SeasonalAchievementUI& track = Track();
  EXPECT_EQ(StateOf(track.rewardInfos[1]), std::optional<std::string>("claim"));
  ASSERT_NE(track.ClaimableRewardInfo(), nullptr);
  EXPECT_EQ(track.ClaimDooberFrom(), track.rewardInfos[1].xpIcon.Get());
  // An index of 3 lies past the last of the three tiers: the loop in Setup marks all of them
  // complete and finds none to claim. The second Setup also has to drop the claimable marker left
  // by the first.
  Stand(3, 0);
  track.Setup();
  for (const auto& info : track.rewardInfos) EXPECT_EQ(StateOf(info), std::optional<std::string>("complete"));
  EXPECT_EQ(track.ClaimableRewardInfo(), nullptr);
}

TEST_F(SeasonalTrackTest, TheGemsVariantShowsTheGemMarkers) {
  // Set before the track is drawn, as Setup chooses between the two sets of markers by the variant
  // at that moment.
  Variant("3");
  SeasonalAchievementUI& track = Track();
  for (const auto& info : track.rewardInfos) EXPECT_FALSE(info.container->ActiveSelf());
  for (const auto& info : track.gemRewardInfos) EXPECT_TRUE(info.container->ActiveSelf());
  // The player has no points here, so the first gem marker is neither reached nor passed. It shows
  // that the states go to the visible set.
  EXPECT_EQ(StateOf(track.gemRewardInfos[0]), std::optional<std::string>("default"));
}

TEST_F(SeasonalTrackTest, TheListsSeasonalRowLeadsAndClaimsAReachedTierOnceThroughItsChest) {
  // Exactly the first tier's goal, with nothing left over towards the second.
  Stand(0, 100);
  Engine::Node& screen = Testing::MakeScreen();
  Engine::NodeBuilder list = Engine::NodeBuilder(screen).Child("List").Stretch();
  AchievementsUI& ui = BuildAchievementsList(list);
  Run(0.1);
  ui.Setup();
  Run(0.3);
  ASSERT_GE(ui.CellData().size(), 3U);
  EXPECT_EQ(ui.CellData()[0]->Type, AchievementUICellData::CellType::SeasonalAchievement);
  EXPECT_EQ(ui.CellData()[1]->Type, AchievementUICellData::CellType::AchievementsHeader);
  // Read before the claim, so that the check at the end measures what was paid and does not depend
  // on the starting balance.
  const std::int32_t coins = Player.Player().GetResourceValue(KnownETs::Coins, kNow, true);
  // The path goes through the list's viewport to the button on the first marker, so the tap takes
  // the same way as a player's.
  ASSERT_TRUE(UI.Harness.Click("**/List/Viewport/**/Marker0/States/claim"));
  // A second tap while the first claim runs.
  ui.OnSeasonalAchievementClaim(*ui.GetNode().GetComponentsInChildren<SeasonalAchievementUI>().front());
  Run(0.3);
  ChestStandIn* chest = UI.Top<ChestStandIn>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->Chest(), "wood");
  // The count covers the whole dialog root: a second chest hidden beneath the top one would show
  // up here too.
  EXPECT_EQ(UI.Bindings.UI.Root->GetComponentsInChildren<ChestStandIn>().size(), 1U) << "one claim at a time";
  chest->Collect();
  Run(0.3);
  // Checked once the chest is collected: one payment of 5 and one step of the tier index, so the
  // second tap has added nothing.
  EXPECT_EQ(Player.Player().GetResourceValue(KnownETs::Coins, kNow, true), coins + 5);
  EXPECT_EQ(achievements.GetAchievementState(Season).tier_index(), 1);
  // The list's sequence has to end with the claim, or the list would stay as if it were still
  // playing it.
  EXPECT_FALSE(ui.PlayingSequence());
}

TEST_F(SeasonalTrackTest, TheCarouselsClaimTakesOneTapUntilItsClaimIsSettled) {
  // A command of another screen holds the queue, so both taps' claims would wait behind it.
  Engine::Promise<game::PlayerCommandResult> held;
  // This command's handler returns the task of `held`, so the command stays unfinished until the
  // test answers the promise. The lambda takes `held` by reference and so uses the fresh promise
  // of a later round. Player is written with its namespaces because the fixture's member of that
  // name hides the class.
  Player.Registry.Register(game::PlayerCommand::kAdmin,
                           [&held](Vevidu::Game::Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                   PlayerCommandExecutionContext&) { return held.GetTask(); });
  struct Case {
    int tierIndex;
    std::int32_t paid;
  };
  // 300 reaches the next tier too; the last claim finishes the track.
  for (const Case c : {Case{0, 5}, Case{2, 15}}) {
    SCOPED_TRACE(c.tierIndex);
    // At index 0 a repeated claim could pay the second tier's 10 as well, which the coin check
    // would reveal. At index 2 no tier is left after the first claim, so a repeat would show in
    // the log instead.
    Stand(c.tierIndex, 300);
    SeasonalAchievementUI& track = Track(SeasonalAchievementTemplates::CarouselTrackAsset);
    const std::string claim = "**/Marker" + std::to_string(c.tierIndex) + "/States/claim";
    const std::int32_t coins = Player.Player().GetResourceValue(KnownETs::Coins, kNow, true);
    game::PlayerCommand hold;
    hold.mutable_admin();
    // Enqueued before the taps, so that it stands at the front of the queue and the claim has to
    // wait behind it.
    Engine::Task<game::PlayerCommandResult> holding = game::Enqueue(std::move(hold));
    // Created ahead of the taps, so that it is listening when a repeated claim would be reported.
    Engine::TestLogSink log;
    ASSERT_TRUE(UI.Harness.Click(claim));
    track.OnCarouselClaimClicked();  // the second tap, before the first claim ran
    held.TrySetResult(game::PlayerCommandResultOK());
    Player.Manager().Update();  // the frame's update runs what waited behind the held command
    Run(0.3);
    // Two taps, one chest: BeginClaim returned at once for the second, as the first was still
    // waiting.
    ASSERT_EQ(UI.Bindings.UI.Root->GetComponentsInChildren<ChestStandIn>().size(), 1U);
    UI.Top<ChestStandIn>()->Collect();
    Run(0.3);
    EXPECT_EQ(Player.Player().GetResourceValue(KnownETs::Coins, kNow, true), coins + c.paid);
    // The index moves by one tier although 300 points at index 0 would be enough for the next one
    // too.
    EXPECT_EQ(achievements.GetAchievementState(Season).tier_index(), c.tierIndex + 1);
    EXPECT_TRUE(log.Matching("no longer claimable").empty()) << "no repeated claim was sent";
    EXPECT_TRUE(Player.Game.Panics.empty());
    Engine::Object::Destroy(&track.GetNode());
    Run(0.1);
    // A promise is answered once, so the next round needs a new one to hold the queue again.
    held = {};
  }
}

// Puts one finding on a line with its rule, node and text, so that a failed check says what was
// found and where. No findings give an empty string.
std::string Listed(const std::vector<Engine::ScreenScan::Finding>& findings) {
  std::string text;
  for (const auto& finding : findings) text += finding.rule + " " + finding.node + ": " + finding.text + "\n";
  return text;
}

// The sizes of the phones and of the game's window.
constexpr ScreenSize kEverySize[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};

// Under way and with a tier to claim: no two labels meet, and the claim on
// its marker takes a finger's tap.
TEST_F(SeasonalTrackTest, NoTwoLabelsOfATrackMeetInItsListRowOrOnTheCarouselsPageAtAnySize) {
  struct Case {
    const char* name;
    const char* asset;
    float width;
    float height;
  };
  // The lobby carousel's pages are 900 by 420, narrower than a list's row.
  const Case cases[] = {{"carousel", SeasonalAchievementTemplates::CarouselTrackAsset, 900, 420},
                        {"list", SeasonalAchievementTemplates::ListTrackAsset, 1040, 330},
                        {"achievements dialog's list", SeasonalAchievementTemplates::ListTrackAsset, 1000, 330}};
  for (const int score : {50, 200}) {
    // With 50 points the second marker shows its plain state and with 200 its claim button, so
    // both layouts of the same marker are looked at.
    Stand(1, score);
    for (const Case& c : cases) {
      // Built once for each slot and then taken through the screen sizes, so the track also has to
      // follow a change of size while it is shown.
      SeasonalAchievementUI& track = Track(c.asset, c.width, c.height);
      for (const ScreenSize size : kEverySize) {
        SCOPED_TRACE(std::string(c.name) + " " + size.Name() + " at " + std::to_string(score));
        UI.Harness.SetScreenSize(size.width, size.height);
        Run(0.1);
        std::vector<Engine::ScreenScan::Finding> found;
        // The scan runs all its rules, but this test counts two of them: labels that overlap and
        // touch targets.
        for (auto& finding : Engine::ScreenScan::Run(UI.Harness.Shown(), UI.Harness.Pixels(), {}))
          if (finding.rule == "labels-overlap" || finding.rule == "touch-target") found.push_back(finding);
        EXPECT_TRUE(found.empty()) << Listed(found);
      }
      // The old screen is removed with its slot, so its labels cannot meet those of the next case.
      Engine::Object::Destroy(&track.GetNode().Root());
      Run(0.1);
    }
  }
}

TEST_F(SeasonalTrackTest, PicturesOfTheTrackAtEachPhoneSize) {
  // The second tier is reached, so the pictures hold a complete marker, a claim button and a plain
  // marker side by side.
  Stand(1, 200);
  Track();
  // The pictures go below the working directory of the test run. What is checked is that each one
  // is written, not how it looks.
  const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "achievements";
  std::filesystem::create_directories(directory);
  for (const ScreenSize size : kPhoneSizes) {
    UI.Harness.SetScreenSize(size.width, size.height);
    Run(0.2);
    EXPECT_TRUE(UI.Harness.Screenshot(directory / ("SeasonalTrack_" + size.Name() + ".png")));
  }
}

TEST_F(SeasonalTrackTest, PicturesOfTheCarouselsTrackAtEachSize) {
  // Here no tier can be claimed, so these pictures show the track under way with its rewards above
  // the open markers.
  Stand(1, 50);
  Track(SeasonalAchievementTemplates::CarouselTrackAsset, 900, 420);
  const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "achievements";
  std::filesystem::create_directories(directory);
  for (const ScreenSize size : kEverySize) {
    UI.Harness.SetScreenSize(size.width, size.height);
    Run(0.2);
    EXPECT_TRUE(UI.Harness.Screenshot(directory / ("SeasonalCarouselTrack_" + size.Name() + ".png")));
  }
}

// The achievements dialog as a player opens it with a tier of the season to
// claim: the seasonal row first, the daily goals' row with a goal in each
// half just below it.
class SeasonalRowInTheDialogTest : public SeasonalTrackTest {
 protected:
  // The first of this fixture's ids: the daily goals take 9410 and 9411, the further achievements
  // 9420 to 9427, clear of the season's 9400 and the other achievement's 9401.
  static constexpr std::int32_t FirstGoal = 9410;
  static constexpr std::int32_t Groups[] = {KnownETs::AchievementGroupDaily, KnownETs::AchievementGroupDaily2};

  // WithDailyGoals is static because it runs before the base fixture exists: its result is what
  // the base is built from.
  SeasonalRowInTheDialogTest() : SeasonalTrackTest(WithDailyGoals()) {
    GameIconTemplates::Register();
    (*Player.Record().mutable_flags())[AchievementsTutorialDialog::SeenFlag] = 1;
    // The groups' refresh time in seconds since 1970. Noon on 5 January 2025 is 1736078400, so
    // adding 3600 puts it an hour ahead of the test's clock, and the groups are still running
    // during the test.
    const auto refresh = (kNow - DateTime(1970, 1, 1, Common::DateTimeKind::Utc)).TotalSeconds() + 3600;
    for (int i = 0; i < 2; ++i)
      Player.Run(
          ActivateAchievementGroupCommand::Create(Groups[i], {FirstGoal + i}, static_cast<std::int64_t>(refresh)));
  }
  static TestContentPack WithDailyGoals() {
    TestContentPack pack = Pack();
    pack.Add(KnownETs::FeatureDailyGoals, "FeatureDailyGoals").mutable_components()->mutable_feature();
    // One goal in each of the two groups. The goal names its group by id, which is how the two are
    // tied together.
    for (int i = 0; i < 2; ++i) {
      pack.Add(Groups[i], "e_daily_goals_" + std::to_string(i)).mutable_components()->mutable_achievement_group();
      Content::Add(pack, FirstGoal + i, "e_daily_goal_" + std::to_string(i), game::ScorePoints, {10})
          .set_achievement_group_etid(Groups[i]);
    }
    // Achievements enough that the list scrolls past its first rows.
    for (int i = 0; i < 8; ++i)
      Content::Add(pack, FirstGoal + 10 + i, "e_more_" + std::to_string(i), game::ScorePoints, {10 + i});
    return pack;
  }
};

// Scrolled to its end and back, the list draws each row with its own kind's
// template (a row of one kind never holds another's recycled view), and the
// claim on a reached tier's marker takes a finger's tap within the season's
// card, never over the daily goals' card below, at every size.
TEST_F(SeasonalRowInTheDialogTest, EachRowKeepsItsKindsViewAndTheReachedTiersClaimItsCardAtAnyScroll) {
  // The second tier can be claimed, so the season's row has the button whose tap area must stay
  // inside its card.
  Stand(1, 200);
  AchievementsDialog::Display();
  Run(0.5);
  AchievementsDialog* dialog = UI.Top<AchievementsDialog>();
  ASSERT_NE(dialog, nullptr);
  const auto& rows = dialog->achievementsUI->CellData();
  ASSERT_GE(rows.size(), 2U);
  // The daily goals have to stand directly below the season, or the check that the claim keeps
  // clear of their card would mean nothing.
  ASSERT_EQ(rows[1]->Type, AchievementUICellData::CellType::DailyContainer);
  using Type = AchievementUICellData::CellType;
  // The name of the template a cell is made from, for each kind of row. A kind that is not listed
  // makes the lookup below throw, so a new kind of row has to be added here.
  const std::map<Type, std::string> kTemplates = {{Type::SeasonalAchievement, "SeasonalTemplate"},
                                                  {Type::DailyContainer, "DailyGoalsTemplate"},
                                                  {Type::AchievementsHeader, "HeaderTemplate"},
                                                  {Type::Achievement, "AchievementTemplate"}};
  Engine::RecyclingScroller& list = *dialog->achievementsUI->Scroller;
  // On a list that fits its viewport, end and top would be the same place and no view would be
  // reused.
  ASSERT_GT(list.ScrollSize(), 0) << "the list scrolls";
  const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "achievements";
  std::filesystem::create_directories(directory);
  // The end comes first: on the way back to the top, views that were let go by one row can be
  // taken up by another, which is where a mix-up of kinds would show.
  for (const char* at : {"end", "top"}) {
    SCOPED_TRACE(at);
    list.SetScrollPosition(std::string(at) == "end" ? list.ScrollSize() : 0);
    Run(0.2);
    for (Engine::Node* cell : list.Container()->Children()) {
      const auto* view = cell->GetComponent<Engine::CellView>();
      // Inactive cells are skipped, as they show no row now, and so are children that are no
      // cells.
      if (!cell->ActiveSelf() || view == nullptr) continue;
      // Checked before the index is used. The cast turns a negative index into a huge number, so
      // that fails here as well.
      ASSERT_LT(static_cast<std::size_t>(view->dataIndex), rows.size());
      EXPECT_EQ(cell->Name(), kTemplates.at(rows[static_cast<std::size_t>(view->dataIndex)]->Type))
          << "row " << view->dataIndex;
    }
    for (const ScreenSize size : kEverySize) {
      SCOPED_TRACE(size.Name());
      UI.Harness.SetScreenSize(size.width, size.height);
      Run(0.3);
      std::vector<std::string> found;
      // Findings are narrowed to nodes inside the season's row; the other rows are not what this
      // test is about.
      for (const std::string& finding : EveryScreenFinding(UI.Harness))
        if (finding.find("/SeasonalTemplate/") != std::string::npos) found.push_back(finding);
      EXPECT_THAT(found, ::testing::IsEmpty());
      // Looked at in the top position alone, where the daily goals' row stands in view. The check
      // is on the width: both goals have to lie between the card's left and right edges.
      if (std::string(at) == "top") {
        const Engine::Rect card = UI.Harness.Find("**/DailyGoalsTemplate/Card").ScreenRect();
        for (const char* goal : {"Goal0", "Goal1"}) {
          const Engine::Rect slot = UI.Harness.Find(std::string("**/DailyGoalsTemplate/Card/") + goal).ScreenRect();
          EXPECT_TRUE(card.XMin() <= slot.XMin() && slot.XMax() <= card.XMax()) << goal << " stands past its card";
        }
      }
      // Position and size are both part of the name, so the eight pictures do not overwrite one
      // another.
      EXPECT_TRUE(UI.Harness.Screenshot(
          directory / ("AchievementsDialog_Seasonal_" + std::string(at) + "_" + size.Name() + ".png")));
    }
  }
}

class SeasonalDialogsTest : public SeasonalTrackTest {
 protected:
  // The templates leave out the coins' icon while the icons are not registered, so without this
  // the dialogs would be checked without part of their content.
  SeasonalDialogsTest() { GameIconTemplates::Register(); }

  // `closed` receives the dialog's own task, which the test can look at after closing it. Opening
  // another dialog with the same variable replaces the task, so its result has to be read before
  // that.
  template <class Dialog>
  Dialog* Open(Engine::Task<bool>& closed) {
    closed = Dialog::Display();
    Run(0.3);
    return UI.Top<Dialog>();
  }
  // Counts from kNow and not from the last time set, so At(5) after At(8) moves the clock back to
  // 17:00.
  void At(double hoursAfterNow) { Player.Time.Set(kNow.AddHours(hoursAfterNow)); }
  static std::vector<std::string> Texts(const std::vector<Engine::Ref<TextLabel>>& labels) {
    std::vector<std::string> texts;
    for (const auto& label : labels) texts.push_back(label->Text());
    return texts;
  }
  // No finding of the screen checks on the shown dialog at any size; a picture of each.
  void ExpectNoFindingsAtEachSize(const std::string& name) {
    const std::filesystem::path directory = std::filesystem::current_path() / "screens" / "achievements";
    std::filesystem::create_directories(directory);
    for (const ScreenSize size : kEverySize) {
      SCOPED_TRACE(name + " " + size.Name());
      UI.Harness.SetScreenSize(size.width, size.height);
      Run(0.2);
      const auto findings = Engine::ScreenScan::Run(UI.Harness.Shown(), UI.Harness.Pixels(), {});
      EXPECT_TRUE(findings.empty()) << Listed(findings);
      EXPECT_TRUE(UI.Harness.Screenshot(directory / (name + "_" + size.Name() + ".png")));
    }
  }
  // Twelve days from 20 December reach 1 January and eighteen more reach the 19th, at midnight
  // UTC.
  static const DateTime kEnd;
};

// 20 December 2024 and 30 days.
const DateTime SeasonalDialogsTest::kEnd(2025, 1, 19, 0, 0, 0, Common::DateTimeKind::Utc);

TEST_F(SeasonalDialogsTest, ASeasonIsAnnouncedOncePerStartYearAndRemindedEveryFourHoursInVariantFourOnly) {
  EXPECT_TRUE(SeasonalAchievementStartingDialog::ShouldDisplay()) << "never announced";
  Variant("4");
  // Variant 4 alone is not enough: the wait starts when a dialog has been shown, and none has been
  // yet.
  EXPECT_FALSE(SeasonalAchievementReminderDialog::ShouldDisplay()) << "no dialog has set the reminder's wait";
  Engine::Task<bool> closed;
  SeasonalAchievementStartingDialog* starting = Open<SeasonalAchievementStartingDialog>(closed);
  ASSERT_NE(starting, nullptr);
  // The clock stands in 2025, so this tells the year of the season's start from the year of the
  // announcement. Written while the dialog is still open, the flag does not depend on how it is
  // closed.
  EXPECT_EQ(Player.Player().GetFlag("e_season_track_year", 0), 2024) << "the year the season started";
  EXPECT_FALSE(SeasonalAchievementStartingDialog::ShouldDisplay());
  starting->Close();
  Run(0.2);
  // Asserted before the result is read, as a task that is still running has none.
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());

  // Hours are counted from noon, when the starting dialog was shown: 3.9 is 15:54 and too early, 4
  // is 16:00 and already due, so the limit itself counts. The other variants are not due even when
  // the wait is over.
  struct Case {
    const char* variant;
    double hours;
    bool due;
  };
  // The starting dialog shown at noon set the wait.
  for (const Case c :
       {Case{"4", 3.9, false}, Case{"4", 4, true}, Case{"0", 4, false}, Case{"3", 8, false}, Case{"4", 8, true}}) {
    SCOPED_TRACE(std::string(c.variant) + " after " + std::to_string(c.hours) + "h");
    Variant(c.variant);
    At(c.hours);
    EXPECT_EQ(SeasonalAchievementReminderDialog::ShouldDisplay(), c.due);
    EXPECT_FALSE(SeasonalAchievementStartingDialog::ShouldDisplay()) << "announced once";
  }

  Variant("4");
  // The reminder is opened at 17:00, which starts a new wait: 8.9 hours after noon is 20:54 and
  // still too early, and 9 hours is 21:00, exactly four hours on.
  At(5);
  SeasonalAchievementReminderDialog* reminder = Open<SeasonalAchievementReminderDialog>(closed);
  ASSERT_NE(reminder, nullptr);
  // No points were given in this test, so the count stands at zero over the sum of the three
  // goals.
  EXPECT_EQ(reminder->ui->progressLabel->Text(), "0/600") << "the reminder draws the season's track";
  EXPECT_FALSE(SeasonalAchievementReminderDialog::ShouldDisplay()) << "shown, it waits 4 hours again";
  reminder->Close();
  Run(0.2);
  EXPECT_TRUE(closed.IsCompleted() && closed.Result());
  At(8.9);
  EXPECT_FALSE(SeasonalAchievementReminderDialog::ShouldDisplay());
  At(9);
  EXPECT_TRUE(SeasonalAchievementReminderDialog::ShouldDisplay());

  (*Player.Record().mutable_flags())["e_season_track_year"] = 2023;
  // The flag is compared for being different, not for being missing: 2023 is not 2024, so the
  // season counts as not yet announced.
  EXPECT_TRUE(SeasonalAchievementStartingDialog::ShouldDisplay()) << "a season of another year is announced again";
}

TEST_F(SeasonalDialogsTest, TheStartingDialogShowsTheTimeLeftAndEachTiersPointsFromTheStartAndRewardInItsVariantsLook) {
  struct Case {
    const char* variant;
    const char* look;
    bool gems;
  };
  for (const Case c : {Case{"0", "chests", false}, Case{"3", "gems", true}}) {
    SCOPED_TRACE(c.variant);
    Variant(c.variant);
    Engine::Task<bool> closed;
    // The second round opens the dialog although the first has already written the year flag.
    // Display does not ask ShouldDisplay, so that check is up to the caller.
    SeasonalAchievementStartingDialog* dialog = Open<SeasonalAchievementStartingDialog>(closed);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->stateSwitch->State(), std::optional<std::string>(c.look));
    // The running sums of the goals, the same numbers the track's own markers carry, so the dialog
    // and the track agree.
    EXPECT_EQ(Texts(dialog->pointsLabels), (std::vector<std::string>{"100", "300", "600"}));
    // The amounts are the same in both looks; the variant decides which set of labels is read.
    EXPECT_EQ(Texts(c.gems ? dialog->gemRewardLabels : dialog->xpRewardLabels),
              (std::vector<std::string>{"x5", "x10", "x15"}));
    // The first check ties the label to the season's end, the second to the words a player reads:
    // 13 and a half days, cut to two units.
    EXPECT_EQ(dialog->timerLabel->Text(), Common::StringUtils::FormatTime(kEnd - kNow, 2));
    EXPECT_EQ(dialog->timerLabel->Text(), "13d 12h");
    dialog->Close();
    Run(0.2);
  }
}

TEST_F(SeasonalDialogsTest, TheStartingDialogsPlayButtonClosesIt) {
  Engine::Task<bool> closed;
  SeasonalAchievementStartingDialog* dialog = Open<SeasonalAchievementStartingDialog>(closed);
  ASSERT_NE(dialog, nullptr);
  // The path starts at this dialog's own node, so a Play button elsewhere on the screen cannot
  // take the click.
  ASSERT_TRUE(UI.Harness.Click(dialog->GetNode().Path() + "/**/Play"));
  Run(0.3);
  EXPECT_EQ(UI.Top<SeasonalAchievementStartingDialog>(), nullptr);
  // The button goes through the same closing as the cross, so the task behind Display has to
  // complete with true here too.
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
}

TEST_F(SeasonalDialogsTest, AnAssetThatNamesNoDialogAnswersFalseAtOnce) {
  // Two ways to name no dialog: no path at all, and a path nothing is registered under.
  for (const char* asset : {"", "UI/Seasonal/NoSuchDialog"}) {
    SCOPED_TRACE(asset);
    Engine::Task<bool> shown = SeasonalAchievementDialogParams::Show(asset);
    // No frame is run between the call and this check, so the answer has to be there as soon as
    // Show returns. A task left waiting would hold up whoever shows the dialogs one after another.
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
  }
}

// Readable and whole at each size: no finding of the screen checks, and pictures to look at.
TEST_F(SeasonalDialogsTest, BothDialogsPassTheScreenChecksAtEachSize) {
  // Gives the reminder's track a passed tier and a partly filled bar, so more than an empty track
  // is checked.
  Stand(1, 50);
  Variant("4");
  Engine::Task<bool> closed;
  SeasonalAchievementStartingDialog* starting = Open<SeasonalAchievementStartingDialog>(closed);
  ASSERT_NE(starting, nullptr);
  ExpectNoFindingsAtEachSize("SeasonalStartingDialog");
  // Closed and run out before the reminder opens, so that its scan and pictures do not include the
  // starting dialog.
  starting->Close();
  Run(0.3);
  SeasonalAchievementReminderDialog* reminder = Open<SeasonalAchievementReminderDialog>(closed);
  ASSERT_NE(reminder, nullptr);
  ExpectNoFindingsAtEachSize("SeasonalReminderDialog");
}

// The reminder draws the track scaled down: a reached tier's claim on it still takes a fingertip's tap,
// in either language.
TEST_F(SeasonalDialogsTest, TheRemindersClaimTakesAFingertipsTapAtEachSizeInEitherLanguage) {
  Stand(1, 200);
  Variant("4");
  for (const std::string language : {"en-US", "fr"}) {
    SCOPED_TRACE(language);
    // The language's texts are loaded before the dialog is built. The sheets of each language lie
    // in a folder next to the default one, and a longer caption on the claim button is what could
    // change the result.
    Testing::LoadBakedSheet(Localizer, game::General, std::filesystem::path(VEVIDU_SHEETS_DIR) / ".." / language);
    Engine::Task<bool> closed;
    SeasonalAchievementReminderDialog* reminder = Open<SeasonalAchievementReminderDialog>(closed);
    ASSERT_NE(reminder, nullptr);
    // Without a claim button on the marker the screen check would have nothing to measure and
    // would pass for the wrong reason. The template divides the button's touch area by the track's
    // scale of 0.9, so that drawn at 0.9 it comes out at full size.
    ASSERT_EQ(StateOf(reminder->ui->rewardInfos[1]), std::optional<std::string>("claim"));
    // The language is part of the name, so the second round does not overwrite the first round's
    // pictures.
    ExpectNoFindingsAtEachSize("SeasonalReminderDialog_Claim_" + language);
    // Closed before the next round, which has to build a new dialog with the other language's
    // texts.
    reminder->Close();
    Run(0.3);
  }
}

}  // namespace
}  // namespace Vevidu::Game
