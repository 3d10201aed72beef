/*
 * Plays a store's review flow with delayed answers: both flow calls are logged and return a task,
 * which Later completes through the dispatcher when the delay on the engine clock is over. A
 * request takes its outcome from the front of the script, or succeeds when the script is empty.
 */
#include "platform/review/ReviewManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Dispatcher.h"
#include "platform/review/ReviewToast.h"

namespace Platform::Review {

std::string_view Name(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::InternalError: return "InternalError";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "InternalError";
}

ReviewManager::ReviewManager(ReviewSettings settings) : settings_(settings) {}

// Defined here because deleting toast_ needs the full ReviewToast, which the header only declares.
ReviewManager::~ReviewManager() = default;

void ReviewManager::Later(double seconds, std::function<void()> action) {
  const double due = Engine::Clock::Main().RealtimeSinceStartupPrecise() + seconds;
  // The queued call can outlive the manager, so it checks the watch and drops the action once the
  // manager is gone.
  Engine::Dispatcher::Main().RunAt(due, [alive = lifetime_.Watch(), action = std::move(action)] {
    if (alive) action();
  });
}

Engine::Task<ReviewFlowRequest> ReviewManager::RequestReviewFlow() {
  calls_.emplace_back("RequestReviewFlow");
  // The outcome is fixed at the call, so errors scripted during the delay do not touch a pending
  // request.
  ReviewErrorCode error = ReviewErrorCode::NoError;
  if (!script_.empty()) {
    error = script_.front();
    script_.pop_front();
  }
  ReviewFlowRequest answer;
  answer.error = error;
  // Only successes are numbered: success, error, success gives review-1 and then review-2.
  if (error == ReviewErrorCode::NoError) answer.info = ReviewInfo{"review-" + std::to_string(++requests_)};
  Engine::Promise<ReviewFlowRequest> promise;
  Later(settings_.requestSeconds, [promise, answer]() mutable { promise.TrySetResult(answer); });
  return promise.GetTask();
}

Engine::Task<> ReviewManager::LaunchReviewFlow(const ReviewInfo& info) {
  calls_.push_back("LaunchReviewFlow " + info.token);
  if (settings_.showToast) toast_ = std::make_unique<ReviewToast>("Thanks! The store's review card opens here.");
  Engine::Promise<> promise;
  Later(settings_.launchSeconds, [promise]() mutable { promise.TrySetResult(); });
  return promise.GetTask();
}

void ReviewManager::ScriptRequestErrors(std::vector<ReviewErrorCode> errors) {
  // Appends, so errors from an earlier script that are still unused come first.
  script_.insert(script_.end(), errors.begin(), errors.end());
}

bool ReviewManager::IsToastShown() const { return toast_ != nullptr && toast_->IsShown(); }

}  // namespace Platform::Review
