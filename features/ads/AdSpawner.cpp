/*
 * Carries one full-screen ad from claim to answer. Begin starts Run, which awaits the subclass's
 * Display and releases the claim. The result then waits in taskResult_ until OnUpdate, or
 * OnDisable when no further frame comes, passes it on through HandBack. Muting is deferred in the
 * same way: Run sets doHide_ and the next OnUpdate mutes. If the object is gone after the wait,
 * Run completes its own copy of the promise instead.
 */
#include "features/ads/AdSpawner.h"

#include <exception>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdSpawner"); }

}  // namespace

VideoAdDisplayResult AdSpawner::BusyResult() {
  Log().Error("A full-screen ad is already under way; nothing more is shown");
  VideoAdDisplayResult result;
  result.ErrorMessage = "ad_already_showing";
  return result;
}

Engine::Task<VideoAdDisplayResult> AdSpawner::Begin(FullScreenAdClaim claim) {
  promise_.emplace();
  GameState::SetIsBeginningAd(true);
  // Taken before Run starts: with a display that never waits and an inactive object, Run reaches
  // HandBack before returning, and HandBack empties promise_.
  Engine::Task<VideoAdDisplayResult> answer = promise_->GetTask();
  Common::TaskExtensions::WrapErrors(Run(Engine::Ref<AdSpawner>(*this), std::move(claim), *promise_));
  return answer;
}

Engine::Task<void> AdSpawner::Run(Engine::Ref<AdSpawner> self, FullScreenAdClaim claim,
                                  Engine::Promise<VideoAdDisplayResult> answer) {
  self->doHide_ = true;
  Common::TaskExtensions::WrapErrors(LoadingScreen::Display("", 0, 0, LoadingScreen::DefaultAsset));
  VideoAdDisplayResult result;
  try {
    result = co_await self->Display(*claim.Ads());
  } catch (const std::exception& error) {
    Log().Error(std::string("The ad display failed: ") + error.what());
    result = VideoAdDisplayResult{};
    result.ErrorMessage = "display_error";
  }
  // Free at once: the manager's display is over.
  claim.Release();
  Common::TaskExtensions::WrapErrors(LoadingScreen::Hide());
  if (self.Get() == nullptr) {
    // The object went before the answer (a scene change), and its sound with it: answer now.
    answer.TrySetResult(result);
    co_return;
  }
  self->taskResult_ = result;
  if (self->IsActiveAndEnabled()) {
    self->doCleanUp_ = true;
    co_return;
  }
  // No frame step comes to an inactive object (a restart's old scene).
  self->HandBack();
}

void AdSpawner::OnUpdate() {
  if (doHide_) {
    doHide_ = false;
    if (SoundManager* sound = ServiceLocator::Sound()) {
      sound->Mute();
      muted_ = true;
    }
  }
  if (doCleanUp_) HandBack();
}

void AdSpawner::OnDisable() {
  Unmute();
  // An answer waiting for a frame step that will not come.
  if (doCleanUp_) HandBack();
}

void AdSpawner::HandBack() {
  doCleanUp_ = false;
  doHide_ = false;
  LogFinished(taskResult_);
  // Copied out and the member emptied first, because completing the promise may run the waiting
  // caller at once. By then the sound is back on and the object is marked for destruction.
  Engine::Promise<VideoAdDisplayResult> waiting = *promise_;
  promise_.reset();
  Unmute();
  if (!IsDestroyed()) Engine::Object::Destroy(&GetNode());
  waiting.TrySetResult(taskResult_);
}

void AdSpawner::Unmute() {
  if (!muted_) return;
  muted_ = false;
  if (SoundManager* sound = ServiceLocator::Sound()) sound->Unmute();
}

}  // namespace Vevidu::Game
