/*
 * Plays the temple's door, chest and pickaxe motions as coroutines and tells callers how far they
 * have got. For doors and the pickaxe, starting a motion creates fresh promises and the AnimEvent
 * methods complete them, so a caller starts the motion first and then waits for the moment it
 * needs. The chest has no promises: its own task ends once the rewards are gone. The coroutines
 * hold a Ref to their component and test it after a delay, because the node can be destroyed in
 * the meantime.
 */
#include "features/rewards/temple/TempleWidgets.h"

#include "common/TaskExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "features/shop/ShopBundleSingleItem.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

namespace {

std::shared_ptr<Engine::Promise<bool>> NewPromise() { return std::make_shared<Engine::Promise<bool>>(); }

Engine::Task<bool> Wait(const std::shared_ptr<Engine::Promise<bool>>& promise) {
  // Nothing started: nothing to wait for.
  if (promise == nullptr) return Engine::Task<bool>::FromResult(true);
  return promise->GetTask();
}

// Does nothing when the event comes before any Play call has made a promise.
void Complete(const std::shared_ptr<Engine::Promise<bool>>& promise) {
  if (promise != nullptr) promise->TrySetResult(true);
}

}  // namespace

void TempleTile::OnCicked() {
  if (OnSelected) OnSelected(*this);
}

// Resets the leaf to full size, because RunOpen leaves it folded to 0.05 of its width.
void TempleDoorUI::PlayInAnim() {
  GetNode().SetActive(true);
  if (leaf) {
    leaf->SetActive(true);
    leaf->Rect().SetLocalScale(Engine::Vec3(1, 1, 1));
  }
}

// The three promises are replaced before RunOpen starts, so a wait made right after this call
// belongs to this opening and not to an earlier one.
void TempleDoorUI::PlayOpenAnim() {
  doorFinishedPromise_ = NewPromise();
  chestStartPromise_ = NewPromise();
  chestFinishedPromise_ = NewPromise();
  Common::TaskExtensions::WrapErrors(RunOpen());
}

void TempleDoorUI::PlayOutAnim() {
  outFinishedPromise_ = NewPromise();
  Common::TaskExtensions::WrapErrors(RunOut());
}

// The leaf folds away, the chest layer shows, then the chest's moment ends.
Engine::Task<void> TempleDoorUI::RunOpen() {
  const Engine::Ref<TempleDoorUI> self(*this);
  // The tween takes seconds and the delay milliseconds: 250 / 1000 gives 0.25 s, so the fold and
  // the wait below last equally long.
  if (leaf) Engine::PropertyTweens::Scale(*leaf, Engine::Vec3(0.05F, 1, 1), OpenStepMs / 1000.0F);
  co_await Engine::Delay(OpenStepMs);
  if (!self) co_return;
  AnimEvent_DoorFinished();
  if (chest) chest->SetActive(true);
  AnimEvent_ChestStart();
  co_await Engine::Delay(OpenStepMs);
  if (!self) co_return;
  AnimEvent_ChestFinished();
}

Engine::Task<void> TempleDoorUI::RunOut() {
  const Engine::Ref<TempleDoorUI> self(*this);
  co_await Engine::Delay(OpenStepMs);
  if (!self) co_return;
  // Hides the chest layer that RunOpen showed, so the next opening starts without it.
  if (chest) chest->SetActive(false);
  AnimEvent_OutFinished();
}

Engine::Task<bool> TempleDoorUI::WaitForDoorFinished() { return Wait(doorFinishedPromise_); }
Engine::Task<bool> TempleDoorUI::WaitForChestStart() { return Wait(chestStartPromise_); }
Engine::Task<bool> TempleDoorUI::WaitForChestFinished() { return Wait(chestFinishedPromise_); }
Engine::Task<bool> TempleDoorUI::WaitForOutFinished() { return Wait(outFinishedPromise_); }
void TempleDoorUI::AnimEvent_DoorFinished() { Complete(doorFinishedPromise_); }
void TempleDoorUI::AnimEvent_ChestStart() { Complete(chestStartPromise_); }
void TempleDoorUI::AnimEvent_ChestFinished() { Complete(chestFinishedPromise_); }
void TempleDoorUI::AnimEvent_OutFinished() { Complete(outFinishedPromise_); }

void TempleChestUI::SetOpened() {
  if (stateSwitch) stateSwitch->SetState("opened");
}
void TempleChestUI::SetClosed() {
  if (stateSwitch) stateSwitch->SetState("closed");
}
void TempleChestUI::SetCurrent() {
  if (stateSwitch) stateSwitch->SetState("current");
}

// With x = 110 and y = 70, three rewards sit at (110, 70), (-110, 70) and (0, -70). Four fill the
// corners, the first two in the row at y and the next two at -y. One or two stay level with the
// chest, at y = 0. From the fifth on, rewards reuse the two places at -y.
std::pair<float, float> TempleChestUI::RewardOffset(std::size_t i, std::size_t n, float x, float y) {
  if (n <= 2) return {i == 0 ? x : -x, 0};
  if (n == 3) return i == 2 ? std::pair<float, float>{0, -y} : std::pair<float, float>{i == 0 ? x : -x, y};
  return {i % 2 == 0 ? x : -x, i < 2 ? y : -y};
}

// The grants come by value, so the coroutine owns them across its delays. Three rewards take 3 ×
// 150 ms to appear and then stay 2000 ms, about 2.45 s in all. Without a template or grants, just
// the opened state and the final delay remain.
Engine::Task<void> TempleChestUI::PlayOpenAnim(std::vector<game::Grant> grants) {
  const Engine::Ref<TempleChestUI> self(*this);
  SetOpened();
  ShownItems.clear();
  for (std::size_t i = 0; i < grants.size() && rewardItemTemplate; ++i) {
    Engine::Node& copy = Engine::Node::Clone(rewardItemTemplate->GetNode(), &GetNode(), false);
    copy.SetActive(true);
    const auto [x, y] = RewardOffset(i, grants.size(), rewardXOffset, rewardYOffset);
    copy.Rect().SetAnchoredPosition(Engine::Vec2(x, y));
    if (auto* item = copy.GetComponent<ShopBundleSingleItem>()) {
      item->Load(grants[i], false, true, false, "");
      ShownItems.emplace_back(*item);
    }
    co_await Engine::Delay(ItemStepMs);
    if (!self) co_return;
  }
  co_await Engine::Delay(ShowMs);
  if (!self) co_return;
  for (const Engine::Ref<ShopBundleSingleItem>& item : ShownItems) {
    // An item may already have been destroyed elsewhere, so its Ref is tested first.
    if (item) Engine::Object::Destroy(&item->GetNode());
  }
  ShownItems.clear();
}

Engine::Task<void> TemplePickaxe::PlayAnim() {
  promise_ = NewPromise();
  const Engine::Ref<TemplePickaxe> self(*this);
  GetNode().SetActive(true);
  GetNode().Rect().SetLocalEulerAngles(Engine::Vec3(0, 0, 40));
  // Swings from 40 to -20 degrees. The callback captures a Ref and not the bare pointer, since the
  // pickaxe may be gone when the tween ends.
  Engine::PropertyTweens::Rotate(GetNode(), Engine::Vec3(0, 0, -20), SwingSeconds).OnComplete([self] {
    if (self) self->AnimEvent_PickaxeHit();
  });
  // A local copy keeps this swing's promise alive while it is awaited, even if another PlayAnim
  // replaces the member.
  const auto hit = promise_;
  co_await hit->GetTask();
}

void TemplePickaxe::AnimEvent_PickaxeHit() {
  Complete(promise_);
  GetNode().SetActive(false);
}

}  // namespace Vevidu::Game
