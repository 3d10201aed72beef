#include "engine/core/Signal.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace Engine {
namespace {

TEST(SignalTest, RaisesInSubscriptionOrderUntilUnsubscribed) {
  Signal<int> signal;
  std::vector<int> seen;
  auto a = signal.Subscribe([&](int v) { seen.push_back(v * 10 + 1); });
  auto b = signal.Subscribe([&](int v) { seen.push_back(v * 10 + 2); });
  signal.Raise(1);
  a.Reset();
  signal.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{11, 12, 22}));
}

TEST(SignalTest, UnsubscribingWhileRaisingIsSafe) {
  Signal<> signal;
  std::vector<int> seen;
  std::optional<Subscription> second;
  auto first = signal.Subscribe([&] {
    seen.push_back(1);
    second.reset();  // the next subscriber is skipped from now on
  });
  second = signal.Subscribe([&] { seen.push_back(2); });
  Subscription self;
  self = signal.Subscribe([&] {
    seen.push_back(3);
    self.Reset();  // removes itself mid-call
  });
  signal.Raise();
  signal.Raise();
  EXPECT_EQ(seen, (std::vector<int>{1, 3, 1}));
  EXPECT_EQ(signal.SubscriberCount(), 1u);
}

TEST(SignalTest, SubscribersAddedWhileRaisingWaitForTheNextRaise) {
  Signal<> signal;
  int late = 0;
  std::vector<Subscription> added;
  auto adder = signal.Subscribe([&] { added.push_back(signal.Subscribe([&] { ++late; })); });
  signal.Raise();
  EXPECT_EQ(late, 0);
  signal.Raise();
  EXPECT_EQ(late, 1);
}

// A small handler sits inside its slot, and the list of slots moves as the
// subscribers that the handler adds make room for themselves: the handler
// must still run on its own captures afterwards.
TEST(SignalTest, AHandlerThatSubscribesManyMoreWhileRunningKeepsItsOwnState) {
  Signal<> signal;
  struct State {
    Signal<>& signal;
    std::vector<Subscription> added;
    int calls = 0;
  } state{signal, {}};
  auto adder = signal.Subscribe([s = &state] {
    for (int i = 0; i < 1000; ++i) s->added.push_back(s->signal.Subscribe([] {}));
    ++s->calls;  // read through the handler's own capture, after the slots grew
  });
  signal.Raise();
  EXPECT_EQ(state.calls, 1);
  EXPECT_EQ(signal.SubscriberCount(), 1001u);
}

TEST(SignalTest, NestedRaisesReachEverySubscriberOnce) {
  Signal<int> signal;
  std::vector<int> seen;
  std::optional<Subscription> dropped;
  auto outer = signal.Subscribe([&](int depth) {
    seen.push_back(depth);
    if (depth == 0) {
      dropped.reset();
      signal.Raise(1);
    }
  });
  dropped = signal.Subscribe([&](int) { seen.push_back(99); });
  auto last = signal.Subscribe([&](int depth) { seen.push_back(depth + 10); });
  signal.Raise(0);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 11, 10}));
}

TEST(SignalTest, ASubscriptionMayOutliveItsSignal) {
  Subscription subscription;
  {
    Signal<> signal;
    subscription = signal.Subscribe([] {});
  }
  subscription.Reset();
  EXPECT_FALSE(subscription.IsActive());
}

}  // namespace
}  // namespace Engine
