/*
 * Tests the feature bar through its public face, with a fake script manager and localizer, a
 * player whose features open by levels or by a flag, and a harness that runs frames and scans the
 * screen. Most cases set the player's state, make the bar through the fixture, run a frame or two
 * and read nodes or screen rectangles. State written straight to the player's record needs a
 * refresh before a widget that already exists shows it, while a processed command refreshes the
 * bar itself. The teaser buttons and the HUD button layout are tested here too, without the bar.
 */
#include "ui/widgets/FeatureBar.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Screen.h"
#include "engine/scene/Node.h"
#include "engine/test/ScreenScan.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/NodeBuilder.h"
#include "player/commands/SetFlagCommand.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/testing/FakeUXScriptManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/BaseHUDButton.h"
#include "ui/widgets/FeatureTeaserHUD.h"
#include "ui/widgets/HUDButtonLayout.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

// Ids for the templates the pack adds beside the KnownETs ones; each must differ from the others,
// since teasers find their feature by id.
constexpr std::int32_t kDailyBonus = 900301;
constexpr std::int32_t kScript = 900302;
constexpr std::int32_t kPlainTemplate = 900303;
constexpr std::int32_t kOverridden = 900304;

game::Requirement Require(game::RequirementType type, game::RequirementCheckType check, std::int32_t amount,
                          const std::string& subject = {}) {
  game::Requirement requirement;
  requirement.set_requirement_type(type);
  requirement.set_check_type(check);
  requirement.set_check_amount(amount);
  requirement.set_check_subject(subject);
  return requirement;
}

// The comparison is strict, so the requirement is first met one level later: LevelsAbove(9) opens
// at ten completed levels, which is the number a teaser has to show.
game::Requirement LevelsAbove(std::int32_t amount) {
  return Require(game::TotalLevelsCompletedRequirement, game::GreaterThan, amount);
}

// An override above zero replaces the level worked out from the requirements. Zero or a negative
// number leaves that level in force, as the -3 case below checks.
game::FeatureTeaser Teaser(std::int32_t etid, std::int32_t overrideLevel = 0) {
  game::FeatureTeaser teaser;
  teaser.set_feature_etid(etid);
  teaser.set_override_level_unlock(overrideLevel);
  return teaser;
}

// The bar's features: the leaderboards open by a flag, the ad ladder after
// nine levels, the leagues at once; and the teased kinds beside them.
TestContentPack Content() {
  TestContentPack pack;
  const auto feature = [&pack](std::int32_t etid, const std::string& name, std::vector<game::Requirement> unlock) {
    game::EntityTemplate& et = pack.Add(etid, name, {game::Feature});
    auto* requirements = et.mutable_components()->mutable_feature()->mutable_requirements();
    for (auto& requirement : unlock) *requirements->add_unlock() = requirement;
  };
  feature(KnownETs::FeatureLeaderboard, "feature_leaderboard",
          {Require(game::FlagRequirement, game::GreaterThan, 0, "boards_open")});
  // The flag requirement stands first and is no levels requirement, so the search for the unlock
  // level has to step past it to reach the nine.
  feature(KnownETs::FeatureW2ELadder, "feature_ad_ladder",
          {Require(game::FlagRequirement, game::GreaterThanOrEqualTo, -1, "never_set"), LevelsAbove(9)});
  feature(KnownETs::FeatureLeagues, "feature_leagues", {});
  // Opens at level 4 by its requirement while its teaser below says 12, so a test can tell which
  // of the two numbers was used.
  feature(kOverridden, "feature_overridden", {LevelsAbove(3)});
  // The daily bonus and the script keep their requirements in components of their own, not in a
  // feature component, and the script's list is the visible one. The unlock level has to be found
  // in each of these places.
  game::EntityTemplate& bonus = pack.Add(kDailyBonus, "daily_bonus");
  *bonus.mutable_components()->mutable_daily_bonus()->mutable_requirements()->add_unlock() = LevelsAbove(19);
  game::EntityTemplate& script = pack.Add(kScript, "first_duel_script");
  *script.mutable_components()->mutable_uxscript()->mutable_requirements()->add_visible() = LevelsAbove(29);
  pack.Add(kPlainTemplate, "plain");
  game::EntityTemplate& teasers = pack.Add(KnownETs::FeatureTeasers, "feature_teasers");
  auto* component = teasers.mutable_components()->mutable_feature_teasers();
  // The order matters: the first two entries are never teased, one being open from the start and
  // the other having nothing to unlock, so the ladder must be found in third place.
  for (const auto& t : {Teaser(KnownETs::FeatureLeagues), Teaser(kPlainTemplate), Teaser(KnownETs::FeatureW2ELadder),
                        Teaser(kDailyBonus)})
    *component->add_basic_features() = t;
  for (const auto& t : {Teaser(kOverridden, 12), Teaser(kScript)}) *component->add_aspirational_features() = t;
  return pack;
}

// The bar made as the shell makes it, over a player with the features above.
class FeatureBarTest : public ::testing::Test {
 protected:
  // The members are built before this body runs, so the localizer and the script manager exist
  // when they are used here.
  FeatureBarTest() : player_(Content()) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Testing::LoadBakedSheet(localizer_, game::General, VEVIDU_SHEETS_DIR);
    // Set after the baked sheet is loaded, so the tests compare against these words and not
    // against the sheet's.
    localizer_.SetPhrase(Common::Loc::GeneralSheet, "feature_unlocks_at", "Unlocks at level {levelNum}");
    localizer_.SetPhrase(Common::Loc::GeneralSheet, "feature_unlocks_soon", "Coming soon");
    // Registered before the first Bar(), because the bar subscribes to the script events in its
    // Init.
    ServiceLocator::SetUXScripts(&scripts_);
  }
  // The screen size and the culture are shared by the whole process; without the resets they would
  // carry over into the next test.
  ~FeatureBarTest() override {
    Engine::Screen::Reset();
    Common::CultureInfo::ResetCurrentCulture();
  }

  // Makes the bar on the first call and returns the same one afterwards. A test sets simulator_
  // before that call, as a later change does not reach the bar.
  FeatureBar& Bar() {
    if (bar_ == nullptr) bar_ = FeatureBar::Create(bed_.UI, simulator_);
    return *bar_;
  }
  // Writes the record directly, with no command to announce it. A widget made earlier shows the
  // new level only after its next refresh, which the tests bring about with a command or an update
  // call.
  void SetLevels(int completed) { player_.Record().mutable_player_history()->set_total_levels_completed(completed); }

  PlayerTestBed player_;
  UiTestBed bed_;
  Common::FakeLocalizer localizer_;
  FakeUXScriptManager scripts_;
  bool simulator_ = false;
  FeatureBar* bar_ = nullptr;
};

TEST_F(FeatureBarTest, CreateKeepsTheBarInTheGameStateUnderItsCanvas) {
  FeatureBar& bar = Bar();
  EXPECT_EQ(GameState::FeatureBar(), &bar);
  EXPECT_EQ(bar.GetNode().Parent(), bed_.Bindings.UI.FeatureBarCanvas);
  EXPECT_TRUE(bar.Hidden()) << "it starts hidden";
  std::vector<std::string> names;
  for (const auto& button : bar.FeatureButtons) names.push_back(button->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"AdLadderButton", "OffersHud", "EventHud", "DailyBonusButton",
                                             "DailyBonusRvLadderButton", "TeamButton", "LeaderboardsButton",
                                             "LeagueHud", "AchievementsButton", "DecorationButton"}));
  Engine::Object::Destroy(&bar.GetNode());
  // The game state is checked after a frame has run, so the bar has had its chance to take itself
  // out.
  bed_.Harness.Frame();
  EXPECT_EQ(GameState::FeatureBar(), nullptr);
}

TEST_F(FeatureBarTest, TheScreensProportionsPickTheLayout) {
  struct Case {
    int width, height;
    bool wide;
  };
  const std::vector<Case> cases{
      {1080, 2400, false},  // 2.22
      {1536, 2048, true},   // 1.33
      {1000, 2000, true},   // exactly the pivot: wide
      {720, 1280, true},    // 1.78
  };
  FeatureBar& bar = Bar();
  // Set by the test, so that the cases do not hang on the numbers stored in the asset. The two
  // spacings differ so that the spacing alone tells which layout was applied.
  bar.AspectRatioPivot = 2.0F;
  bar.ThinFormatSpacing = 5;
  bar.ThickFormatSpacing = 30;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Engine::Screen::SetSize(c.width, c.height);
    // The bar takes up the new proportions during its frame; setting the size by itself changes no
    // node.
    bed_.Harness.Frame();
    EXPECT_EQ(bar.WideFormat->ActiveSelf(), c.wide);
    EXPECT_EQ(bar.ThinFormat->ActiveSelf(), !c.wide);
    EXPECT_EQ(bar.LayoutGroup->spacing, c.wide ? 30 : 5);
  }
}

TEST_F(FeatureBarTest, TheVisualsShowOnlyWhenShownWithAVisibleButton) {
  FeatureBar& bar = Bar();
  bar.ShowImmediate();
  EXPECT_FALSE(bar.Visuals->ActiveSelf()) << "every button is hidden: locked features, absent features";
  for (const auto& button : bar.FeatureButtons) EXPECT_FALSE(button->ActiveSelf()) << button->Name();

  // A processed command refreshes the bar: the flag opens the leaderboards.
  player_.Run(SetFlagCommand::Create("boards_open", 1));
  EXPECT_TRUE(bar.LeaderboardsButton->ActiveSelf());
  EXPECT_TRUE(bar.Visuals->ActiveSelf());

  bar.HideImmediate();
  EXPECT_FALSE(bar.Visuals->ActiveSelf()) << "a hidden bar shows nothing";
  bar.SetHidden(false);
  EXPECT_TRUE(bar.Visuals->ActiveSelf());
  // The flag opened one feature only; the ad ladder still waits for its levels.
  EXPECT_FALSE(bar.AdLadderButton->GetNode().ActiveSelf());
  EXPECT_FALSE(bar.LeagueHud->GetNode().ActiveSelf()) << "no league manager: not registered in a league";
}

TEST_F(FeatureBarTest, ASimulatorBuildShowsTheLeaderboardsWhateverTheFeatureSays) {
  // Set before the first Bar(), which hands it to Create. The flag stays unset, so the feature
  // itself is still locked and only the build can make the button show.
  simulator_ = true;
  Bar().ShowImmediate();
  EXPECT_TRUE(Bar().LeaderboardsButton->ActiveSelf());
  EXPECT_TRUE(Bar().Visuals->ActiveSelf());
}

TEST_F(FeatureBarTest, TheButtonOrderIsReassertedEveryFrame) {
  FeatureBar& bar = Bar();
  // Reads the indices in the order the default settings ask for, offers first and team last, so a
  // settled bar reads 0 to 4.
  const auto order = [&bar] {
    return std::vector<int>{bar.LTOHUD->GetNode().SiblingIndex(), bar.AdLadderButton->GetNode().SiblingIndex(),
                            bar.EventHUD->GetNode().SiblingIndex(), bar.DailyBonusButton->GetNode().SiblingIndex(),
                            bar.TeamButton->GetNode().SiblingIndex()};
  };
  bed_.Harness.Frame();
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4}));
  // Moved about, the buttons go back within a few frames (each frame sets the five indices in turn).
  bar.TeamButton->GetNode().SetAsFirstSibling();
  bar.AdLadderButton->GetNode().SetAsLastSibling();
  bed_.Harness.Frame(2);
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4}));
  bed_.Harness.Frame(5);
  EXPECT_EQ(order(), (std::vector<int>{0, 1, 2, 3, 4})) << "and stay";
  // The offers and the team swap their numbers. After a single frame only the team's index is
  // checked.
  bar.ButtonOrderTeam = 0;
  bar.ButtonOrderLTO = 4;
  bed_.Harness.Frame();
  EXPECT_EQ(bar.TeamButton->GetNode().SiblingIndex(), 0) << "the settings decide the order";
}

TEST_F(FeatureBarTest, TheLayoutGroupIsFrozenWhileAScriptRuns) {
  // The bar has to exist before the event is raised, or nothing would be listening. An empty
  // template is enough for these events.
  FeatureBar& bar = Bar();
  game::EntityTemplate script;
  scripts_.OnBeforeUXScriptBegin.Raise(script);
  EXPECT_FALSE(bar.LayoutGroup->Enabled());
  // Several frames, because the bar also works on its layout every frame and none of that may
  // switch the group on again.
  bed_.Harness.Frame(3);
  EXPECT_FALSE(bar.LayoutGroup->Enabled()) << "it stays off for the whole script";
  scripts_.OnBeforeUXScriptEnded.Raise(script);
  EXPECT_TRUE(bar.LayoutGroup->Enabled());
}

TEST_F(FeatureBarTest, HidingAnimatedLowersTheContainerAndShowingBringsItBack) {
  FeatureBar& bar = Bar();
  // Read before anything moves, as both the lowered and the restored position are measured against
  // it.
  const Engine::Vec2 rest = bar.Containiner->Rect().AnchoredPosition();
  bar.ShowImmediate();
  bed_.Harness.Await(bar.HideAnimated());
  // The drop is HiddenDrop in the canvas's units, downwards, with x untouched.
  EXPECT_EQ(bar.Containiner->Rect().AnchoredPosition(), (Engine::Vec2{rest.x, rest.y - 1050}));
  EXPECT_TRUE(bar.Hidden());
  // Started but not yet awaited: the hidden flag must change in the part that runs at once, before
  // the slide takes any time.
  auto shown = bar.ShowAnimated();
  EXPECT_FALSE(bar.Hidden()) << "it is shown before it moves";
  bed_.Harness.Await(shown);
  EXPECT_EQ(bar.Containiner->Rect().AnchoredPosition(), rest);
}

TEST_F(FeatureBarTest, ATeaserShowsTheLevelItsFeatureUnlocksAt) {
  struct Case {
    game::FeatureTeaser teaser;
    int level;
  };
  // Without an override the level is the requirement's amount plus one: 9 gives 10, 19 gives 20,
  // 29 gives 30. The last case falls back to the amount of 3 and gives 4. Zero stands for no level
  // to show.
  const std::vector<Case> cases{
      {Teaser(kOverridden, 12), 12},              // whatever the requirements say
      {Teaser(KnownETs::FeatureW2ELadder), 10},   // the first total-levels requirement of the unlock list
      {Teaser(kDailyBonus), 20},                  // a daily bonus's unlock list
      {Teaser(kScript), 30},                      // a script's visible list
      {Teaser(KnownETs::FeatureLeaderboard), 0},  // no total-levels requirement
      {Teaser(kPlainTemplate), 0},
      {Teaser(kOverridden, -3), 4},
  };
  for (const Case& c : cases) EXPECT_EQ(FeatureTeaserButton::UnlockLevel(c.teaser), c.level) << c.teaser.feature_etid();
}

TEST_F(FeatureBarTest, TheTeaserButtonsShowTheFirstLockedFeatureOfEachList) {
  auto* hud =
      Testing::Instantiate("UI/Widgets/FeatureTeaserHUD", *bed_.Bindings.UI.HUDCanvas).GetComponent<FeatureTeaserHUD>();
  hud->Init(true);
  // Leagues are open and a plain template is never teased: the ad ladder comes first.
  ASSERT_TRUE(hud->PrimaryButton->GetNode().ActiveSelf());
  EXPECT_EQ(hud->PrimaryButton->UnlocksAtLevel->Text(), "Unlocks at level 10");
  // No phrase is set for this key, so the text shows the key itself, built from the template's
  // name.
  EXPECT_EQ(hud->PrimaryButton->FeatureName->Text(), "0:feature_ad_ladder_feature_name");
  // The first aspirational teaser carries the override of 12; its requirement alone would have
  // given 4.
  EXPECT_EQ(hud->AspirationButton->UnlocksAtLevel->Text(), "Unlocks at level 12");

  // 25 is chosen to lie between the limits: above 9, 19 and 3, but not above the script's 29, so
  // that one teaser is left.
  SetLevels(25);  // the ladder (above 9), the daily bonus (above 19) and the overridden feature (above 3) open
  hud->UpdateButtons();
  EXPECT_FALSE(hud->PrimaryButton->GetNode().ActiveSelf()) << "every basic feature is open";
  ASSERT_TRUE(hud->AspirationButton->GetNode().ActiveSelf());
  EXPECT_EQ(hud->AspirationButton->UnlocksAtLevel->Text(), "Unlocks at level 30") << "the script's visible list fails";
  // The levels are still too few for the script's visible list, so it is the completion that takes
  // the teaser away.
  scripts_.completed = kScript;
  hud->UpdateButtons();
  EXPECT_FALSE(hud->AspirationButton->GetNode().ActiveSelf()) << "a completed script is open";
}

TEST_F(FeatureBarTest, TheAspirationButtonFadesInAfterTheBaseDelayWhenThePrimaryIsHidden) {
  auto* hud =
      Testing::Instantiate("UI/Widgets/FeatureTeaserHUD", *bed_.Bindings.UI.HUDCanvas).GetComponent<FeatureTeaserHUD>();
  struct Case {
    int levels;
    bool primary;
    double aspirationStart;
  };
  // The base delay is 1 second. With the primary button shown the other one starts half a second
  // after it, at 1.5; with 25 levels the primary is hidden and the other starts at 1.0.
  for (const Case& c : std::vector<Case>{{0, true, 1.5}, {25, false, 1.0}}) {
    SCOPED_TRACE(c.levels);
    SetLevels(c.levels);
    hud->Init(false);
    hud->FadeIn(1.0F);
    Engine::CanvasGroup& aspiration = *hud->AspirationButton->Container;
    EXPECT_EQ(hud->PrimaryButton->GetNode().ActiveSelf(), c.primary);
    // For the first case the three checks fall at 1.48, 1.63 and 1.83 seconds: just before the
    // start, 0.13 into the fade and 0.33 into it, when it must be complete.
    bed_.Harness.Advance(c.aspirationStart - 0.02);
    EXPECT_FLOAT_EQ(aspiration.alpha, 0);
    bed_.Harness.Advance(0.15);
    EXPECT_GT(aspiration.alpha, 0) << "fading";
    bed_.Harness.Advance(0.2);
    EXPECT_FLOAT_EQ(aspiration.alpha, 1);
    // A hidden primary button has no fade to check.
    if (c.primary) {
      EXPECT_FLOAT_EQ(hud->PrimaryButton->Container->alpha, 1);
    }
  }
}

TEST_F(FeatureBarTest, ATeasersLongNameAndLevelLineShrinkToFitItsButton) {
  // Set after the fixture's own phrases, which they replace, and before Init puts the texts into
  // the buttons.
  localizer_.SetPhrase(Common::Loc::GeneralSheet, "feature_ad_ladder_feature_name",
                       "Échelle des récompenses quotidiennes");
  localizer_.SetPhrase(Common::Loc::GeneralSheet, "feature_unlocks_at", "Se débloque au niveau {levelNum}");
  auto* hud =
      Testing::Instantiate(FeatureTeaserHUD::Asset, *bed_.Bindings.UI.HUDCanvas).GetComponent<FeatureTeaserHUD>();
  hud->Init(true);
  bed_.Harness.Frame(2);
  // Without this check a missing phrase could leave a short text, and the scan would find nothing
  // clipped for the wrong reason.
  ASSERT_EQ(hud->PrimaryButton->FeatureName->Text(), "Échelle des récompenses quotidiennes");
  std::vector<std::string> clipped;
  for (const Engine::ScreenScan::Finding& finding :
       Engine::ScreenScan::Run(bed_.Harness.Shown(), bed_.Harness.Pixels(), {})) {
    if (finding.check == Engine::ScreenScan::Check::ClippedText) clipped.push_back(finding.node + ": " + finding.text);
  }
  EXPECT_THAT(clipped, ::testing::IsEmpty());
}

// Each shown button's glyph reads on its disc, and each disc takes a finger's tap over its whole cell of the bar,
// as the phone's scanner sees it at each size.
TEST_F(FeatureBarTest, TheButtonsGlyphsReadOnTheirDiscsWhichTakeAFingersTap) {
  // Twelve levels open the ad ladder and the flag opens the leaderboards. Both are set before the
  // bar is made, so its first refresh already finds them.
  SetLevels(12);
  player_.Run(SetFlagCommand::Create("boards_open", 1));
  Bar().ShowImmediate();
  bed_.Harness.Frame(2);
  // The scans below expect no findings, which an empty screen would give as well; this makes sure
  // there is a button to scan.
  ASSERT_TRUE(bed_.Harness.Find("UI/FeatureBarCanvas/**/Buttons/LeaderboardsButton/Icon").Visible());
  // The first three sizes share the proportion of 1.78 and differ in pixels; the last is taller,
  // at 2.22.
  for (const auto& [width, height] : {std::pair{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}}) {
    bed_.Harness.SetScreenSize(width, height);
    bed_.Harness.Frame(2);
    for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                             Engine::ScreenScan::Check::Covered})
      EXPECT_THAT(ScreenFindings(bed_.Harness, check), ::testing::IsEmpty()) << width << "x" << height;
  }
}

// Every feature open at once: ten buttons, more than a phone's width holds at a finger's tap each. They wrap onto
// a second row inside the bar's frame, which grows down by that row, and each keeps its tap, its place and its
// reading at every size.
TEST_F(FeatureBarTest, TheFullestBarWrapsOntoASecondRowWhereEveryButtonTakesAFingersTap) {
  FeatureBar& bar = Bar();
  bar._tickRate = 1e9F;  // no refresh: the stand-ins of the features not in this bed would hide again
  bar.ShowImmediate();
  // Past the visibility update, which would hide the stand-ins of the features this bed has not opened.
  for (const auto& button : bar.FeatureButtons) button->SetActive(true);
  bar.Visuals->SetActive(true);
  for (const auto& [width, height] : {std::pair{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    bed_.Harness.SetScreenSize(width, height);
    bed_.Harness.Frame(2);
    for (const Engine::ScreenScan::Check check : kEveryScreenCheck)
      EXPECT_THAT(ScreenFindings(bed_.Harness, check), ::testing::IsEmpty());
    const Engine::Rect frame = bed_.Harness.Find("UI/FeatureBarCanvas/**/Visuals/ThinFormat").ScreenRect();
    std::vector<Engine::Rect> cells;
    std::vector<float> rowTops;
    for (const auto& button : bar.FeatureButtons) {
      const Engine::Rect cell = bed_.Harness.Find(button->Path()).ScreenRect();
      EXPECT_TRUE(frame.XMin() <= cell.XMin() && cell.XMax() <= frame.XMax() && frame.YMin() <= cell.YMin() &&
                  cell.YMax() <= frame.YMax())
          << button->Name() << " stands inside the bar's frame";
      // Each cell is compared with the ones before it, so every pair is checked once.
      for (const Engine::Rect& other : cells) EXPECT_FALSE(Overlap(cell, other)) << button->Name();
      cells.push_back(cell);
      // Buttons in one row may differ by a fraction of a pixel after scaling, so tops less than
      // one pixel apart count as the same row.
      if (std::ranges::none_of(rowTops, [&](float top) { return std::abs(top - cell.YMax()) < 1; }))
        rowTops.push_back(cell.YMax());
    }
    EXPECT_EQ(rowTops.size(), 2U) << "two rows";
    EXPECT_GT(bar.DropBelowOneRow(), 0) << "the bar tells what stands under it how far it reaches";
  }
  // With one button the bar keeps its one row's height.
  for (const auto& button : bar.FeatureButtons) button->SetActive(button == bar.FeatureButtons.front());
  bed_.Harness.Frame(2);
  EXPECT_EQ(bar.DropBelowOneRow(), 0);
}

// A feature's button that the test shows and hides itself, where the placeholder would hide at every refresh.
class StandInButton : public FeatureHudButton {
  ENGINE_COMPONENT(StandInButton)
 public:
  void Render() override {}
};

// While a script runs the bar's buttons keep their places, which the script's pointers and highlights stand on. A
// button that shows meanwhile takes a free cell beside them, or waits unseen while the row is full; when the script
// ends the bar lays every button out again.
TEST_F(FeatureBarTest, AButtonThatShowsWhileAScriptRunsTakesAFreeCellAndMovesNoOther) {
  FeatureBar& bar = Bar();
  bar._tickRate = 1e9F;  // no refresh but the script's own
  // The component is added to the slot's existing node and the slot is pointed at it; the node
  // keeps its name, its path and its place in the bar.
  for (Engine::Ref<FeatureHudButton>* slot : {&bar.LTOHUD, &bar.EventHUD, &bar.DailyBonusButton,
                                              &bar.DailyBonusRvLadderButton, &bar.TeamButton, &bar.AchievementsButton})
    *slot = Engine::Ref<FeatureHudButton>((*slot)->GetNode().AddComponent<StandInButton>());
  // Seven a row holds; the leaderboards open by the player's command while the script runs.
  const std::vector<Engine::Node*> standIns{&bar.LTOHUD->GetNode(),
                                            &bar.EventHUD->GetNode(),
                                            &bar.DailyBonusButton->GetNode(),
                                            &bar.TeamButton->GetNode(),
                                            &bar.AchievementsButton->GetNode(),
                                            &bar.DecorationButton->GetNode(),
                                            &bar.DailyBonusRvLadderButton->GetNode()};
  bar.ShowImmediate();
  struct Case {
    const char* what;
    std::size_t shownBefore;
    bool seenAtOnce;
  };
  // Three buttons leave room at the row's end. Seven fill it, and since a frozen group opens no
  // new row, the eighth has to wait.
  const std::vector<Case> cases{{"beside a short row", 3, true}, {"a full row: it waits", 7, false}};
  // Raised before each use, so every round sets a value above 0 after the reset to 0, and the
  // newcomer appears afresh each time.
  int flag = 0;
  for (const auto& [width, height] : {std::pair{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + ", " + c.what);
      for (std::size_t i = 0; i < standIns.size(); ++i) standIns[i]->SetActive(i < c.shownBefore);
      player_.Run(SetFlagCommand::Create("boards_open", 0));  // and the bar shows its visuals
      bed_.Harness.SetScreenSize(width, height);
      bed_.Harness.Frame(2);
      // The newcomer has to be absent before the script begins, or it would be recorded with the
      // placed buttons and prove nothing.
      ASSERT_FALSE(bar.LeaderboardsButton->ActiveSelf());
      // Taken after two frames, when the layout for this size has settled, and before the script
      // begins.
      std::vector<Engine::Rect> before;
      for (std::size_t i = 0; i < c.shownBefore; ++i)
        before.push_back(bed_.Harness.Find(standIns[i]->Path()).ScreenRect());
      game::EntityTemplate script;
      scripts_.OnBeforeUXScriptBegin.Raise(script);
      bed_.Harness.Frame();
      player_.Run(SetFlagCommand::Create("boards_open", ++flag));
      // Active does not mean seen: a waiting button is active too, and is only made transparent.
      // Visibility is checked further down.
      ASSERT_TRUE(bar.LeaderboardsButton->ActiveSelf());
      bed_.Harness.Frame(2);
      const std::string newcomer = bar.LeaderboardsButton->Path();
      // Compared for equality, without a tolerance, because a frozen button must not move at all.
      for (std::size_t i = 0; i < c.shownBefore; ++i)
        EXPECT_EQ(bed_.Harness.Find(standIns[i]->Path()).ScreenRect(), before[i]) << standIns[i]->Name() << " stays";
      EXPECT_EQ(bed_.Harness.Find(newcomer).Visible(), c.seenAtOnce);
      if (c.seenAtOnce) {
        const Engine::Rect cell = bed_.Harness.Find(newcomer).ScreenRect();
        const Engine::Rect frame = bed_.Harness.Find("UI/FeatureBarCanvas/**/Visuals/ThinFormat").ScreenRect();
        EXPECT_TRUE(frame.XMin() <= cell.XMin() && cell.XMax() <= frame.XMax() && frame.YMin() <= cell.YMin() &&
                    cell.YMax() <= frame.YMax())
            << "inside the bar's frame";
        for (const Engine::Rect& other : before) EXPECT_FALSE(Overlap(cell, other));
      }
      for (const auto check : {Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::TouchTarget})
        EXPECT_THAT(ScreenFindings(bed_.Harness, check), ::testing::IsEmpty());
      scripts_.OnBeforeUXScriptEnded.Raise(script);
      bed_.Harness.Frame(2);
      // Ending the script gives a waiting button its own alpha back and lays all of them out
      // again, so in the full case the eighth now stands on the second row.
      EXPECT_TRUE(bed_.Harness.Find(newcomer).Visible()) << "every button shows once the script is over";
      for (const Engine::ScreenScan::Check check : kEveryScreenCheck)
        EXPECT_THAT(ScreenFindings(bed_.Harness, check), ::testing::IsEmpty());
    }
  }
}

// The script's highlight lifts a button out of the bar and leaves a copy in its place: the copy keeps that place,
// a button that shows meanwhile takes another, and the button comes back to its own.
TEST_F(FeatureBarTest, AHighlightedButtonsCopyKeepsItsPlaceWhileTheScriptRuns) {
  FeatureBar& bar = Bar();
  bar._tickRate = 1e9F;
  bar.AchievementsButton =
      Engine::Ref<FeatureHudButton>(bar.AchievementsButton->GetNode().AddComponent<StandInButton>());
  bar.ShowImmediate();
  struct Case {
    const char* what;
    Engine::Node* lifted;
  };
  // The leaderboards button comes between the two in the bar's order.
  const std::vector<Case> cases{{"one after the newcomer", &bar.AchievementsButton->GetNode()},
                                {"one before it", &bar.AdLadderButton->GetNode()}};
  int flag = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::Node& lifted = *c.lifted;
    // Twelve levels open the ladder for its own round and zero closes it for the other, so each
    // round starts with one button alone. The command two lines down makes the bar take up the
    // change.
    SetLevels(&lifted == &bar.AdLadderButton->GetNode() ? 12 : 0);
    bar.AchievementsButton->GetNode().SetActive(&lifted == &bar.AchievementsButton->GetNode());
    player_.Run(SetFlagCommand::Create("boards_open", 0));
    bed_.Harness.Frame(2);
    ASSERT_TRUE(lifted.ActiveInHierarchy());
    const Engine::Rect place = bed_.Harness.Find(lifted.Path()).ScreenRect();
    game::EntityTemplate script;
    scripts_.OnBeforeUXScriptBegin.Raise(script);
    // Remembered before the button moves, since this is the parent it has to return to.
    Engine::Node* row = lifted.Parent();
    // The copy takes the button's parent and sibling index first, and then the button leaves. The
    // frame that follows drops the button from the placed ones and finds the copy standing in the
    // freed cell.
    Engine::Node& copy = Engine::Node::Clone(lifted, row);
    copy.SetName("Copy");
    copy.SetSiblingIndex(lifted.SiblingIndex());
    lifted.SetParent(bed_.Bindings.UI.HUDCanvas, true);
    bed_.Harness.Frame();
    player_.Run(SetFlagCommand::Create("boards_open", ++flag));
    bed_.Harness.Frame(2);
    EXPECT_EQ(bed_.Harness.Find(copy.Path()).ScreenRect(), place) << "the copy stands where the button stood";
    EXPECT_FALSE(Overlap(bed_.Harness.Find(bar.LeaderboardsButton->Path()).ScreenRect(), place));
    // Destroyed at once, before the button returns: a copy still standing there would occupy the
    // cell the button needs.
    Engine::Object::DestroyImmediate(&copy);
    lifted.SetParent(row, true);
    bed_.Harness.Frame(2);
    // The newcomer already has a cell of its own, so the returning button finds its old one free
    // and is accepted where it stands.
    EXPECT_EQ(bed_.Harness.Find(lifted.Path()).ScreenRect(), place) << "back in its own place";
    EXPECT_FALSE(Overlap(bed_.Harness.Find(bar.LeaderboardsButton->Path()).ScreenRect(), place));
    scripts_.OnBeforeUXScriptEnded.Raise(script);
    bed_.Harness.Frame(2);
  }
}

TEST_F(FeatureBarTest, TappingAButtonOfAFeatureNotInTheGameOpensAPlaceholder) {
  SetLevels(12);  // the ad ladder opens
  player_.Run(SetFlagCommand::Create("boards_open", 1));
  FeatureBar& bar = Bar();
  bar.ShowImmediate();
  bed_.Harness.Frame();
  struct Case {
    std::string button;
    std::string body;
  };
  for (const Case& c : std::vector<Case>{{"AdLadderButton", "[Ladder] hasn't been implemented yet"},
                                         {"LeaderboardsButton", "[Leaderboards] hasn't been implemented yet"}}) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(bed_.Harness.Tap("UI/FeatureBarCanvas/**/Buttons/" + c.button + "/Icon"));
    bed_.Harness.Frame(2);
    // The cast gives null when no dialog is open or when it is of another kind, and the assertion
    // stops the test before the body text is read.
    auto* alert = dynamic_cast<AlertDialog*>(bed_.UI.CurrentlyDisplayedDialog(0));
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->BodyText->Text(), c.body);
    alert->Close();
    // Time for the alert to close, so that it does not stand over the next button to be tapped.
    bed_.Harness.Advance(1);
  }
}

// A HUD button that can show or not, recording what it was told.
class ProbeHudButton : public BaseHUDButton {
  ENGINE_COMPONENT(ProbeHudButton)
 public:
  bool CanShow() override { return canShow; }
  void Render() override {
    BaseHUDButton::Render();
    ++renders;
  }
  bool canShow = true;
  int renders = 0;
};

TEST(HUDButtonLayoutTest, TheFirstButtonThatCanShowIsRenderedEveryOtherHidden) {
  Engine::Harness harness;
  Engine::NodeBuilder root(Testing::MakeScreen());
  auto& layout = root.Add<HUDButtonLayout>();
  std::vector<ProbeHudButton*> buttons;
  for (const char* name : {"A", "B", "C"}) {
    buttons.push_back(&root.Child(name).Add<ProbeHudButton>());
    layout.hudButtons.emplace_back(*buttons.back());
  }
  // Set before the first frame, so the first pass already has to step over A.
  buttons[0]->canShow = false;
  harness.Frame();
  // Writes one letter for each active button and a dash for each hidden one, so a single string
  // checks all three at once.
  const auto shown = [&] {
    std::string names;
    for (auto* button : buttons) names += button->GetNode().ActiveSelf() ? button->GetNode().Name() : "-";
    return names;
  };
  EXPECT_EQ(shown(), "-B-");
  buttons[0]->canShow = true;
  // The layout looks again on its own tick: nothing changes 0.3 seconds after the change, and by
  // 0.6 the tick has come.
  harness.Advance(0.3);
  EXPECT_EQ(shown(), "-B-") << "not before the tick";
  harness.Advance(0.3);
  EXPECT_EQ(shown(), "A--");
  buttons[0]->canShow = false;
  buttons[1]->canShow = false;
  buttons[2]->canShow = false;
  // Called directly, so no tick is awaited. With no button able to show, all three must be hidden,
  // including the one that was shown.
  layout.Render();
  EXPECT_EQ(shown(), "---");
}

}  // namespace
}  // namespace Vevidu::Game
