// The temple's screen and dialogs headless: a door played tile by tile, the
// last door, the first-visit tutorial, the pickaxe shop and the reminder, and
// pictures of each at the phone sizes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/hub/GameTime.h"
#include "common/text/Loc.h"
#include "content/testing/BakedSheets.h"
#include "engine/core/TestLogSink.h"
#include "engine/render/RgbaImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/test/NodeQuery.h"
#include "engine/test/ScreenCheckTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/rewards/temple/TempleBoards.h"
#include "features/rewards/temple/TempleCarouselView.h"
#include "features/rewards/temple/TempleDialogParams.h"
#include "features/rewards/temple/TempleHudButton.h"
#include "features/rewards/temple/TempleManager.h"
#include "features/rewards/temple/TemplePurchasePickaxeDialog.h"
#include "features/rewards/temple/TempleReminderDialog.h"
#include "features/rewards/temple/TempleScreenView.h"
#include "features/rewards/temple/TempleTemplates.h"
#include "features/rewards/temple/TempleTutorialDialog.h"
#include "features/rewards/temple/TempleWidgets.h"
#include "features/rewards/temple/testing/TempleScreenTestBed.h"
#include "features/shop/IAPCelebrationDialog.h"
#include "features/shop/ShopDialogParameters.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/commands/SetTimerCommand.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/testing/PhoneScreens.h"
#include "ui/testing/ScreenFindings.h"
#include "ui/testing/ShownAdBanner.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Gem = TempleScreenView::TempleGem;

std::string CellPath(std::size_t door, TempleCell cell) {
  return "**/Board" + std::to_string(door + 1) + "/Cells/Cell" + std::to_string(cell.Row) + "_" +
         std::to_string(cell.Column);
}

// Lists the cells a gem covers, row by row from its origin, so the first entry is the origin
// itself. A gem two wide and one high at row 1, column 2 gives (1,2) and (1,3). The gem must
// already have been placed: BoardOrigin is dereferenced without a check, and an empty optional
// there is undefined behaviour.
std::vector<TempleCell> Footprint(const Gem& gem) {
  std::vector<TempleCell> cells;
  for (std::int32_t r = 0; r < gem.gridHeight; ++r) {
    for (std::int32_t c = 0; c < gem.gridWidth; ++c)
      cells.push_back({gem.BoardOrigin->Row + r, gem.BoardOrigin->Column + c});
  }
  return cells;
}

// Collects the found_gem property of the recorded temple_use_axe events, one entry per event. The
// property is read as a string, so the values compared are words such as "partial", not booleans
// or numbers.
std::vector<std::string> FoundGem(TempleScreenTestBed& bed) {
  std::vector<std::string> found;
  for (const StatsProperties* p : bed.Counted(StatsAction::temple_use_axe)) {
    found.push_back(std::get<std::string>(p->at(StatsProp::found_gem)));
  }
  return found;
}

// What the screen checks find on the temple screen as the harness draws it now, beyond what the table excuses.
std::vector<std::string> TempleFindings(Engine::Harness& harness) {
  // The static makes the table load on the first call and serve the later ones, which matters
  // because this runs inside loops over many screen sizes.
  static const auto table = Engine::ScreenCheckTable::Load(VEVIDU_SCREEN_CHECKS);
  std::vector<std::string> found;
  // The scan needs two things from the harness: the shown nodes and the pixels of the current
  // frame. Callers therefore run the frames they want judged before calling, and the result holds
  // for that moment of the animation alone.
  for (const Engine::ScreenScan::Finding& finding :
       Engine::ScreenScan::Run(harness.Shown(), harness.Pixels(), table.RulesFor("UI/Screens/Temple"))) {
    if (!table.Excuses("UI/Screens/Temple", finding)) found.push_back(finding.node + ": " + finding.text);
  }
  return found;
}

// A seasoned player: the tutorial is done and the pickaxes are plenty.
class TempleScreenTest : public ::testing::Test {
 protected:
  // Everything the screen reads when it opens is put in place here, before a test calls
  // OpenScreen: the number of finished doors decides which board is active, and the set flag keeps
  // the tutorial dialog from covering the board. Sixty pickaxes are more than the gem cells of a
  // door need, so no test runs into the purchase dialog by accident.
  explicit TempleScreenTest(std::int32_t doorsCompleted = 0) {
    bed.Temple.CurrentState().set_doors_completed(doorsCompleted);
    bed.Temple.Bed->Run(SetFlagCommand::Create(TempleScreenView::TutorialFlag, 1));
    bed.Temple.SetPickaxes(60);
  }

  // Breaks every cell of every gem of the door, waiting out each break.
  void BreakEveryGem(TempleScreenView& screen, std::size_t door) {
    // An ASSERT in a helper returns from the helper alone, not from the test that called it. A
    // failed tap therefore ends the breaking here, and the caller still goes on to its own
    // expectations, which then fail as well; read the first failure in the log.
    for (const Gem& gem : screen.doors[door].gems) {
      for (const TempleCell cell : Footprint(gem)) {
        ASSERT_TRUE(bed.Click(CellPath(door, cell))) << CellPath(door, cell);
        // Input is blocked while a break's sequence runs, so the next tap has to wait until this
        // one has finished. After the last cell the door's own sequence is still under way when
        // this returns, which is why callers run several more seconds.
        bed.Run(1.5);
      }
    }
  }

  // GoogleTest builds a new fixture object for each test, so the bed, with its player, clock and
  // recorded events, is not carried from one test to the next.
  TempleScreenTestBed bed;
};

// Follows one door from its first tap to the next board: a miss, half a gem, the whole gem, and
// then the remaining gems up to the chest. The state, the statistics and the visible nodes are
// compared at each stage, so the order of the taps and the waits between them are part of the
// test.
TEST_F(TempleScreenTest, ADoorPlayedTileByTile) {
  TempleScreenView* screen = bed.OpenScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsInitialized());
  auto& door = screen->doors[0];
  // The sample's first board: a 2x1, a 1x2 and a 1x1 gem on 4x4 cells.
  const Gem& wide = door.gems[0];
  ASSERT_EQ(wide.gridWidth * wide.gridHeight, 2);
  TempleCell empty{-1, -1};
  // Looks for a cell without a gem instead of naming one, because the layout comes from the seed.
  // The three gems cover 2 + 2 + 1 = 5 of the 16 cells, so one exists. The break leaves the inner
  // loop and the test on empty.Row ends the outer one; a row still at -1 means nothing was found.
  for (std::int32_t r = 0; r < 4 && empty.Row < 0; ++r) {
    for (std::int32_t c = 0; c < 4; ++c) {
      if (!screen->IsGemPieceAt(r, c)) {
        empty = {r, c};
        break;
      }
    }
  }
  ASSERT_GE(empty.Row, 0);
  const std::vector<TempleCell> wideCells = Footprint(wide);

  ASSERT_TRUE(bed.Click(CellPath(0, empty)));
  bed.Run(1);
  ASSERT_TRUE(bed.Click(CellPath(0, wideCells[0])));
  bed.Run(1);
  // With one of its two cells open the gem is not yet found, so its picture has to stay on the
  // board.
  EXPECT_TRUE(wide.boardGem->ActiveSelf());
  ASSERT_TRUE(bed.Click(CellPath(0, wideCells[1])));
  bed.Run(0.35);  // the gem is in flight
  // In flight the gem is in neither place: the board's picture is already hidden and the door's is
  // not yet shown. Checking both catches a gem drawn twice as well as one that reaches its socket
  // too early.
  EXPECT_FALSE(wide.boardGem->ActiveSelf());
  EXPECT_FALSE(wide.doorGem->ActiveSelf());
  bed.Run(2);
  EXPECT_TRUE(wide.doorGem->ActiveSelf());
  // The three taps in order: the empty cell, the first half of the wide gem, and the half that
  // completes it.
  EXPECT_EQ(FoundGem(bed), (std::vector<std::string>{"false", "partial", "complete"}));
  // The cleared tiles are stored as a flat list with a row and a column for each cell, so three
  // broken cells make six numbers. The miss counts too: it clears a tile and costs a pickaxe,
  // hence 60 - 3 = 57 on the next line.
  EXPECT_EQ(bed.Temple.Bed->Record().temple_state().tiles_cleared_size(), 6);
  EXPECT_EQ(bed.Temple.Pickaxes(), 57);

  // The last gem opens the door in the same break: its chest shows exactly what the command paid.
  const std::int32_t coins = bed.Temple.Coins();
  // Starts at the second gem, since the first is already broken and its tiles are gone. The coins
  // were read just before this loop so that the later comparison isolates what the chest pays.
  for (std::size_t g = 1; g < door.gems.size(); ++g) {
    const std::vector<TempleCell> cells = Footprint(door.gems[g]);
    for (std::size_t i = 0; i < cells.size(); ++i) {
      ASSERT_TRUE(bed.Click(CellPath(0, cells[i])));
      // After the very last cell only a tenth of a second passes, so that the polling below can
      // catch the chest in the act of showing its reward. The other taps wait the full two
      // seconds, enough for a gem to fly home before the next tap.
      bed.Run(g + 1 == door.gems.size() && i + 1 == cells.size() ? 0.1 : 2);
    }
  }
  bool chestShown = false;
  // Steps in twentieths of a second for at most 100 x 0.05 = 5 seconds and stops as soon as the
  // chest shows something. This keeps the test independent of the exact length of the door's
  // opening.
  for (int i = 0; i < 100 && !chestShown; ++i) {
    bed.Run(0.05);
    chestShown = !door.chest->ShownItems.empty();
  }
  ASSERT_TRUE(chestShown);
  bed.Run(1);
  // Read a second after the first item appeared, so a further reward added late would be counted
  // too.
  EXPECT_EQ(door.chest->ShownItems.size(), 1U);
  EXPECT_EQ(bed.Temple.Coins(), coins + 10);
  // The input blocker has to stay up through the chest and the slide to the next board; a tap let
  // through here would reach a board that is on its way out. Five seconds later it must be down
  // again, or the screen would remain locked.
  EXPECT_TRUE(screen->clickCatch->ActiveSelf());
  bed.Run(5);
  EXPECT_FALSE(screen->clickCatch->ActiveSelf());
  EXPECT_EQ(bed.Temple.Bed->Record().temple_state().doors_completed(), 1);
  // Finishing a door empties the list of cleared tiles. Otherwise the next board, which reads the
  // same list, would open with the old door's holes in it.
  EXPECT_TRUE(bed.Temple.Bed->Record().temple_state().tiles_cleared().empty());
  // Five doors leave four steps between them, so one finished door fills 1/4 of the bar. The other
  // tests here show the same scale: 2 doors give 0.5 and 4 give 1.0.
  EXPECT_FLOAT_EQ(screen->progressBar->FillAmount(), 0.25F);
  EXPECT_TRUE(screen->doors[1].board->ActiveSelf());
  EXPECT_FALSE(screen->doors[0].board->ActiveSelf());
  EXPECT_EQ(bed.Counted(StatsAction::temple_win_checkpoint).size(), 1U);
}

TEST_F(TempleScreenTest, ReEnteringShowsTheSavedBoard) {
  // The gems of the window as any screen lays them out: the first door's
  // first gem fully broken, then every cell of the other gems too.
  const std::vector<TempleBoard> boards(TempleBoards::Doors().begin(), TempleBoards::Doors().end());
  // Layouts are not saved, so the test works them out again from the window's start and the same
  // boards. This agrees with the screen only as long as both use the same seed and the same board
  // order; the checks on gem 0 below depend on that.
  const auto layouts = TempleGemLayout::LayOutDoors(static_cast<std::int32_t>(TempleTestBed::Start), boards);
  // A layout is optional for each door, so it has to be checked before breakGem dereferences it.
  ASSERT_TRUE(layouts[0].has_value());
  game::TempleState& state = bed.Temple.CurrentState();
  // Writes a gem's cells straight into the saved state, as a row followed by a column, without a
  // tap, a pickaxe or an event. The local gem carries just a size and an origin, which is what
  // Footprint reads; its node handles stay empty.
  const auto breakGem = [&state, &boards, &layouts](std::size_t g) {
    Gem gem;
    gem.gridWidth = boards[0].Gems[g].Width;
    gem.gridHeight = boards[0].Gems[g].Height;
    gem.BoardOrigin = (*layouts[0])[g];
    for (const TempleCell cell : Footprint(gem)) {
      state.add_tiles_cleared(cell.Row);
      state.add_tiles_cleared(cell.Column);
    }
  };
  breakGem(0);
  TempleScreenView* screen = bed.OpenScreen();
  ASSERT_NE(screen, nullptr);
  // The screen has to derive a found gem from the cleared tiles alone: its picture is gone from
  // the board, its socket on the door is filled and its tile is open, while the untouched second
  // gem remains in place.
  EXPECT_FALSE(screen->doors[0].gems[0].boardGem->ActiveSelf());
  EXPECT_TRUE(screen->doors[0].gems[0].doorGem->ActiveSelf());
  EXPECT_TRUE(screen->doors[0].gems[1].boardGem->ActiveSelf());
  EXPECT_FALSE(screen->doors[0].Cell((*layouts[0])[0])->tile->ActiveSelf());
  EXPECT_EQ(bed.Temple.Bed->Record().temple_state().doors_completed(), 0);

  // Every gem found but the door never opened (the game stopped in between):
  // showing the screen opens it at once.
  bed.Scene->GetActiveScreenView()->Back();
  bed.Run(1);
  // Starts at 1 because gem 0 is already in the list, and adding it again would store its cells
  // twice. The edit happens after the screen was left, so the door can be completed only by what
  // the next opening finds in the state.
  for (std::size_t g = 1; g < boards[0].Gems.size(); ++g) breakGem(g);
  bed.OpenScreen();
  bed.Run(8);
  EXPECT_EQ(bed.Temple.Bed->Record().temple_state().doors_completed(), 1);
}

// TEST_F builds its fixture without arguments, so a different starting door needs a subclass that
// passes the count on. One finished door makes index 1, the second board, the active one.
class TempleSecondDoorTest : public TempleScreenTest {
 protected:
  TempleSecondDoorTest() : TempleScreenTest(1) {}
};

TEST_F(TempleSecondDoorTest, TheProgressBarMovesFromAQuarterToAHalf) {
  TempleScreenView* screen = bed.OpenScreen();
  ASSERT_NE(screen, nullptr);
  // The bar has to stand at the saved progress as soon as the screen opens, before anything is
  // broken; the later value shows that it then moved by one step.
  EXPECT_FLOAT_EQ(screen->progressBar->FillAmount(), 0.25F);
  BreakEveryGem(*screen, 1);
  bed.Run(6);
  EXPECT_FLOAT_EQ(screen->progressBar->FillAmount(), 0.5F);
  EXPECT_EQ(bed.Temple.Bed->Record().temple_state().doors_completed(), 2);
}

class TempleLastDoorTest : public TempleScreenTest {
 protected:
  // Four finished doors leave index 4, the fifth and last, to be played.
  TempleLastDoorTest() : TempleScreenTest(4) {}
};

TEST_F(TempleLastDoorTest, TheFifthDoorLeavesTheScreen) {
  TempleScreenView* screen = bed.OpenScreen();
  ASSERT_NE(screen, nullptr);
  // The bar is already full before the last door is played, since 4 of 4 steps are done. The fifth
  // door therefore has no progress left to show and ends the temple instead.
  EXPECT_FLOAT_EQ(screen->progressBar->FillAmount(), 1.0F);
  BreakEveryGem(*screen, 4);
  bed.Run(8);
  EXPECT_EQ(bed.Temple.Bed->Record().temple_state().doors_completed(), 5);
  // With the last door open the temple counts as inactive even though its time window is still
  // running, and the player is taken back to the lobby without a tap.
  EXPECT_FALSE(bed.Temple.Temple.IsActive());
  ASSERT_NE(bed.Scene->GetActiveScreenView(), nullptr);
  EXPECT_EQ(bed.Scene->GetActiveScreenView()->Id(), "Lobby");
}

// Uses a bare bed instead of the fixture, because the fixture sets the tutorial flag and the
// dialog would then not appear.
TEST(TempleTutorialTest, AFirstVisitPointsAtATwoCellGem) {
  TempleScreenTestBed bed;
  bed.Temple.CurrentState();
  bed.Temple.SetPickaxes(3);
  TempleScreenView* screen = bed.OpenScreen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(bed.Shown("**/TempleTutorialDialog/**/Close"));
  // The flag is expected while the dialog is still open, so a player who quits at this point does
  // not get the tutorial again.
  EXPECT_EQ(bed.Temple.Bed->Player().GetFlag(TempleScreenView::TutorialFlag, 0), 1);
  ASSERT_TRUE(bed.Click("**/TempleTutorialDialog/**/Close"));
  bed.Run(0.5);
  ASSERT_TRUE(screen->IsTutorialWaiting());
  EXPECT_TRUE(screen->tutorialContainer->ActiveSelf());
  const Gem& pointed = screen->doors[0].gems[0];
  TempleTile* cell = screen->doors[0].Cell(*pointed.BoardOrigin);
  Engine::Node* clone = nullptr;
  // The tutorial highlights a copy of the cell, placed in its own container under the same name as
  // the original. The name is what finds it, and the position check below proves that the copy
  // lies over the cell it stands for.
  for (Engine::Node* child : screen->tutorialContainer->Children()) {
    if (child->Name() == cell->GetNode().Name()) clone = child;
  }
  ASSERT_NE(clone, nullptr);
  const auto at = clone->Rect().WorldPosition();
  const auto want = cell->GetNode().Rect().WorldPosition();
  EXPECT_NEAR(at.x, want.x, 0.5F);
  EXPECT_NEAR(at.y, want.y, 0.5F);
  // The tap goes to the board's own cell, not to the copy. Breaking it ends the wait, hides the
  // container and records the tutorial as complete once.
  ASSERT_TRUE(bed.Click(CellPath(0, *pointed.BoardOrigin)));
  bed.Run(1.5);
  EXPECT_FALSE(screen->IsTutorialWaiting());
  EXPECT_FALSE(screen->tutorialContainer->ActiveSelf());
  EXPECT_FALSE(cell->tile->ActiveSelf());
  EXPECT_EQ(bed.Counted(StatsAction::temple_ftue_complete).size(), 1U);
}

// A first visit followed as a player follows it, at each size the walks take, with the banner up and down: the
// dialog's button and the pointed cell are tapped where they are drawn, through the hit test. The hand's tip stands
// on the highlighted cell, near its right edge, and the tap on that cell breaks the board's own cell beneath.
TEST(TempleTutorialTest, APlayerTapsWhereTheHandPointsAndThatCellBreaks) {
  for (const bool bannerUp : {false, true}) {
    for (const ScreenSize size : kWalkSizes) {
      SCOPED_TRACE(size.Name() + (bannerUp ? " with the banner up" : " with the banner down"));
      TempleScreenTestBed bed({.width = size.width, .height = size.height});
      // The optional lets one loop body serve both cases. The banner goes up before the screen
      // opens, so the layout is made with it in place, and being declared after the bed it is
      // destroyed first, while the UI it refers to still exists.
      std::optional<ShownAdBanner> banner;
      if (bannerUp) banner.emplace(bed.UI.UI);
      bed.Temple.CurrentState();
      bed.Temple.SetPickaxes(3);
      TempleScreenView* screen = bed.OpenScreen();
      ASSERT_NE(screen, nullptr);
      ASSERT_TRUE(bed.Shown("**/TempleTutorialDialog/**/Close"));
      ASSERT_TRUE(bed.UI.Harness.Tap("**/TempleTutorialDialog/**/Close"));
      // Runs single frames, for at most 600 / 60 = 10 seconds, until the tutorial waits for its
      // tap. The extra frame after the loop gets the highlight drawn before its rectangle is
      // measured.
      for (int frame = 0; frame < 600 && !screen->IsTutorialWaiting(); ++frame) bed.Run(1.0 / 60);
      ASSERT_TRUE(screen->IsTutorialWaiting());
      bed.Run(1.0 / 60);
      const Gem& pointed = screen->doors[0].gems[0];
      ASSERT_EQ(pointed.gridWidth * pointed.gridHeight, 2);
      // One name serves two lookups: the full path finds the board's cell, and the part after the
      // last slash, such as "Cell1_2", finds its highlighted copy under the tutorial node.
      const std::string cell = CellPath(0, *pointed.BoardOrigin);
      const Engine::Rect drawn =
          bed.UI.Harness.Find("**/Temple/Tutorial/" + cell.substr(cell.rfind('/') + 1)).ScreenRect();
      const Engine::Rect beneath = bed.UI.Harness.Find(cell).ScreenRect();
      EXPECT_NEAR(drawn.x, beneath.x, 0.5F);
      EXPECT_NEAR(drawn.y, beneath.y, 0.5F);
      // The centre of the hand's rectangle is taken as its fingertip, so the picture has to be
      // placed with the tip in the middle for these bounds to mean what they say.
      const Engine::Vec2 tip = bed.UI.Harness.Find("**/Temple/Tutorial/Hand").ScreenRect().Center();
      EXPECT_GT(tip.x, drawn.Center().x) << "the tip on the cell's right half";
      EXPECT_LT(tip.x, drawn.XMax());
      EXPECT_NEAR(tip.y, drawn.Center().y, 0.5F);
      EXPECT_THAT(TempleFindings(bed.UI.Harness), ::testing::IsEmpty()) << "the hand, held to its own cell";
      // Presses at a point on the screen instead of naming a node, so whatever lies on top there
      // receives the tap. A highlight or hand that swallowed it would leave the tutorial waiting
      // until the loop below runs out.
      bed.UI.Harness.PointerDown(drawn.Center());
      bed.UI.Harness.PointerUp(drawn.Center());
      for (int frame = 0; frame < 600 && screen->IsTutorialWaiting(); ++frame) bed.Run(1.0 / 60);
      EXPECT_FALSE(screen->IsTutorialWaiting());
      bed.Run(1.5);
      EXPECT_FALSE(screen->doors[0].Cell(*pointed.BoardOrigin)->tile->ActiveSelf()) << "the pointed cell broke";
      // One cell is stored as a row and a column, so 2 stands for a single broken cell.
      EXPECT_EQ(bed.Temple.CurrentState().tiles_cleared_size(), 2) << "that cell alone";
      EXPECT_EQ(bed.Counted(StatsAction::temple_ftue_complete).size(), 1U);
    }
  }
}

// Turns a missing label into an empty text, so an unbound handle shows up as a failed comparison
// instead of a crash.
std::string Label(TextLabel* label) { return label != nullptr ? label->Text() : std::string(); }

// The limit belongs to the window, not to the player: at 5 of 5 the offer is disabled, and in the
// next week's window the count starts again from 0.
TEST(TemplePurchaseDialogTest, FivePaidPickaxesAWindow) {
  TempleScreenTestBed bed;
  bed.Temple.CurrentState().set_pickaxes_purchased(5);
  TemplePurchasePickaxeDialog::Display();
  bed.Run(0.5);
  auto* dialog = bed.UI.Bindings.UI.Root->GetComponentInChildren<TemplePurchasePickaxeDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->gemStateSwitch->State(), "disabled");
  EXPECT_EQ(Label(dialog->gemsPurchasedLabel.Get()), "5/5");
  EXPECT_FALSE(bed.Shown("**/GemOffer/Enabled/Button"));
  dialog->Close();
  bed.Run(0.5);

  // A week and a day from the schedule's start lies inside the following window. The dialog is
  // closed and shown again, and the pointer fetched anew, because the earlier one belongs to the
  // closed dialog.
  bed.Temple.At(TempleTestBed::Week + TempleTestBed::Day);
  TemplePurchasePickaxeDialog::Display();
  bed.Run(0.5);
  dialog = bed.UI.Bindings.UI.Root->GetComponentInChildren<TemplePurchasePickaxeDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->gemStateSwitch->State(), "enabled");
  EXPECT_EQ(Label(dialog->gemsPurchasedLabel.Get()), "0/5");
}

// A dialog opened before the fifth paid pickaxe of the window offers a sixth the command refuses: no
// celebration of a pickaxe that never came, and nothing charged.
TEST(TemplePurchaseDialogTest, AStaleOfferThatIsRefusedCelebratesNothing) {
  TempleScreenTestBed bed;
  bed.Temple.CurrentState().set_pickaxes_purchased(4);
  bed.Temple.SetPickaxes(0);
  bed.Temple.SetCoins(100);
  TemplePurchasePickaxeDialog::Display();
  bed.Run(0.5);
  // Changes the state behind the open dialog, which still draws its offer as enabled. With 100
  // coins the player can afford the pickaxe, so the refusal can come from the limit alone and not
  // from a lack of coins.
  bed.Temple.CurrentState().set_pickaxes_purchased(5);  // bought elsewhere meanwhile
  ASSERT_TRUE(bed.Click("**/GemOffer/Enabled/Button"));
  bed.Run(0.5);
  EXPECT_EQ(bed.UI.Bindings.UI.Root->GetComponentInChildren<IAPCelebrationDialog>(), nullptr);
  EXPECT_EQ(bed.Temple.Pickaxes(), 0);
  EXPECT_EQ(bed.Temple.Coins(), 100);
}

TEST(TemplePurchaseDialogTest, TheVideoComesBackWithoutReopening) {
  // The same dialog object is read throughout, so the switch from disabled to enabled has to come
  // from the dialog following the clock while it is open.
  TempleScreenTestBed bed;
  *bed.Temple.CurrentState().mutable_rv_cooldown_timestamp() =
      game::ToTimestamp(bed.Temple.Bed->Time.GameTime().AddHours(24));
  TemplePurchasePickaxeDialog::Display();
  bed.Run(0.5);
  auto* dialog = bed.UI.Bindings.UI.Root->GetComponentInChildren<TemplePurchasePickaxeDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->rvStateSwitch->State(), "disabled");
  EXPECT_FALSE(Label(dialog->rvCooldownLabel.Get()).empty());
  // Covers 23 of the 24 hours first, where the offer must still be closed. The further hour below
  // reaches the end of the cooldown, and the offer has to open at that mark without another tap.
  bed.Temple.Bed->Time.Advance(Common::TimeSpan::FromHours(23));
  bed.Run(0.2);
  EXPECT_EQ(dialog->rvStateSwitch->State(), "disabled");
  bed.Temple.Bed->Time.Advance(Common::TimeSpan::FromHours(1));
  bed.Run(0.2);
  EXPECT_EQ(dialog->rvStateSwitch->State(), "enabled");
  EXPECT_TRUE(bed.Shown("**/VideoOffer/Enabled/Button"));
}

TEST(TemplePurchaseDialogTest, OneShortOfThePriceOpensTheShop) {
  TempleScreenTestBed bed;
  bed.Temple.CurrentState();
  bed.Temple.SetPickaxes(0);
  // At 19 coins the player is one short, so the tap has to lead to the coin shop instead of a
  // purchase. Both balances are checked afterwards, since neither a pickaxe nor a coin may have
  // changed hands.
  bed.Temple.SetCoins(19);
  TemplePurchasePickaxeDialog::Display();
  bed.Run(0.5);
  ASSERT_TRUE(bed.Click("**/GemOffer/Enabled/Button"));
  bed.Run(0.5);
  ASSERT_EQ(TempleScreenTestBed::ShopOpenings().size(), 1U);
  EXPECT_EQ(TempleScreenTestBed::ShopOpenings()[0].Context, static_cast<std::int32_t>(ShoppingContext::Coins));
  EXPECT_EQ(TempleScreenTestBed::ShopOpenings()[0].Source, "templ_purchase_pickaxe");
  EXPECT_EQ(bed.Temple.Pickaxes(), 0);
  EXPECT_EQ(bed.Temple.Coins(), 19);
}

TEST(TempleReminderTest, ShowsOnlyWhenDue) {
  struct Case {
    const char* name;
    std::int64_t now;  // from the schedule's start
    std::int32_t pickaxes;
    double hoursSinceSeen;  // negative: never seen
    bool due;
  };
  // Each row differs from a due one in a single respect, so a failure points at one condition. The
  // last two rows pin the limit: 7 hours since the last showing is too soon, and exactly 8 is
  // enough.
  const std::vector<Case> cases = {
      {"never seen, holding a pickaxe", TempleTestBed::Day, 1, -1, true},
      {"the temple is inactive", 4 * TempleTestBed::Day, 1, -1, false},
      {"no pickaxes", TempleTestBed::Day, 0, -1, false},
      {"seen 7 hours ago", TempleTestBed::Day, 2, 7, false},
      {"seen 8 hours ago", TempleTestBed::Day, 2, 8, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempleScreenTestBed bed;
    // Winds the clock back to the moment of the last showing, so that the timer set below is
    // stamped in the past, and then moves it forward to the moment under test. For 7 hours that is
    // 7 * 3600 = 25200 seconds earlier. The value -1 leaves the clock alone and sets no timer,
    // which stands for a player who has not seen the reminder.
    bed.Temple.At(c.now - (c.hoursSinceSeen > 0 ? static_cast<std::int64_t>(c.hoursSinceSeen * 3600) : 0));
    bed.Temple.CurrentState();
    bed.Temple.SetPickaxes(c.pickaxes);
    if (c.hoursSinceSeen >= 0) bed.Temple.Bed->Run(SetTimerCommand::Create(TempleReminderDialog::SeenKey));
    bed.Temple.At(c.now);
    EXPECT_EQ(TempleReminderDialog::IsDue(), c.due);
  }
}

TEST(TempleReminderTest, ClosingTheReminderAnswersTrue) {
  TempleScreenTestBed bed;
  // The phrase has to be in place before the dialog is built, because the caption is read from the
  // open dialog. Two finished doors mean the third is next: the look is numbered from zero, "2",
  // while the caption's key is numbered from one.
  bed.Localizer.SetPhrase(Common::Loc::GeneralSheet, "templedoor_caption_3", "Porte 3");
  bed.Temple.CurrentState().set_doors_completed(2);
  auto shown = TempleReminderDialog::TryDisplay();
  bed.Run(0.5);
  auto* dialog = bed.UI.Bindings.UI.Root->GetComponentInChildren<TempleReminderDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->stateSwitch->State(), "2");
  const Engine::Node* caption = dialog->stateSwitch->GetNode().Find("Doors/Look2/Door/Leaf/Caption");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<TextLabel>()->Text(), "Porte 3") << "the door's caption is the player's language";
  // The time of showing is already recorded while the dialog is open, so the waiting time starts
  // at the display and not at the button.
  EXPECT_TRUE(bed.Temple.Bed->Player().GetTimer(TempleReminderDialog::SeenKey) > 0);
  ASSERT_TRUE(bed.Click("**/TempleReminderDialog/**/Play"));
  bed.Run(0.5);
  ASSERT_TRUE(shown.IsCompleted());
  EXPECT_TRUE(shown.Result());
}

// Shown buttons that leave the screen or overlap another shown button.
std::vector<std::string> ButtonFaults(TempleScreenTestBed& bed, ScreenSize size) {
  // Gathers the visible buttons first and compares them afterwards, so that each pair is tested
  // once: four buttons give six comparisons. Cells are skipped before this point, which also
  // exempts them from the check against the screen's edge.
  std::vector<std::pair<std::string, Engine::Rect>> shown;
  for (Engine::Button* button : bed.UI.Bindings.UI.Root->GetComponentsInChildren<Engine::Button>()) {
    Engine::Node& node = button->GetNode();
    // The board's cells touch one another by design.
    if (node.Name().rfind("Cell", 0) == 0) continue;
    const Engine::NodeQuery query({&node}, &bed.UI.Harness.Shown());
    if (query.Visible()) shown.emplace_back(node.Path(), query.ScreenRect());
  }
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (!Inside(shown[i].second, size)) faults.push_back(shown[i].first + " leaves the screen");
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (Overlap(shown[i].second, shown[j].second)) faults.push_back(shown[i].first + " overlaps " + shown[j].first);
    }
  }
  return faults;
}

TEST(TempleScreensPictureTest, EveryDialogOpensHeadlessAtEachPhoneSize) {
  const std::vector<std::string> paths = {TempleReminderDialog::Asset, TemplePurchasePickaxeDialog::Asset,
                                          TempleTutorialDialog::Asset};
  for (const std::string& path : paths) {
    for (const ScreenSize size : kWalkSizes) {
      SCOPED_TRACE(path + " at " + size.Name());
      TempleScreenTestBed bed({.width = size.width, .height = size.height});
      bed.Temple.CurrentState().set_pickaxes_purchased(2);
      // Created after the bed, so that errors logged while the dialog is built and run are the
      // ones gathered.
      Engine::TestLogSink logs;
      bed.UI.UI.ShowDialog(std::make_shared<TempleDialogParams>(path.c_str()));
      bed.Run(0.5);
      EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
      EXPECT_EQ(ButtonFaults(bed, size), std::vector<std::string>{});
      EXPECT_THAT(EveryScreenFinding(bed.UI.Harness), ::testing::IsEmpty());
      const std::string name = path.substr(path.rfind('/') + 1);
      EXPECT_TRUE(bed.Screenshot(name + "_" + size.Name()));
    }
  }
}

// The HUD button and the carousel item count down alike.
struct EntryView {
  // Wraps two unrelated view classes in plain functions, so that one test body can drive both
  // without a common base class.
  const char* asset;
  std::function<void(Engine::Node&, std::function<void()>)> setup;
  std::function<bool(Engine::Node&)> countingDown;
  std::function<std::pair<TextLabel*, TextLabel*>(Engine::Node&)> labels;
};

// Binds the functions to a concrete view type. The component is dereferenced without a check, so
// the asset must carry a View on its root node.
template <class View>
EntryView Entry(const char* asset) {
  return {asset,
          [](Engine::Node& node, std::function<void()> refresh) {
            View& view = *node.GetComponent<View>();
            // The callback is installed before Setup, so a refresh asked for during setup would be
            // counted as well.
            view.OnRefreshNeeded = std::move(refresh);
            view.Setup();
          },
          [](Engine::Node& node) { return node.GetComponent<View>()->IsCountingDown(); },
          [](Engine::Node& node) {
            View& view = *node.GetComponent<View>();
            return std::pair<TextLabel*, TextLabel*>{view.timerLabel.Get(), view.pickaxeLabel.Get()};
          }};
}

TEST(TempleEntryViewTest, CountDownAndAskForARenderAtTheWindowsEnd) {
  for (const EntryView& entry :
       {Entry<TempleHudButton>(TempleHudButton::Asset), Entry<TempleCarouselView>(TempleCarouselView::Asset)}) {
    for (const ScreenSize size : kPhoneSizes) {
      SCOPED_TRACE(std::string(entry.asset) + " at " + size.Name());
      TempleScreenTestBed bed({.width = size.width, .height = size.height});
      bed.Temple.CurrentState();
      bed.Temple.SetPickaxes(4);
      auto templ = Engine::Assets::Main().LoadTemplate(entry.asset, false);
      ASSERT_NE(templ, nullptr);
      Engine::Node& node = Engine::Node::Clone(*templ, bed.UI.Bindings.UI.SceneCanvas);
      int refreshes = 0;
      entry.setup(node, [&refreshes] { ++refreshes; });
      bed.Run(0.2);
      EXPECT_EQ(Label(entry.labels(node).first), "2 days");
      EXPECT_EQ(Label(entry.labels(node).second), "4");
      const std::string name = std::string(entry.asset).substr(std::string(entry.asset).rfind('/') + 1);
      EXPECT_TRUE(bed.Screenshot(name + "_" + size.Name()));
      // Ten seconds before the three-day window ends nothing may be asked for yet. One second past
      // the end a single refresh is expected, although half a second of frames runs, so the view
      // has to stop its countdown after asking once.
      bed.Temple.At(3 * TempleTestBed::Day - 10);
      bed.Run(0.2);
      EXPECT_EQ(refreshes, 0);
      bed.Temple.At(3 * TempleTestBed::Day + 1);
      bed.Run(0.5);
      EXPECT_EQ(refreshes, 1);
      EXPECT_FALSE(entry.countingDown(node));
    }
  }
}

// The home carousel's temple page at each phone size: its dig button takes a finger's tap, clear of the count.
TEST(TempleEntryViewTest, TheCarouselPagesButtonTakesAFingersTapAtEachPhoneSize) {
  for (const ScreenSize size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    TempleScreenTestBed bed({.width = size.width, .height = size.height});
    bed.Temple.CurrentState();
    bed.Temple.SetPickaxes(4);
    auto templ = Engine::Assets::Main().LoadTemplate(TempleCarouselView::Asset, false);
    ASSERT_NE(templ, nullptr);
    Engine::Node& node = Engine::Node::Clone(*templ, bed.UI.Bindings.UI.SceneCanvas);
    node.GetComponent<TempleCarouselView>()->Setup();
    bed.Run(0.2);
    // Two checks are picked from the scan: one for the size of the tap area and one for anything
    // lying over it.
    for (const auto check : {Engine::ScreenScan::Check::TouchTarget, Engine::ScreenScan::Check::Covered})
      EXPECT_THAT(ScreenFindings(bed.UI.Harness, check), ::testing::IsEmpty());
  }
}

TEST(TempleEntryViewTest, AfterTheFifthDoorTheOwnerRendersAgainOnShowing) {
  TempleScreenTestBed bed;
  bed.Temple.CurrentState().set_doors_completed(5);
  auto templ = Engine::Assets::Main().LoadTemplate(TempleHudButton::Asset, false);
  ASSERT_NE(templ, nullptr);
  Engine::Node& node = Engine::Node::Clone(*templ, bed.UI.Bindings.UI.SceneCanvas);
  // The node is switched off before the callback is attached and switched on afterwards, without a
  // call to Setup. The one refresh counted can therefore come only from the view being shown with
  // the temple already finished.
  node.SetActive(false);
  int refreshes = 0;
  node.GetComponent<TempleHudButton>()->OnRefreshNeeded = [&refreshes] { ++refreshes; };
  node.SetActive(true);
  bed.Run(0.1);
  EXPECT_EQ(refreshes, 1);
}

// The temple screen of a player past its tutorial, with pickaxes to break tiles.
TempleScreenView* OpenPastItsTutorial(TempleScreenTestBed& bed) {
  // The state, the flag and the pickaxes have to be set before the screen opens, or the tutorial
  // dialog would lie over the board. The result can be null, so callers assert on it first.
  bed.Temple.CurrentState();
  bed.Temple.Bed->Run(SetFlagCommand::Create(TempleScreenView::TutorialFlag, 1));
  bed.Temple.SetPickaxes(10);
  return bed.OpenScreen();
}

// A found gem flies from its board cells up to its socket, over the board only while it flies,
// and is gone once it lands, also when the pickaxe shop opened and closed over the flight.
TEST(TempleScreensPictureTest, AGemFlightOverTheBoardLandsInItsSocketAtEachPhoneSize) {
  const auto findings = TempleFindings;
  for (const ScreenSize size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    TempleScreenTestBed bed({.width = size.width, .height = size.height});
    TempleScreenView* screen = OpenPastItsTutorial(bed);
    ASSERT_NE(screen, nullptr);
    // The third gem covers one cell, so a single tap finds it and starts the flight at a known
    // moment.
    const auto& single = screen->doors[0].gems[2];
    ASSERT_EQ(single.gridWidth * single.gridHeight, 1);
    ASSERT_TRUE(bed.Click(CellPath(0, *single.BoardOrigin)));
    bed.Run(0.35);
    // The flying picture lives in its own container: one child during the flight, none after
    // landing. A child left behind would lie over the board from then on.
    ASSERT_EQ(screen->gemAnimContainer->ChildCount(), 1);
    EXPECT_THAT(findings(bed.UI.Harness), ::testing::IsEmpty());
    EXPECT_TRUE(bed.Screenshot("TempleScreen_gemFlight_" + size.Name()));
    ASSERT_TRUE(bed.Click("**/Temple/Pickaxes"));
    bed.Run(0.3);
    ASSERT_TRUE(bed.Click("**/TemplePurchasePickaxeDialog/Panel/Close"));
    bed.Run(3);
    EXPECT_TRUE(single.doorGem->ActiveSelf());
    EXPECT_EQ(screen->gemAnimContainer->ChildCount(), 0);
    EXPECT_THAT(findings(bed.UI.Harness), ::testing::IsEmpty());
  }
}

// The colour a gem's picture is drawn in: its panel's middle, tinted.
Engine::Color GemColour(const Gem& gem) {
  // A sprite is a region of a larger texture, so the middle is computed in the texture's
  // coordinates: a region starting at x = 64 and 32 wide is sampled at 80. The pixel is then
  // multiplied by the image's tint, channel by channel, to give the colour that reaches the
  // screen.
  const auto& image = *gem.boardGem->GetComponent<Engine::Image>();
  const Engine::Sprite& sprite = *image.ActiveSprite();
  const Engine::Rect area = sprite.GetRect();
  const Engine::Color middle = sprite.GetTexture()->GetPixel(static_cast<int>(area.x + area.width / 2),
                                                             static_cast<int>(area.y + area.height / 2));
  const Engine::Color tint = image.GetColor();
  return {middle.r * tint.r, middle.g * tint.g, middle.b * tint.b, 1};
}

// The screen pixels within the board's rect that show the colour.
int PixelsOfColour(TempleScreenTestBed& bed, const std::string& board, Engine::Color colour) {
  // The frame is read once and then scanned, so the count belongs to a single picture and the loop
  // does not fetch the pixels again.
  const Engine::RgbaImage pixels = bed.UI.Harness.Pixels();
  const Engine::Rect rect = bed.UI.Harness.Find(board).ScreenRect();
  int count = 0;
  // Both bounds are cut to whole pixels and the upper one is left out: edges at 10.7 and 14.2 scan
  // rows 10 to 13.
  for (int y = static_cast<int>(rect.YMin()); y < static_cast<int>(rect.YMax()); ++y) {
    for (int x = static_cast<int>(rect.XMin()); x < static_cast<int>(rect.XMax()); ++x) {
      const Engine::Color seen = pixels.PixelAt(x, y);
      // Allows each channel to be off by less than 0.05, about 12 steps of 255, so that blending
      // and rounding do not hide a match. All three channels have to agree for a pixel to count.
      constexpr float kNear = 0.05F;
      if (std::abs(seen.r - colour.r) < kNear && std::abs(seen.g - colour.g) < kNear &&
          std::abs(seen.b - colour.b) < kNear)
        ++count;
    }
  }
  return count;
}

// Standing tiles hide the gems under them whole, gaps between tiles included; a broken cell shows its gem.
TEST(TempleScreensPictureTest, StandingTilesHideEveryGem) {
  for (const ScreenSize size : {ScreenSize{540, 960}, ScreenSize{1080, 1920}}) {
    SCOPED_TRACE(size.Name());
    TempleScreenTestBed bed({.width = size.width, .height = size.height});
    TempleScreenView* screen = OpenPastItsTutorial(bed);
    ASSERT_NE(screen, nullptr);
    const auto& gems = screen->doors[0].gems;
    for (std::size_t g = 0; g < gems.size(); ++g) {
      // Without this check a gem that was switched off would also give zero pixels, and the test
      // would pass without proving that the tiles cover it.
      ASSERT_TRUE(gems[g].boardGem->ActiveInHierarchy());
      EXPECT_EQ(PixelsOfColour(bed, "**/Board1", GemColour(gems[g])), 0) << "gem " << g;
    }
    const Gem& wide = gems[0];
    ASSERT_EQ(wide.gridWidth * wide.gridHeight, 2);
    // Breaks just one of the gem's two cells. Breaking both would complete the gem and send it off
    // the board, leaving nothing to count.
    ASSERT_TRUE(bed.Click(CellPath(0, Footprint(wide)[0])));
    bed.Run(1.5);
    EXPECT_GT(PixelsOfColour(bed, "**/Board1", GemColour(wide)), 100);
  }
}

TEST(TempleScreensPictureTest, TheScreenAtEachPhoneSize) {
  for (const ScreenSize size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    TempleScreenTestBed bed({.width = size.width, .height = size.height});
    bed.Temple.CurrentState().set_doors_completed(1);
    bed.Temple.Bed->Run(SetFlagCommand::Create(TempleScreenView::TutorialFlag, 1));
    bed.Temple.SetPickaxes(6);
    Engine::TestLogSink logs;
    TempleScreenView* screen = bed.OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(bed.Screenshot("TempleScreen_open_" + size.Name()));
    EXPECT_THAT(EveryScreenFinding(bed.UI.Harness), ::testing::IsEmpty());
    // One finished door makes Board2 the active one. This confirms that its cells exist under the
    // expected names before the taps rely on them.
    ASSERT_TRUE(bed.UI.Harness.Find(CellPath(1, {0, 0})).Exists());
    // One gem found, one cell of another broken.
    const auto& door = screen->doors[1];
    // Brings the screen into a mixed state, one gem in its socket and another half uncovered, so
    // that the second picture and the checks cover both looks at once.
    for (const TempleCell cell : Footprint(door.gems[2])) {
      ASSERT_TRUE(bed.Click(CellPath(1, cell)));
      bed.Run(2);
    }
    ASSERT_TRUE(bed.Click(CellPath(1, *door.gems[0].BoardOrigin)));
    bed.Run(2);
    EXPECT_TRUE(logs.LinesAt(Engine::LogLevel::Error).empty());
    EXPECT_EQ(ButtonFaults(bed, size), std::vector<std::string>{});
    EXPECT_TRUE(bed.Screenshot("TempleScreen_" + size.Name()));
    EXPECT_THAT(EveryScreenFinding(bed.UI.Harness), ::testing::IsEmpty());
  }
}

// With the banner up the temple stands on it at every size the walks look at, on a door's first visit and with a
// gem found: the banner shows over the temple, every check passes with nothing under the banner, the board keeps
// clear of the door above it and of the pickaxes below, which stand clear above the banner, and a cell of the board
// still breaks at a tap.
TEST(TempleScreensPictureTest, EveryControlStaysAboveTheBannerAtEachWalkSize) {
  for (const ScreenSize size : kWalkSizes) {
    SCOPED_TRACE(size.Name());
    TempleScreenTestBed bed({.width = size.width, .height = size.height});
    bed.Temple.CurrentState().set_doors_completed(1);
    bed.Temple.Bed->Run(SetFlagCommand::Create(TempleScreenView::TutorialFlag, 1));
    bed.Temple.SetPickaxes(6);
    // Raised before the screen opens, so the temple is laid out with the banner already there, and
    // kept as a local so that it stays up for the whole pass.
    const ShownAdBanner banner(bed.UI.UI);
    TempleScreenView* screen = bed.OpenScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(banner.IsVisible()) << "the banner shows over the temple";
    const auto& door = screen->doors[1];
    // Runs the same checks twice on one screen: first untouched, then after the third gem has been
    // found, since a filled socket and open tiles may change what is drawn.
    for (const char* moment : {"open", "gemFound"}) {
      SCOPED_TRACE(moment);
      if (std::string(moment) == "gemFound") {
        for (const TempleCell cell : Footprint(door.gems[2])) {
          ASSERT_TRUE(bed.Click(CellPath(1, cell)));
          bed.Run(2);
        }
      }
      EXPECT_TRUE(bed.Screenshot("TempleScreenAdBar_" + std::string(moment) + "_" + size.Name()));
      EXPECT_THAT(ShownAdBanner::Findings(bed.UI.Harness), ::testing::IsEmpty());
      EXPECT_EQ(ButtonFaults(bed, size), std::vector<std::string>{});
      const Engine::Rect bar = bed.UI.Harness.Find(ShownAdBanner::BarPath).ScreenRect();
      const Engine::Rect pickaxes = bed.UI.Harness.Find("**/Temple/Pickaxes").ScreenRect();
      const Engine::Rect board = bed.UI.Harness.Find("**/Temple/BoardArea/Board2").ScreenRect();
      const Engine::Rect doorArt = bed.UI.Harness.Find("**/Temple/DoorArea/Door2").ScreenRect();
      // Screen y grows upwards, so "above" means that the lower edge of one rectangle is at or
      // beyond the upper edge of the other. From bottom to top the order is banner, pickaxes,
      // board, door, and edges that just touch are accepted.
      EXPECT_GE(pickaxes.YMin(), bar.YMax()) << "the pickaxes above the banner";
      EXPECT_GE(board.YMin(), pickaxes.YMax()) << "the board above the pickaxes";
      EXPECT_LE(board.YMax(), doorArt.YMin()) << "the board below the door";
    }
    ASSERT_TRUE(bed.Click(CellPath(1, *door.gems[0].BoardOrigin)));
    bed.Run(2);
    // Each broken cell adds two numbers, and the cells are those of the found gem plus the one
    // just tapped. A one-cell gem gives 2 * (1 + 1) = 4.
    EXPECT_EQ(bed.Temple.CurrentState().tiles_cleared_size(),
              2 * (static_cast<int>(Footprint(door.gems[2]).size()) + 1))
        << "the tapped cell broke";
  }
}

// The chests at the ends of the progress row spread the rewards they pay beside them: in either language, at
// each checked size, every reward stays on the screen and off the back and help buttons in the corners above.
TEST(TempleScreensPictureTest, TheRewardsOfTheRowsEndChestsKeepOffTheCornerButtons) {
  // A longer wording in another language can widen a reward's label, so the layout is checked in
  // both. The sheet is loaded before the screen opens, so that its texts are built from it.
  for (const std::string language : {"en-US", "fr"}) {
    // The first door pays one reward, the last two.
    for (const auto& [door, rewards] : {std::pair<std::size_t, std::size_t>{0, 1}, {4, 2}}) {
      for (const ScreenSize size : kWalkSizes) {
        SCOPED_TRACE("chest " + std::to_string(door + 1) + " in " + language + " at " + size.Name());
        TempleScreenTestBed bed({.width = size.width, .height = size.height});
        if (language != "en-US")
          Testing::LoadBakedSheet(bed.Localizer, game::General,
                                  std::filesystem::path(VEVIDU_SHEETS_DIR).parent_path() / language);
        // The index of the door under test equals the number of doors finished before it: 0 opens
        // the first board and 4 the fifth.
        bed.Temple.CurrentState().set_doors_completed(static_cast<std::int32_t>(door));
        bed.Temple.Bed->Run(SetFlagCommand::Create(TempleScreenView::TutorialFlag, 1));
        bed.Temple.SetPickaxes(60);
        TempleScreenView* screen = bed.OpenScreen();
        ASSERT_NE(screen, nullptr);
        const auto& gems = screen->doors[door].gems;
        for (std::size_t gem = 0; gem < gems.size(); ++gem) {
          for (const TempleCell cell : Footprint(gems[gem])) {
            ASSERT_TRUE(bed.Click(CellPath(door, cell)));
            // The last cell opens the door: from there on the frames run until its chest has spread its rewards.
            if (gem + 1 < gems.size()) bed.Run(1.5);
          }
        }
        const TempleChestUI& chest = *screen->doors[door].chest;
        // Waits frame by frame, for at most 10 seconds, until the expected number of rewards is
        // out, so the check looks at the chest at its fullest spread and not at a fixed time.
        for (int frame = 0; frame < 600 && chest.ShownItems.size() < rewards; ++frame) bed.Run(1.0 / 60);
        ASSERT_EQ(chest.ShownItems.size(), rewards);
        // A frame that draws the last one.
        bed.Run(1.0 / 60);
        EXPECT_TRUE(
            bed.Screenshot("TempleScreen_chest" + std::to_string(door + 1) + "_" + language + "_" + size.Name()));
        // The last door's board shrinks away meanwhile: only the row of chests stands still.
        std::vector<std::string> findings;
        // Keeps the findings whose text names a node under the progress row and drops the rest, so
        // that the board's closing animation cannot fail a test about the chests.
        for (const std::string& finding : EveryScreenFinding(bed.UI.Harness)) {
          if (finding.find("/Temple/Progress/") != std::string::npos) findings.push_back(finding);
        }
        EXPECT_THAT(findings, ::testing::IsEmpty());
      }
    }
  }
}

}  // namespace
}  // namespace Vevidu::Game
