#pragma once

#include "engine/core/Task.h"
#include "features/rateapp/BaseRateAppManager.h"

namespace Platform::Review {
class ReviewManager;
}  // namespace Platform::Review

namespace Vevidu::Game {

// The variant this build makes: after five stars, the store's in-app review
// is requested and then launched, in the background. Whether the player
// rated is never known; a failed request is logged and not retried.
class AndroidRateAppManager final : public BaseRateAppManager {
 public:
  // `review` is used, not owned.
  AndroidRateAppManager(Platform::Review::ReviewManager& review, VersionSource rateAppVersion,
                        SoftPrompt softPrompt = {});

  void NativePromptForRating() override;

 private:
  Engine::Task<void> RunReviewFlow();

  Platform::Review::ReviewManager& review_;
};

}  // namespace Vevidu::Game
