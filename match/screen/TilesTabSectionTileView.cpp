#include "match/screen/TilesTabSectionTileView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/hub/GameState.h"
#include "common/text/CultureInfo.h"
#include "content/ET.h"
#include "content/EntityTemplate.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "player/Player.h"

namespace Vevidu::Game {
namespace {

std::int32_t PartsOwned(std::int32_t tileEtid) {
  const Player* player = GameState::Player();
  if (player == nullptr) return 0;
  const auto& parts = player->Record().cosmetics_state().tile_parts_by_tile_etid();
  const auto found = parts.find(tileEtid);
  return found != parts.end() ? found->second : 0;
}

std::int32_t PartsNeeded(std::int32_t tileEtid) {
  const game::EntityTemplate* tile = ET::Get(tileEtid);
  return tile != nullptr ? tile->components().tile_style().num_tile_parts() : 0;
}

}  // namespace

void TilesTabSectionTileView::SetupForTilePartAnim(std::int32_t amount, std::int32_t tileEtid,
                                                   const game::EntityTemplate* tileSet) {
  tileEtid_ = tileEtid;
  tileSet_ = tileSet;
  partsBefore_ = std::max(0, PartsOwned(tileEtid) - amount);
  const game::EntityTemplate* tile = ET::Get(tileEtid);
  if (NameText && tile != nullptr) NameText->SetText(GetFriendlyName(*tile, 1));
  DrawParts(partsBefore_);
}

Engine::Task<void> TilesTabSectionTileView::AnimateTilePartsIncrease(float seconds) {
  const std::int32_t owned = PartsOwned(tileEtid_);
  const std::int32_t needed = PartsNeeded(tileEtid_);
  if (PartsBar && needed > 0) {
    const float end = std::min(1.0F, static_cast<float>(owned) / static_cast<float>(needed));
    co_await Engine::PropertyTweens::Fill(*PartsBar, end, seconds).Completion();
  }
  DrawParts(owned);
}

void TilesTabSectionTileView::Setup(std::int32_t tileEtid, const game::EntityTemplate* tileSet, TileTapped onTapped) {
  tileEtid_ = tileEtid;
  tileSet_ = tileSet;
  onTapped_ = std::move(onTapped);
  const game::EntityTemplate* tile = ET::Get(tileEtid);
  if (NameText && tile != nullptr) NameText->SetText(GetFriendlyName(*tile, 1));
  DrawParts(PartsOwned(tileEtid));
}

void TilesTabSectionTileView::OnClicked() {
  if (onTapped_) onTapped_(tileEtid_, tileSet_);
}

void TilesTabSectionTileView::DrawParts(std::int32_t owned) {
  const std::int32_t needed = PartsNeeded(tileEtid_);
  // A tile without parts in content shows an empty bar.
  if (PartsBar) {
    PartsBar->SetFillAmount(needed > 0 ? std::min(1.0F, static_cast<float>(owned) / static_cast<float>(needed)) : 0);
  }
  if (PartsText) {
    const Common::CultureInfo culture = Common::CultureInfo::CurrentCulture();
    PartsText->SetText(culture.FormatN0(static_cast<std::int64_t>(owned)) + "/" +
                       culture.FormatN0(static_cast<std::int64_t>(needed)));
  }
}

Engine::Signal<std::int32_t>& TilesTabSectionTileView::OnTileEquipped() {
  static Engine::Signal<std::int32_t> equipped;
  return equipped;
}

}  // namespace Vevidu::Game
