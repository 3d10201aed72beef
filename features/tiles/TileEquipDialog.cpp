/*
 * Runs the dialog for one tile style: it previews the tile, prices its unlock or next upgrade, and
 * carries out buying, upgrading and equipping. Display packs the tile, its set and a promise into
 * the parameters, Show unpacks and resets everything from them, and Close completes the promise.
 * Render picks one of several button layouts from the player's record and, where there is a price,
 * stores whether it can be paid in canAffordAction_, which the purchase flow reads at the tap. The
 * flows are coroutines started from tap handlers; each holds a Ref to the dialog and tests it
 * after a wait before touching members. isTapping_ keeps a second buy or equip from starting while
 * a command is pending.
 */
#include "features/tiles/TileEquipDialog.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "content/EntityTemplate.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "features/analytics/Stats.h"
#include "features/shop/ShopDialog.h"
#include "features/tiles/BuyOrUpgradeTileCommand.h"
#include "features/tiles/CollectionLevelDialog.h"
#include "features/tiles/CollectionLevelManager.h"
#include "features/tiles/EquipTileCommand.h"
#include "features/tiles/TileOutOfResourceDialog.h"
#include "game/events/events_view.pb.h"
#include "match/play/IAchievementsManager.h"
#include "match/screen/GameCard.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IGameProfileManager.h"
#include "schema/game/events/ViewEventBus.h"
#include "schema/game/progression/TileStyleComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationKey.h"
#include "schema/game/templates/RequirementCheck.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/AnimatedTextLabel.h"
#include "ui/widgets/ResourceWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// The tile container stays at this scale through the whole celebration, until BuyOrUpgradeAsync or
// the next Show sets it back to 1.
constexpr float kGrownScale = 1.3F;
constexpr float kGrowSeconds = 0.5F;
constexpr float kShineSeconds = 1;
// Shared by the fade-out of the exclamation and the fade-in of the confirm group, so the two cross
// over in step.
constexpr float kCtaFadeSeconds = 0.25F;

// An unset Ref is skipped, so a layout may leave a widget out without each caller testing for it.
void SetActive(const Engine::Ref<Engine::Node>& node, bool active) {
  if (node) node->SetActive(active);
}

// Toggles the node that carries the component, so whatever hangs below that node is shown or
// hidden with it.
template <class T>
void SetActive(const Engine::Ref<T>& component, bool active) {
  if (component) component->GetNode().SetActive(active);
}

void SetTexts(const std::vector<Engine::Ref<TextLabel>>& labels, const std::string& text) {
  for (const auto& label : labels) {
    if (label) label->SetText(text);
  }
}

// The SetIcon calls are not awaited; callers carry on with texts and visibility without waiting
// for the icons.
void SetIcons(const std::vector<Engine::Ref<Engine::Image>>& icons, std::int32_t etid) {
  UIManager* ui = UIManager::Installed();
  for (const auto& icon : icons) {
    if (icon && ui != nullptr) Common::TaskExtensions::WrapErrors(ui->SetIcon(*icon, etid));
  }
}

template <class T>
void ShowAll(const std::vector<Engine::Ref<T>>& items, bool shown) {
  for (const auto& item : items) SetActive(item, shown);
}

void SetAlpha(const Engine::Ref<Engine::CanvasGroup>& group, float alpha, bool active) {
  if (!group) return;
  group->alpha = alpha;
  group->GetNode().SetActive(active);
}

void SetScale(const Engine::Ref<Engine::Node>& node, float scale) {
  if (node) node->Rect().SetLocalScale(Engine::Vec3(scale, scale, scale));
}

using Common::N0;

std::string General(const std::string& key, const Common::LocSubstitutions& subs = {}) {
  return Common::Loc::alize(Common::Loc::GeneralSheet, key, subs);
}

// Null when the service is absent or is not the concrete manager, so callers test the result
// before reading the tuning.
const CollectionLevelManager* Levels() {
  return dynamic_cast<const CollectionLevelManager*>(ServiceLocator::CollectionLevelManager());
}

// Collection level gain for a purchase, indexed by the level owned before it: 0 for the unlock, 2
// for the step from level 2 to 3. An index outside the tuning gives 0; with two entries,
// Increase(1) is the second one and Increase(2) is 0.
std::int32_t Increase(int index) {
  const CollectionLevelManager* levels = Levels();
  if (levels == nullptr) return 0;
  const auto& increases = levels->CollectionLevelTuning().collection_level_increases();
  return index >= 0 && index < increases.size() ? increases[index] : 0;
}

std::int32_t Amount(Player& player, std::int32_t etid) { return player.GetResourceValue(etid, GameTime::Now(), true); }

}  // namespace

// The returned task completes with true when the dialog closes, whatever the player did in it, so
// the value does not tell whether a tile was bought.
Engine::Task<bool> TileEquipDialog::Display(std::int32_t tileEtid, const game::TileSetComponent& tileSet) {
  auto parameters = std::make_shared<TileEquipDialogParameters>();
  parameters->Promise = std::make_shared<Engine::Promise<bool>>();
  parameters->TileEtid = tileEtid;
  parameters->TileSetComponent = tileSet;
  // Taken before the parameters are moved into ShowDialog, since the local pointer is empty after
  // the move.
  Engine::Task<bool> closed = parameters->Promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

// With no player the classic layout applies; variant 0 does too, and any variant from 1 up selects
// the parts layout.
bool TileEquipDialog::IsPartsLayout() const {
  const Player* player = GameState::Player();
  return player != nullptr && player->GetExperimentVariant(kCosmeticsExperiment, 0) >= 1;
}

// Returns 0 for a style the player does not own. An entry in the map counts as ownership by
// itself, so one stored with level 0 is still reported as level 1.
std::int32_t TileEquipDialog::OwnedLevel() const {
  const Player* player = GameState::Player();
  if (player == nullptr || !player->Record().has_cosmetics_state()) return 0;
  const auto& states = player->Record().cosmetics_state().tile_states();
  const auto found = states.find(tileEtid_);
  return found == states.end() ? 0 : std::max(1, found->second.level());
}

bool TileEquipDialog::IsOwned() const { return OwnedLevel() > 0; }

// Puts back what an earlier showing may have left behind: a purchase flow that stops halfway
// through its celebration leaves the tile enlarged, the header hidden and the tap guard or
// overlays in whatever state they had reached.
void TileEquipDialog::Show() {
  isTapping_ = false;
  canAffordAction_ = false;
  parameters_ = std::dynamic_pointer_cast<TileEquipDialogParameters>(BaseParameters());
  if (parameters_ != nullptr) promise_ = parameters_->Promise;
  GetNode().SetActive(true);
  Player* player = GameState::Player();
  // -1 stands for the default tile, which has no entity template; missing parameters fall back to
  // it as well.
  tileEtid_ = parameters_ != nullptr ? parameters_->TileEtid : -1;
  const game::EntityTemplate* et =
      tileEtid_ == -1 || player == nullptr ? nullptr : player->GetEntityTemplateById(tileEtid_);
  // Points into the entity template rather than holding a copy, so it is valid only as long as
  // that template is. It stays null for the default tile, and the render methods use that to tell
  // the cases apart.
  tileStyleComponent_ = et != nullptr && et->components().has_tile_style() ? &et->components().tile_style() : nullptr;
  if (parameters_ != nullptr) tileSetComponent_ = parameters_->TileSetComponent;

  const bool partsLayout = IsPartsLayout();
  // A positive override on the style wins over the set's own currency; 0 means the style has none.
  const std::int32_t override =
      tileStyleComponent_ != nullptr ? tileStyleComponent_->override_tile_currency() : std::int32_t{0};
  if (ResourceWidget01) ResourceWidget01->Init(override > 0 ? override : tileSetComponent_.tile_set_currency_etid());
  SetActive(ResourceWidget01Container, !partsLayout);
  if (ResourceWidget02) ResourceWidget02->Init(KnownETs::ResourceTileUpgrade);
  // Starts hidden; RenderUpgradable turns it on when the upgrade currency matters.
  SetActive(ResourceWidget02Container, false);
  if (CollectionLevelResourceWidget) CollectionLevelResourceWidget->Init(KnownETs::ResourceCollectionLevel);
  if (CollectionLevelResourceWidgetVariant)
    CollectionLevelResourceWidgetVariant->Init(KnownETs::ResourceCollectionLevel);
  SetIcons(CollectionLevelGainIcons, KnownETs::ResourceCollectionLevel);

  SetActive(TileHeaderContainer, true);
  SetScale(TileContainer, 1);
  SetAlpha(TileUpgradedTextCg, 0, false);
  SetAlpha(TileUpgradedCtaCg, 0, false);
  SetAlpha(FullShine, 0, false);
  SetActive(PartsContainer, false);
  SetActive(Hud, !partsLayout);
  SetActive(HudVariant, partsLayout);

  // The default tile is reported as owned, since it has no entry in the tile states to look up.
  const bool owned = tileEtid_ == -1 || IsOwned();
  Stats::Count(StatsAction::tile_dialog_viewed,
               {{StatsProp::tile_name, tileStyleComponent_ != nullptr ? tileStyleComponent_->stats_name() : "default"},
                {StatsProp::owned, std::string(owned ? "true" : "false")}});
  if (ViewEventBus* bus = ServiceLocator::ViewEvents()) {
    game::ViewEvent shown;
    shown.mutable_tile_dialog_shown();
    bus->RaiseEvent(std::move(shown), false);
  }
  Render();
}

// The base class closes first, so whoever awaits Display resumes with that part already done.
void TileEquipDialog::Close() {
  BaseDialog::Close();
  if (promise_) promise_->TrySetResult(true);
}

// Redraws the name, level and card without touching the buttons, which lets the purchase flow call
// it in the middle of the celebration. An unowned style is previewed at level 1.
void TileEquipDialog::RenderTile() {
  const std::int32_t level = std::max(1, OwnedLevel());
  if (tileEtid_ == -1) {
    if (TileName) TileName->SetText(General("tile_default"));
    SetActive(TileLevelContainer, false);
  } else {
    if (TileName && tileStyleComponent_ != nullptr) TileName->SetText(game::Localize(&tileStyleComponent_->name()));
    const bool isDefault = tileStyleComponent_ != nullptr && tileStyleComponent_->is_default_tile();
    SetActive(TileLevelContainer, !isDefault);
    if (!isDefault && TileLevel) {
      // The level name is looked up first and then placed in a second text: level 3 reads
      // "tile_level_3" and passes both the number and that name to "tile_level_name".
      const std::string levelName = General("tile_level_" + std::to_string(level));
      TileLevel->SetText(General("tile_level_name", {{"level", N0(level)}, {"name", levelName}}));
    }
  }
  UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return;
  for (const auto* card : {&Tile, &TileCard}) {
    if (!*card) continue;
    ui->SetTile(tileEtid_, level, (*card)->GetNode());
    // A shown style is a card on display, never one held in a hand.
    if (Engine::Node* slot = (*card)->GetNode().Parent()) {
      for (GameCard* shown : slot->GetComponentsInChildren<GameCard>()) shown->SetHeld(false);
    }
  }
}

// Chooses between an owned style, the default tile and a style still to be got, in that order. It
// reads the player's record afresh each time, so the flows call it again after anything that may
// have changed what the player holds.
void TileEquipDialog::Render() {
  RenderTile();
  Player* player = GameState::Player();
  const CollectionLevelManager* levels = Levels();
  const bool isPremiumSet = tileSetComponent_.is_premium_set();
  const std::int32_t level = OwnedLevel();
  if (level > 0 && tileStyleComponent_ != nullptr) {
    SetActive(GetContainer, false);
    if (GetButtonSwitch) GetButtonSwitch->SetState("off");
    const bool equipped = player != nullptr && player->Record().cosmetics_state().equipped_tile_etid() == tileEtid_;
    SetActive(EquipContainer, !equipped);
    // Without the tuning, or with no upgrade on offer, the boost side and its hint are hidden and
    // the equip button is all that can remain.
    if (levels != nullptr && game::OffersTileUpgrade(*tileStyleComponent_, level, levels->CollectionLevelTuning())) {
      RenderUpgradable(level, isPremiumSet);
    } else {
      if (BoostButtonSwitch) BoostButtonSwitch->SetState("off");
      SetActive(BoostContainer, false);
      SetActive(HintTextContainer, false);
    }
    return;
  }
  if (BoostButtonSwitch) BoostButtonSwitch->SetState("off");
  SetActive(BoostContainer, false);
  if (tileEtid_ == -1) {
    SetActive(GetContainer, false);
    const bool hasState = player != nullptr && player->Record().has_cosmetics_state();
    // The default tile can be equipped only while another one is. A player with no cosmetics state
    // has nothing to switch back from, so no button is shown.
    SetActive(EquipContainer, hasState && player->Record().cosmetics_state().equipped_tile_etid() != -1);
    SetActive(HintTextContainer, false);
    return;
  }
  SetActive(EquipContainer, false);
  // A style that takes no parts is got for its price in the parts layout too: it would read "0/0".
  if (IsPartsLayout() && tileStyleComponent_ != nullptr && game::TakesRandomTileParts(*tileStyleComponent_)) {
    RenderParts();
  } else {
    RenderClassic(isPremiumSet);
  }
}

// Render calls this only with a style component present and a level of at least 1, and the code
// here relies on both.
void TileEquipDialog::RenderUpgradable(std::int32_t level, bool isPremiumSet) {
  Player* player = GameState::Player();
  if (BoostButtonSwitch) BoostButtonSwitch->SetState("green");
  SetActive(BoostContainer, true);
  SetActive(ResourceWidget02Container, true);
  const game::TileStyleUpgradeLevel* step = game::GetTileUpgradeLevel(*tileStyleComponent_, level);
  if (step == nullptr || player == nullptr) {
    // Content with fewer upgrade levels than increases: nothing to price.
    canAffordAction_ = false;
    return;
  }
  // The requirement check is built for this player at the present time, so the price is worked out
  // anew on each render.
  const game::TileUpgradePrice price =
      game::GetTileUpgradePrice(*step, game::RequirementCheck::For(*player, GameTime::Now()));
  const std::int32_t setCurrency = tileSetComponent_.tile_set_currency_etid();
  SetIcons(BoostCostIconUpgrade, KnownETs::ResourceTileUpgrade);
  SetIcons(BoostCostIconSet, setCurrency);
  SetTexts(BoostCostLabelUpgrade, N0(price.upgradeCurrencyCost));
  SetTexts(BoostCostLabelSet, N0(step->tile_set_currency_cost()));
  // The set currency's icons and labels disappear when this step does not charge it, leaving just
  // the upgrade currency.
  ShowAll(BoostCostIconSet, price.chargesSetCurrency);
  ShowAll(BoostCostLabelSet, price.chargesSetCurrency);
  if (BoostCollectionLevelAmount) BoostCollectionLevelAmount->SetText("+" + N0(Increase(level)));
  // Both currencies must suffice, but the set currency is tested only if it is charged. With a
  // price of 50 upgrade currency, 60 held and no set charge, the upgrade is affordable even with
  // no set currency at all.
  canAffordAction_ = Amount(*player, KnownETs::ResourceTileUpgrade) >= price.upgradeCurrencyCost &&
                     (!price.chargesSetCurrency || Amount(*player, setCurrency) >= price.setCurrencyCost);
  SetActive(HintTextContainer, !isPremiumSet);
  WriteHint(setCurrency);
}

// Shows progress in collecting parts in place of a price, so the get button is switched off and
// hidden.
void TileEquipDialog::RenderParts() {
  if (GetButtonSwitch) GetButtonSwitch->SetState("off");
  SetActive(GetContainer, false);
  SetActive(PartsContainer, true);
  SetTexts(GetCollectionLevelAmount, "+" + N0(Increase(0)));
  const Player* player = GameState::Player();
  const auto& parts = player->Record().cosmetics_state().tile_parts_by_tile_etid();
  const auto found = parts.find(tileEtid_);
  // No entry for the tile means no parts collected yet.
  const std::int32_t owned = found == parts.end() ? 0 : found->second;
  const std::int32_t needed = tileStyleComponent_ != nullptr ? tileStyleComponent_->num_tile_parts() : 0;
  if (PartsText) PartsText->SetText(N0(owned) + "/" + N0(needed));
  // 3 parts of 10 fill the slider to 0.3. A style needing 0 parts gives an empty slider, which
  // also avoids dividing by zero.
  if (PartsSlider) PartsSlider->SetFillAmount(needed > 0 ? static_cast<float>(owned) / static_cast<float>(needed) : 0);
  if (PartsHintText) {
    const std::int32_t left = needed - owned;
    // The plural text needs at least two parts left: with 10 needed, 8 owned uses
    // "tile_parts_hint" and 9 owned uses the singular one.
    PartsHintText->SetText(General(left > 1 ? "tile_parts_hint" : "tile_parts_hint_singular", {{"parts", N0(left)}}));
  }
}

void TileEquipDialog::RenderClassic(bool isPremiumSet) {
  Player* player = GameState::Player();
  SetActive(PartsContainer, false);
  SetActive(GetContainer, true);
  if (GetButtonSwitch) GetButtonSwitch->SetState("green");
  // Unlocking is the purchase made at level 0, hence index 0.
  SetTexts(GetCollectionLevelAmount, "+" + N0(Increase(0)));
  if (tileStyleComponent_ == nullptr || player == nullptr) return;
  const std::int32_t currency = game::GetTileUnlockCurrency(*tileStyleComponent_, tileSetComponent_);
  SetIcons(GetCostIcon, currency);
  SetTexts(GetCostLabel, N0(tileStyleComponent_->unlock_cost()));
  // Kept for BuyOrUpgradeAsync, which sends the player to the out-of-resource dialog when this is
  // false.
  canAffordAction_ = Amount(*player, currency) >= tileStyleComponent_->unlock_cost();
  SetActive(HintTextContainer, !isPremiumSet);
  WriteHint(currency);
}

// Names the currency the player needs. If its template cannot be found the name is left empty, but
// the text is still rewritten, so no earlier currency lingers in it.
void TileEquipDialog::WriteHint(std::int32_t currencyEtid) {
  Player* player = GameState::Player();
  const game::EntityTemplate* currency = player != nullptr ? player->GetEntityTemplateById(currencyEtid) : nullptr;
  const std::string credits = currency != nullptr ? game::GetFriendlyName(*currency, 2) : std::string();
  if (HintTextLabel) HintTextLabel->SetText(General("tile_equip_hint", {{"credits", credits}}));
}

// A tap that arrives while a buy or equip command is pending is dropped, not queued.
void TileEquipDialog::OnGetTapped() {
  if (!isTapping_) Common::TaskExtensions::WrapErrors(BuyOrUpgradeAsync());
}

// Buying and upgrading share one flow: the command is given just the tile, and the level read
// after it tells which of the two took place.
void TileEquipDialog::OnBoostTapped() { OnGetTapped(); }

void TileEquipDialog::OnEquipTapped() {
  if (!isTapping_) Common::TaskExtensions::WrapErrors(EquipAsync());
}

// Releases BuyOrUpgradeAsync, which waits on this promise at the end of its celebration. Before
// the first purchase there is no promise and the call does nothing.
void TileEquipDialog::OnUpgradedConfirmTapped() {
  if (upgradedPromise_) upgradedPromise_->TrySetResult(true);
}

void TileEquipDialog::OnTapCollectionLevel() { Common::TaskExtensions::WrapErrors(OnTapCollectionLevelAsync()); }

void TileEquipDialog::OnTapOpenShop() { Common::TaskExtensions::WrapErrors(OnTapOpenShopAsync()); }

// Sends the command, then plays the celebration in stages: grow the tile, redraw it, equip or
// announce it, show the exclamation, wait for the confirm tap, show the collection gain and
// restore the normal layout.
Engine::Task<void> TileEquipDialog::BuyOrUpgradeAsync() {
  // Asked again at the tap: what the player holds may have changed since the dialog priced the style.
  Player* player = GameState::Player();
  if (!canAffordAction_ || player == nullptr ||
      BuyOrUpgradeTileCommand::WhyBuyIsRefused(*player, tileEtid_, GameTime::Now())) {
    // Leaves before isTapping_ is set, so the player can tap again after this dialog.
    Common::TaskExtensions::WrapErrors(TileOutOfResourceDialog::Display(this));
    co_return;
  }
  // A flow outlives a dialog closed by the back key; it stops touching it then.
  const Engine::Ref<TileEquipDialog> self(this);
  isTapping_ = true;
  // A punch: out by a fifth and back within 0.35 s.
  if (Tile) Engine::PropertyTweens::Scale(Tile->GetNode(), 1.2F, 0.175F).SetLoops(2, Engine::LoopType::Yoyo);
  game::PlayerCommandResult result = co_await game::Enqueue(BuyOrUpgradeTileCommand::Create(tileEtid_));
  if (!self) co_return;
  // No wait lies between this and the hiding of the button containers below, so the buttons are
  // gone before another tap can get through.
  isTapping_ = false;
  // Made anew for each purchase; the previous one is already completed and would let the wait for
  // confirmation pass at once.
  upgradedPromise_ = std::make_shared<Engine::Promise<bool>>();
  const bool partsLayout = IsPartsLayout();

  for (const auto* node :
       {&Hud, &HudVariant, &TileHeaderContainer, &BoostContainer, &GetContainer, &EquipContainer, &HintTextContainer}) {
    SetActive(*node, false);
  }
  if (TileContainer)
    Engine::PropertyTweens::Scale(*TileContainer, kGrownScale, kGrowSeconds).SetEase(Engine::Ease::InQuad);
  // The old look stays on screen while the tile grows; the new one is drawn after this wait.
  co_await Engine::Delay(kGrowMs);
  if (!self) co_return;

  // Render would bring back the button containers hidden above, so only the tile is redrawn here.
  RenderTile();
  // Not awaited, so the particles run alongside the rest of the celebration and hide themselves.
  Common::TaskExtensions::WrapErrors(ShowParticles(kParticlesMs));
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(kBuyUpgradeSound);

  // Read after the command: 1 means the style has just been unlocked, and an upgrade from level 1
  // reads 2 here.
  const std::int32_t level = std::max(1, OwnedLevel());
  const std::string statsName = tileStyleComponent_ != nullptr ? tileStyleComponent_->stats_name() : "default";
  if (level == 1) {
    // A newly unlocked tile is equipped straight away. EquipAsync raises the tile-equipped event
    // itself, which is why only the upgrade branch raises it directly.
    co_await EquipAsync();
    if (!self) co_return;
    const Player* player = GameState::Player();
    const std::int32_t numTiles = player->Record().cosmetics_state().tile_states_size();
    Stats::Count(StatsAction::tile_unlocked, {{StatsProp::tile_name, statsName}, {StatsProp::num_tiles, numTiles}});
  } else {
    TilesTabSectionTileView::RaiseOnTileEquipped(tileEtid_);
    const Player* player = GameState::Player();
    const std::int32_t numTiles = player->Record().cosmetics_state().tile_states_size();
    Stats::Count(StatsAction::tile_upgraded,
                 {{StatsProp::tile_name, statsName}, {StatsProp::num_tiles, numTiles}, {StatsProp::level, level}});
  }

  if (TileUpgradedText) {
    TileUpgradedText->SetText(level < 2 ? General("tile_unlocked_exclaim")
                                        : General("tile_level_" + std::to_string(level) + "_exclaim"));
  }
  if (FullShine) {
    FullShine->GetNode().SetActive(true);
    Engine::PropertyTweens::Fade(*FullShine, 1, kShineSeconds);
  }
  SetAlpha(TileUpgradedTextCg, 1, true);
  if (TileUpgradedText) TileUpgradedText->PlayImmediate();

  if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
    const game::AchievementScoreActionType action = level == 1 ? game::BuyTile : game::UpgradeTile;
    co_await achievements->TryScore(action, std::nullopt, 1);
    if (!self) co_return;
  }

  co_await Engine::Delay(kExclaimMs);
  if (!self) co_return;
  if (TileUpgradedTextCg) Engine::PropertyTweens::Fade(*TileUpgradedTextCg, 0, kCtaFadeSeconds);
  if (TileUpgradedCtaCg) {
    TileUpgradedCtaCg->GetNode().SetActive(true);
    Engine::PropertyTweens::Fade(*TileUpgradedCtaCg, 1, kCtaFadeSeconds);
  }
  // The local copy keeps the promise alive through the wait even if the dialog goes away and drops
  // its own.
  const std::shared_ptr<Engine::Promise<bool>> confirmed = upgradedPromise_;
  co_await confirmed->GetTask();
  if (!self) co_return;

  // A result that carries no purchase payload counts as a gain of 0, which skips the collection
  // dialog.
  const std::int32_t increase = result.has_buy_or_upgrade_tile_result()
                                    ? result.buy_or_upgrade_tile_result().collection_level_increase()
                                    : std::int32_t{0};
  if (result.successful() && increase > 0) {
    co_await CollectionLevelDialog::Display("collection_increase", increase);
    if (!self) co_return;
  }

  // Render handles the button containers but not the HUD, the header, the tile's scale or the
  // celebration overlays, so those are put back here first.
  SetActive(partsLayout ? HudVariant : Hud, true);
  SetActive(TileHeaderContainer, true);
  SetActive(TileUpgradedCtaCg, false);
  SetActive(TileUpgradedTextCg, false);
  SetActive(FullShine, false);
  SetScale(TileContainer, 1);
  Render();
}

// Used by the equip tap and by the purchase flow after an unlock. The profile update and the
// tile-equipped event go ahead even if the dialog is gone by then; only the steps that touch its
// members are guarded.
Engine::Task<void> TileEquipDialog::EquipAsync() {
  const Engine::Ref<TileEquipDialog> self(this);
  // Copied because it is needed after the wait, when the member may no longer exist.
  const std::int32_t tileEtid = tileEtid_;
  isTapping_ = true;
  co_await game::Enqueue(EquipTileCommand::Create(tileEtid));
  if (self) isTapping_ = false;
  if (IGameProfileManager* profiles = ServiceLocator::GameProfileManager())
    Common::TaskExtensions::WrapErrors(profiles->UpdateProfileMeta(true));
  if (self) SetActive(EquipContainer, false);
  TilesTabSectionTileView::RaiseOnTileEquipped(tileEtid);
}

Engine::Task<void> TileEquipDialog::ShowParticles(int durationMs) {
  const Engine::Ref<TileEquipDialog> self(this);
  SetActive(ParticlesContainer, true);
  co_await Engine::Delay(durationMs);
  if (self) SetActive(ParticlesContainer, false);
}

// Renders again once the collection dialog closes, so that prices and buttons match what the
// player holds by then.
Engine::Task<void> TileEquipDialog::OnTapCollectionLevelAsync() {
  const Engine::Ref<TileEquipDialog> self(this);
  co_await CollectionLevelDialog::Display("tile_dialog", -1);
  if (self) Render();
}

Engine::Task<void> TileEquipDialog::OnTapOpenShopAsync() {
  const Engine::Ref<TileEquipDialog> self(this);
  // The player may come back with more currency; the Render that follows works out again whether
  // the price can be paid.
  co_await ShopDialog::Display(ShoppingContext::Coins, ShopSource);
  if (self) Render();
}

}  // namespace Vevidu::Game
