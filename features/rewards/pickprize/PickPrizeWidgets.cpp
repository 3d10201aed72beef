/*
 * Fills the prize entries, path, stage cells, buttons and cards of the pick-a-prize screen and
 * plays the animations of the buttons and cards. The path and the stage cells read the record and
 * the jackpot peek from the installed PickPrizeManager at each refresh, while the other widgets
 * are handed a grant or a stage. Presses leave through OnSelected with the widget's Index, and
 * what follows is up to the handler. Buttons and cards hold an endless idle pulse that has to stop
 * before anything else animates their scale, and the played animations are tasks whose end can be
 * awaited.
 */
#include "features/rewards/pickprize/PickPrizeWidgets.h"

#include <algorithm>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/text/Loc.h"
#include "content/ET.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "features/rewards/pickprize/PickPrizeManager.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "player/Player.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

std::string AmountText(const game::Grant& grant) { return "x" + std::to_string(grant.grant_amount()); }

// Starts the load without waiting for it, so the caller goes on before the picture is set. Without
// an image or an installed UIManager nothing happens.
void LoadIcon(const Engine::Ref<Engine::Image>& image, std::int32_t etid) {
  UIManager* manager = UIManager::Installed();
  if (image && manager != nullptr) Common::TaskExtensions::WrapErrors(manager->SetIcon(*image, etid));
}

void SetShown(const Engine::Ref<Engine::Image>& image, bool shown) {
  if (image) image->GetNode().SetActive(shown);
}

}  // namespace

// `asIcon` wins over the grant's type: even a tile style then goes to `icon` and the state switch
// is left alone. Otherwise a tile style takes the state "tile" plus its own picture, and any other
// grant picks the state named after its subject, so the template's states have to carry those
// names.
void PickPrizeRewardPathItem::Setup(const game::Grant& grant, bool asIcon) {
  if (amtLabel) amtLabel->SetText(AmountText(grant));
  if (asIcon) {
    LoadIcon(icon, grant.grant_subject_id());
    return;
  }
  if (grant.grant_type() != game::TileStyleGrant) {
    if (stateSwitch) stateSwitch->SetState(ET::GetName(grant.grant_subject_id()));
    return;
  }
  if (stateSwitch) stateSwitch->SetState("tile");
  LoadIcon(tileIcon, grant.grant_subject_id());
}

void PickPrizeRewardPath::Setup(bool next) {
  const PickPrizeManager& manager = PickPrizeManager::Installed();
  const auto peek = manager.GetJackpotPeekRewards(next);
  const game::PickPrizeState record = manager.GetState();
  for (std::size_t i = 0; i < jackpotInfos.size(); ++i) {
    PickPrizeRewardPathItem* item = jackpotInfos[i].Get();
    if (item == nullptr) continue;
    // Items count stages from 1, the record and the peek from 0. An item for stage 3 has index 2:
    // with progress on it shows while the record is at 0 or 1 and hides once the record reaches 2.
    const std::int32_t stageIndex = item->stage - 1;
    item->GetNode().SetActive(!showProgress || stageIndex > record.stage());
    const auto found = peek.find(stageIndex);
    // Without a peek entry the item keeps what it showed before.
    if (found != peek.end()) item->Setup(found->second, i == 0);
  }
  if (!showProgress) return;
  if (progressLabel) {
    progressLabel->SetText(Common::Loc::alize(Common::Loc::GeneralSheet, "level_label",
                                              {{"levelNum", std::to_string(record.stage() + 1)}}));
  }
  // A stage without a marker leaves the progress node where it was; a negative one turns into a
  // huge index here and fails the same check.
  const auto marker = static_cast<std::size_t>(record.stage());
  if (progress && marker < progressMarkers.size() && progressMarkers[marker]) {
    // Under its stage's marker, at the drop the template gave it; at the road's ends it slides inward to
    // stay on the path.
    const float drop = progress->Rect().AnchoredPosition().y;
    // Read before the move, because the position set below is relative to the marker. With a path
    // 600 wide and a progress node 100 wide, room is 250: a marker at -290 is clamped to -250,
    // which puts the node 40 to the right of its marker. The node must not be wider than the path,
    // or the clamp's bounds would cross.
    const float markerX = progressMarkers[marker]->Rect().AnchoredPosition().x;
    const float room = (GetNode().Rect().Size().x - progress->Rect().Size().x) / 2;
    progress->SetParent(progressMarkers[marker].Get(), true);
    progress->Rect().SetAnchoredPosition({std::clamp(markerX, -room, room) - markerX, drop});
  }
}

// Keeps its own copy of the grant, which AddAmount later adds to. Tile styles show no amount, and
// the alpha is set to full in case the label was faded before.
void PickPrizeRewardItem::Setup(const game::Grant& reward) {
  grant_ = reward;
  if (rewardAmount) {
    rewardAmount->SetText(AmountText(grant_));
    rewardAmount->SetAlpha(1);
  }
  const bool tile = grant_.grant_type() == game::TileStyleGrant;
  if (rewardAmount) rewardAmount->GetNode().SetActive(!tile);
  SetShown(icon, !tile);
  SetShown(tileIcon, tile);
  LoadIcon(tile ? tileIcon : icon, grant_.grant_subject_id());
}

// Adds to the stored grant as well as the label: x2 plus 3 becomes x5. The icon is not touched, so
// the amount must belong to the same subject.
void PickPrizeRewardItem::AddAmount(std::int32_t amount) {
  grant_.set_grant_amount(grant_.grant_amount() + amount);
  if (rewardAmount) rewardAmount->SetText(AmountText(grant_));
}

namespace {

// Out to one scale, over to the other, back to 1, forever; `dir` swaps the two.
Engine::Sequence IdlePulse(Engine::Node& node, bool dir, float duration, float scale1, float scale2) {
  const float a = dir ? scale1 : scale2;
  const float b = dir ? scale2 : scale1;
  Engine::Sequence pulse = Engine::Tweens::CreateSequence();
  // One round takes twice `duration`: for 1 second, half a second out, one second across and half
  // a second back. Ending at 1 lets the rounds join without a jump when the node started at 1.
  pulse.Append(Engine::PropertyTweens::Scale(node, a, duration / 2).SetEase(Engine::Ease::OutCubic))
      .Append(Engine::PropertyTweens::Scale(node, b, duration).SetEase(Engine::Ease::InOutCubic))
      .Append(Engine::PropertyTweens::Scale(node, 1, duration / 2).SetEase(Engine::Ease::InCubic));
  // It never completes by itself, so the holder has to kill it and nothing should await it.
  pulse.SetLoops(-1);
  return pulse;
}

// Eases from whatever scale the pulse had reached, so stopping it midway does not make the node
// jump.
Engine::Task<void> SettleScale(Engine::Node& node) {
  Engine::Tween settle = Engine::PropertyTweens::Scale(node, 1, 0.5F).SetEase(Engine::Ease::OutCubic);
  co_await settle.Completion();
}

void ShowGroup(const Engine::Ref<Engine::CanvasGroup>& group, bool shown, float alpha) {
  if (!group) return;
  group->GetNode().SetActive(shown);
  group->alpha = alpha;
}

void ShowNode(const Engine::Ref<Engine::Node>& node, bool shown) {
  if (node) node->SetActive(shown);
}

std::string ButtonState(const game::PickPrizeStage& stage, bool pressed) {
  return std::string(stage.jackpot() ? "jackpot" : "normal") + (pressed ? "-pressed" : "");
}

}  // namespace

void PickPrizeButtonItem::Setup(const game::PickPrizeStage& stage) { SetState(stage, false); }

void PickPrizeButtonItem::SetState(const game::PickPrizeStage& stage, bool pressed) {
  if (stateSwitch) stateSwitch->SetState(ButtonState(stage, pressed));
}

void PickPrizeButtonItem::OnClicked() {
  if (OnSelected) OnSelected(Index);
}

// The old pulse goes first, or two endless sequences would write the same scale.
void PickPrizeButtonItem::StartIdleAnim(bool dir) {
  StopIdleAnim();
  idleAnimSeq_ = IdlePulse(GetNode(), dir, idleDuration, idleScale1, idleScale2);
}

// Does not bring the scale back to 1; PlayResetAnim does that afterwards. It is also called when
// no pulse has been started yet.
void PickPrizeButtonItem::StopIdleAnim() {
  idleAnimSeq_.Kill();
  idleAnimSeq_ = {};
}

Engine::Task<void> PickPrizeButtonItem::PlayResetAnim() {
  StopIdleAnim();
  co_await SettleScale(GetNode());
}

void PickPrizeStageItem::RefreshCellView() {
  Engine::CellView::RefreshCellView();
  Player* player = GameState::Player();
  if (player == nullptr) return;
  const PickPrizeManager& manager = PickPrizeManager::Installed();
  const game::PickPrizeState record = manager.GetState();
  const auto& stages = PickPrizeManager::Component(*player).stages();
  const std::int32_t d = dataIndex;
  // An index without a stage leaves the cell's look as it was.
  if (d < 0 || d >= stages.size()) return;
  const game::PickPrizeStage& stage = stages.Get(d);
  // With the record at stage 2, cell 1 is "prev", cell 2 "current" and cell 3 "next"; a jackpot at
  // cell 3 makes it "next-jackpot".
  std::string state = d == record.stage() ? "current" : d < record.stage() ? "prev" : "next";
  if (stage.jackpot()) state += "-jackpot";
  if (stateSwitch) stateSwitch->SetState(state);
  for (const Engine::Ref<TextLabel>& label : numberText) {
    if (label) label->SetText(std::to_string(d + 1));
  }
  if (!jackpotRewardContainer) return;
  // Hidden before the early returns below, so a cell reused for another stage does not keep the
  // last one's prize.
  jackpotRewardContainer->SetActive(false);
  if (!stage.jackpot() || d < record.stage()) return;
  const auto peek = manager.GetJackpotPeekRewards(false);
  // Both branches set parent and scale in full, since the same cell may be current at one refresh
  // and not at the next.
  if (d == record.stage()) {
    jackpotRewardContainer->SetParent(jackpotRewardCurParent.Get(), false);
    jackpotRewardContainer->Rect().SetLocalScale({1.2F, 1.2F, 1.2F});
  } else {
    jackpotRewardContainer->SetParent(&GetNode(), false);
    jackpotRewardContainer->Rect().SetLocalScale({1, 1, 1});
  }
  const auto found = peek.find(d);
  if (found == peek.end()) return;
  for (std::size_t j = 0; j < jackpotRewards.size(); ++j) {
    PickPrizeRewardPathItem* item = jackpotRewards[j].Get();
    if (item == nullptr) continue;
    // Only items made for this very stage show, and the container comes on only once one matches.
    // Item stages count from 1, hence d + 1.
    const bool shown = item->stage == d + 1;
    item->GetNode().SetActive(shown);
    if (!shown) continue;
    jackpotRewardContainer->SetActive(true);
    item->Setup(found->second, j == 0);
  }
}

// Puts the card back to unpicked whatever the last round left. The pulse stops first, as it would
// otherwise overwrite the scale set here.
void PickPrizeCardItem::Setup(const game::PickPrizeStage& stage) {
  StopIdleAnim();
  if (button) button->SetInteractable(true);
  GetNode().Rect().SetLocalScale({1, 1, 1});
  ShowGroup(pickContainer, true, 1);
  ShowNode(lostState, false);
  ShowNode(rewardState, false);
  ShowNode(revealContainer, false);
  ShowGroup(revealFlash, false, 0);
  // A jackpot stage looks like a jackpot even if it also has a tile chance.
  const char* state = stage.jackpot() ? "jackpot" : stage.tile_chance() > 0 ? "exclusive" : "normal";
  if (stateSwitch) stateSwitch->SetState(state);
}

// A null grant means a losing card. This only sets what the card holds and blocks further presses
// until the next Setup; PlayPickedAnim or PlayRevealAnim uncovers it.
void PickPrizeCardItem::SetGrant(const game::Grant* grant) {
  if (button) button->SetInteractable(false);
  ShowNode(lostState, grant == nullptr);
  ShowNode(rewardState, grant != nullptr);
  if (grant != nullptr && rewardItem) rewardItem->Load(*grant, false, true, false, "");
}

void PickPrizeCardItem::OnClicked() {
  if (OnSelected) OnSelected(Index);
}

void PickPrizeCardItem::StartIdleAnim(bool dir) {
  StopIdleAnim();
  idleAnimSeq_ = IdlePulse(GetNode(), dir, idleDuration, idleScale1, idleScale2);
}

void PickPrizeCardItem::StopIdleAnim() {
  idleAnimSeq_.Kill();
  idleAnimSeq_ = {};
}

// Each card first settles its scale; with `wasPicked` false that is all. The picked card then
// swaps cover for content under a full flash, which fades while the card eases from
// revealPulseScale to 1.
Engine::Task<void> PickPrizeCardItem::PlayPickedAnim(bool wasPicked) {
  // The card can be destroyed while the settling is awaited, so this reference is checked before
  // any member is used again.
  const Engine::Ref<PickPrizeCardItem> self(*this);
  StopIdleAnim();
  co_await SettleScale(GetNode());
  if (!self || !wasPicked) co_return;
  ShowGroup(revealFlash, true, 1);
  ShowNode(revealContainer, true);
  ShowGroup(pickContainer, false, 1);
  GetNode().Rect().SetLocalScale({revealPulseScale, revealPulseScale, 0});
  Engine::Sequence reveal = Engine::Tweens::CreateSequence();
  if (revealFlash) {
    reveal.Join(Engine::PropertyTweens::Fade(*revealFlash, 0, revealPickDuration).SetEase(Engine::Ease::InCubic));
  }
  reveal.Join(Engine::PropertyTweens::Scale(GetNode(), 1, revealPickDuration).SetEase(Engine::Ease::OutCubic));
  co_await reveal.Completion();
}

// Shows the content beneath the cover and fades the cover away. The cover stays active at alpha 0,
// unlike on a picked card, where it is switched off.
Engine::Task<void> PickPrizeCardItem::PlayRevealAnim() {
  ShowGroup(pickContainer, true, 1);
  ShowNode(revealContainer, true);
  if (!pickContainer) co_return;
  Engine::Tween fade = Engine::PropertyTweens::Fade(*pickContainer, 0, revealOtherDuration);
  co_await fade.Completion();
}

// Only fades the cover back in. The content, the button and the scale are put back by Setup.
Engine::Task<void> PickPrizeCardItem::PlayResetAnim() {
  ShowGroup(pickContainer, true, 0);
  if (!pickContainer) co_return;
  Engine::Tween fade = Engine::PropertyTweens::Fade(*pickContainer, 1, resetDuration);
  co_await fade.Completion();
}

}  // namespace Vevidu::Game
