/*
 * Shows a short countdown before an ad and can sell a subscription that skips it. Show resets the
 * timer and picks a layout from two experiments, OnUpdate runs the timer down and closes the
 * dialog, and OnSkipWithSubscription pauses it for a purchase. Every close made here goes through
 * Close, which resolves the promise with didSkip.
 */
#include "features/planner/AdInterruptDialog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/text/Loc.h"
#include "engine/core/Clock.h"
#include "features/shop/SubscriberRewardsDialog.h"
#include "features/shop/SubscriptionCelebrationSplash.h"
#include "features/shop/SubscriptionDialogUtils.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"
#include "player/ports/IIAPManager.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"
#include "ui/loading/BusyOverlayHold.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {
namespace {

// A missing player or experiment manager counts as variant 0, which selects no state in Show.
std::int32_t Variant(const char* experiment) {
  Player* player = GameState::Player();
  if (player == nullptr || player->Experiments() == nullptr) return 0;
  return player->Experiments()->GetVariant(experiment, 0, true);
}

}  // namespace

Engine::Task<bool> AdInterruptDialog::Display() {
  auto parameters = std::make_shared<AdInterruptDialogParams>(Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(parameters);
  } else {
    parameters->promise.TrySetResult(false);
  }
  return answer;
}

void AdInterruptDialog::Show() {
  SetUp();
  const std::int32_t interrupt = Variant("itt_interrupt");
  if (!stateSwitch) return;
  // The reward experiment is tested first, so reward variant 1 with interrupt variant 2 gives
  // "no_skip_reward" and not the subscription state. When no case matches, the switch keeps the
  // state it has.
  if (Variant("itt_interrupt_reward") == 1) {
    stateSwitch->SetState("no_skip_reward");
  } else if (interrupt == 1) {
    stateSwitch->SetState("no_skip");
  } else if (interrupt == 2) {
    stateSwitch->SetState("skip_with_sub");
  }
}

void AdInterruptDialog::SetUp() {
  timerTicking = true;
  timeLeft = CountdownSeconds;
  // The same text UpdateTimerLabel gives for a full countdown; it has to change together with
  // CountdownSeconds.
  if (timerLabel) timerLabel->SetText("3");
  Player* player = GameState::Player();
  // Kept for BeginSubscription, where null means that no purchase is attempted.
  subscriptionEt = player != nullptr ? player->GetEntityTemplateById(KnownETs::IapVipWeekly01) : nullptr;
  if (subCostLabel) subCostLabel->SetText(SubscriptionDialogUtils::PriceText(subscriptionEt));
}

void AdInterruptDialog::OnUpdate() {
  if (!timerTicking) return;
  // Unscaled time keeps the countdown running when the game's time scale is slowed or set to zero.
  timeLeft -= static_cast<float>(Engine::Clock::Main().UnscaledDeltaTime());
  UpdateTimerLabel();
  if (timeLeft > 0) return;
  timerTicking = false;
  Close();
}

void AdInterruptDialog::UpdateTimerLabel() {
  // Rounds up so that the label reaches 0 only when time is out: 2.1 shows 3 and 0.4 shows 1. The
  // clamp keeps a last step past zero from showing a negative number.
  if (timerLabel) timerLabel->SetText(std::to_string(static_cast<int>(std::ceil(std::max(timeLeft, 0.0F)))));
}

void AdInterruptDialog::OnSkipWithSubscription() { Common::TaskExtensions::WrapErrors(BeginSubscription()); }

Engine::Task<void> AdInterruptDialog::BeginSubscription() {
  // Stops the countdown first, so the dialog cannot time out and answer false while the purchase
  // is under way.
  timerTicking = false;
  BusyOverlayHold overlay;
  Common::TaskExtensions::WrapErrors(
      overlay.Display(Common::Loc::alize(game::Shop, "activating_subscription"), 0, 0, "SceneElements/LoadingScreen"));
  IIAPManager* store = ServiceLocator::IapManager();
  bool bought = false;
  if (store != nullptr && subscriptionEt != nullptr)
    bought = co_await store->PurchaseSubscription(*subscriptionEt, PurchaseLocation);
  // Hidden before the destroyed check, so the overlay goes away even when the dialog did not
  // outlive the purchase.
  Common::TaskExtensions::WrapErrors(overlay.Hide());
  if (IsDestroyed()) co_return;
  if (!bought) {
    // A failed or cancelled purchase resumes the countdown from the time that was left, not from
    // the full three seconds.
    timerTicking = true;
    co_return;
  }
  // Set before the two dialogs below, so a Close that arrives while they are open still reports
  // the skip.
  didSkip = true;
  (void)co_await SubscriptionCelebrationSplash::Display();
  (void)co_await SubscriberRewardsDialog::DisplayIfRelevant();
  Close();
}

void AdInterruptDialog::Close() {
  timerTicking = false;
  BaseDialog::Close();
  // A repeated Close leaves the first result in place, since the promise takes only one.
  if (auto parameters = std::dynamic_pointer_cast<AdInterruptDialogParams>(BaseParameters()))
    parameters->promise.TrySetResult(didSkip);
}

}  // namespace Vevidu::Game
