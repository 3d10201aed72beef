/*
 * Shows the current step of an offer's ladder with the next ones below it, and claims it by
 * purchase, by rewarded video or for free. Setup binds the rows to the offer's index; a tap goes
 * through BeginClaimNextRewards, Unlock, the claim command and PlayClaimAnimation, then to Setup
 * again or to Close. isClaiming_ keeps that path to one run at a time, and lifetime_ tells a
 * waiting claim whether the dialog still lives. OnUpdate counts down and closes the dialog when
 * the window ends, and Close completes the task that Display returned.
 */
#include "features/shop/ProgressiveIAPDialog.h"

#include <algorithm>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "common/text/StringUtils.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "features/shop/OfferStorePurchase.h"
#include "features/shop/ProgressiveIAPListItem.h"
#include "features/shop/ProgressiveIAPRewardItem.h"
#include "features/shop/ShopDialog.h"
#include "features/store/progressive/ClaimNextProgressiveIapRewardsCommand.h"
#include "features/store/progressive/ProgressiveIapManager.h"
#include "game/templates/content_localization.pb.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IIAPManager.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "ui/core/UIManager.h"
#include "ui/dialogs/AlertDialog.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

using Engine::PropertyTweens;

// A product id of 0 marks a step that is not sold: a free one or, with is_rv set, one unlocked by
// a video.
bool IsPaid(const game::ProgressiveIapItem& step) { return step.iap_etid() != 0; }

void SetShown(const Engine::Ref<Engine::Node>& node, bool shown) {
  Common::SafeSetExtensions::SafeSetActive(node.Get(), shown);
}

void ShowPlace(const Engine::Ref<ProgressiveIAPRewardItem>& place, bool shown) {
  if (ProgressiveIAPRewardItem* item = place.Get())
    Common::SafeSetExtensions::SafeSetActive(item->container.Get(), shown);
}

void SetAlpha(const Engine::Ref<Engine::CanvasGroup>& group, float alpha) {
  if (Engine::CanvasGroup* g = group.Get()) g->alpha = alpha;
}

// Into `slot` where it stands on screen, so that a tween can slide it home.
void MoveInto(Engine::Node& row, Engine::Node& slot) { row.SetParent(&slot, true); }

// Clears the guard when the claim ends, also by a fault. A claim waiting on a
// purchase or a video goes only when that ends, maybe after the dialog: the
// flag is written only while the dialog lives.
struct ClaimGuard {
  // Held by reference, so the token must outlive the guard. It does where it is declared before
  // the guard, as locals are destroyed in reverse order.
  const Engine::LifetimeGuard::Token& alive;
  bool& flag;
  ~ClaimGuard() {
    if (alive) flag = false;
  }
};

}  // namespace

Engine::Task<bool> ProgressiveIAPDialog::Display(bool automatic) {
  auto parameters = std::make_shared<ProgressiveIAPDialogParams>(Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  // Only an opening by itself restarts the timer. One from the button leaves it alone and so does
  // not put off the next prompt.
  if (automatic) Common::TaskExtensions::WrapErrors(game::Enqueue(SetTimerCommand::Create(AutoPromptTimerKey)));
  if (ProgressiveIapManager* offer = ServiceLocator::ProgressiveIap())
    offer->LogViewUI(automatic ? "automatic" : "hud_pill");
  return answer;
}

bool ProgressiveIAPDialog::ShouldAutoShow() {
  ProgressiveIapManager* offer = ServiceLocator::ProgressiveIap();
  Player* player = GameState::Player();
  if (offer == nullptr || player == nullptr || !offer->IsActive() || offer->IsComplete()) return false;
  Common::DateTime prompted;
  // With no prompt time stored the offer prompts at once; after that, AutoPromptHours must have
  // passed since the last automatic opening.
  if (!player->TryGetTimerDateTime(AutoPromptTimerKey, prompted)) return true;
  return (GameTime::Now() - prompted).TotalHours() >= AutoPromptHours;
}

std::vector<game::Grant> ProgressiveIAPDialog::GetRewards(const game::ProgressiveIapItem& itemConfig) {
  // A paid step gives the grants of its product; the step's own reward list counts only for free
  // and video steps.
  if (IsPaid(itemConfig)) return OfferStorePurchase::IapGrants(OfferStorePurchase::Template(itemConfig.iap_etid()));
  return {itemConfig.rewards().begin(), itemConfig.rewards().end()};
}

void ProgressiveIAPDialog::Show() {
  // Null when the parameters are of another type, which is why Close tests them before answering.
  parameters_ = std::dynamic_pointer_cast<ProgressiveIAPDialogParams>(BaseParameters());
  Setup();
}

void ProgressiveIAPDialog::Setup() {
  ProgressiveIapManager* offer = ServiceLocator::ProgressiveIap();
  ProgressiveIAPListItem* rowTemplate = itemTemplate.Get();
  if (offer == nullptr || rowTemplate == nullptr) return;
  rowTemplate->GetNode().SetActive(false);
  const std::vector<game::ProgressiveIapItem> steps = offer->GetItems();
  const game::ProgressiveIapState state = offer->GetState(nullptr);
  // The rows are made once, before SetupItem first moves the template's container into a slot;
  // later calls only bind the same rows anew. The template itself serves as row 0 and the copies
  // follow it.
  if (listItems.empty()) {
    listItems.emplace_back(*rowTemplate);
    for (int i = 1; i < RowCount; ++i) {
      Engine::Node& copy = Engine::Node::Clone(rowTemplate->GetNode(), rowTemplate->GetNode().Parent());
      auto* row = copy.GetComponent<ProgressiveIAPListItem>();
      // Each row's own name, since rows move between slots.
      if (Engine::Node* visible = row->container.Get()) visible->SetName(visible->Name() + std::to_string(i));
      listItems.emplace_back(*row);
    }
  }
  for (int p = 0; p < RowCount; ++p) {
    ProgressiveIAPListItem* row = listItems[p].Get();
    if (row == nullptr) continue;
    // Row p shows the step p places after the current one. With 6 steps and index 4, rows 0 and 1
    // show steps 4 and 5, while row 2 would need step 6 and is hidden.
    const int step = state.index() + p;
    const bool shown = step < static_cast<int>(steps.size()) && p < static_cast<int>(listItemContainers.size());
    SetShown(row->container, shown);
    if (shown && listItemContainers[p]) SetupItem(steps[step], *row, *listItemContainers[p], p);
  }
  endsAt_ = game::ToDateTime(state.ends_at());
  // Set only after the end time is known, as OnUpdate compares against it. The direct call fills
  // the timer text without waiting for the next update, and closes the dialog at once if the
  // window has already ended.
  initialized_ = true;
  OnUpdate();
}

void ProgressiveIAPDialog::SetupItem(const game::ProgressiveIapItem& itemConfig, ProgressiveIAPListItem& listItem,
                                     Engine::Node& itemContainer, int listIndex) {
  // Rows are reused, so first undo what a claim animation leaves behind: the checkmark shown, the
  // button shrunk to 0 and the backgrounds faded out.
  SetShown(listItem.checkmark, false);
  if (listItem.button) listItem.button->GetNode().Rect().SetLocalScale({1, 1, 1});
  for (const auto* background : {&listItem.topBkg, &listItem.middleBkg, &listItem.bottomBkg}) SetAlpha(*background, 1);
  if (listItem.boxRewardButton) listItem.boxRewardButton->SetInteractable(false);
  SetShown(listItem.boxPrompt, false);
  listItem.ResetUI();
  // Filling the slot exactly: a row keeps no size of its own.
  if (Engine::Node* row = listItem.container.Get()) Common::UIUtils::SetParent(*row, itemContainer, true);
  Common::SafeSetExtensions::SafeSetState(listItem.stateSwitch, "item_" + std::to_string(listIndex));
  // Only the row in the first slot holds the step that can be claimed now; the others are a
  // preview.
  const bool interactable = listIndex == 0;
  if (listItem.button) listItem.button->SetInteractable(interactable);
  if (IsPaid(itemConfig)) {
    SetShown(listItem.rvIcon, false);
    const game::EntityTemplate* product = OfferStorePurchase::Template(itemConfig.iap_etid());
    IIAPManager* iap = ServiceLocator::IapManager();
    if (listItem.buttonText && product != nullptr && iap != nullptr)
      listItem.buttonText->SetText(iap->StoreFieldsOf(product->components().iap()).LocalizedPrice);
  } else {
    SetShown(listItem.rvIcon, itemConfig.is_rv());
    if (listItem.buttonText) listItem.buttonText->SetText(Common::Loc::alize(game::General, "free"));
  }
  if (Engine::AnimationPlayer* lock = listItem.lockAnim.Get(); lock != nullptr && lock->GetNode().ActiveInHierarchy())
    lock->Play("idle");
  if (interactable && listItem.button) {
    // The same button is set up again after each claim, and without this the handlers would pile
    // up on it.
    listItem.button->onClick.RemoveAllBindings();
    listItem.button->onClick.Bind(*this, &ProgressiveIAPDialog::OnButtonClicked);
  }
  const std::vector<Engine::Ref<ProgressiveIAPRewardItem>*> places = {
      &listItem.leftRewardItem, &listItem.middleRewardItem, &listItem.rightRewardItem};
  // All places are hidden first, so that those the new step does not use stop showing the rewards
  // of the step before.
  for (const auto* place : places) ShowPlace(*place, false);
  const std::vector<game::Grant> rewards = GetRewards(itemConfig);
  // A step with its own picture shows it in the middle place and lists its rewards in the box
  // instead. With 2 rewards and 4 box places, the first two are filled and the last two hidden.
  if (itemConfig.has_display_asset()) {
    if (!rewards.empty() && listItem.middleRewardItem)
      listItem.middleRewardItem->Setup(rewards[0], &itemConfig.display_asset());
    if (listItem.boxRewardButton) listItem.boxRewardButton->SetInteractable(true);
    SetShown(listItem.boxPrompt, true);
    for (std::size_t i = 0; i < listItem.boxRewardListItems.size(); ++i) {
      if (i < rewards.size() && listItem.boxRewardListItems[i]) {
        listItem.boxRewardListItems[i]->Setup(rewards[i], nullptr);
      } else {
        ShowPlace(listItem.boxRewardListItems[i], false);
      }
    }
    return;
  }
  std::vector<Engine::Ref<ProgressiveIAPRewardItem>*> used;
  // One reward takes the left place, two take the outer places, and three or more take all three.
  // At most as many places as rewards are used, so the index below stays in range; a fourth reward
  // is not drawn.
  if (rewards.size() == 1) used = {&listItem.leftRewardItem};
  if (rewards.size() == 2) used = {&listItem.leftRewardItem, &listItem.rightRewardItem};
  if (rewards.size() >= 3) used = places;
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (ProgressiveIAPRewardItem* place = used[i]->Get()) place->Setup(rewards[i], nullptr);
  }
}

void ProgressiveIAPDialog::OnUpdate() {
  if (!initialized_) return;
  const Common::DateTime now = GameTime::Now();
  if (now > endsAt_) {
    // Cleared before Close, so that any further update returns early instead of closing again.
    initialized_ = false;
    Close();
    return;
  }
  const std::string left = Common::Loc::alize(game::General, "progressive_iap_time_left",
                                              {{"time", Common::StringUtils::FormatTime(endsAt_ - now, 2)}});
  for (const auto& label : timerText) {
    if (label) label->SetText(left);
  }
}

void ProgressiveIAPDialog::OnButtonClicked() {
  // Without the guard a second tap would claim the next step too, unpaid or unwatched.
  if (isClaiming_) return;
  Common::TaskExtensions::WrapErrors(BeginClaimNextRewards());
}

// Answers whether the step may now be claimed: a paid one after a successful purchase, a video one
// when the video earned its reward, and a free one at once.
Engine::Task<bool> ProgressiveIAPDialog::Unlock(const game::ProgressiveIapItem& step, const std::string& type) {
  if (type == "paid") {
    BusyOverlayHold overlay;
    co_await overlay.Display(Common::Loc::alize(game::Shop, "processing_order"), 0, 0, ShopDialog::LoadingScreenAsset);
    IIAPManager* iap = ServiceLocator::IapManager();
    const game::EntityTemplate* product = OfferStorePurchase::Template(step.iap_etid());
    PurchaseResult purchase;
    if (iap != nullptr && product != nullptr) purchase = co_await iap->PurchaseConsumable(*product, Location, nullptr);
    // Taken down whether or not the purchase succeeded, so that the overlay does not cover the
    // dialog or the claim animation.
    co_await overlay.Hide();
    co_return purchase.Successful;
  }
  if (type == "rv") {
    IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
    VideoAdDisplayResult video;
    AdPromptResult prompt{.ShouldShow = true, .Reason = Location};
    if (ads != nullptr) video = co_await ads->Spawn(std::move(prompt), Location, "", -1, false);
    if (video.ShouldReward) co_return true;
    // The alert is for a video that failed. One that finished without earning the reward ends
    // quietly, with the step still unclaimed.
    if (!video.FinishedSuccessfully) {
      Common::TaskExtensions::WrapErrors(AlertDialog::Display(Common::Loc::alize(game::General, "ad_failed_title"),
                                                              Common::Loc::alize(game::General, "ad_failed_body"), "",
                                                              true));
    }
    co_return false;
  }
  co_return true;
}

Engine::Task<void> ProgressiveIAPDialog::BeginClaimNextRewards() {
  ProgressiveIapManager* offer = ServiceLocator::ProgressiveIap();
  if (offer == nullptr) co_return;
  // Taken before the first wait, while the dialog is still there to be watched.
  const auto alive = lifetime_.Watch();
  isClaiming_ = true;
  ClaimGuard guard{alive, isClaiming_};
  // A local copy, so that the reference to the step stays valid across all the waits below. The
  // index is kept for the same reason: the offer's own index moves on with the claim, but the
  // animation needs the step that was tapped.
  const std::vector<game::ProgressiveIapItem> steps = offer->GetItems();
  const game::ProgressiveIapState shown = offer->GetState(nullptr);
  const int curIndex = shown.index();
  if (curIndex < 0 || curIndex >= static_cast<int>(steps.size())) co_return;
  const game::ProgressiveIapItem& step = steps[curIndex];
  const std::string type = IsPaid(step) ? "paid" : step.is_rv() ? "rv" : "free";
  // On a refusal the guard clears the flag, and the player can tap the same step again.
  if (!co_await Unlock(step, type)) co_return;
  // Steps are logged counting from 1, so index 0 is logged as step 1.
  offer->LogClaim(curIndex + 1, type);
  // A sale's grant command has passed the paid step already. The claim names
  // the step shown, so a window that ended during the video claims nothing
  // rather than the next ladder's first step.
  // A dialog closed by what the command raises goes at this wait, even when the command answers at once.
  if (type != "paid") co_await game::Enqueue(ClaimNextProgressiveIapRewardsCommand::Create(shown));
  co_await PlayClaimAnimation(GetRewards(step), curIndex);
  // The index is read afresh, after the claim has moved it. Claiming index 4 of 5 steps makes it
  // 5, and the dialog closes; any lower value binds the rows to the new current step.
  if (offer->GetState(nullptr).index() < static_cast<int>(steps.size())) {
    Setup();
  } else {
    Close();
  }
}

// Shrinks the claimed row away, slides the second and third rows up one slot, and brings the first
// row back in the third slot with the next step. Awaited tweens set the pace, and the others run
// beside them. The order within listItems does not change, so the Setup that follows puts each row
// back in its own slot.
Engine::Task<void> ProgressiveIAPDialog::PlayClaimAnimation(std::vector<game::Grant> rewards, int claimedIndex) {
  if (listItems.size() < RowCount) co_return;
  ProgressiveIAPListItem* first = listItems[0].Get();
  ProgressiveIAPListItem* second = listItems[1].Get();
  ProgressiveIAPListItem* third = listItems[2].Get();
  if (first == nullptr || second == nullptr || third == nullptr) co_return;
  auto shown = [](ProgressiveIAPListItem* row) { return row->container && row->container->ActiveInHierarchy(); };
  if (Engine::Node* check = first->checkmark.Get()) {
    // Shrunk to nothing before it is switched on, so that it does not appear at full size before
    // it grows.
    check->Rect().SetLocalScale({0, 0, 0});
    check->SetActive(true);
  }
  for (std::size_t i = 0; i < claimedRewardItemContainers.size(); ++i) {
    const bool flies = i < rewards.size() && i < claimedRewardItems.size() && claimedRewardItems[i];
    SetShown(claimedRewardItemContainers[i], flies);
    if (!flies) continue;
    claimedRewardItems[i]->Setup(rewards[i], nullptr);
    // Not awaited, so the rewards fly while the rows change. With three rewards they start after
    // 0, 200 and 400 milliseconds.
    Common::TaskExtensions::WrapErrors(PlayRewardAnimation(*claimedRewardItems[i], static_cast<int>(i) * 200));
  }
  if (first->button)
    co_await PropertyTweens::Scale(first->button->GetNode(), 0, 0.25F).SetEase(Engine::Ease::InCubic).Completion();
  // Each waiting row takes on the background of the slot above, while its old one fades out over a
  // second.
  if (shown(second)) {
    if (second->topBkg) second->topBkg->GetNode().SetActive(true);
    if (second->middleBkg) PropertyTweens::Fade(*second->middleBkg, 0, 1);
  }
  if (shown(third)) {
    if (third->middleBkg) third->middleBkg->GetNode().SetActive(true);
    if (third->bottomBkg) PropertyTweens::Fade(*third->bottomBkg, 0, 1);
  }
  if (Engine::Node* check = first->checkmark.Get())
    co_await PropertyTweens::Scale(*check, 1, 0.25F).SetEase(Engine::Ease::OutCubic).Completion();
  if (shown(second) && second->lockAnim) second->lockAnim->Play("unlock");
  if (Engine::Node* row = first->container.Get())
    co_await PropertyTweens::Scale(*row, 0, 0.5F).Delay(0.5F).SetEase(Engine::Ease::OutCirc).Completion();
  // MoveInto keeps the row where it stands on screen, and the tween then brings it to the slot's
  // own position in half a second.
  const auto slide = [this](ProgressiveIAPListItem& item, std::size_t slot) {
    Engine::Node* row = item.container.Get();
    if (row == nullptr || slot >= listItemContainers.size() || !listItemContainers[slot]) return;
    MoveInto(*row, *listItemContainers[slot]);
    PropertyTweens::AnchorPosY(*row, 0, 0.5F).SetEase(Engine::Ease::OutCubic);
  };
  if (shown(second)) slide(*second, 0);
  if (shown(third)) slide(*third, 1);
  ProgressiveIapManager* offer = ServiceLocator::ProgressiveIap();
  const std::vector<game::ProgressiveIapItem> steps =
      offer != nullptr ? offer->GetItems() : std::vector<game::ProgressiveIapItem>{};
  // The rows held the claimed step and the two after it, so the next to enter lies three further
  // on: after claiming index 1, that is step 4. The row starts in the fourth container, but gets
  // list index 2, the slot where it ends up. Without such a step or container the claimed row
  // stays away.
  if (claimedIndex + 3 < static_cast<int>(steps.size()) && listItemContainers.size() > 3 && listItemContainers[3]) {
    SetupItem(steps[claimedIndex + 3], *first, *listItemContainers[3], 2);
    if (Engine::Node* row = first->container.Get()) {
      row->SetActive(true);
      slide(*first, 2);
      // Set after the slide has changed the parent, so that the growth starts from exactly 0.
      row->Rect().SetLocalScale({0, 0, 0});
      PropertyTweens::Scale(*row, 1, 0.5F).SetEase(Engine::Ease::OutCubic);
    }
  }
  // Lasts as long as the half-second slides started above, which nothing awaits, so that the
  // caller's Setup does not rebind rows in mid-slide.
  co_await Engine::Delay(500);
}

Engine::Task<void> ProgressiveIAPDialog::PlayRewardAnimation(ProgressiveIAPRewardItem& rewardItem, int delayMs) {
  Engine::Node* node = rewardItem.container.Get();
  if (node == nullptr) co_return;
  Engine::CanvasGroup* group = node->GetComponent<Engine::CanvasGroup>();
  // An earlier flight leaves the reward faded out and 200 units up, so its alpha, scale and
  // position are all put back before the delay.
  if (group != nullptr) group->alpha = 1;
  node->Rect().SetLocalScale({0, 0, 0});
  node->Rect().SetAnchoredPosition({0, 0});
  co_await Engine::Delay(delayMs);
  co_await PropertyTweens::Scale(*node, 1, 0.5F).SetEase(Engine::Ease::OutBounce).Completion();
  co_await Engine::Delay(150);
  // The flight and the fade are started but not awaited, so the task ends as they begin. Without a
  // canvas group the reward still rises but does not fade.
  PropertyTweens::AnchorPosY(*node, 200, 0.75F).SetEase(Engine::Ease::InCubic);
  if (group != nullptr) PropertyTweens::Fade(*group, 0, 0.75F).SetEase(Engine::Ease::InCubic);
}

void ProgressiveIAPDialog::OnTestClicked() { Common::TaskExtensions::WrapErrors(TestClaimAniamtion()); }

// Plays the claim of the current step without unlocking or claiming it. The offer's index has not
// moved, so Setup brings back the same steps as before.
Engine::Task<void> ProgressiveIAPDialog::TestClaimAniamtion() {
  ProgressiveIapManager* offer = ServiceLocator::ProgressiveIap();
  if (offer == nullptr) co_return;
  const std::vector<game::ProgressiveIapItem> steps = offer->GetItems();
  const int index = offer->GetState(nullptr).index();
  if (index < 0 || index >= static_cast<int>(steps.size())) co_return;
  co_await PlayClaimAnimation(GetRewards(steps[index]), index);
  Setup();
}

// From here on, a claim still waiting finds its token ended and leaves the flag alone.
void ProgressiveIAPDialog::OnDestroy() { lifetime_.End(); }

void ProgressiveIAPDialog::Close() {
  BaseDialog::Close();
  initialized_ = false;
  // Close can run more than once, for instance from the countdown and at the end of a claim, and
  // only the first call gets to answer the promise.
  if (parameters_) parameters_->promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
