/*
 * Draws the feature widgets without a display at each phone size and saves a picture of each.
 * Shots lists the cases; for every case and size the test builds a new Scene from the Sample
 * content, lets the case arrange its widgets, plays it for a set time and takes the screenshot. It
 * passes when no error was logged and each picture was written; the pixels are not compared with a
 * reference.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "content/testing/TestContentPack.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/ui/NodeBuilder.h"
#include "player/Player.h"
#include "player/ports/ITeamManager.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/TemplatePalette.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/DuelJourneyBoss.h"
#include "ui/widgets/FeatureBar.h"
#include "ui/widgets/FeatureTeaserHUD.h"
#include "ui/widgets/HamburgerSettingsWindow.h"
#include "ui/widgets/ProgressionBar.h"
#include "ui/widgets/RewardLineItem.h"
#include "ui/widgets/TeamEmblem.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/WidgetTestScreen.h"

namespace Vevidu::Game {
namespace {

using Engine::NodeBuilder;

constexpr std::int32_t kHints = 900601;
// The stage's levels take the five ids after this one, 900611 to 900615, so other templates must
// keep clear of them.
constexpr std::int32_t kStage = 900610;

game::Requirement LevelsAbove(std::int32_t amount) {
  game::Requirement requirement;
  requirement.set_requirement_type(game::TotalLevelsCompletedRequirement);
  // The comparison is strict: LevelsAbove(4) fails at 4 completed levels and first holds at 5.
  requirement.set_check_type(game::GreaterThan);
  requirement.set_check_amount(amount);
  return requirement;
}

// Gems and hints, the bar's features, their teasers and a stage of five levels.
TestContentPack Sample() {
  TestContentPack pack;
  // The icon paths must match the names under which the test body registers its two icon
  // templates.
  for (const auto& [etid, icon] :
       {std::pair{KnownETs::PremiumCurrency, "Tests/GemIcon"}, std::pair{kHints, "Tests/HintIcon"}}) {
    game::EntityTemplate& resource = pack.Add(etid, "resource_" + std::to_string(etid), {game::Resource});
    resource.mutable_components()->mutable_resource()->set_storage(game::WalletStorageLocation);
    resource.mutable_components()->mutable_asset()->mutable_icon()->set_path(icon);
  }
  // The numbers are spread so that one level count can open some features and not others: 12
  // completed levels pass 4 and 9 but not 19.
  const std::pair<std::int32_t, std::int32_t> features[] = {
      {KnownETs::FeatureLeaderboard, 4}, {KnownETs::FeatureW2ELadder, 9}, {KnownETs::FeatureLeagues, 19}};
  for (const auto& [etid, levels] : features) {
    game::EntityTemplate& et = pack.Add(etid, "feature_" + std::to_string(etid), {game::Feature});
    *et.mutable_components()->mutable_feature()->mutable_requirements()->add_unlock() = LevelsAbove(levels);
  }
  // This pointer reaches into the pack, so all writes through it come before the level loop adds
  // more templates.
  auto* teasers = pack.Add(KnownETs::FeatureTeasers, "feature_teasers").mutable_components()->mutable_feature_teasers();
  teasers->add_basic_features()->set_feature_etid(KnownETs::FeatureLeaderboard);
  game::FeatureTeaser& leagues = *teasers->add_aspirational_features();
  leagues.set_feature_etid(KnownETs::FeatureLeagues);
  // The override differs from the 20 completed levels that the feature's own requirement needs, so
  // the picture tells which of the two was used.
  leagues.set_override_level_unlock(25);
  for (int i = 0; i < 5; ++i) {
    game::EntityTemplate& level = pack.Add(kStage + 1 + i, "level_" + std::to_string(i + 1));
    // Level ids run from 1 to 5 while template ids run from kStage + 1 to kStage + 5. Each level
    // names its stage twice, in its reference and in its derived data, and the two must agree.
    level.mutable_components()->mutable_word_level_reference()->set_level_id(i + 1);
    level.mutable_components()->mutable_word_level_reference()->set_stage_id(kStage);
    level.mutable_components()->mutable_derived()->set_word_level_stage_parent(kStage);
  }
  // Added last: the pack's references last only until the next template is added.
  game::EntityTemplate& stage = pack.Add(kStage, "stage");
  stage.mutable_components()->mutable_word_stage()->set_completion_reward_etid(kHints);
  // Lists the same ids as the loop above, in the same order; a change to one count needs the other
  // changed too.
  for (int i = 0; i < 5; ++i) stage.mutable_components()->mutable_word_stage()->add_word_levels(kStage + 1 + i);
  return pack;
}

// Fixed answers in place of a real team service: teams are on and unlocked, and the player belongs
// to team 5.
class SampleTeams : public ITeamManager {
 public:
  std::optional<TeamSummary> MyTeam() const override { return TeamSummary{.TeamId = 5, .Emblem = "Chevron"}; }
  bool Enabled() const override { return true; }
  bool IsUnlocked() const override { return true; }
};

// The expiry defaults to 0, for grants that have no time limit.
game::Grant MakeGrant(game::GrantType type, std::int32_t subject, std::int32_t amount, std::int32_t seconds = 0) {
  game::Grant grant;
  grant.set_grant_type(type);
  grant.set_grant_subject_id(subject);
  grant.set_grant_amount(amount);
  grant.set_expiring_seconds(seconds);
  return grant;
}

// The player, the UI and the texts of one screenshot.
struct Scene {
  explicit Scene(ScreenSize size) : player(Sample()), bed({.width = size.width, .height = size.height}) {
    // The templates' own captions as they ship; the phrases below stand in for the content's.
    Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
    // The two feature name keys begin with the template names that Sample builds from the same
    // ids. Renaming those templates means changing these keys as well, or the teasers lose their
    // titles.
    for (const auto& [key, phrase] : std::vector<std::pair<std::string, std::string>>{
             {"reward_amount", "x{amount}"},
             {"hour_amount", "{amount} hour"},
             {"level_label", "Level {levelNum}"},
             {"level_complete_label", "Level {levelNum} complete!"},
             {"feature_unlocks_at", "Unlocks at level {levelNum}"},
             {"feature_unlocks_soon", "Coming soon"},
             {"feature_" + std::to_string(KnownETs::FeatureLeaderboard) + "_feature_name", "Leaderboards"},
             {"feature_" + std::to_string(KnownETs::FeatureLeagues) + "_feature_name", "Leagues"},
         })
      localizer.SetPhrase(Common::Loc::GeneralSheet, key, phrase);
    ServiceLocator::SetTeams(&teams);
  }
  // Sets the count that the LevelsAbove requirements are meant to read. Call it before creating a
  // widget, so that the widget's first draw already sees it.
  void SetLevels(int completed) { player.Record().mutable_player_history()->set_total_levels_completed(completed); }
  Engine::Node& Hud() { return *bed.Bindings.UI.HUDCanvas; }

  PlayerTestBed player;
  UiTestBed bed;
  Common::FakeLocalizer localizer;
  SampleTeams teams;
};

void RewardLines(Scene& scene) {
  NodeBuilder column = NodeBuilder(scene.Hud()).Child("Lines").Anchor(Engine::AnchorPreset::Center).Size(640, 700);
  // One grant of each of four types. Of the two timed ones, 3600 seconds is exactly one hour and
  // 5400 is an hour and a half, so both a whole and a broken number of hours are drawn.
  const game::Grant grants[] = {MakeGrant(game::ResourceGrant, KnownETs::PremiumCurrency, 1500),
                                MakeGrant(game::ExtendAdFreeGrant, 0, 90),
                                MakeGrant(game::ExpiringResourceGrant, kHints, 3, 3600),
                                MakeGrant(game::DiscountedResourceGrant, KnownETs::PremiumCurrency, 25, 5400)};
  float y = 255;
  for (const game::Grant& grant : grants) {
    Engine::Node& line = Testing::Instantiate("UI/Widgets/RewardLineItem", column.GetNode());
    line.Rect().SetAnchoredPosition({0, y});
    line.GetComponent<RewardLineItem>()->Render(grant);
    y -= 170;
  }
}

// The name also begins the picture's file name, so it must be unique: two shots with one name
// would write to the same path. The arrange function runs once per phone size, each time on a new
// scene.
struct Shot {
  std::string name;
  std::function<void(Scene&)> arrange;
  double seconds;  // how long the scene plays before the picture
};

std::vector<Shot> Shots() {
  return {
      {"FeatureBar",
       [](Scene& s) {
         s.SetLevels(12);  // leaderboards and the ad ladder are open
         FeatureBar::Create(s.bed.UI, false)->ShowImmediate();
       },
       0.1},
      {"FeatureBarFiveButtons",
       [](Scene& s) {
         s.SetLevels(12);
         FeatureBar* bar = FeatureBar::Create(s.bed.UI, false);
         bar->ShowImmediate();
         // The stand-in buttons of features not in the game yet, shown for their places.
         for (auto* button : {&bar->EventHUD, &bar->DailyBonusButton, &bar->TeamButton})
           (*button)->GetNode().SetActive(true);
       },
       0.1},
      {"FeatureBarEveryButton",
       [](Scene& s) {
         FeatureBar* bar = FeatureBar::Create(s.bed.UI, false);
         bar->_tickRate = 1e9F;  // the stand-ins stay shown
         bar->ShowImmediate();
         for (const auto& button : bar->FeatureButtons) button->SetActive(true);
         bar->Visuals->SetActive(true);
       },
       0.1},
      {"FeatureTeaserHUD",
       [](Scene& s) {
         // Init(true) sets full opacity, so the picture needs no FadeIn. Each list in Sample holds
         // one teaser, so the primary button can only show leaderboards and the aspiration button
         // only leagues.
         Testing::Instantiate("UI/Widgets/FeatureTeaserHUD", s.Hud()).GetComponent<FeatureTeaserHUD>()->Init(true);
       },
       0.1},
      {"HamburgerSettingsWindow",
       [](Scene& s) {
         Testing::Instantiate(HamburgerSettingsWindow::Asset, s.Hud())
             .GetComponent<HamburgerSettingsWindow>()
             ->Display();
       },
       0.1},
      {"ProgressionBar",
       [](Scene& s) {
         Player& player = s.player.Player();
         game::EntityInstance& stage = player.StartStage(*player.GetEntityTemplateById(kStage));
         // Marks the first two of the five levels as completed, leaving level 2 as the last
         // attempted. The stage is started first because StartLevel needs its instance.
         for (int i = 1; i <= 2; ++i) {
           auto& level = player.StartLevel(*player.GetEntityTemplateById(kStage + i), stage,
                                           Common::DateTime(2025, 1, 6, 9, 0, 0, Common::DateTimeKind::Utc));
           level.set_has_ever_been_completed(true);
           s.player.Record().set_last_level_attempted(kStage + i);
         }
         Testing::Instantiate("UI/Widgets/ProgressionBar", s.Hud()).GetComponent<ProgressionBar>()->Init();
       },
       0.1},
      {"ProgressionBarLevelComplete",
       [](Scene& s) {
         s.player.Record().set_last_level_attempted(kStage + 1);
         auto* bar = Testing::Instantiate("UI/Widgets/ProgressionBar", s.Hud()).GetComponent<ProgressionBar>();
         // The bar is set up before the completion plays on it. The task is not awaited; it runs
         // on while the scene plays, so the picture shows whatever state it has reached after one
         // second.
         bar->Init();
         Common::TaskExtensions::WrapErrors(bar->PlayLevelComplete(kStage + 3));
       },
       1.0},
      {"RewardLineItem", RewardLines, 0.1},
      {"RubberBanner",
       [](Scene& s) {
         Engine::Node& banner = Testing::Instantiate("UI/Widgets/RubberBanner", s.Hud());
         // The caption is found by position: the banner template's first child must carry the
         // TextLabel.
         banner.Children()[0]->GetComponent<TextLabel>()->SetText("New Record!");
       },
       0.6},
      {"TeamEmblem",
       [](Scene& s) {
         NodeBuilder row = NodeBuilder(s.Hud())
                               .Child("Row")
                               .Anchor(Engine::AnchorPreset::Center)
                               .Size(600, 140)
                               .Panel(TemplatePalette::Panel, 28);
         Engine::Node& emblem = Testing::Instantiate("UI/Widgets/TeamEmblem", row.GetNode());
         emblem.Rect().SetAnchoredPosition({-220, 0});
         row.Child("Name")
             .Stretch(160, 0, 20, 0)
             .Label<TextLabel>("Rika", 56, TemplatePalette::Ink, Engine::Label::Alignment::MiddleLeft);
         // The id matches the team of SampleTeams, but the emblem name passed here differs from
         // that team's "Chevron", so the picture tells which name was drawn.
         Common::TaskExtensions::WrapErrors(emblem.GetComponent<TeamEmblem>()->LoadEmblem(5, "Old"));
       },
       0.1},
      {"DuelJourneyBoss",
       [](Scene& s) {
         // The flags go to Setup in this order, and x sets the bosses side by side. Three of the
         // four flag pairs are drawn; unknown without stats is left out.
         struct Look {
           bool stats, unknown;
           float x;
         };
         for (const Look look : {Look{false, false, -330}, Look{true, false, 0}, Look{true, true, 330}}) {
           Engine::Node& node = Testing::Instantiate("UI/Widgets/DuelJourneyBoss", s.Hud());
           node.Rect().SetAnchoredPosition({look.x, 0});
           auto* boss = node.GetComponent<DuelJourneyBoss>();
           boss->Setup(look.stats, look.unknown);
           boss->SetDefeatCount(7);
         }
       },
       0.1},
  };
}

TEST(FeatureWidgetScreenshotTest, EveryWidgetDrawsHeadlessAtEachPhoneSize) {
  const std::filesystem::path screens = std::filesystem::current_path() / "screens" / "widgets";
  std::filesystem::create_directories(screens);
  // A fixed culture keeps number and text formats the same whatever the machine's settings. It
  // outlives the scenes, so it is reset after the loops for the tests that follow.
  Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
  for (const Shot& shot : Shots()) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(shot.name + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
      // A new scene for each picture keeps one shot's progress and widgets out of the next.
      Scene scene(size);
      // Both icons are registered before arrange runs, since the widgets it creates may ask for
      // them by path.
      Engine::TemplateRegistry::Main().Register("Tests/GemIcon", [](NodeBuilder& root) {
        root.Stretch(10, 10, 10, 10).Panel(Engine::Color(0.35F, 0.75F, 0.95F), 40, Engine::Color::White(), 4);
      });
      Engine::TemplateRegistry::Main().Register("Tests/HintIcon", [](NodeBuilder& root) {
        root.Stretch(10, 10, 10, 10).Panel(Engine::Color(1.0F, 0.86F, 0.35F), 40);
      });
      // Created after the scene, so the check below is about what arranging and playing log, not
      // about the setup.
      Engine::TestLogSink logs;
      shot.arrange(scene);
      // Time moves by the shot's own amount before the picture, which lets layout, tweens and
      // started tasks run.
      scene.bed.Harness.Advance(shot.seconds);
      // EXPECT rather than ASSERT lets a failed check go on: the picture is still saved, the other
      // shots still run and the culture is still reset.
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      EXPECT_TRUE(scene.bed.Harness.Screenshot(
          screens / (shot.name + "_" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png")));
    }
  }
  Common::CultureInfo::ResetCurrentCulture();
}

}  // namespace
}  // namespace Vevidu::Game
