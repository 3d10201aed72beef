/*
 * Runs the review manager through its request and launch steps under a loop that the tests advance
 * by hand, and checks the outcome, the call log and the toast. A shared coroutine performs the two
 * steps in order and reduces the run to one string, so a table case can state its expected result
 * as text. The toast test uses the full harness instead of the bare loop, because it looks up
 * scene nodes by path.
 */
#include "platform/review/ReviewManager.h"

#include <gtest/gtest.h>

#include "engine/core/TestLoop.h"
#include "engine/test/Harness.h"

namespace Platform::Review {
namespace {

// The request-then-launch sequence as the game runs it: a failed request is not launched.
Engine::Task<std::string> RequestThenLaunch(ReviewManager& review) {
  const ReviewFlowRequest request = co_await review.RequestReviewFlow();
  // This check has to come before the launch, which dereferences request.info without testing it.
  if (!request.IsSuccessful()) co_return "failed " + std::string(Name(request.error));
  co_await review.LaunchReviewFlow(*request.info);
  co_return "launched";
}

TEST(ReviewManagerTest, TheRequestAnswersWithInformationOrItsScriptedErrorAndEachCallIsLoggedOnce) {
  struct Case {
    std::vector<ReviewErrorCode> script;
    const char* outcome;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {{}, "launched", {"RequestReviewFlow", "LaunchReviewFlow review-1"}},
      {{ReviewErrorCode::PlayStoreNotFound}, "failed PlayStoreNotFound", {"RequestReviewFlow"}},
      {{ReviewErrorCode::InvalidRequest}, "failed InvalidRequest", {"RequestReviewFlow"}},
      {{ReviewErrorCode::InternalError}, "failed InternalError", {"RequestReviewFlow"}},
  };
  for (const auto& c : cases) {
    Engine::TestLoop loop;
    ReviewManager review;
    review.ScriptRequestErrors(c.script);
    auto flow = RequestThenLaunch(review);
    EXPECT_FALSE(flow.IsCompleted()) << "answered inside the call";
    loop.Advance(0.1);
    EXPECT_FALSE(flow.IsCompleted()) << c.outcome;  // the request takes 0.2 s, the launch 0.5 s more
    // Together with the first 0.1 s this makes 1.1 s, past the 0.7 s that request and launch take
    // in sequence.
    loop.Advance(1);
    ASSERT_TRUE(flow.IsCompleted()) << c.outcome;
    EXPECT_EQ(flow.Result(), c.outcome);
    EXPECT_EQ(review.Calls(), c.calls);
  }
}

TEST(ReviewManagerTest, ScriptedErrorsAreUsedOnceEachInOrder) {
  Engine::TestLoop loop;
  ReviewManager review;
  review.ScriptRequestErrors({ReviewErrorCode::InternalError});
  auto first = review.RequestReviewFlow();
  // Both requests are pending at once with one scripted error between them: the first call takes
  // it, and the second finds the script spent and succeeds.
  auto second = review.RequestReviewFlow();
  loop.Advance(1);
  EXPECT_EQ(first.Result().error, ReviewErrorCode::InternalError);
  EXPECT_FALSE(first.Result().IsSuccessful());
  EXPECT_TRUE(second.Result().IsSuccessful());
  EXPECT_EQ(second.Result().error, ReviewErrorCode::NoError);
}

TEST(ReviewManagerTest, TheLaunchShowsAShortToastInTheGameWindow) {
  Engine::Harness harness;
  ReviewSettings settings;
  settings.showToast = true;
  ReviewManager review(settings);
  auto flow = RequestThenLaunch(review);
  EXPECT_EQ(harness.Await(flow), "launched");
  EXPECT_TRUE(harness.Find("StandInReviewToast/Toast").Visible());
  EXPECT_FALSE(harness.Find("StandInReviewToast/Toast").Text().empty());
  // 3 s is longer than the toast's 2.5 s. The manager is still alive here, so the node's removal
  // comes from the timer and not from a destructor.
  harness.Advance(3);
  EXPECT_FALSE(harness.Find("StandInReviewToast").Exists());
  EXPECT_FALSE(review.IsToastShown());
}

}  // namespace
}  // namespace Platform::Review
