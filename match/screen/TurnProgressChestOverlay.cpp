/*
 * Plays the opening of a reward chest as one long coroutine, DisplayCollectionReward, which the
 * button handlers release step by step through promises. The first promise ends the chest stage,
 * the second ends the tile-part stage if parts were granted, and the third closes the tile panel
 * if one is shown. OnOpened runs beside that coroutine and looks among the grants for a currency
 * that buys tiles; what it stores in the fields decides whether ShowTileContainer has a panel to
 * show.
 */
#include "match/screen/TurnProgressChestOverlay.h"

#include <algorithm>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "content/ET.h"
#include "content/EntityTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "match/play/IAchievementsManager.h"
#include "match/play/TurnProgressChestManager.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/GameCard.h"
#include "match/screen/ITileCollection.h"
#include "match/screen/TilesTabSectionTileView.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/LocalizationKey.h"
#include "ui/core/IUXScriptManager.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Common::SafeSetExtensions;

constexpr int AppearSoundDelayMs = 600;
constexpr int TilePartPauseMs = 250;
constexpr float TilePartGrowSeconds = 0.25F;
constexpr int ContinueAfterPartsMs = 150;
constexpr int ContinueAfterRevealMs = 1000;
constexpr float HeaderFadeDelaySeconds = 0.5F;
constexpr float HeaderFadeSeconds = 1.25F;
constexpr float PanelFadeSeconds = 0.25F;
// Matches PanelFadeSeconds, 0.25 s being 250 ms: the chest node is switched off after this wait,
// so a longer fade with the same wait would be cut short.
constexpr int PanelSettleMs = 250;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.TurnProgressChestOverlay"); }

// Truncates to whole milliseconds, the unit the delays here are given in: 0.25 gives 250.
int Ms(float seconds) { return static_cast<int>(seconds * 1000); }

// Completes the promise once; the field is cleared first, since a waiting flow resumes inside.
void Complete(std::optional<Engine::Promise<bool>>& field) {
  // An empty or settled field makes this a no-op, so two buttons, or a button and the automatic
  // opening, may both ask for the same step.
  if (!field || !field->IsPending()) return;
  Engine::Promise<bool> promise = *field;
  field.reset();
  promise.TrySetResult(true);
}

Engine::Task<bool> TaskOf(const std::optional<Engine::Promise<bool>>& field) {
  // An empty field, as Complete leaves it, gives a finished task, so the caller goes on without
  // waiting.
  if (field) return field->GetTask();
  return Engine::Task<bool>::FromResult(true);
}

void PlaySound(const char* clip) {
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(clip);
}

std::string FriendlyName(std::int32_t etid, std::int32_t quantity) {
  const game::EntityTemplate* et = ET::Get(etid);
  return et != nullptr ? game::GetFriendlyName(*et, quantity) : std::string();
}

}  // namespace

void TurnProgressChestOverlay::ShowChest(const std::string& chestType) {
  if (!ChestSwitch) return;
  const auto& looks = ChestSwitch->Objects;
  const bool known = std::ranges::any_of(looks, [&](const StateSwitchObjects& look) { return look.Name == chestType; });
  // Content may name a chest this build draws no look for: a chest still shows, never an empty stand.
  if (!known) Log().Warn("No look for chest type '" + chestType + "', showing the plain chest");
  ChestSwitch->SetState(known ? chestType : std::string(PlainChest));
}

// Shows the chest that the player's record points at. Does nothing without a player or chest
// tuning, or when the index lies outside the tuning: with 3 entries, 0 to 2 pass, while -1 and 3
// end here.
Engine::Task<void> TurnProgressChestOverlay::DisplayTurnProgress() {
  const Player* player = GameState::Player();
  const game::TurnProgressChestComponent* chests = TurnProgressChestManager::TurnProgressChestComponent();
  if (player == nullptr || chests == nullptr) co_return;
  const game::TurnProgressChestState& state = player->Record().turn_progress_chest_state();
  const int index = state.current_chest_index();
  if (index < 0 || index >= chests->tuning_size()) co_return;
  std::vector<game::Grant> rewards(state.current_rewards().begin(), state.current_rewards().end());
  co_await DisplayCollectionReward(chests->tuning(index).chest_type(), std::move(rewards));
}

Engine::Task<void> TurnProgressChestOverlay::DisplayCollectionReward(std::string chestType,
                                                                     std::vector<game::Grant> grants) {
  // Clears what an earlier opening found. OnOpened fills these fields only when it meets a tile
  // currency, so stale tiles would bring up the tile panel for a chest without one.
  tilesForCurrency_.clear();
  tileSet_ = nullptr;
  tileCurrency_ = 0;
  opened_ = false;
  const Player* player = GameState::Player();
  isCosmeticsVariant_ = player != nullptr && player->GetExperimentVariant(CosmeticsExperiment, 0) > 0;
  promise_.emplace();
  promiseTile_.emplace();
  promiseTileParts_.emplace();
  // Both tasks are taken now, since Complete empties its field: a handler may finish a step before
  // this coroutine comes to wait for it, and the task still carries the result.
  const Engine::Task<bool> continued = promise_->GetTask();
  const Engine::Task<bool> tilePartsCollected = promiseTileParts_->GetTask();

  GetNode().SetActive(true);
  // Must be zero before RenderTileParts, which adds to it.
  tilePartsCollectionIncrease_ = 0;
  SafeSetExtensions::SafeSetActive(ChestContinueButton, false);
  // Undoes the end of an earlier showing: ShowTileContainer fades this group to 0, makes it
  // non-interactable and switches its node off.
  if (ChestContainerCG) {
    ChestContainerCG->alpha = 1;
    ChestContainerCG->interactable = true;
    ChestContainerCG->GetNode().SetActive(true);
  }
  SafeSetExtensions::SafeSetActive(ChestContainer, true);
  SafeSetExtensions::SafeSetActive(TileContainer, false);
  SafeSetExtensions::SafeSetActive(TilePartLayoutContainer, false);
  SafeSetExtensions::SafeSetActive(TapToContinueButton, false);
  SafeSetExtensions::SafeSetActive(EventHeader, true);
  if (HeaderLabel) {
    HeaderLabel->SetText("");
    HeaderLabel->SetAlpha(1);
  }
  ShowChest(chestType);

  anyStandardRewards_ = RenderRewards(grants);
  const bool anyTileParts = RenderTileParts(grants);
  if (ChestAnimator) {
    ChestAnimator->SetEnabled(true);
    ChestAnimator->Play("Intro");
  }
  Common::TaskExtensions::WrapErrors(PlayChestAppear());
  Common::TaskExtensions::WrapErrors(AutoOpen());
  co_await continued;

  if (anyTileParts) {
    SafeSetExtensions::SafeSetActive(TapToContinueButton, false);
    co_await Engine::Delay(Ms(TilePartRevealAnimSeconds));
    co_await Engine::Delay(TilePartPauseMs);
    // Together: all but the last start without waiting.
    for (std::size_t i = 0; i < tilePartResultViewsForAnim_.size(); ++i) {
      Engine::Task<void> grow = tilePartResultViewsForAnim_[i]->AnimateTilePartsIncrease(TilePartGrowSeconds);
      if (i + 1 < tilePartResultViewsForAnim_.size()) {
        Common::TaskExtensions::WrapErrors(std::move(grow));
      } else {
        co_await grow;
      }
    }
    co_await Engine::Delay(ContinueAfterPartsMs);
    SafeSetExtensions::SafeSetActive(ChestContinueButton, true);
    if (tilePartsCollectionIncrease_ > 0) {
      if (IAchievementsManager* achievements = ServiceLocator::Achievements()) {
        co_await achievements->TryScore(game::BuyTile, std::nullopt, 1);
      }
    }
    // Already finished if OnCollectClicked also ended the chest stage; otherwise the sequence
    // stops here until that handler is called.
    co_await tilePartsCollected;
    if (tilePartsCollectionIncrease_ > 0 && Tiles() != nullptr) {
      co_await Tiles()->DisplayCollectionLevelDialog("collection_increase", tilePartsCollectionIncrease_);
    }
  }
  co_await ShowTileContainer();
  Hide();
}

// The overlay's own collection wins over the installed one. The result can be null, so callers
// check it before use.
ITileCollection* TurnProgressChestOverlay::Tiles() const {
  return tiles != nullptr ? tiles : ITileCollection::Installed();
}

// A Ref field added to the class has to be listed here too, or the visitor does not reach it. The
// part views are structs with refs inside, hence the loop over their members.
void TurnProgressChestOverlay::VisitRefs(Engine::RefVisitor& visitor) {
  Component::VisitRefs(visitor);
  VisitEach(visitor, EventHeader, ChestContainer, ChestContainerCG, HeaderLabel, ChestSwitch, ChestAnimator,
            RewardLayoutContainer, RewardItems, TilePartLayoutContainer, TilePartResultViews, TapToContinueButton,
            ChestContinueButton, TileContainer, TileContainerCG, TileViews, TileSetIcon, TileHeaderLabel,
            TileProgressContainer, TileCurrencyProgressBar, TileCurrencyProgressLabel);
  for (TilePartView& view : TilePartViews) VisitEach(visitor, view.Container, view.Tile, view.AmountText);
}

// The sequence pins this overlay while it waits on these promises, which only
// the overlay holds: dropped here, the waiting flows (this sequence and its
// callers) go instead of keeping each other alive after a dialog was closed
// mid-chest.
void TurnProgressChestOverlay::OnDestroy() {
  promise_.reset();
  promiseTile_.reset();
  promiseTileParts_.reset();
}

void TurnProgressChestOverlay::Hide() {
  GetNode().SetActive(false);
  if (ChestAnimator) ChestAnimator->SetEnabled(false);
}

// Draws the grants that are not tile parts into the reward slots from the front and hides the
// slots left over; grants beyond the last slot are not drawn. Returns whether any was drawn, which
// decides in Open if the player must confirm the chest before the sequence goes on.
bool TurnProgressChestOverlay::RenderRewards(const std::vector<game::Grant>& grants) {
  grants_ = grants;
  std::size_t used = 0;
  for (const game::Grant& grant : grants) {
    if (used >= RewardItems.size()) break;
    if (grant.grant_type() == game::TilePartGrant) continue;
    ChestOpenedRewardItem* item = RewardItems[used].Get();
    if (item == nullptr) continue;
    // A grant the item does not draw (a counter) leaves it for the next one rather than an empty tile.
    if (!item->Render(grant, false)) continue;
    item->GetNode().SetActive(true);
    ++used;
  }
  for (std::size_t i = used; i < RewardItems.size(); ++i) {
    if (ChestOpenedRewardItem* item = RewardItems[i].Get()) item->GetNode().SetActive(false);
  }
  return used > 0;
}

// Sums the part grants by tile, then fills the part slots and their result views by the same
// index. Returns whether there are parts to show, which adds the growth and collect steps to the
// sequence.
bool TurnProgressChestOverlay::RenderTileParts(const std::vector<game::Grant>& grants) {
  tilePartGrants_.clear();
  tilePartResultViewsForAnim_.clear();
  for (const game::Grant& grant : grants) {
    if (grant.grant_type() != game::TilePartGrant) continue;
    const auto same = std::find_if(tilePartGrants_.begin(), tilePartGrants_.end(), [&grant](const game::Grant& g) {
      return g.grant_subject_id() == grant.grant_subject_id();
    });
    if (same == tilePartGrants_.end()) {
      tilePartGrants_.push_back(grant);
    } else {
      // Grants of 3 and 2 parts of one tile become a single entry of 5, shown as x5 in one slot.
      same->set_grant_amount(same->grant_amount() + grant.grant_amount());
    }
  }
  const Player* player = GameState::Player();
  UIManager* ui = UIManager::Installed();
  for (std::size_t k = 0; k < TilePartViews.size(); ++k) {
    const TilePartView& view = TilePartViews[k];
    TilesTabSectionTileView* result = k < TilePartResultViews.size() ? TilePartResultViews[k].Get() : nullptr;
    if (k >= tilePartGrants_.size()) {
      SafeSetExtensions::SafeSetActive(view.Container, false);
      if (result != nullptr) result->GetNode().SetActive(false);
      continue;
    }
    const game::Grant& grant = tilePartGrants_[k];
    SafeSetExtensions::SafeSetActive(view.Container, true);
    if (view.Tile && ui != nullptr) ui->SetTile(grant.grant_subject_id(), 0, view.Tile->GetNode());
    SafeSetExtensions::SafeSetText(view.AmountText, "x" + std::to_string(grant.grant_amount()));
    if (result == nullptr) continue;
    const game::EntityTemplate* tile = ET::Get(grant.grant_subject_id());
    const game::EntityTemplate* set =
        tile != nullptr ? ET::Get(tile->components().tile_style().tile_set_etid()) : nullptr;
    result->GetNode().SetActive(true);
    result->SetupForTilePartAnim(grant.grant_amount(), grant.grant_subject_id(), set);
    tilePartResultViewsForAnim_.push_back(result);
    if (player == nullptr || tile == nullptr || Tiles() == nullptr) continue;
    const auto& owned = player->Record().cosmetics_state().tile_parts_by_tile_etid();
    const auto found = owned.find(grant.grant_subject_id());
    // Compares the count in the player's record without adding the grant: for a tile that needs 10
    // parts, 10 on record count as completed and 7 do not. A tile with no entry counts as 0.
    if ((found != owned.end() ? found->second : 0) >= tile->components().tile_style().num_tile_parts()) {
      tilePartsCollectionIncrease_ += Tiles()->CollectionLevelIncreasePerTile();
    }
  }
  return !tilePartGrants_.empty() && !TilePartViews.empty();
}

void TurnProgressChestOverlay::OnTapToOpen() {
  // Set before Open, so that AutoOpen does nothing when its delay ends later.
  opened_ = true;
  Open();
}

void TurnProgressChestOverlay::Open() {
  if (anyStandardRewards_) {
    // The rewards are revealed; the sequence waits for a continue control.
    if (ChestAnimator) ChestAnimator->SetTrigger("Open");
  } else {
    if (ChestAnimator) ChestAnimator->SetTrigger("OpenCards");
    // With no standard reward drawn there is nothing to confirm, so the sequence moves on at once.
    Complete(promise_);
  }
  Common::TaskExtensions::WrapErrors(OnOpened());
}

Engine::Task<void> TurnProgressChestOverlay::PlayChestAppear() {
  co_await Engine::Delay(AppearSoundDelayMs);
  PlaySound("ChestAppear");
}

Engine::Task<void> TurnProgressChestOverlay::AutoOpen() {
  // A negative setting turns the automatic opening off; 1.5 opens after 1500 ms.
  if (AutoOpenAfterSeconds < 0) co_return;
  co_await Engine::Delay(Ms(AutoOpenAfterSeconds));
  if (opened_ || !ChestAnimator) co_return;
  // As a tap, though without marking it, so a later tap still opens.
  if (anyStandardRewards_) {
    ChestAnimator->SetTrigger("Open");
  } else {
    ChestAnimator->SetTrigger("OpenCards");
    Complete(promise_);
  }
  co_await OnOpened();
}

Engine::Task<void> TurnProgressChestOverlay::OnOpened() {
  PlaySound("ChestOpen");
  // This variant ends here, before the currency search, so tilesForCurrency_ stays empty and
  // ShowTileContainer later returns at once. A continue control is needed only with standard
  // rewards; without them promise_ is already complete.
  if (isCosmeticsVariant_) {
    if (HeaderLabel) HeaderLabel->SetAlpha(0);
    if (anyStandardRewards_) SafeSetExtensions::SafeSetActive(TapToContinueButton, true);
    co_return;
  }
  const Player* player = GameState::Player();
  // The first grant with a tile-set offer wins and ends the loop. Without a collection or a player
  // the search stops too, but the continue button still appears after the reveal.
  for (const game::Grant& grant : grants_) {
    if (grant.grant_type() != game::ResourceGrant || grant.grant_subject_id() == KnownETs::PremiumCurrency) continue;
    if (Tiles() == nullptr || player == nullptr) break;
    const std::optional<ITileCollection::TileSetOffer> offer =
        Tiles()->IsTileSetCurrency(*player, grant.grant_subject_id());
    if (!offer) continue;
    tileSet_ = offer->tileSet;
    tileCurrency_ = grant.grant_subject_id();
    tilesForCurrency_ = offer->tiles;
    cheapestTileCost_ = offer->cheapestTileCost;
    ownsAllTiles_ = offer->ownsAllTiles;
    // Filled even without a header label, since ShowTileContainer reuses these substitutions when
    // all tiles are owned.
    subs_.clear();
    subs_.emplace_back("credits", FriendlyName(tileCurrency_, grant.grant_amount()));
    const bool named = tileSet_ != nullptr && tileSet_->components().tile_set().has_name();
    subs_.emplace_back("tiles", named ? game::Localize(&tileSet_->components().tile_set().name()) : std::string());
    if (HeaderLabel) {
      HeaderLabel->SetText(Common::Loc::alize(Common::Loc::GeneralSheet, "tile_credits_got", subs_));
      HeaderLabel->SetAlpha(0);
      // Starts after 0.5 s and runs for 1.25 s, so the header is fully visible about 1.75 s after
      // the opening.
      Engine::PropertyTweens::Fade(*HeaderLabel, 1, HeaderFadeSeconds).Delay(HeaderFadeDelaySeconds);
    }
    break;
  }
  co_await Engine::Delay(Ms(ChestOpenRevealAnimSeconds));
  co_await Engine::Delay(ContinueAfterRevealMs);
  SafeSetExtensions::SafeSetActive(ChestContinueButton, true);
}

// Ends the chest stage only: promiseTileParts_ stays pending, so the sequence still stops after
// the parts have grown, until OnCollectClicked.
void TurnProgressChestOverlay::OnTapToContinueTileParts() {
  Complete(promise_);
  if (ChestAnimator) {
    ChestAnimator->SetTrigger("OpenCards");
    PlaySound("ChestOpen");
  }
}

// Called after the parts have grown, the first line does nothing and the second lets the sequence
// go on. Called during the chest stage, it ends that stage and settles the later wait for the
// parts in advance.
void TurnProgressChestOverlay::OnCollectClicked() {
  Complete(promise_);
  Complete(promiseTileParts_);
}

void TurnProgressChestOverlay::OnTileContinueClicked() { Complete(promiseTile_); }

void TurnProgressChestOverlay::OnTileTapped(std::int32_t tileEtid, const game::EntityTemplate* tileSet) {
  Common::TaskExtensions::WrapErrors(TileTappedAsync(tileEtid, tileSet));
}

Engine::Task<void> TurnProgressChestOverlay::TileTappedAsync(std::int32_t tileEtid,
                                                             const game::EntityTemplate* tileSet) {
  if (Tiles() != nullptr && tileSet != nullptr) co_await Tiles()->DisplayTileEquipDialog(tileEtid, *tileSet);
  // Reached once the equip dialog's task has ended, so the panel's wait lasts as long as the
  // dialog. Without a collection or a set, a tap acts like the continue button.
  Complete(promiseTile_);
}

// Offers the tiles of the granted currency and shows how close the player is to the cheapest one.
// Returns without a panel when OnOpened found no offer or the panel's experiment is off, and the
// sequence then hides the overlay.
Engine::Task<void> TurnProgressChestOverlay::ShowTileContainer() {
  Player* player = GameState::Player();
  if (tilesForCurrency_.empty() || player == nullptr || player->GetExperimentVariant(TileSetPanelExperiment, 0) == 0)
    co_return;
  // Taken before the panel settles: a tap during that delay clears the field, and this task still
  // reports it.
  const Engine::Task<bool> finished = TaskOf(promiseTile_);
  for (std::size_t k = 0; k < TileViews.size(); ++k) {
    TilesTabSectionTileView* view = TileViews[k].Get();
    if (view == nullptr) continue;
    if (k >= tilesForCurrency_.size()) {
      view->GetNode().SetActive(false);
      continue;
    }
    const std::int32_t tile = tilesForCurrency_[k];
    view->GetNode().SetActive(true);
    view->Setup(tile, tileSet_,
                [this](std::int32_t etid, const game::EntityTemplate* set) { OnTileTapped(etid, set); });
    // The rainbow tile stays back while other tiles of the set are still to get.
    if (tile == RainbowTileEtid && !ownsAllTiles_ && tilesForCurrency_.size() >= 2) view->GetNode().SetActive(false);
  }
  if (ownsAllTiles_) {
    SafeSetExtensions::SafeSetActive(TileProgressContainer, false);
    SafeSetExtensions::SafeSetText(TileHeaderLabel,
                                   Common::Loc::alize(Common::Loc::GeneralSheet, "chest_overlay_tile_upgrade", subs_));
  } else {
    SafeSetExtensions::SafeSetActive(TileProgressContainer, true);
    const std::int32_t owned = player->GetResourceValue(tileCurrency_, GameTime::Now(), true);
    // A free tile is always affordable.
    const double ratio =
        cheapestTileCost_ > 0 ? static_cast<double>(owned) / static_cast<double>(cheapestTileCost_) : 1.0;
    // Owning 30 with a cheapest cost of 120 fills a quarter of the bar and picks the text for a
    // tile not yet affordable. Owning 150 gives a ratio of 1.25, capped at a full bar, and picks
    // the other text, while the label still shows 150 against 120.
    if (TileCurrencyProgressBar) TileCurrencyProgressBar->SetFillAmount(static_cast<float>(std::min(ratio, 1.0)));
    const Common::CultureInfo culture = Common::CultureInfo::CurrentCulture();
    SafeSetExtensions::SafeSetText(TileCurrencyProgressLabel,
                                   culture.FormatN0(static_cast<std::int64_t>(owned)) + "/" +
                                       culture.FormatN0(static_cast<std::int64_t>(cheapestTileCost_)));
    subs_.clear();
    subs_.emplace_back("credits", FriendlyName(tileCurrency_, 2));
    SafeSetExtensions::SafeSetText(
        TileHeaderLabel,
        Common::Loc::alize(Common::Loc::GeneralSheet,
                           ratio >= 1 ? "chest_overlay_tile_afford" : "chest_overlay_tile_cant_afford", subs_));
  }
  if (TileSetIcon) {
    if (UIManager* ui = UIManager::Installed())
      Common::TaskExtensions::WrapErrors(ui->SetIcon(*TileSetIcon, tileCurrency_));
  }
  // Transparent before it is switched on, so the panel does not appear at full opacity ahead of
  // its fade.
  if (TileContainerCG) TileContainerCG->alpha = 0;
  SafeSetExtensions::SafeSetActive(TileContainer, true);
  if (ChestContainerCG) {
    ChestContainerCG->interactable = false;
    Engine::PropertyTweens::Fade(*ChestContainerCG, 0, PanelFadeSeconds);
  }
  SafeSetExtensions::SafeSetActive(EventHeader, false);
  if (TileContainerCG) Engine::PropertyTweens::Fade(*TileContainerCG, 1, PanelFadeSeconds);
  // The default set's currency is the player's first: its tutorial points at the tiles just shown.
  if (tileCurrency_ == KnownETs::ResourceTileSetDefault) {
    if (IUXScriptManager* scripts = ServiceLocator::UXScripts())
      scripts->LookForAndStartScripts(game::DefaultYellowTileFtueContext);
  }
  co_await Engine::Delay(PanelSettleMs);
  if (ChestContainerCG) ChestContainerCG->GetNode().SetActive(false);
  co_await finished;
}

}  // namespace Vevidu::Game
