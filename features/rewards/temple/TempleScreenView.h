#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/rewards/temple/TempleGemLayout.h"
#include "game/minigames/player_minigames.pb.h"
#include "ui/scenes/ScreenView.h"

namespace Engine {
class CanvasGroup;
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

class TempleChestUI;
class TempleDoorUI;
class TemplePickaxe;
class TempleTile;
class TextLabel;

// The temple screen: five doors, each with a square board of tiles over gems
// that the window's seed lays out (never stored), the pickaxe, the chests and
// the progress bar. Breaking a tile spends a pickaxe; the last gem of a door
// opens it, pays its chest and slides the next board in. The screen only
// reads the state and raises commands; while a sequence runs `clickCatch`
// blocks input.
class TempleScreenView : public ScreenView {
  ENGINE_COMPONENT(TempleScreenView)
 public:
  static constexpr const char* Id = "Temple";
  static constexpr const char* TutorialFlag = "has_seen_temple_tutorial";
  static constexpr float BoardSlide = 1500;

  struct TempleGem {
    std::int32_t gridWidth = 1;
    std::int32_t gridHeight = 1;
    Engine::Ref<Engine::Node> boardGem;
    Engine::Ref<Engine::Node> doorGem;
    std::int32_t Door = 0;
    std::optional<TempleCell> BoardOrigin;

    void VisitRefs(Engine::RefVisitor& visitor) {
      visitor(boardGem);
      visitor(doorGem);
    }
  };

  struct TempleDoor {
    Engine::Ref<TempleDoorUI> door;
    Engine::Ref<Engine::Node> board;
    Engine::Ref<TempleChestUI> chest;
    std::vector<TempleGem> gems;
    // Row-major, N × N of them.
    std::vector<Engine::Ref<TempleTile>> boardTiles;

    std::int32_t GridSize() const;
    TempleTile* Cell(TempleCell cell) const;
    void VisitRefs(Engine::RefVisitor& visitor);
  };

  // The screen is built once and copied: every handle, the doors' included, follows the copy.
  void VisitRefs(Engine::RefVisitor& visitor) override;

  game::TempleState State() const;
  // Null once every door is open.
  TempleDoor* ActiveDoor();
  std::int32_t ActiveDoorIndex() const;

  // The board's own Init and Setup stand beside the screen's.
  using ScreenView::Init;
  using ScreenView::Setup;
  void OnShowing(bool back) override;
  void OnShown(bool back) override;
  void OnDestroy() override;
  void Init();
  void Setup();
  void UpdatePickaxeAmountLabel();
  void SetInputEnabled(bool enabled);

  bool IsGemUncovered(const TempleGem& gem) const;
  TempleGem* CheckForUncoveredGem();
  bool IsGemPieceAt(std::int32_t row, std::int32_t col);
  bool CheckDoorComplete();

  void OnTileSelected(TempleTile& tile);
  Engine::Task<void> BeginBreakTile(TempleTile& tile);
  Engine::Task<void> DoGemAnimation(TempleGem& gem);
  Engine::Task<void> HandleDoorComplete();
  Engine::Task<void> PlayProgressBarAnim(float from, float to);
  Engine::Task<void> BeginTutorial();
  void OnPickaxesClicked();
  Engine::Task<void> DisplayPurchasePickaxeDialog();
  void onHelpClicked();
  Engine::Task<void> DisplayHelpDialog();

  Engine::Ref<TextLabel> headerLabel;
  Engine::Ref<TemplePickaxe> pickaxe;
  std::vector<TempleDoor> doors;
  std::vector<Engine::Ref<TextLabel>> pickaxeAmountLabel;
  Engine::Ref<Engine::Node> clickCatch;
  Engine::Ref<TempleDoorUI> lastTemple;
  Engine::Ref<Engine::CanvasGroup> boardOverlay;
  Engine::Ref<Engine::Node> gemAnimContainer;
  Engine::Ref<Engine::Image> progressBar;
  float gemScaleDur = 0.3F;
  float gemMoveDur = 0.5F;
  Engine::Ref<Engine::Node> tutorialContainer;
  Engine::Ref<Engine::Node> tutorialHand;

  bool IsInitialized() const { return isInitialized_; }
  bool IsTutorialWaiting() const { return tutorialPromise_ != nullptr; }

 private:
  void SetupDoors();
  void SetupTiles();
  void SetupGems();
  void PositionBoardGem(const TempleDoor& door, TempleGem& gem);
  float Progress(std::int32_t doorsCompleted) const;

  bool isInitialized_ = false;
  std::shared_ptr<Engine::Promise<bool>> tutorialPromise_;
  Engine::Ref<Engine::Node> tutorialClone_;
};

}  // namespace Vevidu::Game
