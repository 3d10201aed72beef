/*
 * Checks how callbacks compare and how a chain runs, grows and shrinks. Handlers write their names
 * into a Log passed as the event, so a test reads the order and number of calls back from `calls`.
 * Callbacks are built anew for Add and for Remove, which makes removal depend on equality rather
 * than on a kept handle. Logs are cleared before a further invocation so that the next check
 * counts one run alone.
 */
#include "schema/game/templates/CallbackChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Vevidu::Game {
namespace {

struct Log {
  std::vector<std::string> calls;
};

// A subscriber with two operations, to tell "same object, other method" apart.
struct Listener {
  Log* log;
  std::string name;
  void OnEvent(Log&) { log->calls.push_back(name + ".OnEvent"); }
  void OnOther(Log&) { log->calls.push_back(name + ".OnOther"); }
};

void FreeHandler(Log& log) { log.calls.push_back("free"); }
void OtherFreeHandler(Log& log) { log.calls.push_back("other free"); }

using Callback = EventCallback<Log&>;
using Chain = CallbackChain<Log&>;

TEST(EventCallbackTest, EqualWhenTheSameOperationIsBoundToTheSameObject) {
  Log log;
  Listener a{&log, "a"};
  Listener b{&log, "b"};
  struct Case {
    Callback left;
    Callback right;
    bool equal;
  };
  const std::vector<Case> cases = {
      {{&a, &Listener::OnEvent}, {&a, &Listener::OnEvent}, true},
      {{&a, &Listener::OnEvent}, {&b, &Listener::OnEvent}, false},
      {{&a, &Listener::OnEvent}, {&a, &Listener::OnOther}, false},
      {{&FreeHandler}, {&FreeHandler}, true},
      {{&FreeHandler}, {&OtherFreeHandler}, false},
      {{&FreeHandler}, {&a, &Listener::OnEvent}, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Both orders are compared because the left target decides: a member target and a function
    // target each test the other with their own dynamic_cast.
    EXPECT_EQ(cases[i].left == cases[i].right, cases[i].equal) << "case " << i;
    EXPECT_EQ(cases[i].right == cases[i].left, cases[i].equal) << "case " << i;
  }
}

TEST(CallbackChainTest, SameCallbackTwiceRunsTwiceAndEachRemovalTakesOne) {
  Log log;
  Listener a{&log, "a"};
  Chain chain;
  chain.Add({&a, &Listener::OnEvent});
  chain.Add({&a, &Listener::OnEvent});
  chain.Invoke(log);
  EXPECT_EQ(log.calls.size(), 2u);

  log.calls.clear();
  EXPECT_TRUE(chain.Remove({&a, &Listener::OnEvent}));
  chain.Invoke(log);
  EXPECT_EQ(log.calls.size(), 1u);

  EXPECT_TRUE(chain.Remove({&a, &Listener::OnEvent}));
  // Two were added and two removed, so a third removal finds no equal callback and returns false.
  EXPECT_FALSE(chain.Remove({&a, &Listener::OnEvent}));
  EXPECT_TRUE(chain.IsEmpty());
}

TEST(CallbackChainTest, RemovalTakesTheMostRecentlyAddedEqualCallback) {
  Log log;
  Listener a{&log, "a"};
  Listener b{&log, "b"};
  Chain chain;
  chain.Add({&a, &Listener::OnEvent});
  chain.Add({&b, &Listener::OnEvent});
  chain.Add({&a, &Listener::OnEvent});
  chain.Add({&b, &Listener::OnOther});

  // A newly built callback equal to the first and third removes the third.
  EXPECT_TRUE(chain.Remove(Callback(&a, &Listener::OnEvent)));
  chain.Invoke(log);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"a.OnEvent", "b.OnEvent", "b.OnOther"}));

  log.calls.clear();
  EXPECT_FALSE(chain.Remove({&FreeHandler}));
  chain.Invoke(log);
  EXPECT_EQ(log.calls.size(), 3u);
}

TEST(CallbackChainTest, AnInvocationRunsTheListAsItStoodWhenItBegan) {
  Log log;
  Chain chain;
  struct Mutator {
    Chain* chain;
    Log* log;
    void RemoveOthersAndAdd(Log&) {
      log->calls.push_back("mutator");
      chain->Remove({&FreeHandler});
      chain->Add({&OtherFreeHandler});
    }
  } mutator{&chain, &log};
  // The mutator goes first so that its changes land before the running list reaches FreeHandler.
  chain.Add({&mutator, &Mutator::RemoveOthersAndAdd});
  chain.Add({&FreeHandler});

  chain.Invoke(log);
  // The removed handler still ran this time; the added one did not.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"mutator", "free"}));

  log.calls.clear();
  // After the first run the chain holds the mutator and OtherFreeHandler; with the mutator gone,
  // only the latter runs.
  chain.Remove({&mutator, &Mutator::RemoveOthersAndAdd});
  chain.Invoke(log);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"other free"}));
}

TEST(CallbackChainTest, AFailingCallbackStopsTheRestAndReachesTheCaller) {
  Log log;
  Chain chain;
  // The unary plus turns the captureless lambda into a function pointer, which is what the
  // free-function constructor stores.
  chain.Add(Callback(+[](Log&) { throw std::runtime_error("subscriber failed"); }));
  chain.Add({&FreeHandler});
  EXPECT_THROW(chain.Invoke(log), std::runtime_error);
  // FreeHandler comes second and would have logged `free` had delivery gone on.
  EXPECT_TRUE(log.calls.empty());
}

}  // namespace
}  // namespace Vevidu::Game
