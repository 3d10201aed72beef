#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ScrollerDelegate.h"
#include "features/lobby/BaseHomeTabContent.h"
#include "game/templates/content.pb.h"

namespace Engine {
class RecyclingScroller;
}

namespace Vevidu::Game {

class ITileCollection;
class ResourceWidget;
class TilesTabSectionCellData;
class TilesTabSectionCellView;

// The tiles tab: one section per tile set in sort order. A tile tap opens
// the equip dialog and redraws that set's section after it; every section
// redraws its tiles when a collection level ladder closes, and the sections
// are rebuilt when a tile set is unlocked.
class TilesTabContent : public BaseHomeTabContent, public Engine::ScrollerDelegate {
  ENGINE_COMPONENT(TilesTabContent)
  ENGINE_REFS(BaseHomeTabContent, Scroller, CellTemplate, CollectionLevelWidget)
 public:
  static constexpr const char* kCollectionLevelSource = "tiles_tab_hud";
  static constexpr const char* Asset = "UI/Lobby/TilesTab";

  void Display() override;
  void Subscribe() override;
  void Unsubscribe() override;
  // Builds the sections anew from the tile sets.
  void Reload();
  // Unlocked sets first, then by ascending sort priority.
  static bool SortTileSets(const TilesTabSectionCellData& a, const TilesTabSectionCellData& b);
  void OnTileTapped(std::int32_t tileEtid, const game::EntityTemplate* tileSet);
  void OnCollectionLevelClicked();
  // A tile set was unlocked somewhere (a ladder rung): every shown tab rebuilds its sections.
  static Engine::Signal<>& OnTileSetGranted();
  static void RaiseOnTileSetGranted() { OnTileSetGranted().Raise(); }

  int GetNumberOfCells(Engine::RecyclingScroller& scroller) override;
  float GetCellViewSize(Engine::RecyclingScroller& scroller, int dataIndex) override;
  Engine::CellView* GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int cellIndex) override;

  const std::vector<std::shared_ptr<TilesTabSectionCellData>>& Sections() const { return sections_; }

  Engine::Ref<Engine::RecyclingScroller> Scroller;
  Engine::Ref<TilesTabSectionCellView> CellTemplate;
  Engine::Ref<ResourceWidget> CollectionLevelWidget;
  // Lets the tile views equip; without it their equip buttons do nothing.
  ITileCollection* tiles = nullptr;

 private:
  Engine::Task<void> OnTileTappedAsync(std::int32_t tileEtid, const game::EntityTemplate* tileSet);
  void RefreshVisibleTileViews(const game::EntityTemplate* onlySet);

  // Copies of the component start without the original's subscription.
  struct HeldSubscription {
    Engine::Subscription subscription;
    HeldSubscription() = default;
    HeldSubscription(const HeldSubscription& /*other*/) {}
    HeldSubscription& operator=(const HeldSubscription& /*other*/) { return *this; }
  };
  HeldSubscription ladderClosed_;
  HeldSubscription setGranted_;
  std::vector<std::shared_ptr<TilesTabSectionCellData>> sections_;
};

}  // namespace Vevidu::Game
