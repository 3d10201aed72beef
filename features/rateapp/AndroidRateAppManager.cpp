/*
 * Asks the store for a review and, once that request succeeds, launches it with the info the
 * request returned. NativePromptForRating hands the whole coroutine to WrapErrors and returns
 * nothing, so a failed request reaches the log but not the caller.
 */
#include "features/rateapp/AndroidRateAppManager.h"

#include <string>

#include "common/TaskExtensions.h"
#include "engine/core/Logger.h"
#include "platform/review/ReviewManager.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.AndroidRateAppManager"); }

}  // namespace

AndroidRateAppManager::AndroidRateAppManager(Platform::Review::ReviewManager& review, VersionSource rateAppVersion,
                                             SoftPrompt softPrompt)
    : BaseRateAppManager(std::move(rateAppVersion), std::move(softPrompt)), review_(review) {}

void AndroidRateAppManager::NativePromptForRating() { Common::TaskExtensions::WrapErrors(RunReviewFlow()); }

Engine::Task<void> AndroidRateAppManager::RunReviewFlow() {
  Engine::Task<Platform::Review::ReviewFlowRequest> requesting = review_.RequestReviewFlow();
  const Platform::Review::ReviewFlowRequest request = co_await requesting;
  if (!request.IsSuccessful()) {
    Log().Error("Android Review Flow failed, error=" + std::string(Platform::Review::Name(request.error)));
    co_return;
  }
  // Reading the info is valid only past the success check above; the copy lives in the coroutine
  // frame while the launch is awaited.
  const Platform::Review::ReviewInfo info = *request.info;
  co_await review_.LaunchReviewFlow(info);
}

}  // namespace Vevidu::Game
