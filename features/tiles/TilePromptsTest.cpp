// The tile prompts headless: what each shows and does, and a picture of each
// at every phone size with nothing logged as an error and every button on screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/testing/FakeLocalizer.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "features/tiles/CollectionHelpDialog.h"
#include "features/tiles/NewTilesDialog.h"
#include "features/tiles/TileOutOfResourceDialog.h"
#include "features/tiles/TileTemplates.h"
#include "features/tiles/testing/TilesTestBed.h"
#include "player/Player.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/UiTestBed.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The UI over the tile test player, with the phrases the prompts look up.
struct PromptBed {
  // The members are already built when this body runs, in the order they are declared: the UI, the
  // tiles, then the localizer. The sheet and the templates are in place before a test can open a
  // dialog.
  explicit PromptBed(Engine::HarnessConfig config = {}) : UI(config) {
    Common::CultureInfo::SetCurrentCulture(Common::CultureInfo("en-US"));
    Testing::LoadBakedSheet(Localizer, game::General, VEVIDU_SHEETS_DIR);
    RegisterTileTemplates();
    Tiles.StartManager();
    // Gives "tile_level_2" the text "Level 2" and so on up to level 5, so the expected texts in
    // the tests do not hang on the wording of the sheet.
    for (int level = 2; level <= 5; ++level) {
      Localizer.SetPhrase(Common::Loc::GeneralSheet, "tile_level_" + std::to_string(level),
                          "Level " + std::to_string(level));
    }
    // With the level phrases above, filling {name} for level 2 gives "Upgrade to Level 2", the
    // text the help test expects.
    Localizer.SetPhrase(Common::Loc::GeneralSheet, "collectionhelpdialog_upgradeto", "Upgrade to {name}");
  }
  // The culture is set through a static call and outlives the bed, so it is put back for whichever
  // test runs next.
  ~PromptBed() { Common::CultureInfo::ResetCurrentCulture(); }

  template <class Dialog>
  Dialog* Open() {
    // Takes the first match under the UI root and returns null when there is none, which is how
    // the tests tell an open dialog from a closed one.
    auto dialogs = UI.Bindings.UI.Root->GetComponentsInChildren<Dialog>();
    return dialogs.empty() ? nullptr : dialogs.front();
  }
  void Advance(double seconds) {
    // Time passes in the UI first and the tile bed is pumped after it, so one call moves both
    // halves along.
    UI.Harness.Advance(seconds);
    Tiles.Pump();
  }

  UiTestBed UI;
  Testing::TilesTestBed Tiles;
  Common::FakeLocalizer Localizer;
};

// A label that no longer exists reads as "<gone>" instead of being dereferenced, so a failed
// comparison shows which position lost its label.
std::vector<std::string> Texts(const std::vector<Engine::Ref<TextLabel>>& labels) {
  std::vector<std::string> texts;
  for (const auto& label : labels) texts.push_back(label ? label->Text() : "<gone>");
  return texts;
}

TEST(TilePromptsTest, TheHelpNamesTheLevelsFromTwoAndTheGainsOfBuyingAndEachUpgrade) {
  PromptBed bed;
  const Engine::TestLogSink logs;
  const Engine::Task<bool> closed = CollectionHelpDialog::Display();
  bed.Advance(1);
  CollectionHelpDialog* dialog = bed.Open<CollectionHelpDialog>();
  ASSERT_NE(dialog, nullptr);
  // Three names against four amounts: the first row is the purchase, whose caption is a fixed
  // phrase and is not in LevelNames, while its gain leads the amounts.
  EXPECT_EQ(Texts(dialog->LevelNames),
            (std::vector<std::string>{"Upgrade to Level 2", "Upgrade to Level 3", "Upgrade to Level 4"}));
  EXPECT_EQ(Texts(dialog->BuyUpgradeAmounts), (std::vector<std::string>{"+6", "+2", "+3", "+4"}));
  // Checked while the dialog is still open, so being seen must not wait for the close.
  EXPECT_TRUE(CollectionHelpDialog::HasSeen());
  dialog->Close();
  bed.Advance(1);
  ASSERT_TRUE(closed.IsCompleted());
  EXPECT_TRUE(closed.Result());
}

TEST(TilePromptsTest, PlayClosesThePromptAndTheDialogBeneathIt) {
  PromptBed bed;
  // The help stands in as the parent because it has a task of its own, which lets the test watch
  // the parent close separately from the prompt.
  const Engine::Task<bool> beneath = CollectionHelpDialog::Display();
  bed.Advance(1);
  const Engine::Task<bool> prompt = TileOutOfResourceDialog::Display(bed.Open<CollectionHelpDialog>());
  bed.Advance(1);
  ASSERT_NE(bed.Open<TileOutOfResourceDialog>(), nullptr);
  bed.Open<TileOutOfResourceDialog>()->OnPlayClicked();
  bed.Advance(1);
  EXPECT_TRUE(prompt.IsCompleted());
  EXPECT_TRUE(beneath.IsCompleted()) << "the parent completes its own task";
  EXPECT_EQ(bed.Open<CollectionHelpDialog>(), nullptr);

  // With its parent gone first the prompt only closes itself.
  const Engine::Task<bool> alone = TileOutOfResourceDialog::Display(nullptr);
  bed.Advance(1);
  bed.Open<TileOutOfResourceDialog>()->OnPlayClicked();
  bed.Advance(1);
  EXPECT_TRUE(alone.IsCompleted());
}

TEST(TilePromptsTest, TheNewTilesNoticeIsDueUntilShownOnce) {
  PromptBed bed;
  EXPECT_TRUE(NewTilesDialog::ShouldDisplay());
  NewTilesDialog::Display();
  bed.Advance(1);
  ASSERT_NE(bed.Open<NewTilesDialog>(), nullptr);
  // The notice is still open here, so showing it is enough to end its being due.
  EXPECT_FALSE(NewTilesDialog::ShouldDisplay());
}

TEST(TilePromptsTest, EveryPromptOpensHeadlessAtEachPhoneSize) {
  // The tasks are dropped on purpose: this test only looks at the opened dialogs and never closes
  // them.
  const std::vector<std::pair<std::string, std::function<void()>>> samples = {
      {"TileOutOfResourceDialog", [] { (void)TileOutOfResourceDialog::Display(nullptr); }},
      {"CollectionHelpDialog", [] { (void)CollectionHelpDialog::Display(); }},
      {"NewTilesDialog", [] { NewTilesDialog::Display(); }},
  };
  // The pictures go below the working directory, so the test has to run from a place it can write
  // to.
  const auto directory = std::filesystem::current_path() / "screens" / "tiles";
  std::filesystem::create_directories(directory);
  for (const auto& [name, open] : samples) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(name + " at " + size.Name());
      // A new bed for each dialog and size, so no dialog left open by the previous round is
      // measured or pictured.
      PromptBed bed({.width = size.width, .height = size.height});
      const Engine::TestLogSink logs;
      open();
      bed.Advance(1);
      EXPECT_EQ(logs.MessagesAt(Engine::LogLevel::Error), std::vector<std::string>{});
      int buttons = 0;
      for (Engine::Button* button : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
        // Hidden buttons are skipped because the player cannot see or tap them, wherever they are
        // placed.
        if (!button->GetNode().ActiveInHierarchy()) continue;
        ++buttons;
        EXPECT_TRUE(Inside(bed.UI.Harness.Find(button->GetNode().Path()).ScreenRect(), size))
            << button->GetNode().Name();
      }
      // Without this a dialog that failed to open would pass, as the loop above would have nothing
      // to check.
      EXPECT_GT(buttons, 0);
      EXPECT_TRUE(bed.UI.Harness.Screenshot(directory / (name + "_" + size.Name() + ".png")));
    }
  }
}

// The help as a player sees it, at the window's size and each phone's: readable, each amount beside its
// level's mark, its button a finger's tap.
TEST(TilePromptsTest, TheHelpPassesEveryScreenCheckAtEachSize) {
  // The phone sizes are picked by index, so the list must keep at least three entries; a fourth
  // would not be covered here.
  for (const ScreenSize size : {ScreenSize{540, 960}, kPhoneSizes[0], kPhoneSizes[1], kPhoneSizes[2]}) {
    SCOPED_TRACE(size.Name());
    PromptBed bed({.width = size.width, .height = size.height});
    (void)CollectionHelpDialog::Display();
    bed.Advance(1);
    ASSERT_NE(bed.Open<CollectionHelpDialog>(), nullptr);
    // Each check is a scan of its own, and EXPECT lets the rest run after one fails, so a single
    // run reports all findings for a size.
    for (const auto check : {Engine::ScreenScan::Check::Contrast, Engine::ScreenScan::Check::TouchTarget,
                             Engine::ScreenScan::Check::Covered, Engine::ScreenScan::Check::ClippedText,
                             Engine::ScreenScan::Check::ValueRange})
      EXPECT_THAT(ScreenFindings(bed.UI.Harness, check), ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace Vevidu::Game
