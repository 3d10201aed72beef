#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/progression/tuning_tiles.pb.h"
#include "game/templates/content.pb.h"
#include "ui/widgets/BaseScrollerCellData.h"
#include "ui/widgets/BaseScrollerCellView.h"

namespace Engine {
class GridLayoutGroup;
class Image;
class Node;
class VerticalLayoutGroup;
}  // namespace Engine

namespace Vevidu::Game {

class ResourceWidget;
class StateSwitch;
class TextLabel;
class TilesTabContent;
class TilesTabSectionTileView;
class UXHighlightableElement;

// One tile set of the tiles tab.
class TilesTabSectionCellData : public BaseScrollerCellData {
 public:
  const game::EntityTemplate* EntityTemplate = nullptr;
  game::TileSetComponent TileSetComponent;
  bool IsUnlocked = false;
  bool IsVisible = false;
  TilesTabContent* TabContent = nullptr;
};

// A section of the tiles tab: the set's header, its unlock level while
// locked, and a grid of its shown styles, the first row completed with
// hidden fillers. Tile views are cloned on demand and reused in order.
class TilesTabSectionCellView : public BaseScrollerCellView<TilesTabSectionCellData> {
  ENGINE_COMPONENT(TilesTabSectionCellView)
 public:
  static constexpr const char* kHighlightKeyPrefix = "TileSection_";

  // The style ids the section shows: visible ones, exclusive ones only once
  // owned; ids of 0 and below stay.
  static std::vector<std::int32_t> GetTileStyleEtids(const TilesTabSectionCellData& data);
  float GetSize(const TilesTabSectionCellData& data) const;
  float GetSize() const override { return data != nullptr ? GetSize(*data) : 0; }
  void Setup(std::shared_ptr<BaseScrollerCellData> cellData) override;
  void RefreshTileViews();
  void VisitRefs(Engine::RefVisitor& visitor) override;

  Engine::Ref<Engine::Node> ContentSize;
  Engine::Ref<UXHighlightableElement> HighlightableElement;
  float HeaderSize = 120;
  Engine::Ref<Engine::VerticalLayoutGroup> SectionLayout;
  Engine::Ref<Engine::GridLayoutGroup> GridLayout;
  Engine::Ref<Engine::Image> BackgroundImage;
  Engine::Ref<Engine::Image> RibbonImage;
  Engine::Ref<Engine::Image> TileSetIconImage;
  Engine::Ref<ResourceWidget> TileSetCurrencyWidget;
  std::vector<Engine::Ref<TextLabel>> TileSetNameLabels;
  Engine::Ref<StateSwitch> VisibleSwitch;
  Engine::Ref<StateSwitch> LockedSwitch;
  Engine::Ref<TextLabel> LockedLabel;
  Engine::Ref<Engine::Node> TilesParent;
  Engine::Ref<TilesTabSectionTileView> TileViewTemplate;
  std::vector<Engine::Ref<TilesTabSectionTileView>> TileViews;

 private:
  int Columns() const;
  void SetupTile(std::size_t index, std::int32_t tileEtid, bool spaceDummy);
  TilesTabSectionTileView* SpawnTile();
  void RenderUnlockLevel();
};

}  // namespace Vevidu::Game
