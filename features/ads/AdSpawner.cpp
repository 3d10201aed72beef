#include "features/ads/AdSpawner.h"

#include <exception>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "features/ads/AdMediationManager.h"
#include "ui/device/SoundManager.h"
#include "ui/loading/LoadingScreen.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AdSpawner"); }

}  // namespace

bool AdSpawner::IsBusy(const AdMediationManager& ads) { return ads.FullScreenAdUnderWay(); }

VideoAdDisplayResult AdSpawner::BusyResult() {
  Log().Error("A full-screen ad is already under way; nothing more is shown");
  VideoAdDisplayResult result;
  result.ErrorMessage = "ad_already_showing";
  return result;
}

Engine::Task<VideoAdDisplayResult> AdSpawner::Begin(AdMediationManager& ads) {
  promise_.emplace();
  ads.SetFullScreenAdUnderWay(true);
  GameState::SetIsBeginningAd(true);
  Engine::Task<VideoAdDisplayResult> answer = promise_->GetTask();
  Common::TaskExtensions::WrapErrors(Run(Engine::Ref<AdSpawner>(*this), ads, *promise_));
  return answer;
}

Engine::Task<void> AdSpawner::Run(Engine::Ref<AdSpawner> self, AdMediationManager& ads,
                                  Engine::Promise<VideoAdDisplayResult> answer, Engine::RunsUnbound /*unbound*/) {
  self->doHide_ = true;
  Common::TaskExtensions::WrapErrors(LoadingScreen::Display("", 0, 0, LoadingScreen::DefaultAsset));
  VideoAdDisplayResult result;
  try {
    result = co_await self->Display(ads);
  } catch (const std::exception& error) {
    Log().Error(std::string("The ad display failed: ") + error.what());
    result = VideoAdDisplayResult{};
    result.ErrorMessage = "display_error";
  }
  // Free at once: the manager's display is over, and it may not outlive this frame (a restart).
  ads.SetFullScreenAdUnderWay(false);
  Common::TaskExtensions::WrapErrors(LoadingScreen::Hide());
  if (self.Get() == nullptr) {
    // The object went before the answer (a scene change): answer now.
    if (SoundManager* sound = ServiceLocator::Sound()) sound->Unmute();
    answer.TrySetResult(result);
    co_return;
  }
  self->taskResult_ = result;
  self->doCleanUp_ = true;
}

void AdSpawner::OnUpdate() {
  if (doHide_) {
    doHide_ = false;
    if (SoundManager* sound = ServiceLocator::Sound()) sound->Mute();
  }
  if (!doCleanUp_) return;
  doCleanUp_ = false;
  LogFinished(taskResult_);
  Engine::Promise<VideoAdDisplayResult> waiting = *promise_;
  promise_.reset();
  if (SoundManager* sound = ServiceLocator::Sound()) sound->Unmute();
  Engine::Object::Destroy(&GetNode());
  waiting.TrySetResult(taskResult_);
}

}  // namespace Vevidu::Game
