/*
 * Asks, ahead of a rewarded video, whether the player skips it, and hands the answer back as a
 * task. Display creates the promise, the dialog carries it in its parameters, and Close settles it
 * with didSkip_, so both paths of BeginSkipAd that grant the skip set that flag before they close.
 */
#include "features/shop/SkipItsInterruptDialog.h"

#include <memory>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "features/shop/SkipItsShopDialog.h"
#include "player/Player.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {

Engine::Task<bool> SkipItsInterruptDialog::Display() {
  auto parameters = std::make_shared<SkipItsInterruptDialogParams>(Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

Engine::Task<void> SkipItsInterruptDialog::Interrupt() { (void)co_await Display(); }

void SkipItsInterruptDialog::OnSkipAdClicked() { Common::TaskExtensions::WrapErrors(BeginSkipAd()); }

Engine::Task<void> SkipItsInterruptDialog::BeginSkipAd() {
  Player* player = GameState::Player();
  // A balance of one is enough; it is only read here, and nothing is spent.
  if (player != nullptr && player->GetResourceValue(KnownETs::ResourceSkipIts, GameTime::Now(), true) >= 1) {
    didSkip_ = true;
    Close();
    co_return;
  }
  // The dialog may be destroyed while the shop is open, hence the check after the await.
  if (!co_await SkipItsShopDialog::Display() || IsDestroyed()) co_return;
  didSkip_ = true;
  Close();
}

void SkipItsInterruptDialog::Close() {
  BaseDialog::Close();
  if (auto parameters = std::dynamic_pointer_cast<SkipItsInterruptDialogParams>(BaseParameters()))
    parameters->promise.TrySetResult(didSkip_);
}

}  // namespace Vevidu::Game
