// Every dialog and overlay placement of the tutorials opened headless at each
// phone size, with its picture saved under screens/tutorials.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/testing/FakeLocalizer.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "features/rewards/presentation/RewardPresentationTemplates.h"
#include "features/tutorials/FeatureUnlockedDialog.h"
#include "features/tutorials/FtueRewardDialog.h"
#include "features/tutorials/FtueSoloCompleteDialog.h"
#include "features/tutorials/LeagueRulesDialog.h"
#include "features/tutorials/LevelUpDialog.h"
#include "features/tutorials/TutorialOverlay.h"
#include "features/tutorials/testing/TutorialTestBed.h"
#include "match/screen/FtueRulesDialog.h"
#include "match/screen/MatchScreenTemplates.h"
#include "match/screen/SkipTutorialDialog.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "ui/core/UIManager.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

using Bed = TutorialTestBed;

// One thing to open and photograph. The name labels the picture and may be one of several for a
// path, as with the three overlay placements; the path is what gets compared with the registered
// templates.
struct Sample {
  std::string name;
  std::string path;
  std::function<void(Bed&)> open;
  // The bed's resources carry no icons, which a reward row logs.
  bool iconsLogged = false;
};

// Feature ids for the announcements. They must be in the pack below, because the samples pass them
// to Display.
constexpr std::int32_t Journey = 161270;
constexpr std::int32_t Leagues = 161271;
constexpr std::int32_t Events = 161272;
constexpr std::int32_t Teams = 161273;

TestContentPack Pack() {
  TestContentPack pack = Bed::BasePack();
  // Calling mutable_feature is enough: it marks the component as present and leaves its fields at
  // their defaults.
  for (const std::int32_t id : {Journey, Leagues, Events, Teams})
    pack.Add(id, "e_feature_" + std::to_string(id), {game::Feature}).mutable_components()->mutable_feature();
  return pack;
}

// Carries just the dialog's path, the part that selects which announcement opens.
game::FeatureUnlockedPrompt PromptOf(const char* path) {
  game::FeatureUnlockedPrompt prompt;
  prompt.mutable_dialog_asset()->set_path(path);
  return prompt;
}

// Opens the overlay with one placement. The action is local and gone on return; that works because
// it asks for no reparented gesture, so no later frame reads it through the overlay.
void ShowOverlay(Bed& bed, game::UxTutorialOverlayType placement) {
  game::UXScriptAction action;
  auto& overlay = *action.mutable_tutorial_overlay();
  overlay.mutable_body_text()->set_key("tutorial_sample");
  overlay.set_overlay_type(placement);
  overlay.set_show_continue_button(true);
  // The driver shows the first-time layer while a script runs.
  if (Engine::Node* layer = bed.UI.UI.FTUE().BaseCanvas) layer->SetActive(true);
  Engine::Task<TutorialOverlay*> created = TutorialOverlay::Create();
  TutorialOverlay* shown = bed.Harness().Await(created);
  if (shown != nullptr) shown->Display(action);
}

// Builds the list without opening anything; each function runs later, in the bed it is handed.
std::vector<Sample> Samples() {
  std::vector<Sample> samples = {
      {"LevelUpDialog", LevelUpDialogParams::Asset,
       [](Bed& bed) {
         using R = TestResources;
         game::LevelState& state = (*bed.Player.Player().Record().mutable_level_state())[Bed::Ladder];
         // Seen index 10 and reached index 11 mean that level 12 is the one unseen level.
         state.set_seen_level_index(10);
         state.set_level_index(11);
         for (const auto& grant : {R::ResourceGrant(Bed::Gems, 5), R::ResourceGrant(Bed::Coins, 500)})
           *state.add_unseen_grants() = grant;
         // The display completes only when the dialog goes away, so it is started and not awaited;
         // the dialog has to stay open for the checks.
         Common::TaskExtensions::WrapErrors(LevelUpDialog::Display(Bed::Ladder));
       },
       true},
      {"FeatureUnlocked_DuelJourney", "UI/Dialogs/FeatureUnlocked/DuelJourney",
       [](Bed&) { FeatureUnlockedDialog::Display(Journey, PromptOf("UI/Dialogs/FeatureUnlocked/DuelJourney")); }},
      {"FeatureUnlocked_Leagues", "UI/Dialogs/FeatureUnlocked/Leagues",
       [](Bed&) { FeatureUnlockedDialog::Display(Leagues, PromptOf("UI/Dialogs/FeatureUnlocked/Leagues")); }},
      {"FeatureUnlocked_Events", "UI/Dialogs/FeatureUnlocked/Events",
       [](Bed&) { FeatureUnlockedDialog::Display(Events, PromptOf("UI/Dialogs/FeatureUnlocked/Events")); }},
      {"FeatureUnlocked_Teams", "UI/Dialogs/FeatureUnlocked/Teams",
       [](Bed&) { FeatureUnlockedDialog::Display(Teams, PromptOf("UI/Dialogs/FeatureUnlocked/Teams")); }},
      {"FtueRewardDialog", FtueRewardDialog::Asset,
       [](Bed&) { Common::TaskExtensions::WrapErrors(FtueRewardDialog::Display(1)); }},
      {"FtueSoloCompleteDialog", FtueSoloCompleteDialogParameters::Asset,
       [](Bed&) { Common::TaskExtensions::WrapErrors(FtueSoloCompleteDialog::Display()); }},
      {"RuleDialog2", Rules2DialogParams::Asset,
       [](Bed&) { Common::TaskExtensions::WrapErrors(Rules2Dialog::Display()); }},
      {"RuleDialog3", Rules3DialogParams::Asset,
       [](Bed&) { Common::TaskExtensions::WrapErrors(Rules3Dialog::Display()); }},
      {"SkipTutorialDialog_mid", SkipTutorialDialog::Asset,
       [](Bed&) { Common::TaskExtensions::WrapErrors(SkipTutorialDialog::Display(false)); }},
      {"SkipTutorialDialog_first", SkipTutorialDialog::Asset,
       [](Bed&) { Common::TaskExtensions::WrapErrors(SkipTutorialDialog::Display(true)); }},
      {"TutorialOverlay_Center", TutorialOverlay::Asset, [](Bed& bed) { ShowOverlay(bed, game::Center); }},
      {"TutorialOverlay_TopCenter", TutorialOverlay::Asset, [](Bed& bed) { ShowOverlay(bed, game::TopCenter); }},
      {"TutorialOverlay_BottomCenter", TutorialOverlay::Asset, [](Bed& bed) { ShowOverlay(bed, game::BottomCenter); }},
  };
  for (const char* path : {FtueRulesDialog::BasicRules, FtueRulesDialog::ScoreRules, FtueRulesDialog::ComboRules,
                           FtueRulesDialog::MajorHandRules, FtueRulesDialog::GameRules}) {
    // Takes what follows the last slash, so "A/B/Rules" gives "Rules". Without a slash, rfind's
    // npos plus one wraps to 0 and the whole path is kept.
    const std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
    samples.push_back(
        {name, path, [path](Bed&) { Common::TaskExtensions::WrapErrors(FtueRulesDialog::Display(path)); }});
  }
  return samples;
}

// The paths the tutorials own: the first-time layer's, and the dialogs beyond what the other features register.
std::set<std::string> TutorialPaths() {
  std::vector<std::string> others;
  {
    // This bed lives only in the inner block, so the paths are copied out before the tutorials'
    // bed is built.
    UiTestBed ui;
    RegisterMatchScreenTemplates();
    InstallRewardPresentation();
    others = Engine::TemplateRegistry::Main().Paths("UI/Dialogs/");
  }
  Bed bed;
  std::set<std::string> owned;
  for (const std::string& path : Engine::TemplateRegistry::Main().Paths("UI/Dialogs/")) {
    // What the other features register as well is not the tutorials' to sample.
    if (std::find(others.begin(), others.end(), path) == others.end()) owned.insert(path);
  }
  for (const std::string& path : Engine::TemplateRegistry::Main().Paths("UI/FTUE/")) owned.insert(path);
  // Named outright, so it is owned whichever side registered it; the set holds it once either way.
  owned.insert(SkipTutorialDialog::Asset);
  return owned;
}

TEST(TutorialScreensTest, EveryDialogAndOverlayPlacementOpensHeadlessAtEachPhoneSize) {
  const std::set<std::string> owned = TutorialPaths();
  std::set<std::string> sampled;
  const auto directory = Bed::ScreenshotDirectory("tutorials");
  // Each sample and size gets a fresh bed, so no dialog, record or screen size carries over from
  // the one before.
  for (const Sample& sample : Samples()) {
    sampled.insert(sample.path);
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(sample.name + " at " + size.Name());
      Bed bed(Pack(), {.width = size.width, .height = size.height});
      Common::FakeLocalizer localizer;
      Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
      // The phrase behind the key ShowOverlay uses. Its emphasised word gives the contrast check
      // below both plain and strong text to read.
      localizer.SetPhrase(Common::Loc::GeneralSheet, "tutorial_sample",
                          "Tap <strong>Continue</strong> to see what comes next.");
      // All the variants get the same text, so the picture does not depend on which one is chosen.
      for (const char* key : {"FtueCheer_0", "FtueCheer_1", "FtueCheer_2"}) {
        localizer.SetPhrase(Common::Loc::GeneralSheet, key, "Nice hand!");
      }
      // Starts after the bed and the phrases are ready, so only errors from opening the sample
      // count.
      const Engine::TestLogSink logs;
      sample.open(bed);
      bed.Harness().Advance(1);
      if (!sample.iconsLogged) {
        EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      }
      int shownButtons = 0;
      std::vector<Engine::Button*> buttons;
      // Looks through every root of the world and not just the UI's, so a button is found wherever
      // the dialog was attached.
      for (Engine::Node* root : Engine::World::Main().Roots()) {
        for (Engine::Button* button : root->GetComponentsInChildren<Engine::Button>()) buttons.push_back(button);
      }
      for (Engine::Button* button : buttons) {
        // Hidden buttons, such as those of the overlay placements not in use, have no place on the
        // screen to check.
        if (!button->GetNode().ActiveInHierarchy()) continue;
        ++shownButtons;
        const Engine::Rect rect = bed.Harness().Find(button->GetNode().Path()).ScreenRect();
        // A full-screen underlay is a backdrop that catches taps.
        if (rect.width >= static_cast<float>(size.width)) continue;
        EXPECT_TRUE(Inside(rect, size)) << button->GetNode().Name() << " leaves the screen";
      }
      EXPECT_GT(shownButtons, 0) << "every dialog has a way out";
      EXPECT_THAT(ScreenFindings(bed.Harness(), Engine::ScreenScan::Check::TouchTarget), ::testing::IsEmpty())
          << "every control takes a fingertip's tap";
      // An overlay's text and its emphasis read on its box.
      std::vector<std::string> overlay;
      // The scan covers the whole screen, but only findings below the overlay's node are held
      // against it here; the rest are dropped.
      for (std::string& finding : ScreenFindings(bed.Harness(), Engine::ScreenScan::Check::Contrast)) {
        if (finding.find("/TutorialOverlay/") != std::string::npos) overlay.push_back(finding);
      }
      EXPECT_THAT(overlay, ::testing::IsEmpty());
      EXPECT_TRUE(bed.Harness().Screenshot(directory / (sample.name + "_" + size.Name() + ".png")));
    }
  }
  // Equality works both ways: a new tutorial template without a sample fails, and so does a sample
  // whose path the tutorials do not own.
  EXPECT_EQ(sampled, owned) << "every tutorial dialog has a sample";
}

// The feature announcements and the level-up card read cleanly at every size: the corner cross keeps its
// whole finger's tap (the banner beside it takes none of it), and nothing is clipped, covered or unreadable.
TEST(TutorialScreensTest, TheAnnouncementsAndTheLevelUpPassEveryCheckAtEachSize) {
  // Three 16:9 screens of growing resolution and one tall 20:9 screen.
  const ScreenSize sizes[] = {{540, 960}, {720, 1280}, {1080, 1920}, {1080, 2400}};
  for (const Sample& sample : Samples()) {
    // Leaves five samples, the four announcements and the level-up, so twenty beds in all. The
    // overlays are skipped, which is why their sample phrase is not set here.
    if (!sample.path.starts_with("UI/Dialogs/FeatureUnlocked/") && sample.path != LevelUpDialogParams::Asset) continue;
    for (const ScreenSize size : sizes) {
      SCOPED_TRACE(sample.name + " at " + size.Name());
      Bed bed(Pack(), {.width = size.width, .height = size.height});
      Common::FakeLocalizer localizer;
      Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
      sample.open(bed);
      bed.Harness().Advance(1);
      // Runs the full set of checks, where the test above asks only for touch targets and the
      // overlay's contrast.
      EXPECT_THAT(EveryScreenFinding(bed.Harness()), ::testing::IsEmpty());
      EXPECT_TRUE(
          bed.Harness().Screenshot(Bed::ScreenshotDirectory("tutorials") / (sample.name + "_" + size.Name() + ".png")));
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
