#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LifetimeGuard.h"
#include "engine/core/Task.h"

namespace Platform::Review {

class ReviewToast;

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, InternalError };

std::string_view Name(ReviewErrorCode code);

// What a successful request hands over for the launch.
struct ReviewInfo {
  std::string token;
};

struct ReviewFlowRequest {
  std::optional<ReviewInfo> info;  // set on success
  ReviewErrorCode error = ReviewErrorCode::NoError;
  bool IsSuccessful() const { return info.has_value(); }
};

struct ReviewSettings {
  // Virtual seconds of the engine clock's real time until each answer.
  double requestSeconds = 0.2;
  double launchSeconds = 0.5;
  // The game window shows a short toast where the store's review card would be.
  bool showToast = false;
};

// The platform store's in-app review, standing in on a desktop: a request
// answers with review information or a scripted error, and the launch
// completes without saying whether the player rated, as on a device. Answers
// come later on the main thread, never inside the call. Every call is
// written to Calls(), in order. Main thread only.
class ReviewManager {
 public:
  explicit ReviewManager(ReviewSettings settings = {});
  ~ReviewManager();
  ReviewManager(const ReviewManager&) = delete;
  ReviewManager& operator=(const ReviewManager&) = delete;

  Engine::Task<ReviewFlowRequest> RequestReviewFlow();
  Engine::Task<> LaunchReviewFlow(const ReviewInfo& info);

  // The next requests fail with these, one each; past the end they succeed.
  void ScriptRequestErrors(std::vector<ReviewErrorCode> errors);

  const std::vector<std::string>& Calls() const { return calls_; }
  bool IsToastShown() const;

 private:
  void Later(double seconds, std::function<void()> action);

  ReviewSettings settings_;
  std::deque<ReviewErrorCode> script_;
  std::vector<std::string> calls_;
  int requests_ = 0;
  std::unique_ptr<ReviewToast> toast_;
  Engine::LifetimeGuard lifetime_;
};

}  // namespace Platform::Review
