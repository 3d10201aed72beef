/*
 * One cell of the collection level ladder draws its rung as locked, claimable or collected and
 * runs the claim when it is tapped. Setup binds a rung to a recycled view and renders it; a tap
 * then sends the claim command, renders again from the changed player record and plays the
 * presentation that fits the reward. Views are reused and may be destroyed while a coroutine
 * waits, so the code after each wait works from copies or checks the cell again.
 */
#include "features/tiles/CollectionLevelCellView.h"

#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/CultureInfo.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/tiles/ClaimCollectionLevelCommand.h"
#include "features/tiles/TilesTabContent.h"
#include "features/tiles/UnlockTileSetDialog.h"
#include "features/tutorials/LevelUpDialog.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "match/screen/TurnProgressChestOverlay.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/core/UXHighlightableElement.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/Doober.h"
#include "ui/widgets/PlayerProfileWidget.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

void ShowAll(const std::vector<Engine::Ref<Engine::Node>>& nodes, bool shown) {
  for (const auto& node : nodes) {
    if (node) node->SetActive(shown);
  }
}

using Common::N0;

bool IsChest(const game::Grant& grant) {
  return grant.grant_type() == game::LootGrant || grant.grant_type() == game::LootTableGrant;
}

}  // namespace

// A single signal serves all cells and is created on the first call, so listeners need no
// particular cell and are not affected by recycling.
Engine::Signal<>& CollectionLevelCellView::OnCollectionRewardClaimed() {
  static Engine::Signal<> claimed;
  return claimed;
}

// The stubs are plain structs in a vector, so their references are visited one by one after the
// cell's own. A reference added to the cell or to the stub has to be named here as well to reach
// the visitor.
void CollectionLevelCellView::VisitRefs(Engine::RefVisitor& visitor) {
  BaseScrollerCellView<CollectionLevelCellData>::VisitRefs(visitor);
  VisitEach(visitor, ParentDialog, HighlightableElement, Container, ClaimAnimation, LevelLabels, AlignmentSwitch,
            ClaimContainers, RewardSwitch, ResourceReward, LeftResourceDooberSpawn, RightResourceDooberSpawn,
            ChestSwitch, Locks, CheckMarks, TileSetIcons);
  for (CollectionLevelStub& stub : CollectionLevelStubs) VisitEach(visitor, stub.Container, stub.Label);
}

// Reads the live player record instead of the cell data, so the answer changes as soon as a claim
// has removed the mark. It is false without a player or data.
bool CollectionLevelCellView::IsUncollected() const {
  const Player* player = GameState::Player();
  if (player == nullptr || data == nullptr) return false;
  return player->Record().collection_level_thresholds_uncollected().contains(data->Unlock.collection_level_threshold());
}

void CollectionLevelCellView::Setup(std::shared_ptr<BaseScrollerCellData> cellData) {
  BaseScrollerCellView<CollectionLevelCellData>::Setup(std::move(cellData));
  // The view may have been recycled while its former rung was being claimed, and the new rung must
  // not inherit that state.
  isClaiming_ = false;
  // A reused view may still carry the scale of an earlier animation.
  for (const auto& node : Container) {
    if (node) node->Rect().SetLocalScale(Engine::Vec3(1, 1, 1));
  }
  const bool firstRung = data != nullptr && data->Unlock.collection_level_threshold() == 1;
  // A recycled cell no longer shows the rung its key names.
  if (!firstRung && HighlightableElement) HighlightableElement->ChangeKey("");
  // Only the rung with threshold 1 gets a highlight key, and the key is set after a delay.
  if (firstRung) Common::TaskExtensions::WrapErrors(RegisterUxElement());
  Render();
}

Engine::Task<void> CollectionLevelCellView::RegisterUxElement() {
  // This reference is how the coroutine notices after the delay that the cell is gone.
  const Engine::Ref<CollectionLevelCellView> self(this);
  co_await Engine::Delay(kRegisterDelayMs);
  // The cell may have been given another rung meanwhile.
  if (!self || !HighlightableElement || data == nullptr || data->Unlock.collection_level_threshold() != 1) co_return;
  HighlightableElement->ChangeKey(kHighlightKeyPrefix + std::to_string(data->Unlock.collection_level_threshold()));
}

// Works in both directions, so rendering a recycled cell also stops and hides the animation its
// former rung had running.
void CollectionLevelCellView::PlayClaimAnimations(bool play) {
  for (const auto& animation : ClaimAnimation) {
    if (!animation) continue;
    if (play) {
      animation->GetNode().SetActive(true);
      animation->Play();
    } else {
      animation->Stop();
      animation->GetNode().SetActive(false);
    }
  }
}

// Safe to repeat: every switch is set from the data and the player record, and nothing depends on
// what the cell showed before.
void CollectionLevelCellView::Render() {
  if (data == nullptr) return;
  const game::CollectionLevelReward& entry = data->Unlock;
  if (AlignmentSwitch) AlignmentSwitch->SetState(data->LeftAligned ? "left" : "right");
  // Exactly one of locked, claimable and collected holds. Collected is what remains, so an
  // unlocked rung also looks collected when there is no player.
  const bool claimable = !data->Locked && IsUncollected();
  const bool collected = !data->Locked && !claimable;
  ShowAll(ClaimContainers, claimable);
  for (const auto& label : LevelLabels) {
    if (label) label->SetText(N0(entry.collection_level_threshold()));
  }
  ShowAll(Locks, data->Locked);
  if (ChestSwitch) ChestSwitch->SetState(entry.chest_type());
  ShowAll(CheckMarks, collected);
  PlayClaimAnimations(claimable);

  // The tile set is tested before the grant type, so a rung with a set id shows the set whatever
  // its grant holds.
  if (entry.tile_set_unlock_etid() >= 1) {
    if (UIManager* ui = UIManager::Installed()) {
      for (const auto& icon : TileSetIcons) {
        if (icon) Common::TaskExtensions::WrapErrors(ui->SetIcon(*icon, entry.tile_set_unlock_etid()));
      }
    }
    if (RewardSwitch) RewardSwitch->SetState("tile_set");
  } else if (IsChest(entry.grant())) {
    if (RewardSwitch) RewardSwitch->SetState("chest");
  } else if (entry.grant().grant_type() == game::ResourceGrant) {
    if (RewardSwitch) RewardSwitch->SetState("resource");
    for (const auto& item : ResourceReward) {
      if (!item) continue;
      item->Render(entry.grant(), true);
      // The amount disappears once the reward is collected and has to be switched on again for a
      // reused cell.
      if (item->amountText) item->amountText->GetNode().SetActive(!collected);
    }
  } else if (RewardSwitch) {
    RewardSwitch->SetState(std::nullopt);
  }

  // Stubs stand for the plain levels just below this threshold. With threshold 10, NumStubs 3 and
  // a height of 200 per level, they read 9, 8 and 7 and sit at y -200, -400 and -600.
  for (std::size_t j = 0; j < CollectionLevelStubs.size(); ++j) {
    const CollectionLevelStub& stub = CollectionLevelStubs[j];
    if (!stub.Container) continue;
    const bool used = static_cast<std::int32_t>(j) < data->NumStubs;
    // Surplus stubs are switched off explicitly, as the view's former rung may have used more of
    // them.
    stub.Container->SetActive(used);
    if (!used) continue;
    const auto step = static_cast<std::int32_t>(j + 1);
    if (stub.Label) stub.Label->SetText(N0(entry.collection_level_threshold() - step));
    // Without a parent dialog the height is 0 and the used stubs all lie at y 0.
    const float height = ParentDialog ? ParentDialog->HeightPerCollectionLevel : 0;
    const Engine::Vec2 at = stub.Container->Rect().AnchoredPosition();
    stub.Container->Rect().SetAnchoredPosition(Engine::Vec2(at.x, -height * static_cast<float>(step)));
  }
}

// Changes only what is seen: data->Locked keeps its value, and Render and OnClaimClicked go on
// reading it.
void CollectionLevelCellView::OnCollectionLevelReached() {
  ShowAll(ClaimContainers, IsUncollected());
  ShowAll(Locks, false);
  if (data != nullptr && data->Unlock.tile_set_unlock_etid() > 0) TilesTabContent::RaiseOnTileSetGranted();
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(kReachedSound);
  PlayClaimAnimations(true);
}

void CollectionLevelCellView::OnClaimClicked() {
  // ClaimAsync reads the data without a check of its own, so the null test here is its
  // precondition. The two flags turn away a further tap while a claim is pending.
  if (data == nullptr || data->Locked || !IsUncollected() || isClaiming_ || isAnyClaiming_) return;
  Common::TaskExtensions::WrapErrors(ClaimAsync());
}

Engine::Task<void> CollectionLevelCellView::ClaimAsync() {
  const Engine::Ref<CollectionLevelCellView> self(this);
  // The rung is copied: a recycled view may show another by the time the command answers.
  const game::CollectionLevelReward entry = data->Unlock;
  const bool leftAligned = data->LeftAligned;
  // Both flags go up before the wait, since taps can arrive until the command has answered.
  isClaiming_ = true;
  isAnyClaiming_ = true;
  const game::PlayerCommandResult result =
      co_await game::Enqueue(ClaimCollectionLevelCommand::Create(entry.collection_level_threshold()));
  // Cleared ahead of the check below, so that a cell destroyed during the wait does not leave
  // claims blocked.
  isAnyClaiming_ = false;
  // A destroyed cell ends the claim here, with neither a presentation nor the claimed signal.
  if (!self) co_return;
  isClaiming_ = false;
  // The mark is gone after a successful claim, so this draws the rung as collected; if the view
  // was recycled, it draws the rung it holds now.
  Render();

  if (IsChest(entry.grant())) {
    TurnProgressChestOverlay* overlay = ParentDialog ? ParentDialog->ChestOverlay.Get() : nullptr;
    // The overlay shows the grants the command reported, not the rung's own grant, which for a
    // chest names only the loot to roll.
    if (result.successful() && result.has_generic_grants_command_result() &&
        result.generic_grants_command_result().grants_size() > 0 && overlay != nullptr) {
      std::vector<game::Grant> grants(result.generic_grants_command_result().grants().begin(),
                                      result.generic_grants_command_result().grants().end());
      Common::TaskExtensions::WrapErrors(overlay->DisplayCollectionReward(entry.chest_type(), std::move(grants)));
    }
  } else if (entry.tile_set_unlock_etid() >= 1) {
    Player* player = GameState::Player();
    const game::EntityTemplate* set =
        player != nullptr ? player->GetEntityTemplateById(entry.tile_set_unlock_etid()) : nullptr;
    if (set != nullptr) Common::TaskExtensions::WrapErrors(UnlockTileSetDialog::Display(*set));
  } else {
    PlayerProfileWidget* profile = ParentDialog ? ParentDialog->MyProfile.Get() : nullptr;
    // The start point follows the copied alignment, because the cell's data may belong to another
    // rung by now.
    Engine::Node* from = leftAligned ? LeftResourceDooberSpawn.Get() : RightResourceDooberSpawn.Get();
    Engine::Node* to = profile != nullptr ? profile->XpIconRt.Get() : nullptr;
    co_await Doober::Spawn(from, to, true, entry.grant().grant_subject_id());
    // Asked only after the flying reward has arrived, so a level-up dialog does not cover it.
    const std::optional<std::int32_t> levelUp = LevelUpDialog::HasUnseenLevelUp();
    if (levelUp) {
      co_await LevelUpDialog::Display(*levelUp);
      if (self && ParentDialog && ParentDialog->MyProfile)
        ParentDialog->MyProfile->UpdateXpProgressBar(KnownETs::FeaturePlayerLevel);
    }
  }
  // Raised for each kind of reward. Listeners hear it after the flying resource and any level-up
  // dialog are done, but the chest overlay and the tile set dialog are not waited for.
  OnCollectionRewardClaimed().Raise();
}

}  // namespace Vevidu::Game
