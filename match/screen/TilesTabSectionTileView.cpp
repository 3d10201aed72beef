/*
 * Shows one cosmetic tile, either as a section entry with its lock, price, equip and upgrade
 * state, or as a count of collected parts. The section Setup stores the tile and renders it, and
 * Refresh repeats the rendering from the player's current record. For new parts,
 * SetupForTilePartAnim draws the old count and AnimateTilePartsIncrease then fills the bar. Views
 * learn of a newly equipped tile through one shared signal, so that the tile equipped before can
 * offer its equip button again.
 */
#include "match/screen/TilesTabSectionTileView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "content/ET.h"
#include "content/EntityTemplate.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "match/screen/GameCard.h"
#include "match/screen/ITileCollection.h"
#include "player/Player.h"
#include "player/ports/IGameProfileManager.h"
#include "schema/game/progression/TileStyleComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"
#include "ui/widgets/Tooltip.h"

namespace Vevidu::Game {
namespace {

std::int32_t PartsOwned(std::int32_t tileEtid) {
  const Player* player = GameState::Player();
  if (player == nullptr) return 0;
  const auto& parts = player->Record().cosmetics_state().tile_parts_by_tile_etid();
  const auto found = parts.find(tileEtid);
  return found != parts.end() ? found->second : 0;
}

// 0 for an unknown tile or one that no parts make. Callers test for it before they divide.
std::int32_t PartsNeeded(std::int32_t tileEtid) {
  const game::EntityTemplate* tile = ET::Get(tileEtid);
  return tile != nullptr ? tile->components().tile_style().num_tile_parts() : 0;
}

void Show(const Engine::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

// Null for ids of 0 or less, so the -1 tile has no style. The pointer reaches into the template
// and is not owned.
const game::TileStyleComponent* StyleOf(std::int32_t tileEtid) {
  const game::EntityTemplate* tile = tileEtid > 0 ? ET::Get(tileEtid) : nullptr;
  return tile != nullptr && tile->components().has_tile_style() ? &tile->components().tile_style() : nullptr;
}

std::int32_t OwnedLevel(const Player& player, std::int32_t tileEtid) {
  if (!player.Record().has_cosmetics_state()) return 0;
  const auto& states = player.Record().cosmetics_state().tile_states();
  const auto found = states.find(tileEtid);
  // An entry counts as owned even when its level is 0 and then reads as 1, so a result of 0 means
  // not owned.
  return found == states.end() ? 0 : std::max(1, found->second.level());
}

using Common::N0;

}  // namespace

void TilesTabSectionTileView::SetupForTilePartAnim(std::int32_t amount, std::int32_t tileEtid,
                                                   const game::EntityTemplate* tileSet) {
  tileEtid_ = tileEtid;
  tileSet_ = tileSet;
  // Expects the record to hold the new parts already: with 12 owned and an amount of 5, the bar
  // starts at 7. An amount above the owned count starts it at 0.
  partsBefore_ = std::max(0, PartsOwned(tileEtid) - amount);
  const game::EntityTemplate* tile = ET::Get(tileEtid);
  if (NameText && tile != nullptr) NameText->SetText(GetFriendlyName(*tile, 1));
  DrawParts(partsBefore_);
}

// Relies on SetupForTilePartAnim for the tile id and the bar's starting point.
Engine::Task<void> TilesTabSectionTileView::AnimateTilePartsIncrease(float seconds) {
  const std::int32_t owned = PartsOwned(tileEtid_);
  const std::int32_t needed = PartsNeeded(tileEtid_);
  // The new count shows from the start; only the bar grows towards it.
  WritePartsText(owned, needed);
  if (PartsBar && needed > 0) {
    // Capped at a full bar: 12 parts of 10 needed still give 1. The text keeps the real numbers.
    const float end = std::min(1.0F, static_cast<float>(owned) / static_cast<float>(needed));
    co_await Engine::PropertyTweens::Fill(*PartsBar, end, seconds).SetEase(Engine::Ease::InSine).Completion();
  }
  DrawParts(owned);
  // Parts that complete the style make it the player's: its state shows that.
  RenderTileState();
}

// Unlike the section overload below, this one draws only the name and the parts; it neither
// subscribes nor renders the lock and price state.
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
  WritePartsText(owned, needed);
}

void TilesTabSectionTileView::WritePartsText(std::int32_t owned, std::int32_t needed) {
  if (!PartsText) return;
  const Common::CultureInfo culture = Common::CultureInfo::CurrentCulture();
  PartsText->SetText(culture.FormatN0(static_cast<std::int64_t>(owned)) + "/" +
                     culture.FormatN0(static_cast<std::int64_t>(needed)));
}

void TilesTabSectionTileView::Setup(std::int32_t tileEtid, const game::EntityTemplate* tileSet, bool isSetUnlocked,
                                    bool isSetVisible, TileTapped onTapped) {
  Subscribe();
  inSection_ = true;
  // A view used as a spacer before has its container hidden, so it is shown again here.
  Show(Container, true);
  tileEtid_ = tileEtid;
  tileSet_ = tileSet;
  if (TooltipView) TooltipView->Hide();
  onTapped_ = std::move(onTapped);
  isSetVisible_ = isSetVisible;
  isSetLocked_ = !isSetUnlocked;
  // Reset because RenderTileState returns for an owned tile without writing it, and a reused view
  // would keep the lock of its previous tile.
  isLocked_ = false;
  // RenderTileState lowers the opacity for a locked set but does not raise it again.
  if (TileCanvasGroup) TileCanvasGroup->alpha = 1;
  RenderTile();
  RenderTileState();
}

void TilesTabSectionTileView::RenderTile() {
  if (LockedSwitch) LockedSwitch->SetState("unlocked");
  Player* player = GameState::Player();
  UIManager* ui = UIManager::Installed();
  if (!DefaultTile || player == nullptr || ui == nullptr) return;
  // A tile the player does not own is pictured at level 1.
  const std::int32_t level = std::max(1, OwnedLevel(*player, tileEtid_));
  ui->SetTile(tileEtid_, level, DefaultTile->GetNode());
  // A shown style is a card on display, never one held in a hand, and a picture: the tile's own button takes the
  // taps on it.
  if (Engine::Node* slot = DefaultTile->GetNode().Parent()) {
    for (GameCard* card : slot->GetComponentsInChildren<GameCard>()) card->SetHeld(false);
    for (Engine::Button* button : slot->GetComponentsInChildren<Engine::Button>(true)) button->SetInteractable(false);
  }
}

// Hides the four optional containers first; each branch then shows only what it needs, so an early
// return leaves nothing over from the previous state.
void TilesTabSectionTileView::RenderTileState() {
  Show(CostContainer, false);
  Show(UpgradeContainer, false);
  Show(PartsContainer, false);
  Show(EquipButtonContainer, false);
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const bool hasCosmetics = player->Record().has_cosmetics_state();
  const std::int32_t level = OwnedLevel(*player, tileEtid_);
  const game::TileStyleComponent* style = StyleOf(tileEtid_);
  const game::TileSetComponent* set =
      tileSet_ != nullptr && tileSet_->components().has_tile_set() ? &tileSet_->components().tile_set() : nullptr;
  const Common::DateTime now = GameTime::Now();
  const auto amount = [&](std::int32_t etid) { return player->GetResourceValue(etid, now, true); };

  // The -1 tile has no owned entry but is treated as owned.
  if (level > 0 || tileEtid_ == -1) {
    Show(LockIconContainer, false);
    const std::int32_t equipped = player->Record().cosmetics_state().equipped_tile_etid();
    // The -1 tile is also current when nothing else is equipped: without a cosmetics state, or
    // with an equipped id of 0 or less.
    const bool current = (hasCosmetics && equipped == tileEtid_) || (!hasCosmetics && tileEtid_ == -1) ||
                         (hasCosmetics && tileEtid_ == -1 && equipped <= 0);
    if (BackgroundSwitch) BackgroundSwitch->SetState(current ? "current" : "default");
    Show(EquipButtonContainer, !current);
    if (level == 0 || style == nullptr) return;
    const game::TileStyleUpgradeLevel* step = game::GetTileUpgradeLevel(*style, level);
    if (step == nullptr) return;
    const game::TileUpgradePrice price = game::GetTileUpgradePrice(*step, game::RequirementCheck::For(*player, now));
    // The set currency matters only when the step charges it; if it does and the tile has no set,
    // the upgrade counts as not affordable.
    const bool affordable = amount(KnownETs::ResourceTileUpgrade) >= price.upgradeCurrencyCost &&
                            (!price.chargesSetCurrency ||
                             (set != nullptr && amount(set->tile_set_currency_etid()) >= price.setCurrencyCost));
    Show(UpgradeContainer, affordable);
    return;
  }

  // Reached only for a tile that is not owned. In an unlocked set it stays tappable, so OnTapTile
  // still reports it.
  isLocked_ = isSetLocked_;
  Show(LockIconContainer, isSetLocked_);
  if (isSetLocked_) {
    if (BackgroundSwitch) BackgroundSwitch->SetState("disabled");
    if (TileCanvasGroup) TileCanvasGroup->alpha = kLockedSetOpacity;
    return;
  }
  // From variant 1 on, parts take the place of the price, and the cost section below is not
  // reached.
  if (player->GetExperimentVariant(kCosmeticsExperiment, 0) >= 1) {
    if (BackgroundSwitch) BackgroundSwitch->SetState("disabled");
    // A style that no parts make (the first tile, which its tutorial gives) has no count to show: "0/0" reads as
    // nothing.
    Show(PartsContainer, PartsNeeded(tileEtid_) > 0);
    DrawParts(PartsOwned(tileEtid_));
    return;
  }
  if (BackgroundSwitch) BackgroundSwitch->SetState("default");
  Show(CostContainer, true);
  if (style == nullptr || set == nullptr) return;
  const std::int32_t currency = game::GetTileUnlockCurrency(*style, *set);
  if (UIManager* ui = UIManager::Installed()) {
    for (const auto& icon : CostIcon) {
      // The icon loads on its own; the labels and the button do not wait for it.
      if (icon) Common::TaskExtensions::WrapErrors(ui->SetIcon(*icon, currency));
    }
  }
  for (const auto& label : CostLabel) {
    if (label) label->SetText(N0(style->unlock_cost()));
  }
  const bool affordable = amount(currency) >= style->unlock_cost();
  // Exactly one of the two shows. A balance equal to the cost is enough to buy.
  Show(BuyButton, affordable);
  Show(CostContainer2, !affordable);
}

void TilesTabSectionTileView::Refresh() {
  // Skips spacers, whose container is hidden. Only the container's own flag is tested, so a view
  // under a hidden parent is still refreshed.
  if (!Container || !Container->ActiveSelf()) return;
  RenderTile();
  RenderTileState();
}

void TilesTabSectionTileView::SetupAsSpaceDummy() { Show(Container, false); }

void TilesTabSectionTileView::OnTapTile() {
  if (!isLocked_ && onTapped_) onTapped_(tileEtid_, tileSet_);
}

void TilesTabSectionTileView::OnEquipTile() { Common::TaskExtensions::WrapErrors(EquipAsync()); }

Engine::Task<void> TilesTabSectionTileView::EquipAsync() {
  // The view may be destroyed or set up for another tile during the wait. The id is therefore
  // copied, and self is tested before the view's own button is touched.
  const Engine::Ref<TilesTabSectionTileView> self(this);
  const std::int32_t tileEtid = tileEtid_;
  if (tiles != nullptr) co_await tiles->EquipTile(tileEtid);
  if (IGameProfileManager* profiles = ServiceLocator::GameProfileManager())
    Common::TaskExtensions::WrapErrors(profiles->UpdateProfileMeta(true));
  if (self) Show(EquipButtonContainer, false);
  // Outside the test of self, so the other views are told even when this one is gone.
  RaiseOnTileEquipped(tileEtid);
}

void TilesTabSectionTileView::Subscribe() {
  // Both Setup and OnEnable come here; dropping the old subscription first keeps one handler per
  // view. The handler captures this, and OnDisable releases it.
  Unsubscribe();
  equipped_.subscription = OnTileEquipped().Subscribe([this](std::int32_t /*tileEtid*/) { OnOnTileEquipped(); });
}

void TilesTabSectionTileView::Unsubscribe() { equipped_.subscription = Engine::Subscription(); }

void TilesTabSectionTileView::OnOnTileEquipped() {
  // Parts-only views and hidden ones are skipped, so a hidden view needs Refresh or Setup to catch
  // up.
  if (inSection_ && Container && Container->ActiveInHierarchy()) RenderTileState();
}

void TilesTabSectionTileView::OnEnable() { Subscribe(); }

void TilesTabSectionTileView::OnDisable() { Unsubscribe(); }

Engine::Signal<std::int32_t>& TilesTabSectionTileView::OnTileEquipped() {
  // Created on the first call and shared by all views, which is how equipping in one reaches the
  // others.
  static Engine::Signal<std::int32_t> equipped;
  return equipped;
}

}  // namespace Vevidu::Game
