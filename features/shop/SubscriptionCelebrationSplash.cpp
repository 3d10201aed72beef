/*
 * Plays a splash that closes itself: Show starts one coroutine that fades the underlay in, plays a
 * sound, holds, fades out and calls Close. The task that Display returned completes with true in
 * Close.
 */
#include "features/shop/SubscriptionCelebrationSplash.h"

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/core/UIManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {

Engine::Task<bool> SubscriptionCelebrationSplash::Display() {
  auto parameters = std::make_shared<SubscriptionCelebrationParams>(Engine::Promise<bool>());
  Engine::Task<bool> answer = parameters->Promise.GetTask();
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(parameters);
  return answer;
}

void SubscriptionCelebrationSplash::Show() {
  parameters_ = std::dynamic_pointer_cast<SubscriptionCelebrationParams>(BaseParameters());
  Common::TaskExtensions::WrapErrors(PlayAndHide());
}

Engine::Task<void> SubscriptionCelebrationSplash::PlayAndHide() {
  if (CanvasUnderlay) {
    CanvasUnderlay->alpha = 0;
    Engine::PropertyTweens::Fade(*CanvasUnderlay, 1, FadeSeconds);
  }
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip("LevelComplete");
  // The hold counts from the start of the fade in: with the default 1600 ms and a 250 ms fade,
  // about 1350 ms remain at full strength.
  co_await Engine::Delay(HoldDelayMS);
  co_await Hide();
  Close();
}

Engine::Task<void> SubscriptionCelebrationSplash::Hide() {
  if (CanvasUnderlay) Engine::PropertyTweens::Fade(*CanvasUnderlay, 0, FadeSeconds);
  // The tween is not awaited; these 300 ms outlast its 250 ms, so Close comes after the fade.
  co_await Engine::Delay(HideWaitMs);
}

void SubscriptionCelebrationSplash::Close() {
  BaseDialog::Close();
  if (parameters_) parameters_->Promise.TrySetResult(true);
}

}  // namespace Vevidu::Game
