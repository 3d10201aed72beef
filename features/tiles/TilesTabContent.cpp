/*
 * Turns the player's tile sets into sorted section data and feeds it to a recycling scroller.
 * Reload rebuilds that data and makes this object the scroller's delegate; the scroller then asks
 * back for the count, sizes and cells by index into sections_. A closed ladder or equip dialog
 * only redraws cells that are on screen, while a newly granted set goes through a full Reload. The
 * signals reach the tab only between Subscribe and Unsubscribe.
 */
#include "features/tiles/TilesTabContent.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/ui/RecyclingScroller.h"
#include "features/analytics/Stats.h"
#include "features/tiles/ClearTilesBadgeCommand.h"
#include "features/tiles/CollectionLevelDialog.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/TileEquipDialog.h"
#include "features/tiles/TilesTabSectionCellView.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/rules/ExperimentNames.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/progression/TileSetComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/widgets/ResourceWidget.h"

namespace Vevidu::Game {

void TilesTabContent::Display() {
  BaseHomeTabContent::Display();
  if (CollectionLevelWidget) CollectionLevelWidget->Init(KnownETs::ResourceCollectionLevel);
  Reload();
  Stats::Count(StatsAction::tiles_tab_viewed, {});
  // Nobody awaits the command, so its task is handed to WrapErrors instead of being dropped.
  Common::TaskExtensions::WrapErrors(game::Enqueue(ClearTilesBadgeCommand::Create()));
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) {
    game::ViewEvent event;
    // Calling the mutable accessor is enough: it marks the empty sub-message as present, and that
    // alone says which event this is.
    event.mutable_cosmetics_tab_shown();
    bus->RaiseEvent(std::move(event), false);
  }
}

void TilesTabContent::Subscribe() {
  // Starting from empty handles keeps a repeated call from leaving two handlers on one signal.
  Unsubscribe();
  ladderClosed_.subscription =
      CollectionLevelDialog::OnInstanceClosed().Subscribe([this] { RefreshVisibleTileViews(nullptr); });
  setGranted_.subscription = OnTileSetGranted().Subscribe([this] { Reload(); });
}

void TilesTabContent::Unsubscribe() {
  // Assigning an empty subscription lets go of the old one. The handlers capture this, so they
  // must not stay connected beyond the tab's use.
  ladderClosed_.subscription = Engine::Subscription();
  setGranted_.subscription = Engine::Subscription();
}

Engine::Signal<>& TilesTabContent::OnTileSetGranted() {
  // One signal for the whole process, created on first use, so it can be raised or subscribed to
  // before any tab exists.
  static Engine::Signal<> granted;
  return granted;
}

void TilesTabContent::Reload() {
  // Cleared before the player is looked up, so with no player or no level manager the scroller
  // reloads to an empty list instead of keeping old sections.
  sections_.clear();
  Player* player = GameState::Player();
  const auto* levels = dynamic_cast<const CollectionLevelManager*>(ServiceLocator::CollectionLevelManager());
  if (player != nullptr && levels != nullptr) {
    const std::int32_t metaVariant = player->GetExperimentVariant(std::string(ExperimentNames::TileMetaFtueV2), 0);
    // One check serves the whole loop, so every set is judged against the same moment.
    const game::RequirementCheck check = game::RequirementCheck::For(*player, GameTime::Now());
    for (const game::EntityTemplate* et : levels->TileSetEts()) {
      auto section = std::make_shared<TilesTabSectionCellData>();
      section->EntityTemplate = et;
      section->TileSetComponent = et->components().tile_set();
      const game::RequirementSet& requirements = game::GetTileSetRequirementSet(section->TileSetComponent, metaVariant);
      section->IsUnlocked = check.Passes(requirements.unlock());
      section->IsVisible = check.Passes(requirements.visible());
      // The cells use this pointer to report taps and to reach the tab's tile collection.
      section->TabContent = this;
      // A set whose every style is hidden (an exclusive style not owned) would be a title over nothing.
      if (TilesTabSectionCellView::GetTileStyleEtids(*section).empty()) continue;
      sections_.push_back(std::move(section));
    }
    // Stable, so sets that compare as equal keep the order the level manager lists them in.
    std::stable_sort(sections_.begin(), sections_.end(),
                     [](const auto& a, const auto& b) { return SortTileSets(*a, *b); });
  }
  if (CellTemplate) {
    CellTemplate->cellIdentifier = "TilesTabSection";
    // Cells are made from the template, so its own node is hidden and does not show as an extra
    // section.
    CellTemplate->GetNode().SetActive(false);
  }
  if (Engine::RecyclingScroller* scroller = Scroller.Get()) {
    // The delegate is set first and the reload comes last, since reloading asks this object about
    // sections_, which must be filled and sorted by then.
    scroller->SetDelegate(this);
    scroller->Init();
    scroller->ReloadData(0);
  }
}

bool TilesTabContent::SortTileSets(const TilesTabSectionCellData& a, const TilesTabSectionCellData& b) {
  return game::ComesBeforeInTilesTab(a.TileSetComponent, a.IsUnlocked, b.TileSetComponent, b.IsUnlocked);
}

void TilesTabContent::OnTileTapped(std::int32_t tileEtid, const game::EntityTemplate* tileSet) {
  Common::TaskExtensions::WrapErrors(OnTileTappedAsync(tileEtid, tileSet));
}

Engine::Task<void> TilesTabContent::OnTileTappedAsync(std::int32_t tileEtid, const game::EntityTemplate* tileSet) {
  if (tileSet == nullptr) co_return;
  // The tab may be destroyed while the dialog is open, so the reference is tested after the wait
  // before any member is touched. The tile set pointer is only compared from then on, not read.
  const Engine::Ref<TilesTabContent> self(this);
  co_await TileEquipDialog::Display(tileEtid, tileSet->components().tile_set());
  if (self) RefreshVisibleTileViews(tileSet);
}

void TilesTabContent::OnCollectionLevelClicked() {
  Common::TaskExtensions::WrapErrors(CollectionLevelDialog::Display(kCollectionLevelSource, -1));
}

void TilesTabContent::RefreshVisibleTileViews(const game::EntityTemplate* onlySet) {
  Engine::RecyclingScroller* scroller = Scroller.Get();
  if (scroller == nullptr) return;
  for (int i = 0; i < static_cast<int>(sections_.size()); ++i) {
    if (onlySet != nullptr && sections_[static_cast<std::size_t>(i)]->EntityTemplate != onlySet) continue;
    // A section without a cell on screen yields null here and is skipped; GetCellView sets it up
    // from its data when it scrolls into view.
    if (auto* cell = dynamic_cast<TilesTabSectionCellView*>(scroller->GetCellViewAtDataIndex(i)))
      cell->RefreshTileViews();
  }
}

int TilesTabContent::GetNumberOfCells(Engine::RecyclingScroller& /*scroller*/) {
  return static_cast<int>(sections_.size());
}

float TilesTabContent::GetCellViewSize(Engine::RecyclingScroller& /*scroller*/, int dataIndex) {
  if (!CellTemplate || dataIndex < 0 || dataIndex >= static_cast<int>(sections_.size())) return 0;
  // The template does the measuring because the size of a section is needed before it has a cell
  // of its own.
  return CellTemplate->GetSize(*sections_[static_cast<std::size_t>(dataIndex)]);
}

Engine::CellView* TilesTabContent::GetCellView(Engine::RecyclingScroller& scroller, int dataIndex, int /*cellIndex*/) {
  if (!CellTemplate) return nullptr;
  // The view may be a recycled one that still shows another set, and Setup below overwrites it
  // with this section's data.
  auto* view = dynamic_cast<TilesTabSectionCellView*>(scroller.GetCellView(*CellTemplate));
  if (view != nullptr && dataIndex >= 0 && dataIndex < static_cast<int>(sections_.size()))
    view->Setup(sections_[static_cast<std::size_t>(dataIndex)]);
  return view;
}

}  // namespace Vevidu::Game
