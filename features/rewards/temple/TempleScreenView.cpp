/*
 * Runs the temple screen: it draws the doors, boards and gems, turns a tap into a broken tile, and
 * plays the gem, door and tutorial sequences. Init lays the gems out once, and Setup then redraws
 * everything from the saved state, on showing and again after a door is finished. A tap goes
 * through BeginBreakTile, which enqueues the break, hides the tile, looks for a gem that is now
 * uncovered and, when none is left, runs HandleDoorComplete. Found gems are not read from the
 * state but derived from which tiles are still shown. The long coroutines hold a reference to the
 * view and test it after waits, since the screen may be gone by then.
 */
#include "features/rewards/temple/TempleScreenView.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/text/Loc.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/TapHint.h"
#include "features/rewards/temple/TempleCommands.h"
#include "features/rewards/temple/TempleManager.h"
#include "features/rewards/temple/TemplePurchasePickaxeDialog.h"
#include "features/rewards/temple/TempleReminderDialog.h"
#include "features/rewards/temple/TempleTutorialDialog.h"
#include "features/rewards/temple/TempleWidgets.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "ui/widgets/GameButton.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

namespace {

constexpr int BreakPauseMs = 500;
constexpr int GemHoldMs = 300;
constexpr int ProgressStepMs = 10;
constexpr int ProgressLengthMs = 500;

// Starts fast and slows toward the end: half the time gives 1 - 0.125 = 0.875 of the way.
float OutCubic(float t) {
  const float u = 1 - t;
  return 1 - u * u * u;
}

// Without a player the count is 0, which callers treat like having run out.
std::int32_t Pickaxes() {
  Player* player = GameState::Player();
  return player != nullptr ? player->GetResourceValue(TempleManager::PickaxeEtid, GameTime::Now(), true) : 0;
}

// The active flag of the inner node is the view's record of an unbroken tile; a missing cell
// counts as broken.
bool TileShown(const TempleTile* tile) { return tile != nullptr && tile->tile && tile->tile->ActiveSelf(); }

// Where the hand's tip goes on the copy of a cell, in world space as the copy is drawn, whatever board scale it
// kept: on its right edge's middle, a quarter of its width in, so that the hand stands beside it on the right.
Engine::Vec3 FingertipOn(const Engine::Node& copy) {
  // Corners 2 and 3 make the right edge, 0 and 1 the left. For a cell from x = 0 to x = 100 the
  // tip lands at 75.
  const auto corners = copy.Rect().GetWorldCorners();
  const Engine::Vec3 right = (corners[2] + corners[3]) * 0.5F;
  const Engine::Vec3 left = (corners[0] + corners[1]) * 0.5F;
  return right + (left - right) * 0.25F;
}

}  // namespace

std::int32_t TempleScreenView::TempleDoor::GridSize() const {
  return TempleGemLayout::GridSize(static_cast<std::int32_t>(boardTiles.size()));
}

// Returns null for positions off the board, so callers may pass saved or computed cells without
// checking them first.
TempleTile* TempleScreenView::TempleDoor::Cell(TempleCell cell) const {
  const std::int32_t n = GridSize();
  if (cell.Row < 0 || cell.Column < 0 || cell.Row >= n || cell.Column >= n) return nullptr;
  // Tiles are stored row by row: on a board 5 wide, row 2 and column 3 is index 13. The list in
  // the scene must keep that order.
  const auto index =
      static_cast<std::size_t>(cell.Row) * static_cast<std::size_t>(n) + static_cast<std::size_t>(cell.Column);
  return boardTiles[index].Get();
}

// The references sit in nested structs, so they are visited by hand; one added to a door must be
// added here as well.
void TempleScreenView::TempleDoor::VisitRefs(Engine::RefVisitor& visitor) {
  visitor(door);
  visitor(board);
  visitor(chest);
  for (TempleGem& gem : gems) gem.VisitRefs(visitor);
  visitor(boardTiles);
}

void TempleScreenView::VisitRefs(Engine::RefVisitor& visitor) {
  ScreenView::VisitRefs(visitor);
  visitor(headerLabel);
  visitor(pickaxe);
  for (TempleDoor& door : doors) door.VisitRefs(visitor);
  visitor(pickaxeAmountLabel);
  visitor(clickCatch);
  visitor(lastTemple);
  visitor(boardOverlay);
  visitor(gemAnimContainer);
  visitor(progressBar);
  visitor(tutorialContainer);
  visitor(tutorialHand);
  visitor(tutorialClone_);
}

// Read anew on each call. After a command the answer can differ, so code that needs the earlier
// value keeps a copy.
game::TempleState TempleScreenView::State() const { return TempleManager().GetState(); }

// The number of finished doors is also the index of the door in play: none finished means door 0.
std::int32_t TempleScreenView::ActiveDoorIndex() const { return State().doors_completed(); }

TempleScreenView::TempleDoor* TempleScreenView::ActiveDoor() {
  const std::int32_t index = ActiveDoorIndex();
  // Once all doors are finished the index equals the size, and there is no active door.
  if (index < 0 || index >= static_cast<std::int32_t>(doors.size())) return nullptr;
  return &doors[static_cast<std::size_t>(index)];
}

// Measures the way from the first door to the last: with five doors, 2 finished give 2 / 4 = 0.5,
// and 4 finished fill the bar. A single door gives 0 instead of a division by zero.
float TempleScreenView::Progress(std::int32_t doorsCompleted) const {
  const auto steps = static_cast<float>(doors.size()) - 1;
  return steps > 0 ? static_cast<float>(doorsCompleted) / steps : 0;
}

void TempleScreenView::OnShowing(bool back) {
  ScreenView::OnShowing(back);
  // Init must come first, because Setup places the gems by the origins it computes.
  Init();
  Setup();
  TempleReminderDialog::SetSeen();
}

void TempleScreenView::OnShown(bool back) {
  ScreenView::OnShown(back);
  Player* player = GameState::Player();
  // The tutorial runs until its flag is set, which BeginTutorial does as its first step.
  if (player != nullptr && player->GetFlag(TutorialFlag, 0) <= 0) Common::TaskExtensions::WrapErrors(BeginTutorial());
}

void TempleScreenView::Init() {
  if (isInitialized_) return;
  std::vector<TempleBoard> boards;
  for (const TempleDoor& door : doors) {
    TempleBoard board{static_cast<std::int32_t>(door.boardTiles.size()), {}};
    for (const TempleGem& gem : door.gems) board.Gems.push_back({gem.gridWidth, gem.gridHeight});
    boards.push_back(std::move(board));
  }
  // The layout is computed from the window's id and the board shapes. Its entries run parallel to
  // the doors and their gems, so both lists must be built in the same order.
  const std::vector<TempleDoorLayout> layouts = TempleGemLayout::LayOutDoors(State().id(), boards);
  for (std::size_t d = 0; d < doors.size(); ++d) {
    for (std::size_t g = 0; g < doors[d].gems.size(); ++g) {
      // A door without a layout leaves its gems with no origin, and SetupGems then keeps them off
      // the board.
      doors[d].gems[g].BoardOrigin = layouts[d] ? std::optional<TempleCell>((*layouts[d])[g]) : std::nullopt;
    }
  }
  isInitialized_ = true;
}

// Can run repeatedly, as each step resets what it draws. Tiles must be set before gems, because
// whether a gem is found is read from the tiles above it.
void TempleScreenView::Setup() {
  if (tutorialContainer) tutorialContainer->SetActive(false);
  if (boardOverlay) boardOverlay->GetNode().SetActive(false);
  const game::TempleState state = State();
  if (headerLabel) {
    // The header counts from 1: with 2 doors finished it shows 3.
    headerLabel->SetText(Common::Loc::alize(Common::Loc::GeneralSheet, "temple_header",
                                            {{"num", std::to_string(state.doors_completed() + 1)}}));
  }
  if (progressBar) progressBar->SetFillAmount(Progress(state.doors_completed()));
  SetInputEnabled(true);
  SetupDoors();
  SetupTiles();
  SetupGems();
  UpdatePickaxeAmountLabel();
  // The saved tiles may already uncover every gem of a door not yet counted as finished, for
  // example when the screen was left right after the last break. The door is finished here, after
  // input was enabled, because that sequence blocks it again.
  if (ActiveDoor() != nullptr && CheckDoorComplete()) Common::TaskExtensions::WrapErrors(HandleDoorComplete());
}

void TempleScreenView::SetupDoors() {
  const std::int32_t active = ActiveDoorIndex();
  for (std::size_t i = 0; i < doors.size(); ++i) {
    TempleDoor& door = doors[i];
    // Everything is hidden first; the active door and its board are turned on again below.
    if (door.door) door.door->GetNode().SetActive(false);
    if (door.board) door.board->SetActive(false);
    if (!door.chest) continue;
    const auto index = static_cast<std::int32_t>(i);
    if (index < active) door.chest->SetOpened();
    if (index == active) door.chest->SetCurrent();
    if (index > active) door.chest->SetClosed();
  }
  if (lastTemple) lastTemple->GetNode().SetActive(false);
  TempleDoor* door = ActiveDoor();
  if (door == nullptr) return;
  if (door->door) door->door->PlayInAnim();
  if (door->board) {
    door->board->SetActive(true);
    // Undoes the offset that the slide between boards leaves behind.
    door->board->Rect().SetAnchoredPosition(Engine::Vec2(0, 0));
  }
}

// Shows all tiles of all doors first and then hides the active door's saved ones, so nothing
// remains from an earlier drawing.
void TempleScreenView::SetupTiles() {
  for (std::size_t d = 0; d < doors.size(); ++d) {
    const std::int32_t n = doors[d].GridSize();
    for (std::int32_t r = 0; r < n; ++r) {
      for (std::int32_t c = 0; c < n; ++c) {
        TempleTile* tile = doors[d].Cell({r, c});
        if (tile == nullptr) continue;
        tile->Door = static_cast<std::int32_t>(d);
        tile->BoardPos = {r, c};
        // Assigned rather than added, so running Setup again still leaves one handler on the tile.
        tile->OnSelected = [this](TempleTile& selected) { OnTileSelected(selected); };
        if (tile->tile) tile->tile->SetActive(true);
      }
    }
  }
  TempleDoor* door = ActiveDoor();
  if (door == nullptr) return;
  const game::TempleState state = State();
  // The saved list is flat, row then column: 1, 2, 0, 4 means the tiles (1, 2) and (0, 4). The
  // bound i + 1 skips a last number without a partner.
  for (int i = 0; i + 1 < state.tiles_cleared_size(); i += 2) {
    TempleTile* tile = door->Cell({state.tiles_cleared(i), state.tiles_cleared(i + 1)});
    if (tile != nullptr && tile->tile) tile->tile->SetActive(false);
  }
}

// A gem has one picture on the board and one on the door. The board picture's active flag means
// the gem is still to be found, and CheckForUncoveredGem and CheckDoorComplete rely on it.
void TempleScreenView::SetupGems() {
  for (std::size_t d = 0; d < doors.size(); ++d) {
    for (TempleGem& gem : doors[d].gems) {
      // IsGemUncovered looks the door up by this index, so it must be set before the second loop.
      gem.Door = static_cast<std::int32_t>(d);
      if (gem.boardGem) gem.boardGem->SetActive(gem.BoardOrigin.has_value());
      if (gem.doorGem) gem.doorGem->SetActive(false);
      PositionBoardGem(doors[d], gem);
    }
  }
  TempleDoor* door = ActiveDoor();
  if (door == nullptr) return;
  for (TempleGem& gem : door->gems) {
    if (!gem.BoardOrigin || !IsGemUncovered(gem)) continue;
    if (gem.boardGem) gem.boardGem->SetActive(false);
    if (gem.doorGem) gem.doorGem->SetActive(true);
  }
}

// Centres the gem's picture over the cells it covers, starting from its origin cell.
void TempleScreenView::PositionBoardGem(const TempleDoor& door, TempleGem& gem) {
  if (!gem.BoardOrigin || !gem.boardGem) return;
  const TempleTile* cell = door.Cell(*gem.BoardOrigin);
  if (cell == nullptr) return;
  const Engine::RectTransform& rect = cell->GetNode().Rect();
  const Engine::Vec2 position = rect.AnchoredPosition();
  const Engine::Vec2 size = rect.Size();
  const Engine::Vec2 gemSize = gem.boardGem->Rect().Size();
  // For a cell at x = 100 that is 50 wide, a gem two cells wide with an 80-wide picture goes to
  // 100 + (100 - 80) / 2 = 110.
  gem.boardGem->Rect().SetAnchoredPosition(
      Engine::Vec2(position.x + (size.x * static_cast<float>(gem.gridWidth) - gemSize.x) * 0.5F,
                   position.y + (size.y * static_cast<float>(gem.gridHeight) - gemSize.y) * 0.5F));
}

void TempleScreenView::UpdatePickaxeAmountLabel() {
  const std::string amount = std::to_string(Pickaxes());
  for (const Engine::Ref<TextLabel>& label : pickaxeAmountLabel) {
    if (label) label->SetText(amount);
  }
}

void TempleScreenView::SetInputEnabled(bool enabled) {
  // The flag is inverted: clickCatch is switched on to block taps.
  if (clickCatch) clickCatch->SetActive(!enabled);
}

// True once no covered cell still shows its tile. A 2 by 1 gem with one tile broken is still
// covered, and a gem without an origin is never uncovered.
bool TempleScreenView::IsGemUncovered(const TempleGem& gem) const {
  if (!gem.BoardOrigin) return false;
  const TempleDoor& door = doors[static_cast<std::size_t>(gem.Door)];
  for (std::int32_t r = gem.BoardOrigin->Row; r < gem.BoardOrigin->Row + gem.gridHeight; ++r) {
    for (std::int32_t c = gem.BoardOrigin->Column; c < gem.BoardOrigin->Column + gem.gridWidth; ++c) {
      if (TileShown(door.Cell({r, c}))) return false;
    }
  }
  return true;
}

// Gems already found are passed over because their board picture is off. The caller must turn off
// the picture of the gem it gets, or the next break would report it again.
TempleScreenView::TempleGem* TempleScreenView::CheckForUncoveredGem() {
  TempleDoor* door = ActiveDoor();
  if (door == nullptr) return nullptr;
  for (TempleGem& gem : door->gems) {
    if (gem.boardGem && gem.boardGem->ActiveSelf() && IsGemUncovered(gem)) return &gem;
  }
  return nullptr;
}

// Asks the layout, not the tiles, so the answer is the same after the tile has been hidden.
bool TempleScreenView::IsGemPieceAt(std::int32_t row, std::int32_t col) {
  TempleDoor* door = ActiveDoor();
  if (door == nullptr) return false;
  for (const TempleGem& gem : door->gems) {
    if (gem.BoardOrigin && TempleGemLayout::Covers(*gem.BoardOrigin, {gem.gridWidth, gem.gridHeight}, {row, col})) {
      return true;
    }
  }
  return false;
}

// A door is complete when no gem picture is left on its board; tiles may still be standing.
bool TempleScreenView::CheckDoorComplete() {
  TempleDoor* door = ActiveDoor();
  if (door == nullptr) return false;
  for (const TempleGem& gem : door->gems) {
    if (gem.boardGem && gem.boardGem->ActiveSelf()) return false;
  }
  return true;
}

void TempleScreenView::OnTileSelected(TempleTile& tile) {
  // The same tap ends the tutorial's wait and goes on to break the tile.
  if (tutorialPromise_ != nullptr) tutorialPromise_->TrySetResult(true);
  Common::TaskExtensions::WrapErrors(BeginBreakTile(tile));
}

Engine::Task<void> TempleScreenView::BeginBreakTile(TempleTile& tile) {
  // Checked before the tile, so a player without pickaxes gets the purchase dialog instead of a
  // break.
  if (Pickaxes() < 1) {
    Common::TaskExtensions::WrapErrors(DisplayPurchasePickaxeDialog());
    co_return;
  }
  // A broken tile or one of another door is no tile to break.
  if (!TileShown(&tile) || tile.Door != ActiveDoorIndex()) co_return;
  const Engine::Ref<TempleScreenView> self(*this);
  // The tile came in as a plain reference, which would dangle if it were destroyed during a wait.
  const Engine::Ref<TempleTile> target(tile);
  // Blocked from before the command to the end of the animations, so a second tap cannot start
  // another break in between.
  SetInputEnabled(false);
  const TempleCell cell = tile.BoardPos;
  // The break is enqueued before it is animated, so leaving the screen midway does not undo it:
  // the next Setup draws it from the state.
  co_await game::Enqueue(TempleBreakTileCommand::Create(cell.Row, cell.Column, 1));
  if (!self || !target) co_return;
  UpdatePickaxeAmountLabel();
  if (pickaxe) {
    Engine::Node& axe = pickaxe->GetNode();
    // Parented to the cell to take its place, then handed to the cell's parent with that place
    // kept, so the axe is no longer part of the cell.
    axe.SetParent(&target->GetNode(), false);
    axe.Rect().SetAnchoredPosition(Engine::Vec2(0, 0));
    axe.SetParent(target->GetNode().Parent(), true);
    co_await pickaxe->PlayAnim();
    if (!self || !target) co_return;
  }
  // Must come before the search for an uncovered gem, which goes by the tiles still shown.
  if (target->tile) target->tile->SetActive(false);
  const std::int32_t level = State().doors_completed() + 1;
  TempleGem* gem = CheckForUncoveredGem();
  if (gem == nullptr) {
    TempleManager::LogTempleUseAxe(level, IsGemPieceAt(cell.Row, cell.Column), false);
  } else {
    TempleManager::LogTempleUseAxe(level, true, true);
    // Marks the gem as found before its flight; the door picture appears once the copy has landed.
    if (gem->boardGem) gem->boardGem->SetActive(false);
    co_await DoGemAnimation(*gem);
    if (!self) co_return;
    if (gem->doorGem) gem->doorGem->SetActive(true);
    if (CheckDoorComplete()) {
      co_await HandleDoorComplete();
      if (!self) co_return;
    }
  }
  SetInputEnabled(true);
}

// Flies a copy of the door's gem from the board to its place on the door. If one of the pictures
// or the container is missing, it returns at once and the caller goes on without the flight.
Engine::Task<void> TempleScreenView::DoGemAnimation(TempleGem& gem) {
  if (!gem.doorGem || !gem.boardGem || !gemAnimContainer) co_return;
  const Engine::Ref<TempleScreenView> self(*this);
  Engine::Node& clone = Engine::Node::Clone(*gem.doorGem, gem.doorGem->Parent(), false);
  clone.SetActive(true);
  clone.SetParent(gemAnimContainer.Get(), true);
  // The landing pose is measured inside gemAnimContainer, because the tweens below run in that
  // container's space.
  const Engine::Vec2 endPosition = clone.Rect().AnchoredPosition();
  const Engine::Vec3 endScale = clone.Rect().LocalScale();
  const Engine::Vec2 endSize = clone.Rect().SizeDelta();
  // Over the board gem, at its size.
  clone.SetParent(gem.boardGem.Get(), false);
  clone.Rect().SetLocalScale(Engine::Vec3(1, 1, 1));
  // Stretched over the board gem with no margin, the copy takes its size. That size is read and
  // then fixed with centred anchors, so it no longer depends on the parent: over an 80 by 40 gem
  // it stays 80 by 40 after the move.
  clone.Rect().SetAnchors(Engine::Vec2(0, 0), Engine::Vec2(1, 1));
  clone.Rect().SetPivot(Engine::Vec2(0.5F, 0.5F));
  clone.Rect().SetAnchoredPosition(Engine::Vec2(0, 0));
  clone.Rect().SetSizeDelta(Engine::Vec2(0, 0));
  const Engine::Vec2 size = clone.Rect().Size();
  clone.Rect().SetAnchors(Engine::Vec2(0.5F, 0.5F), Engine::Vec2(0.5F, 0.5F));
  clone.Rect().SetSizeDelta(size);
  clone.SetParent(gemAnimContainer.Get(), true);
  const Engine::Ref<Engine::Node> flying(clone);
  co_await Engine::PropertyTweens::Scale(clone, Engine::Vec3(1.3F, 1.3F, 1), gemScaleDur)
      .SetEase(Engine::Ease::OutBounce)
      .Completion();
  co_await Engine::Delay(GemHoldMs);
  if (!self || !flying) co_return;
  // Scale and size run beside the move for the same time, so waiting for the move alone covers all
  // three.
  Engine::PropertyTweens::Scale(*flying, endScale, gemMoveDur).SetEase(Engine::Ease::InSine);
  Engine::PropertyTweens::SizeDelta(*flying, endSize, gemMoveDur).SetEase(Engine::Ease::InSine);
  co_await Engine::PropertyTweens::AnchorPos(*flying, endPosition, gemMoveDur)
      .SetEase(Engine::Ease::InSine)
      .Completion();
  // Tested again, since the copy may have been destroyed during the flight.
  if (flying) Engine::Object::Destroy(flying.Get());
}

Engine::Task<void> TempleScreenView::HandleDoorComplete() {
  const Engine::Ref<TempleScreenView> self(*this);
  // Kept from before the command, which moves the state on: finishing door index 1 logs level 2,
  // and ActiveDoor then returns index 2.
  const std::int32_t curIndex = ActiveDoorIndex();
  TempleManager::LogTempleWinCheckpoint(curIndex + 1);
  SetInputEnabled(false);
  const game::PlayerCommandResult result = co_await game::Enqueue(TempleDoorCompleteCommand::Create());
  if (!self) co_return;
  TempleDoor& cur = doors[static_cast<std::size_t>(curIndex)];
  TempleDoor* next = ActiveDoor();
  // lastTemple stands behind the door when there is no next one, or when the next has no door
  // picture.
  TempleDoorUI* nextUi = next != nullptr && next->door ? next->door.Get() : lastTemple.Get();
  // Tiles that hid no gem may still be standing; they are cleared before the door opens.
  for (const Engine::Ref<TempleTile>& tile : cur.boardTiles) {
    if (TileShown(tile.Get())) tile->tile->SetActive(false);
  }
  co_await Engine::Delay(BreakPauseMs);
  if (!self) co_return;
  if (boardOverlay) {
    boardOverlay->GetNode().SetActive(true);
    // Set to clear before it fades in, as it may hold another value from an earlier door.
    boardOverlay->alpha = 0;
    Engine::PropertyTweens::Fade(*boardOverlay, 1, 0.5F);
  }
  if (nextUi != nullptr) nextUi->PlayInAnim();
  if (cur.door) {
    cur.door->PlayOpenAnim();
    co_await cur.door->WaitForDoorFinished();
    if (!self) co_return;
    if (nextUi != nullptr) nextUi->PlayInAnim();
    co_await cur.door->WaitForChestStart();
    co_await cur.door->WaitForChestFinished();
    if (!self) co_return;
  }
  // Copied out of the result so that the list can be handed over to the chest's animation.
  std::vector<game::Grant> grants(result.generic_grants_command_result().grants().begin(),
                                  result.generic_grants_command_result().grants().end());
  if (cur.chest) co_await cur.chest->PlayOpenAnim(std::move(grants));
  if (!self) co_return;
  // The last door has no board to slide in, so the screen goes back instead.
  if (next == nullptr) {
    Back();
    SetInputEnabled(true);
    co_return;
  }
  if (next->chest) next->chest->SetCurrent();
  const std::int32_t opened = State().doors_completed();
  // Runs beside the slide without being awaited. With five doors and 2 now open, the bar goes from
  // 0.25 to 0.5.
  Common::TaskExtensions::WrapErrors(PlayProgressBarAnim(Progress(opened - 1), Progress(opened)));
  if (cur.board) Engine::PropertyTweens::AnchorPosY(*cur.board, -BoardSlide, 1).SetEase(Engine::Ease::OutCubic);
  if (next->board) {
    // Moved out of view before it is switched on, so it does not flash in its final place. The old
    // board leaves by the same distance on the other side.
    next->board->Rect().SetAnchoredPosition(Engine::Vec2(0, BoardSlide));
    next->board->SetActive(true);
    Engine::PropertyTweens::AnchorPosY(*next->board, 0, 1).SetEase(Engine::Ease::OutCubic);
  }
  if (boardOverlay) Engine::PropertyTweens::Fade(*boardOverlay, 0, 1);
  if (nextUi != nullptr) nextUi->PlayInAnim();
  if (cur.door) {
    cur.door->PlayOutAnim();
    co_await cur.door->WaitForOutFinished();
    if (!self) co_return;
  }
  // The slide ends before the next board is rendered in place.
  co_await Engine::Delay(1000 - TempleDoorUI::OpenStepMs);
  if (!self) co_return;
  // Redraws from the new state, which also hides the overlay and the old board and updates the
  // header.
  Setup();
  SetInputEnabled(true);
}

Engine::Task<void> TempleScreenView::PlayProgressBarAnim(float from, float to) {
  const Engine::Ref<TempleScreenView> self(*this);
  // Includes the last step, so the bar ends exactly at its target. From 0.25 to 0.5, the step at
  // 250 ms is eased to 0.875 and shows about 0.47.
  for (int t = 0; t <= ProgressLengthMs; t += ProgressStepMs) {
    if (!self) co_return;
    const float eased = OutCubic(static_cast<float>(t) / ProgressLengthMs);
    if (progressBar) progressBar->SetFillAmount(from + (to - from) * eased);
    co_await Engine::Delay(ProgressStepMs);
  }
}

Engine::Task<void> TempleScreenView::BeginTutorial() {
  const Engine::Ref<TempleScreenView> self(*this);
  // Saved before the dialog opens, so leaving halfway does not bring the tutorial back.
  co_await game::Enqueue(SetFlagCommand::Create(TutorialFlag, 1));
  co_await TempleTutorialDialog::Display();
  if (!self) co_return;
  TempleDoor* door = ActiveDoor();
  if (door == nullptr || !tutorialContainer) co_return;
  const TempleGem* pointed = nullptr;
  for (const TempleGem& gem : door->gems) {
    // Takes the first placed gem of two cells, whichever way it lies. Without one the tutorial
    // ends here and no completion is logged.
    if (gem.BoardOrigin && gem.gridWidth * gem.gridHeight == 2) {
      pointed = &gem;
      break;
    }
  }
  if (pointed == nullptr) co_return;
  TempleTile* cell = door->Cell(*pointed->BoardOrigin);
  if (cell == nullptr) co_return;
  // A look-alike of the cell over the board: it shows where to tap, and a tap
  // reaches the board's own cell beneath.
  // Made beside the cell and then moved over, so it keeps the cell's place and scale on a board shrunk to fit.
  Engine::Node& clone = Engine::Node::Clone(cell->GetNode(), cell->GetNode().Parent(), false);
  // Keeps its world place while changing parent, so the copy still lies exactly over the cell.
  clone.SetParent(tutorialContainer.Get(), true);
  // A picture, not a control: without the cell's button and handler nothing on it takes a tap.
  if (auto* button = clone.GetComponent<GameButton>()) Engine::Object::DestroyImmediate(button);
  if (auto* copy = clone.GetComponent<TempleTile>()) Engine::Object::DestroyImmediate(copy);
  // The container is still hidden: the copy's graphics are found among the inactive ones.
  for (Engine::Graphic* graphic : clone.GetComponentsInChildren<Engine::Graphic>(true))
    graphic->SetRaycastTarget(false);
  // Kept in a member so that the copy is visited with the view's other references.
  tutorialClone_ = clone;
  if (tutorialHand) {
    // Drawn last, so the hand lies over the copy.
    tutorialHand->SetAsLastSibling();
    tutorialHand->Rect().SetWorldPosition(FingertipOn(clone));
    // The tap the step waits for is the board's own cell's, beneath the copy.
    if (auto* hint = tutorialHand->GetComponent<Engine::TapHint>()) hint->target = cell->GetNode();
  }
  tutorialContainer->SetActive(true);
  tutorialPromise_ = std::make_shared<Engine::Promise<bool>>();
  // A second owner: the promise must outlive the wait even when OnDestroy empties the member.
  const auto waiting = tutorialPromise_;
  co_await waiting->GetTask();
  if (!self) co_return;
  if (tutorialClone_) Engine::Object::Destroy(tutorialClone_.Get());
  tutorialPromise_.reset();
  if (tutorialContainer) tutorialContainer->SetActive(false);
  TempleManager::LogTempleFtueComplete();
}

void TempleScreenView::OnDestroy() {
  // A tutorial still waiting for its tap would hold its frame, and through it
  // this view's whole tree, for ever: it ends here, doing nothing more.
  if (const auto pending = std::exchange(tutorialPromise_, nullptr)) pending->TrySetResult(false);
  ScreenView::OnDestroy();
}

void TempleScreenView::OnPickaxesClicked() { Common::TaskExtensions::WrapErrors(DisplayPurchasePickaxeDialog()); }

Engine::Task<void> TempleScreenView::DisplayPurchasePickaxeDialog() {
  const Engine::Ref<TempleScreenView> self(*this);
  co_await TemplePurchasePickaxeDialog::Display();
  // The count may have changed in the dialog, so the label is refreshed once it closes, if the
  // view still exists.
  if (self) UpdatePickaxeAmountLabel();
}

void TempleScreenView::onHelpClicked() { Common::TaskExtensions::WrapErrors(DisplayHelpDialog()); }

Engine::Task<void> TempleScreenView::DisplayHelpDialog() { co_await TempleTutorialDialog::Display(); }

}  // namespace Vevidu::Game
