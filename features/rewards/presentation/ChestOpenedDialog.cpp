/*
 * Builds one reward item per grant when it opens, fills the items and then runs a timed sequence
 * that flies them out of the chest. The two public ways to display it differ only in the
 * watch-again callback, whose presence also picks the button layout. Show sorts the grants before
 * it creates any item, so items and grants are in the same order when PopulateItemsFromGrants
 * pairs them. The sequence goes on after Show returns and checks after each wait that the dialog
 * still exists.
 */
#include "features/rewards/presentation/ChestOpenedDialog.h"

#include <algorithm>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "match/screen/ChestOpenedRewardItem.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {

std::shared_ptr<ChestOpenedDialog::Params> ChestOpenedDialog::Display(std::vector<game::Grant> resourceGrants) {
  auto parameters = std::make_shared<Params>();
  parameters->resourceGrants = std::move(resourceGrants);
  return Show(std::move(parameters));
}

std::shared_ptr<ChestOpenedDialog::Params> ChestOpenedDialog::DisplayWithWatchAgain(
    std::vector<game::Grant> resourceGrants, std::function<void()> onWatchAgain) {
  auto parameters = std::make_shared<Params>();
  parameters->resourceGrants = std::move(resourceGrants);
  parameters->WatchAgainButtonCallback = std::move(onWatchAgain);
  return Show(std::move(parameters));
}

std::shared_ptr<ChestOpenedDialog::Params> ChestOpenedDialog::Show(std::shared_ptr<Params> parameters) {
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return parameters;
}

// Splits 4 as 2+2 and 5 as 2+3. Up to 3 all fit in the first row, 6 gives 3+3, and from 7 on the
// second row takes everything past the third.
std::size_t ChestOpenedDialog::FirstRowCount(std::size_t count) { return count == 4 || count == 5 ? 2 : 3; }

void ChestOpenedDialog::Show() {
  banner_.Begin();
  Params* parameters = DialogParams();
  if (parameters == nullptr) return;
  SortGrants();
  const std::size_t count = parameters->resourceGrants.size();
  // The second row starts hidden and is shown again only by a grant that falls into it.
  Common::SafeSetExtensions::SafeSetActive(rewardItemContainer2, false);
  std::vector<ChestOpenedRewardItem*> items;
  const std::size_t firstRow = FirstRowCount(count);
  for (std::size_t i = 0; i < count && rewardItemTemplate; ++i) {
    const Engine::Ref<Engine::Node>& row = i < firstRow ? rewardItemContainer : rewardItemContainer2;
    if (!row) continue;
    row->SetActive(true);
    items.push_back(CreateItem(*row));
  }
  Common::SafeSetExtensions::SafeSetActive(rewardItemTemplate, false);
  Common::SafeSetExtensions::SafeSetState(ButtonLayouts, parameters->WatchAgainButtonCallback ? "w2e" : "normal");
  ChestOpenedRewardItem::PopulateItemsFromGrants(items, parameters->resourceGrants, true);
  // The raw pointers become Refs here, since an item can be destroyed during the waits.
  Common::TaskExtensions::WrapErrors(BeginAnimationSequence({items.begin(), items.end()}));
}

void ChestOpenedDialog::Close() {
  banner_.End();
  BaseDialog::Close();
}

void ChestOpenedDialog::OnCloseClicked() { Close(); }

void ChestOpenedDialog::OnW2EClicked() {
  Params* parameters = DialogParams();
  if (parameters != nullptr && parameters->WatchAgainButtonCallback) parameters->WatchAgainButtonCallback();
  Close();
}

ChestOpenedDialog::Params* ChestOpenedDialog::DialogParams() const {
  return dynamic_cast<Params*>(BaseParameters().get());
}

void ChestOpenedDialog::SortGrants() {
  std::vector<game::Grant>& grants = DialogParams()->resourceGrants;
  for (auto it = grants.begin(); it != grants.end(); ++it) {
    if (it->grant_subject_id() != KnownETs::Coins) continue;
    // Moves the first coin grant to the front and shifts those before it back by one: gems, hints,
    // coins becomes coins, gems, hints. Later coin grants keep their place among the rest.
    std::rotate(grants.begin(), it, it + 1);
    return;
  }
}

ChestOpenedRewardItem* ChestOpenedDialog::CreateItem(Engine::Node& row) {
  // The placeholder has the template's size and stays in the row, while the copy inside it is the
  // part that moves. The copy's anchored position 0 within it is where the flight ends.
  Engine::Node& placeholder = Engine::Node::Create("placeholder", &row);
  placeholder.Rect().SetSizeDelta(rewardItemTemplate->GetNode().Rect().SizeDelta());
  Engine::Node& copy = Engine::Node::Clone(rewardItemTemplate->GetNode(), &placeholder);
  if (auto* group = copy.GetComponent<Engine::CanvasGroup>()) group->alpha = 0;
  return copy.GetComponent<ChestOpenedRewardItem>();
}

Engine::Task<void> ChestOpenedDialog::BeginAnimationSequence(std::vector<Engine::Ref<ChestOpenedRewardItem>> items) {
  const Engine::Ref<ChestOpenedDialog> self(*this);
  if (CloseContainer) CloseContainer->alpha = 0;
  if (chestAnimator) chestAnimator->SetEnabled(true);
  co_await Engine::Delay(AnimatorDelayMs);
  if (!self) co_return;
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(OpenSound);
  co_await Engine::Delay(SoundDelayMs);
  if (!self) co_return;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!items[i]) continue;
    Engine::Node& node = items[i]->GetNode();
    // Item 0 starts at once, item 1 after 0.45 s and item 2 after 0.9 s.
    const float delay = ItemStaggerSeconds * static_cast<float>(i);
    if (rewardItemAnimFrom) node.Rect().SetWorldPosition(rewardItemAnimFrom->Rect().WorldPosition());
    Engine::PropertyTweens::AnchorPosX(node, 0, ItemFlySeconds).SetEase(Engine::Ease::Linear).Delay(delay);
    Engine::PropertyTweens::AnchorPosY(node, 0, ItemFlySeconds).SetEase(Engine::Ease::OutCubic).Delay(delay);
    if (auto* group = node.GetComponent<Engine::CanvasGroup>())
      Engine::PropertyTweens::Fade(*group, 1, ItemFadeSeconds).Delay(delay);
  }
  // Counted from the start of the flights, not from their end: a third item lands at 0.9 + 0.75 =
  // 1.65 s, while the buttons begin to fade in at 1 s.
  co_await Engine::Delay(ButtonsDelayMs);
  if (!self) co_return;
  if (CloseContainer) Engine::PropertyTweens::Fade(*CloseContainer, 1, ButtonsFadeSeconds);
}

void ChestOpenedDialog::OnDestroy() {
  // Ends the banner hiding for a dialog that is destroyed without Close.
  banner_.End();
  BaseDialog::OnDestroy();
}

}  // namespace Vevidu::Game
