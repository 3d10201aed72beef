// The word dialogs and widgets on the headless renderer: each opens at every
// phone size with its buttons on the screen, and each behaves as its player
// meets it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/FakeLocalizer.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "features/words/BeginLevelCommand.h"
#include "features/words/BonusWordsDialog.h"
#include "features/words/CompleteLevelCommand.h"
#include "features/words/ExtraLetterPowerupDialog.h"
#include "features/words/RoundStartOverlay.h"
#include "features/words/ScrambleTutorialDialog.h"
#include "features/words/StageDetailsDialog.h"
#include "features/words/WordCommands.h"
#include "features/words/WordHelpDialogs.h"
#include "features/words/WordLetterWidgets.h"
#include "features/words/WordTemplates.h"
#include "features/words/testing/FakeLevelDataManager.h"
#include "features/words/testing/WordsTestContent.h"
#include "match/screen/IMatchShop.h"
#include "player/Player.h"
#include "player/testing/MapExperiments.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/RecordingSimulation.h"
#include "player/testing/ScopedReleaseBuild.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/UiTestBed.h"

namespace Vevidu::Game {
namespace {

using C = Testing::WordsTestContent;

// The directory hangs off the working directory of the test run. create_directories accepts one
// that already exists, so each screenshot can ask for the path again.
std::filesystem::path ScreenshotDirectory() {
  auto directory = std::filesystem::current_path() / "screens" / "words";
  std::filesystem::create_directories(directory);
  return directory;
}

// Stands in for the shop: it notes who asked for it and finishes at once, so a dialog that waits
// on the shop carries on without a shop screen. The last entry of sources is the latest request.
class CountingShop : public IMatchShop {
 public:
  Engine::Task<void> Display(ShoppingContext, std::string source) override {
    sources.push_back(std::move(source));
    return Engine::CompletedTask();
  }
  std::vector<std::string> sources;
};

// The UI first, so the player and its clock sit over the harness.
class WordDialogsTest : public ::testing::Test {
 protected:
  // The phrases are set after the baked sheet is loaded, so the stage and round texts compared
  // below are the ones given here. Level data is keyed by file id. For the first five levels the
  // id is also the word, while "fables" holds a word of ten letters.
  WordDialogsTest() {
    Testing::LoadBakedSheet(localizer, game::General, VEVIDU_SHEETS_DIR);
    RegisterWordTemplates();
    // The experiments are built on the variants map, which is empty at this point. The extra
    // letter test writes to the map later and relies on the dialog seeing the new value.
    words.Player().SetExperiments(std::make_unique<Testing::MapExperiments>(variants));
    WordCommands::Register(words.Registry);
    ServiceLocator::SetLevelData(&levels);
    for (const auto& [word, number] :
         std::vector<std::pair<std::string, int>>{{"ant", 1}, {"bead", 2}, {"crane", 3}, {"dough", 4}, {"eagle", 5}}) {
      levels.Levels[word] = C::LevelData(number, word);
    }
    levels.Levels["fables"] = C::LevelData(6, "tablespoon");
    localizer.SetPhrase(0, "stage_label", "Stage {stageNum}");
    localizer.SetPhrase(0, "level_range_label", "Levels {levelNumMin} - {levelNumMax}");
    localizer.SetPhrase(0, "round_start_title", "Round {round} of {total}");
    localizer.SetPhrase(0, "round_start_title_final", "Final round!");
  }

  // One step of the whole bed: the UI harness draws its frame first, then the player's manager
  // updates. Tests must step through here for both sides to move, since ui.Harness.Advance leaves
  // the manager alone.
  void Frame(int count = 1) {
    for (int i = 0; i < count; ++i) {
      ui.Harness.Frame();
      words.Manager().Update();
    }
  }
  // Looks at the task before each frame, so a finished task costs no frame, and gives up after the
  // limit, so a dialog that never answers fails its test instead of hanging it.
  template <class T>
  bool FrameUntil(const Engine::Task<T>& task, int frames = 120) {
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) Frame();
    return task.IsCompleted();
  }
  // The template is dereferenced unchecked, so the id must be one that the test pack contains.
  const game::EntityTemplate& Et(std::int32_t id) { return *words.Player().GetEntityTemplateById(id); }
  // Begins and then completes a level through the real commands, which is what unlocks the level
  // after it. A failed ASSERT here returns from Solve only; the calling test runs on.
  void Solve(std::int32_t level) {
    ASSERT_TRUE(words.Execute(BeginLevelCommand::CreateProgression(Et(level))).successful());
    ASSERT_TRUE(words.Execute(CompleteLevelCommand::Create(level, game::ProgressionLevelType, -1)).successful());
  }
  std::vector<std::string> ButtonsOffScreen(ScreenSize size) {
    std::vector<std::string> outside;
    for (Engine::Button* button : ui.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
      // A button hidden by itself or by a parent cannot be pressed, so its place does not matter.
      if (!button->GetNode().ActiveInHierarchy()) continue;
      if (!Inside(ui.Harness.Find(button->GetNode().Path()).ScreenRect(), size)) {
        outside.push_back(button->GetNode().Name());
      }
    }
    return outside;
  }
  void Shoot(const std::string& name, ScreenSize size) {
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // names of the buttons that lie outside.
    EXPECT_EQ(ButtonsOffScreen(size), std::vector<std::string>{}) << name;
    EXPECT_TRUE(ui.Harness.Screenshot(ScreenshotDirectory() / (name + "_" + size.Name() + ".png")));
  }

  // The stages' locks are a release build's; a test turns to the debug build's.
  std::optional<Testing::ScopedReleaseBuild> build{std::in_place, true};
  UiTestBed ui{Engine::HarnessConfig{.width = 1080, .height = 1920}};
  PlayerTestBed words{C::Pack()};
  Testing::FakeLevelDataManager levels;
  Common::FakeLocalizer localizer;
  std::map<std::string, std::int32_t> variants;
};

// Opens every dialog in the table at every phone size, then lays the loose widgets out together
// for one more screenshot. Each round has to clean up after itself, because the same canvas serves
// the next size.
TEST_F(WordDialogsTest, EveryWordDialogAndWidgetOpensAtEachPhoneSize) {
  // With the first level completed, the stage dialog has a completed, an open and a locked cell to
  // draw in the same picture.
  Solve(C::Level1);
  (*words.Record().mutable_wallet())[KnownETs::Coins] = 120;
  const std::vector<std::string> found = {"ants", "tan", "nat", "tans", "ta",   "an",
                                          "at",   "nab", "tab", "bat",  "bats", "stab"};
  // The openers are stored as functions so that each size gets a freshly opened dialog. The key is
  // used both in the failure trace and in the screenshot's file name.
  const std::map<std::string, std::function<Engine::Task<bool>()>> dialogs = {
      {"StageDetailsDialog", [&] { return StageDetailsDialog::Display(Et(C::Stage1)); }},
      {"BonusTilesHelpDialog", [] { return BonusTilesHelpDialog::Display(); }},
      {"WordSubmitHelpDialog", [] { return WordSubmitHelpDialog::Display(); }},
      {"ScrambleTutorialDialog", [] { return ScrambleTutorialDialog::Display(); }},
      {"BonusWordDialog", [&] { return BonusWordsDialog::Display(found, 40); }},
      {"ExtraLetterPowerupDialog", [] { return ExtraLetterPowerupDialog::Display(); }},
  };
  for (const ScreenSize size : kPhoneSizes) {
    ui.Harness.SetScreenSize(size.width, size.height);
    for (const auto& [name, open] : dialogs) {
      SCOPED_TRACE(name + " at " + size.Name());
      // A new sink for each dialog, so an error logged while one opens is not counted against the
      // next.
      Engine::TestLogSink logs;
      const Engine::Task<bool> answer = open();
      Frame(3);
      ASSERT_NE(ui.UI.CurrentlyDisplayedDialog(0), nullptr);
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      Shoot(name, size);
      // The dialog has to be gone before the next one opens. Otherwise the check for a displayed
      // dialog could be met by the one left over.
      ui.UI.OnEscapePressed();
      EXPECT_TRUE(FrameUntil(answer)) << "the back key closes it";
    }
    // The overlay, the word row and the tiles are placed straight on the canvas without the dialog
    // manager, so no back key removes them and they are destroyed by hand below.
    Engine::Node* overlay =
        Engine::Assets::Main().Instantiate("UI/Words/RoundStartOverlay", ui.Bindings.UI.DialogCanvas);
    game::ZindleBoardComponent board;
    (*board.mutable_turn_letter_multiplier())[1] = 1;
    (*board.mutable_turn_letter_multiplier())[2] = 1.5F;
    (*board.mutable_turn_letter_multiplier())[3] = 2;
    const auto entry = overlay->GetComponent<RoundStartOverlay>()->Display(board, 2, 3);
    // The overlay stays up for a time of its own before its task completes, hence a higher limit
    // than the default 120 frames.
    EXPECT_TRUE(FrameUntil(entry, 300));
    Engine::Node* row = Engine::Assets::Main().Instantiate("UI/Words/DebugBonusWord", ui.Bindings.UI.DialogCanvas);
    row->GetComponent<DebugBonusWord>()->SetWord("stab");
    row->Rect().SetAnchoredPosition({0, -600});
    for (int i = 0; i < 3; ++i) {
      Engine::Node* tile = Engine::Assets::Main().Instantiate("UI/Words/DishLetter", ui.Bindings.UI.DialogCanvas);
      // The three tiles stand at x = -220, 0 and 220 and spell A, N, T.
      tile->Rect().SetAnchoredPosition({-220.0F + 220.0F * static_cast<float>(i), 500});
      auto* letter = tile->GetComponent<DishLetter>();
      letter->SetLetter(std::string(1, "ANT"[i]));
      letter->SetColors(Engine::Color(0.2F, 0.2F, 0.3F), Engine::Color(0.9F, 0.4F, 0.1F),
                        Engine::Color(0.9F, 0.4F, 0.1F));
      // Only the middle tile is selected, so the picture shows both the plain and the outlined
      // look.
      letter->SetSelected(i == 1);
    }
    Frame(30);
    Shoot("RoundStartOverlay_DishLetters_DebugBonusWord", size);
    for (Engine::Node* node : {overlay, row}) Engine::Object::Destroy(node);
    // The tiles were not kept in variables, so they are found again by their component. The frame
    // that follows lets the destruction take effect before the next size.
    for (auto* letter : ui.Bindings.UI.DialogCanvas->GetComponentsInChildren<DishLetter>())
      Engine::Object::Destroy(&letter->GetNode());
    Frame();
  }
}

// Walks the release build's rules: a level opens once the one before it is completed, and a stage
// leads forward once its levels are done. Cells count from 0, so Level1 is the stage's second
// level.
TEST_F(WordDialogsTest, TheStageDetailsBeginAnUnlockedLevelAndPageThroughTheStages) {
  Solve(C::Level1);
  const Engine::Task<bool> answer = StageDetailsDialog::Display(Et(C::Stage1));
  Frame(3);
  const std::string cells = "**/StageDetailsDialog/Panel/LevelGrid/";
  EXPECT_EQ(ui.Harness.Find("**/StageDetailsDialog/Panel/Header").Text(), "Stage 1");
  EXPECT_EQ(ui.Harness.Find("**/StageDetailsDialog/Panel/LevelRange").Text(), "Levels 1 - 3");
  EXPECT_TRUE(ui.Harness.Find(cells + "Level1/Unlocked").Visible()) << "its previous level is completed";
  // The second level's word is "bead": four letters, so the Letters4 row is the one shown, and its
  // first letter appears as a capital B.
  EXPECT_EQ(ui.Harness.Find(cells + "Level1/Unlocked/Letters4/Letter0").Text(), "B");
  EXPECT_TRUE(ui.Harness.Find(cells + "Level1/Unlocked/Letters4").Visible());
  EXPECT_FALSE(ui.Harness.Find(cells + "Level1/Unlocked/Letters3").Visible());
  EXPECT_TRUE(ui.Harness.Find(cells + "Level0/Unlocked/Letters3").Visible());
  // The third level waits for the second, which has not been completed yet.
  EXPECT_TRUE(ui.Harness.Find(cells + "Level2/Locked").Visible());
  EXPECT_FALSE(ui.Harness.Find(cells + "Level3").Visible()) << "the stage has three levels";
  EXPECT_FALSE(ui.Harness.Find("**/StageDetailsDialog/Panel/ForwardButton").Visible()) << "its last level is open";
  EXPECT_FALSE(ui.Harness.Find("**/StageDetailsDialog/Panel/BackButton").Visible());

  // The tap itself lands, as the ASSERT demands; what must not happen is that the dialog answers.
  ASSERT_TRUE(ui.Harness.Tap(cells + "Level2"));
  Frame(3);
  EXPECT_FALSE(answer.IsCompleted()) << "a locked level ignores the tap";
  ASSERT_TRUE(ui.Harness.Tap(cells + "Level1"));
  ASSERT_TRUE(FrameUntil(answer));
  // A true answer goes with a level having begun, which the next two checks confirm in the
  // player's record.
  EXPECT_TRUE(answer.Result());
  ASSERT_NE(words.Player().GetLevelState(Et(C::Level2)), nullptr) << "the level was begun";
  EXPECT_EQ(words.Record().last_level_attempted(), C::Level2);

  // Completing the remaining two levels finishes stage 1, which is the condition for the forward
  // button when the dialog is opened again.
  Solve(C::Level2);
  Solve(C::Level3);
  const Engine::Task<bool> again = StageDetailsDialog::Display(Et(C::Stage1));
  Frame(3);
  ASSERT_TRUE(ui.Harness.Find("**/StageDetailsDialog/Panel/ForwardButton").Visible());
  ASSERT_TRUE(ui.Harness.Tap("**/StageDetailsDialog/Panel/ForwardButton"));
  Frame(3);
  EXPECT_EQ(ui.Harness.Find("**/StageDetailsDialog/Panel/Header").Text(), "Stage 2");
  EXPECT_TRUE(ui.Harness.Find("**/StageDetailsDialog/Panel/BackButton").Visible());
  // Paging reuses the same cells: Level0 now stands for "dough", the first level of stage 2, with
  // its five letters.
  EXPECT_TRUE(ui.Harness.Find(cells + "Level0/Unlocked/Letters5").Visible());
  // The tap is tried first. Either it does not land, or the button is not visible afterwards; both
  // mean stage 2 leads no further while its levels are unsolved.
  ASSERT_TRUE(ui.Harness.Tap("**/StageDetailsDialog/Panel/ForwardButton") == false ||
              !ui.Harness.Find("**/StageDetailsDialog/Panel/ForwardButton").Visible());
  ASSERT_TRUE(ui.Harness.Tap("**/StageDetailsDialog/Panel/BackButton"));
  Frame(3);
  EXPECT_EQ(ui.Harness.Find("**/StageDetailsDialog/Panel/Header").Text(), "Stage 1");
  ui.UI.OnEscapePressed();
  EXPECT_TRUE(FrameUntil(again));
}

TEST_F(WordDialogsTest, InADebugBuildEveryLevelIsOpenAndEveryStageHasItsForwardButton) {
  // emplace ends the release scope before it starts the debug one, so the two never overlap. It
  // must come before Display, as the dialog is meant to open under the debug rules.
  build.emplace(false);
  const Engine::Task<bool> answer = StageDetailsDialog::Display(Et(C::Stage1));
  Frame(3);
  const std::string cells = "**/StageDetailsDialog/Panel/LevelGrid/";
  EXPECT_TRUE(ui.Harness.Find(cells + "Level2/Unlocked").Visible()) << "nothing before it is completed";
  EXPECT_FALSE(ui.Harness.Find(cells + "Level2/Locked").Visible());
  ASSERT_TRUE(ui.Harness.Find("**/StageDetailsDialog/Panel/ForwardButton").Visible()) << "no level is completed";
  ASSERT_TRUE(ui.Harness.Tap("**/StageDetailsDialog/Panel/ForwardButton"));
  Frame(3);
  EXPECT_EQ(ui.Harness.Find("**/StageDetailsDialog/Panel/Header").Text(), "Stage 2");
  // This begins level 4 although levels 1 to 3 were never solved, and does so from a page other
  // than the one the dialog opened on.
  ASSERT_TRUE(ui.Harness.Tap(cells + "Level0"));
  ASSERT_TRUE(FrameUntil(answer));
  EXPECT_TRUE(answer.Result());
  EXPECT_NE(words.Player().GetLevelState(Et(C::Level4)), nullptr) << "the later stage began";
}

// The dialog vanishes between sending its command and hearing the answer. Its caller must still be
// answered, and the late answer must not run the closing steps on a dialog that no longer exists.
TEST_F(WordDialogsTest, AStageDetailsDialogDestroyedBeforeItsLevelBeginsAnswersAndClosesNothingLater) {
  Solve(C::Level1);
  const Engine::Task<bool> answer = StageDetailsDialog::Display(Et(C::Stage1));
  Frame(3);
  // The level's command waits on its way, as it does to a command service.
  RecordingSimulation held;
  held.HoldAnswers = true;
  // The real manager is kept so it can be put back at the end: held is a local, and the locator
  // must not point at it once the test returns.
  ISimulationManager* pipeline = ServiceLocator::SimulationManager();
  ServiceLocator::SetSimulationManager(&held);
  ASSERT_TRUE(ui.Harness.Tap("**/StageDetailsDialog/Panel/LevelGrid/Level1"));
  // Proves the tap got as far as sending the command; with the answer held back, the dialog is now
  // waiting in the middle of beginning the level.
  ASSERT_EQ(held.Count(game::PlayerCommand::kBeginLevel), 1);
  // Torn down without a close.
  Engine::Object::Destroy(&ui.Harness.Find("**/StageDetailsDialog").One());
  Frame();
  ASSERT_FALSE(ui.Harness.Find("**/StageDetailsDialog").Exists());
  EXPECT_TRUE(answer.IsCompleted()) << "the caller hears the dialog is done";
  // Cleared after the teardown, so that the loop below sees only what the late answer causes.
  words.Stats.Counts.clear();
  game::PlayerCommandResult done;
  done.set_successful(true);
  // Now the begin command succeeds, with its dialog already gone. The frames after it give
  // whatever was waiting on the answer the chance to run.
  held.Answer.TrySetResult(done);
  Frame(3);
  ServiceLocator::SetSimulationManager(pipeline);
  // No counts at all passes as well; only a popup_closed among them fails.
  for (const auto& count : words.Stats.Counts) {
    EXPECT_NE(count.Action, StatsAction::popup_closed) << "the gone dialog must not close again";
  }
}

// Covers level data the cells cannot show plainly: none at all, a word too long for any row, and a
// letter made of two code points.
TEST_F(WordDialogsTest, AWordOutsideTheRowsShowsNoLettersAndALevelWithoutDataStaysLoading) {
  Solve(C::Level1);
  Solve(C::Level2);
  Solve(C::Level3);
  Solve(C::Level4);
  Solve(C::Level5);
  // Level 5 is completed, so its cell is not held back by a lock; the erased data is the only
  // reason left for it to stay loading.
  levels.Levels.erase("eagle");
  const Engine::Task<bool> stage2 = StageDetailsDialog::Display(Et(C::Stage2));
  Frame(3);
  const std::string cells = "**/StageDetailsDialog/Panel/LevelGrid/";
  EXPECT_TRUE(ui.Harness.Find(cells + "Level1/Loading").Visible()) << "no data for it";
  ui.UI.OnEscapePressed();
  ASSERT_TRUE(FrameUntil(stage2));

  // The level's file is "fables", its word "tablespoon": a file id need not be the word.
  const Engine::Task<bool> stage3 = StageDetailsDialog::Display(Et(C::Stage3));
  Frame(3);
  EXPECT_TRUE(ui.Harness.Find(cells + "Level0/Unlocked").Visible());
  // The rows run from three to seven letters, so "tablespoon" matches none. The cell is still
  // unlocked, only without letters.
  for (const char* row : {"Letters3", "Letters4", "Letters5", "Letters6", "Letters7"}) {
    EXPECT_FALSE(ui.Harness.Find(cells + "Level0/Unlocked/" + row).Visible()) << "ten letters fit no row";
  }
  // Seven letters, one of them an e with a combining accent.
  levels.Levels["fables"] = C::LevelData(6, "table\u0301ts");
  // The data was swapped while stage 3 was on the screen. Paging back and forward makes the dialog
  // build the page again from the new word.
  ui.Harness.Tap("**/StageDetailsDialog/Panel/BackButton");
  Frame(3);
  ui.Harness.Tap("**/StageDetailsDialog/Panel/ForwardButton");
  Frame(3);
  EXPECT_TRUE(ui.Harness.Find(cells + "Level0/Unlocked").Visible());
  // The letters are t, a, b, l, é, t, s, so the accented one has index 4 and the last has index 6.
  // The accent must stay with its e: counted by code points the word would have eight letters and
  // fit no row.
  EXPECT_EQ(ui.Harness.Find(cells + "Level0/Unlocked/Letters7/Letter4").Text(), "E\u0301");
  EXPECT_EQ(ui.Harness.Find(cells + "Level0/Unlocked/Letters7/Letter6").Text(), "S");
  ui.UI.OnEscapePressed();
  ASSERT_TRUE(FrameUntil(stage3));
}

TEST_F(WordDialogsTest, TheBonusWordListHidesItsOkButtonFromTenWords) {
  // The two counts sit on either side of the limit: nine words keep the button, ten hide it. The
  // back key closes the dialog in both cases, and the answer is true.
  for (const std::size_t count : {9u, 10u}) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < count; ++i) found.push_back("w" + std::to_string(i));
    const Engine::Task<bool> answer = BonusWordsDialog::Display(found, 0);
    Frame(3);
    EXPECT_EQ(ui.Harness.Find("**/BonusWordDialog/Panel/OKButton").Visible(), count < 10) << count;
    EXPECT_EQ(ui.Harness.Find("**/BonusWordDialog/Panel/FoundTotal").Text(), std::to_string(count) + " Found!");
    EXPECT_TRUE(ui.Harness.Find("**/Word/Text").Exists());
    ui.UI.OnEscapePressed();
    ASSERT_TRUE(FrameUntil(answer));
    EXPECT_TRUE(answer.Result());
  }
}

// Each variant is tried one coin short and then with the exact price, which pins the limit: 89
// coins lead to the shop and 90 are enough, or 29 and 30 for variant 1.
TEST_F(WordDialogsTest, TheExtraLetterCostsByVariantAndSendsAShortPlayerToTheShop) {
  CountingShop shop;
  struct Case {
    std::int32_t variant;
    std::int32_t cost;
  };
  for (const Case c : {Case{0, 90}, Case{1, 30}, Case{2, 90}}) {
    SCOPED_TRACE(c.variant);
    // The variant is set before Display, so the dialog opens with the price and the offer picture
    // that belong to it.
    variants[ExtraLetterPowerupDialog::ExperimentName] = c.variant;
    (*words.Record().mutable_wallet())[KnownETs::Coins] = c.cost - 1;
    const Engine::Task<bool> answer = ExtraLetterPowerupDialog::Display(&shop);
    Frame(3);
    EXPECT_EQ(ui.Harness.Find("**/ExtraLetterPowerupDialog/Panel/Cost/Amount").Text(), std::to_string(c.cost));
    EXPECT_TRUE(ui.Harness.Find("**/ExtraLetterPowerupDialog/Panel/Offer" + std::to_string(c.variant)).Visible());
    ASSERT_TRUE(ui.Harness.Tap("**/BuyButton"));
    Frame(3);
    EXPECT_FALSE(answer.IsCompleted()) << "one coin short: the shop opens and the offer stays";
    EXPECT_EQ(shop.sources.back(), "extra_letter_powerup");
    (*words.Record().mutable_wallet())[KnownETs::Coins] = c.cost;
    // The same dialog is still open, and the coins were added behind its back. The second tap
    // therefore shows that the balance is read at the tap and not when the dialog opened.
    ASSERT_TRUE(ui.Harness.Tap("**/BuyButton"));
    ASSERT_TRUE(FrameUntil(answer));
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(words.Record().wallet().at(KnownETs::Coins), c.cost) << "the dialog charges nothing";
  }
  // The player can still afford the offer here, so the false answer comes from the close button
  // and not from a lack of coins.
  const Engine::Task<bool> declined = ExtraLetterPowerupDialog::Display(&shop);
  Frame(3);
  ASSERT_TRUE(ui.Harness.Tap("**/ExtraLetterPowerupDialog/Panel/CloseButton"));
  ASSERT_TRUE(FrameUntil(declined));
  EXPECT_FALSE(declined.Result());
}

// The dialogs read their flags differently: the submit help counts any stored value as seen, while
// the tutorial still shows itself at 0.
TEST_F(WordDialogsTest, HelpAndTutorialDialogsRememberTheyWereSeen) {
  EXPECT_FALSE(BonusTilesHelpDialog::HasSeen());
  (*words.Record().mutable_flags())[WordSubmitHelpDialog::kSeenFlag] = 0;
  EXPECT_TRUE(WordSubmitHelpDialog::HasSeen()) << "a flag of 0 was seen";
  (*words.Record().mutable_flags())[ScrambleTutorialDialog::SeenFlag] = 0;
  EXPECT_TRUE(ScrambleTutorialDialog::ShouldShow()) << "a flag of 0 still shows it";

  const Engine::Task<bool> tiles = BonusTilesHelpDialog::Display();
  Frame(3);
  EXPECT_EQ(ui.Harness.Find("**/DLRow/Tile/Label").Text(), "DL");
  ASSERT_TRUE(ui.Harness.Tap("**/BonusTilesHelpDialog/Panel/OkButton"));
  ASSERT_TRUE(FrameUntil(tiles));
  EXPECT_TRUE(tiles.Result());
  EXPECT_TRUE(BonusTilesHelpDialog::HasSeen());

  const Engine::Task<bool> tutorial = ScrambleTutorialDialog::Display();
  Frame(3);
  // Checked while the tutorial is still open: showing it is enough to mark it, without reaching
  // the last slide.
  EXPECT_FALSE(ScrambleTutorialDialog::ShouldShow());
  EXPECT_TRUE(ui.Harness.Find("**/ScrambleTutorialDialog/Panel/ContinueButton").Visible());
  EXPECT_FALSE(ui.Harness.Find("**/ScrambleTutorialDialog/Panel/CloseButton").Visible());
  // Two taps lead to the last slide, with a second after each for the slide to change. Only there
  // does the close button take the place of the continue button.
  for (int page = 0; page < 2; ++page) {
    ASSERT_TRUE(ui.Harness.Tap("**/ScrambleTutorialDialog/Panel/ContinueButton"));
    ui.Harness.Advance(1.0);
  }
  EXPECT_TRUE(ui.Harness.Find("**/ScrambleTutorialDialog/Panel/CloseButton").Visible()) << "every slide was seen";
  EXPECT_FALSE(ui.Harness.Find("**/ScrambleTutorialDialog/Panel/ContinueButton").Visible());
  ASSERT_TRUE(ui.Harness.Tap("**/ScrambleTutorialDialog/Panel/CloseButton"));
  ASSERT_TRUE(FrameUntil(tutorial));
  // Unlike the tiles help above, the tutorial answers false when it is closed.
  EXPECT_FALSE(tutorial.Result());
}

// Multipliers are keyed by round from 1, while the containers count from 0. With entries for
// rounds 1 and 3 only, the container at index 1 stays hidden.
TEST_F(WordDialogsTest, TheRoundOverlayShowsTheRoundsThatHaveMultipliers) {
  Engine::Node* node = Engine::Assets::Main().Instantiate("UI/Words/RoundStartOverlay", ui.Bindings.UI.DialogCanvas);
  auto& overlay = *node->GetComponent<RoundStartOverlay>();
  game::ZindleBoardComponent board;
  (*board.mutable_turn_letter_multiplier())[1] = 1.5F;
  (*board.mutable_turn_letter_multiplier())[3] = 2;
  const auto first = overlay.Display(board, 1, 1);
  Frame();
  EXPECT_TRUE(node->ActiveSelf());
  // Round 1 of 1 is also the last round, so the final title wins and the bottom text is hidden.
  EXPECT_EQ(overlay.RoundText->Text(), "Final round!");
  EXPECT_FALSE(overlay.BottomText->GetNode().ActiveSelf());
  EXPECT_TRUE(overlay.RoundContainers[0]->GetNode().ActiveSelf());
  EXPECT_FALSE(overlay.RoundContainers[1]->GetNode().ActiveSelf());
  EXPECT_TRUE(overlay.RoundContainers[2]->GetNode().ActiveSelf());
  EXPECT_EQ(overlay.RoundMultiplierLabels[0]->Text(), "x1.5");
  EXPECT_EQ(overlay.RoundContainers[0]->State(), std::optional<std::string>("active"));
  EXPECT_EQ(overlay.RoundContainers[2]->State(), std::optional<std::string>("inactive"));
  // The expected x is 610 + 11.25 = 621.25. The third container keeps its two steps of 305 even
  // though the one between is hidden.
  EXPECT_FLOAT_EQ(overlay.RoundContainers[2]->GetNode().Rect().AnchoredPosition().x, 2 * 305 + 45 * 0.25F);
  EXPECT_FALSE(first.IsCompleted()) << "it waits its first-round time";
  EXPECT_TRUE(FrameUntil(first, 300));

  (*board.mutable_turn_letter_multiplier())[2] = 1.75F;
  // The same overlay is shown again, now with a multiplier for round 2, so this also checks that
  // nothing of the first display sticks.
  const auto second = overlay.Display(board, 2, 3);
  Frame();
  EXPECT_EQ(overlay.RoundText->Text(), "Round 2 of 3");
  EXPECT_TRUE(overlay.BottomText->GetNode().ActiveSelf());
  EXPECT_FLOAT_EQ(overlay.RoundContainers[0]->GetNode().Rect().AnchoredPosition().x, 0) << "the previous round at 0";
  ASSERT_TRUE(FrameUntil(second, 300));
  // The task completes without promising that the slide is over, so a further second passes before
  // the resting place is measured.
  ui.Harness.Advance(1.0);
  EXPECT_NEAR(overlay.RoundContainers[1]->GetNode().Rect().AnchoredPosition().x, 0, 0.01)
      << "the current round slides to where round 1 stood";
  overlay.Hide();
  EXPECT_FALSE(node->ActiveSelf());
}

TEST_F(WordDialogsTest, ADishLetterTintsAndOutlinesItsSelection) {
  Engine::Node* node = Engine::Assets::Main().Instantiate("UI/Words/DishLetter", ui.Bindings.UI.DialogCanvas);
  auto& letter = *node->GetComponent<DishLetter>();
  // A scale other than 1 shows that the punch starts from and returns to the tile's own scale: it
  // swings from 2 towards 2.4 and back.
  letter.SetScale({2, 2, 2});
  letter.SetColors(Engine::Color(0.1F, 0.2F, 0.3F, 0.5F), Engine::Color(0.9F, 0.5F, 0.1F, 0.2F),
                   Engine::Color(1, 1, 1, 0.4F));
  EXPECT_EQ(letter.Letter->GetColor(), Engine::Color(0.1F, 0.2F, 0.3F, 1)) << "the letter is opaque";
  EXPECT_EQ(letter.Outline->GetColor(), Engine::Color(1, 1, 1, 0.4F)) << "the outline keeps its alpha";
  letter.SetSelected(true);
  EXPECT_EQ(letter.Letter->GetColor(), Engine::Color(0.9F, 0.5F, 0.1F, 1));
  EXPECT_TRUE(letter.Outline->GetNode().ActiveSelf());
  // After 0.1 seconds the punch is still in its outward half, which lasts 0.175 seconds. The next
  // half second carries it past its whole 0.35 seconds.
  ui.Harness.Advance(0.1);
  EXPECT_GT(node->Rect().LocalScale().x, 2.0F) << "punched";
  ui.Harness.Advance(0.5);
  EXPECT_FLOAT_EQ(node->Rect().LocalScale().x, 2.0F);
  letter.SetSelected(false);
  EXPECT_FALSE(letter.Outline->GetNode().ActiveSelf());
  EXPECT_EQ(letter.Letter->GetColor(), Engine::Color(0.1F, 0.2F, 0.3F, 1));

  Engine::Node* word = Engine::Assets::Main().Instantiate("UI/Words/DebugBonusWord", ui.Bindings.UI.DialogCanvas);
  word->GetComponent<DebugBonusWord>()->SetWord("quiz");
  EXPECT_EQ(word->GetComponent<DebugBonusWord>()->Word->Text(), "QUIZ");
}

}  // namespace
}  // namespace Vevidu::Game
