/*
 * Draws one tile set as a section with a header, a lock state and a grid of tiles.
 * GetTileStyleEtids picks the styles to show and Columns works out how many fit side by side;
 * GetSize and Setup both rely on these two, so the height the scroller reserves agrees with the
 * tiles drawn. Tile views stay in TileViews when the cell is recycled for another set, and
 * SetupTile spawns a new one only where none can be reused. RefreshTileViews redraws the tiles in
 * use without choosing the styles again.
 */
#include "features/tiles/TilesTabSectionCellView.h"

#include <cmath>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "content/ET.h"
#include "engine/scene/Node.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/TilesTabContent.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "player/Player.h"
#include "player/rules/ExperimentNames.h"
#include "schema/game/progression/TileSetComponent.h"
#include "schema/game/progression/TileStyleComponent.h"
#include "schema/game/templates/LocalizationKey.h"
#include "schema/game/templates/ProtoColor.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/core/UIManager.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

Engine::Color ColorOf(const game::ProtoColor& color) {
  const game::ColorValue value = game::ToColorValue(color);
  return {value.r, value.g, value.b, value.a};
}

// Ownership is the presence of the style's key in tile_states; the value stored under it plays no
// part.
bool Owns(const Player& player, std::int32_t styleEtid) {
  return player.Record().has_cosmetics_state() && player.Record().cosmetics_state().tile_states().contains(styleEtid);
}

}  // namespace

std::vector<std::int32_t> TilesTabSectionCellView::GetTileStyleEtids(const TilesTabSectionCellData& data) {
  std::vector<std::int32_t> ids;
  Player* player = GameState::Player();
  for (const std::int32_t id : data.TileSetComponent.tile_style_etids()) {
    // Ids of zero or less are passed on without a lookup, and with no player there is nothing to
    // judge visibility by, so the whole list is kept.
    if (id <= 0 || player == nullptr) {
      ids.push_back(id);
      continue;
    }
    const game::EntityTemplate* et = ET::Get(id);
    // An id whose template is missing or is not a tile style is dropped, so it takes up no place
    // in the grid.
    if (et == nullptr || !et->components().has_tile_style()) continue;
    if (game::IsTileStyleShownInSection(et->components().tile_style(), Owns(*player, id),
                                        game::RequirementCheck::For(*player, GameTime::Now()))) {
      ids.push_back(id);
    }
  }
  return ids;
}

int TilesTabSectionCellView::Columns() const {
  const float width = ContentSize ? ContentSize->Rect().Size().x : 0;
  const float padding = SectionLayout ? SectionLayout->padding.left + SectionLayout->padding.right : 0;
  const float cell = GridLayout ? GridLayout->cellSize.x : 0;
  // With a width of 1000, padding of 40 and cells of 300, 960 / 300 cuts down to 3 columns. The
  // result is at least 1, even with no grid or too little width, because GetSize divides by it.
  return cell > 0 ? std::max(1, static_cast<int>((width - padding) / cell)) : 1;
}

// Works from the data passed in and not from the cell's own, since the tab calls it on the
// template, which is never set up with a section.
float TilesTabSectionCellView::GetSize(const TilesTabSectionCellData& cellData) const {
  const auto n = static_cast<int>(GetTileStyleEtids(cellData).size());
  const int columns = Columns();
  // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows, and 6 tiles give 8 / 3 = 2.
  const int rows = (n + columns - 1) / columns;
  const float cellHeight = GridLayout ? GridLayout->cellSize.y : 0;
  const float padding = SectionLayout ? SectionLayout->padding.top + SectionLayout->padding.bottom : 0;
  return static_cast<float>(rows) * cellHeight + HeaderSize + padding;
}

void TilesTabSectionCellView::VisitRefs(Engine::RefVisitor& visitor) {
  BaseScrollerCellView<TilesTabSectionCellData>::VisitRefs(visitor);
  VisitEach(visitor, ContentSize, HighlightableElement, SectionLayout, GridLayout, BackgroundImage, RibbonImage,
            TileSetIconImage, TileSetCurrencyWidget, TileSetNameLabels, VisibleSwitch, LockedSwitch, LockedLabel,
            TilesParent, TileViewTemplate, TileViews);
}

void TilesTabSectionCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  BaseScrollerCellView<TilesTabSectionCellData>::Setup(std::move(cellData));
  if (data == nullptr) return;
  // Hiding the template also means its clones may start hidden, which is why SetupTile switches
  // each view on.
  if (TileViewTemplate) TileViewTemplate->GetNode().SetActive(false);
  const game::TileSetComponent& set = data->TileSetComponent;
  Player* player = GameState::Player();
  if (TileSetCurrencyWidget) {
    TileSetCurrencyWidget->Init(set.tile_set_currency_etid());
    // The currency counter is left out for premium sets, and for all sets once this experiment's
    // variant is 1 or higher.
    const bool partsLayout = player != nullptr && player->GetExperimentVariant("cosmetics_v2", 0) >= 1;
    TileSetCurrencyWidget->GetNode().SetActive(!set.is_premium_set() && !partsLayout);
  }
  for (const auto& label : TileSetNameLabels) {
    if (label) label->SetText(game::Localize(&set.name()));
  }
  // The two switches differ for a set that is locked but visible: this one says "unlocked" so that
  // the section is shown, while LockedSwitch further down says "locked".
  if (VisibleSwitch) VisibleSwitch->SetState(data->IsUnlocked || data->IsVisible ? "unlocked" : "locked");
  if (BackgroundImage) BackgroundImage->SetColor(ColorOf(set.paper_color()));
  if (RibbonImage) RibbonImage->SetColor(ColorOf(set.ribbon_color()));
  // The key follows the set and not the cell, so it has to be changed each time the cell is
  // recycled.
  if (HighlightableElement) HighlightableElement->ChangeKey(kHighlightKeyPrefix + std::to_string(set.sort_priority()));
  if (TileSetIconImage) {
    TileSetIconImage->GetNode().SetActive(!set.is_premium_set());
    UIManager* ui = UIManager::Installed();
    // The icon is set by a task nobody waits for, so the rest of the section is drawn without it.
    if (!set.is_premium_set() && ui != nullptr && data->EntityTemplate != nullptr)
      Common::TaskExtensions::WrapErrors(ui->SetIcon(*TileSetIconImage, data->EntityTemplate->entity_template_id()));
  }
  RenderUnlockLevel();
  if (LockedSwitch) LockedSwitch->SetState(data->IsUnlocked ? "unlocked" : "locked");

  // Hides whatever the previous set left behind. If that set had 6 tiles and this one fills 4
  // places, the last two views stay hidden for later use.
  for (const auto& view : TileViews) {
    if (view) view->GetNode().SetActive(false);
  }
  // A section with fewer styles than columns is filled up with space dummies: 2 styles in 3
  // columns get one dummy, while 4 styles get none, although their second row is not full.
  const int columns = Columns();
  std::size_t i = 0;
  for (const std::int32_t id : GetTileStyleEtids(*data)) SetupTile(i++, id, false);
  while (static_cast<int>(i) < columns) SetupTile(i++, 0, true);
}

// Writes the collection level at which the set unlocks. The requirement itself speaks of a counter
// of set unlocks, so the level is found by asking which one brings that counter up to the required
// amount.
void TilesTabSectionCellView::RenderUnlockLevel() {
  const Player* player = GameState::Player();
  const game::TileSetComponent& set = data->TileSetComponent;
  const std::int32_t metaVariant =
      player != nullptr ? player->GetExperimentVariant(std::string(ExperimentNames::TileMetaFtueV2), 0) : 0;
  const game::RequirementSet& requirements = game::GetTileSetRequirementSet(set, metaVariant);
  const game::Requirement* counter = nullptr;
  // Only the first requirement on the set unlock counter is used; requirements of other kinds say
  // nothing about a collection level.
  for (const game::Requirement& requirement : requirements.unlock()) {
    if (requirement.requirement_type() == game::CounterRequirement &&
        requirement.check_subject() == CollectionLevelManager::kCollectionSetUnlockCounter) {
      counter = &requirement;
      break;
    }
  }
  if (counter == nullptr || !LockedLabel) return;
  const auto* levels = dynamic_cast<const CollectionLevelManager*>(ServiceLocator::CollectionLevelManager());
  // Stays on the label when there is no level manager or no level brings the counter high enough.
  std::string text = "?";
  if (levels != nullptr) {
    // The first entry that reaches the amount wins, so the levels have to come in ascending order.
    // With counts of 1 at level 3 and 2 at level 10, a set that needs 2 shows 10.
    for (const auto& [level, count] : levels->NumTileSetUnlockCounterByCollectionLevel()) {
      if (count >= counter->check_amount()) {
        text = Common::CultureInfo::CurrentCulture().FormatN0(std::int64_t{level});
        break;
      }
    }
  }
  LockedLabel->SetText(text);
}

void TilesTabSectionCellView::SetupTile(std::size_t index, std::int32_t tileEtid, bool spaceDummy) {
  TilesTabSectionTileView* view = index < TileViews.size() ? TileViews[index].Get() : nullptr;
  // Reached either past the end of the list or at a place whose view has since been destroyed. The
  // first case appends and the second replaces in place. Setup counts up from 0 without gaps, so
  // an appended view lands at the index asked for.
  if (view == nullptr) {
    view = SpawnTile();
    if (view == nullptr) return;
    if (index < TileViews.size()) {
      TileViews[index] = Engine::Ref<TilesTabSectionTileView>(view);
    } else {
      TileViews.emplace_back(*view);
    }
  }
  view->GetNode().SetActive(true);
  // A dummy only holds a place in the row, so it gets no style, no collection and no tap callback.
  if (spaceDummy) {
    view->SetupAsSpaceDummy();
    return;
  }
  // Copied to a local so that the tap callback holds the tab itself and does not go through this
  // cell, whose data changes when it is recycled.
  TilesTabContent* tab = data->TabContent;
  view->tiles = tab != nullptr ? tab->tiles : nullptr;
  view->Setup(tileEtid, data->EntityTemplate, data->IsUnlocked, data->IsVisible,
              [tab](std::int32_t id, const game::EntityTemplate* set) {
                if (tab != nullptr) tab->OnTileTapped(id, set);
              });
}

TilesTabSectionTileView* TilesTabSectionCellView::SpawnTile() {
  if (!TileViewTemplate || !TilesParent) return nullptr;
  // Cloned straight under TilesParent, so a new view joins the other tiles in the section.
  Engine::Node& copy = Engine::Node::Clone(TileViewTemplate->GetNode(), TilesParent.Get());
  return copy.GetComponent<TilesTabSectionTileView>();
}

void TilesTabSectionCellView::RefreshTileViews() {
  for (const auto& view : TileViews) {
    // Inactive views are spares left from a larger set, and refreshing them would be work on tiles
    // nobody sees.
    if (!view || !view->GetNode().ActiveSelf()) continue;
    view->Refresh();
  }
}

}  // namespace Vevidu::Game
