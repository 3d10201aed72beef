/*
 * Checks that a token taken from a guard turns false once the guard is destroyed or ended, and
 * that a copied guard has a lifetime of its own. The last test puts this to use: a coroutine
 * suspended on a promise outlives its owner and learns so from its token. Tokens are taken before
 * the lifetime ends, since the point is how one already held changes.
 */
#include "engine/core/LifetimeGuard.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Task.h"
#include "engine/core/TestLoop.h"

namespace {

// An owner whose flow awaits a reply that may arrive after the owner is gone.
struct Owner {
  int replies = 0;
  Engine::LifetimeGuard guard;

  Engine::Task<bool> AwaitReply(Engine::Promise<int>& reply) {
    // Taken before the first suspension, while the owner still stands, and kept in the coroutine's
    // frame, so it can be read after `this` dangles.
    const auto alive = guard.Watch();
    const int value = co_await reply.GetTask();
    // Has to come before `replies`, which is a member of the owner.
    if (!alive) co_return false;
    replies += value;
    co_return true;
  }
};

TEST(LifetimeGuardTest, ATokenOutlivesItsGuardAndSaysSo) {
  std::optional<Engine::LifetimeGuard> guard(std::in_place);
  const auto token = guard->Watch();
  EXPECT_TRUE(token.Alive());
  guard.reset();
  EXPECT_FALSE(token.Alive());
}

TEST(LifetimeGuardTest, EndStopsEveryTokenWhileTheOwnerStillStands) {
  Engine::LifetimeGuard guard;
  const auto first = guard.Watch();
  const auto second = guard.Watch();
  guard.End();
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
}

// A cloned owner lives on its own: ending the original ends only its tokens.
TEST(LifetimeGuardTest, ACopyWatchesALifetimeOfItsOwn) {
  Engine::LifetimeGuard original;
  Engine::LifetimeGuard copy(original);
  const auto ofOriginal = original.Watch();
  const auto ofCopy = copy.Watch();
  original.End();
  EXPECT_FALSE(ofOriginal);
  EXPECT_TRUE(ofCopy);
  copy = original;
  EXPECT_TRUE(ofCopy) << "an assignment keeps the guard's own lifetime";
}

TEST(LifetimeGuardTest, AFlowWhoseOwnerWentEndsWithoutTouchingIt) {
  Engine::TestLoop loop;
  Engine::Promise<int> reply;
  auto owner = std::make_unique<Owner>();
  auto flow = owner->AwaitReply(reply);
  owner.reset();
  // No frame is run after this, so the flow must resume and finish inside the call.
  reply.SetResult(3);
  ASSERT_TRUE(flow.IsCompletedSuccessfully());
  EXPECT_FALSE(flow.Result());
}

}  // namespace
