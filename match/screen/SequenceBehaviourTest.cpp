/*
 * Checks how a sequence reports its end and how it fades a group, by running a probe subclass
 * under the engine's test harness. The fixture makes a new probe for each test, and time moves
 * only as the test advances the harness, so routines and fades can be examined midway. Callbacks
 * write into `calls_`, whose order and contents the tests then compare.
 */
#include "match/screen/SequenceBehaviour.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/test/Harness.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {
namespace {

// A sequence that records its resets and can run a routine that hides it
// after a second.
class ProbeSequence : public SequenceBehaviour {
  ENGINE_COMPONENT(ProbeSequence)
 public:
  int resets = 0;
  void ResetUI() override { ++resets; }
  void HideInASecond() { StartRoutine(HideLater()); }
  // Opens the protected wait to the tests.
  Engine::Task<void> Promise() { return WaitForPromise(); }

 private:
  Engine::Routine HideLater() {
    co_await Engine::Wait::Seconds(1);
    Hide(std::string("late"));
  }
};

class SequenceBehaviourTest : public ::testing::Test {
 protected:
  SequenceBehaviourTest() : sequence_(Engine::Node::Create("Sequence").AddComponent<ProbeSequence>()) {
    harness_.Frame();
  }

  // Declared before `sequence_` because members are built in that order, and the harness has to
  // exist when the constructor creates the node.
  Engine::Harness harness_;
  ProbeSequence& sequence_;
  std::vector<std::string> calls_;
};

// Accepts an empty value or a `std::string`; any other type makes the cast throw. Hence the tests
// pass `std::string("...")`, as a bare literal would be stored as a `const char*`.
std::string Describe(const std::any& data) {
  return data.has_value() ? std::any_cast<std::string>(data) : std::string("<nothing>");
}

// The plain-callback `Show` forwards to the other overload, which does the one reset, so the count
// goes from 1 to 2 and not to 3.
TEST_F(SequenceBehaviourTest, ShowResetsTheMostDerivedSequenceAndShowAsyncDoesNot) {
  sequence_.Show(SequenceBehaviour::ResultCallback([](const std::any&) {}));
  EXPECT_EQ(sequence_.resets, 1);
  sequence_.Show(SequenceBehaviour::Callback([] {}));
  EXPECT_EQ(sequence_.resets, 2);
  Engine::Task<void> shown = sequence_.ShowAsync();
  EXPECT_TRUE(shown.IsCompletedSuccessfully()) << "it never yields";
  EXPECT_EQ(sequence_.resets, 2);
}

TEST_F(SequenceBehaviourTest, HideDeliversItsResultToTheCallback) {
  sequence_.Show(SequenceBehaviour::ResultCallback([&](const std::any& data) { calls_.push_back(Describe(data)); }));
  sequence_.Hide(std::string("result"));
  // Hiding does not clear the callback, so a second hide calls it again, this time with an empty
  // value.
  sequence_.Hide();
  EXPECT_EQ(calls_, (std::vector<std::string>{"result", "<nothing>"}));

  int plain = 0;
  sequence_.Show(SequenceBehaviour::Callback([&] { ++plain; }));
  sequence_.Hide(std::string("ignored"));
  EXPECT_EQ(plain, 1);
  // An empty `Callback` is wrapped before it is stored, so this hide does reach the wrapper, which
  // must cope with having nothing to call.
  sequence_.Show(SequenceBehaviour::Callback());
  EXPECT_NO_THROW(sequence_.Hide()) << "no callback: nothing to call";
}

TEST_F(SequenceBehaviourTest, TheCallbackRunsBeforeThePromiseCompletesOnce) {
  Engine::Task<void> async = sequence_.ShowAsync();
  // Taken before the `Show` below, which replaces only the callback and leaves this promise in
  // place.
  Engine::Task<void> hidden = sequence_.Promise();
  sequence_.Show(SequenceBehaviour::ResultCallback([&](const std::any&) {
    // Reads the task's state at the moment of the call, which is what reveals the order within
    // `Hide`.
    calls_.push_back(hidden.IsCompleted() ? "callback after promise" : "callback before promise");
  }));
  EXPECT_FALSE(hidden.IsCompleted());
  sequence_.Hide();
  EXPECT_TRUE(hidden.IsCompletedSuccessfully());
  // A second hide finds the promise done: no failure, the callback still runs.
  EXPECT_NO_THROW(sequence_.Hide());
  EXPECT_EQ(calls_, (std::vector<std::string>{"callback before promise", "callback after promise"}));
  // The completed promise stays stored until the next `ShowAsync` or `CleanUp`, so a late wait
  // gets a finished task.
  EXPECT_TRUE(sequence_.Promise().IsCompletedSuccessfully()) << "waiting after the hide returns at once";

  // Shown again: a fresh promise.
  (void)sequence_.ShowAsync();
  EXPECT_FALSE(sequence_.Promise().IsCompleted());
}

TEST_F(SequenceBehaviourTest, CleanUpStopsARoutineBeforeItsHide) {
  sequence_.Show(SequenceBehaviour::ResultCallback([&](const std::any& data) { calls_.push_back(Describe(data)); }));
  sequence_.HideInASecond();
  // Half of the routine's one second, so the clean-up catches it still waiting; the two seconds
  // that follow go well past the time of its hide.
  harness_.Advance(0.5);
  sequence_.CleanUp();
  harness_.Advance(2);
  EXPECT_TRUE(calls_.empty());

  // Without the clean-up the routine hides.
  sequence_.Show(SequenceBehaviour::ResultCallback([&](const std::any& data) { calls_.push_back(Describe(data)); }));
  sequence_.HideInASecond();
  // Just past the one-second wait.
  harness_.Advance(1.1);
  EXPECT_EQ(calls_, std::vector<std::string>{"late"});
}

TEST_F(SequenceBehaviourTest, CleanUpForgetsTheCallerAndThePromise) {
  sequence_.Show(SequenceBehaviour::ResultCallback([&](const std::any&) { calls_.emplace_back("called"); }));
  (void)sequence_.ShowAsync();
  sequence_.CleanUp();
  sequence_.Hide();
  EXPECT_TRUE(calls_.empty());
  // With the promise gone the wait completes at once instead of hanging.
  EXPECT_TRUE(sequence_.Promise().IsCompletedSuccessfully()) << "no promise to wait on";
}

// Each case starts a half-second fade and looks at the group at the start, halfway and after the
// end.
TEST_F(SequenceBehaviourTest, AFadeTakesNoInputWhileItRunsAndForcesItsStart) {
  struct Case {
    bool fadeIn;
    bool setActiveState;
    bool activeBefore;
    float alphaBefore;
    float startAlpha;
    float endAlpha;
    bool takesInputAfter;
    bool activeAfter;
  };
  // The starting opacities differ from the forced ones, so a fade that began from the current
  // value would fail. The last case fades a group whose object stays inactive: opacity and input
  // flags still reach their end values.
  const std::vector<Case> cases{
      {true, true, false, 0.6F, 0, 1, true, true},    // activated first, from 0 whatever it showed
      {false, true, true, 0.2F, 1, 0, false, false},  // from 1, deactivated at the end
      {true, false, true, 0.5F, 0, 1, true, true},   {false, false, true, 0.5F, 1, 0, false, true},  // stays active
      {true, false, false, 0.5F, 0, 1, true, false},                                                 // never activated
  };
  for (const Case& c : cases) {
    auto& group = Engine::Node::Create("Group", &sequence_.GetNode()).AddComponent<Engine::CanvasGroup>();
    group.GetNode().SetActive(c.activeBefore);
    group.alpha = c.alphaBefore;
    // Set to the opposite of the expected end, so the final checks pass only if the fade wrote the
    // flags itself.
    group.interactable = !c.takesInputAfter;
    group.blocksRaycasts = !c.takesInputAfter;
    Engine::Task<void> fade = sequence_.FadeAsync(&group, c.fadeIn, 0.5F, c.setActiveState);
    const std::string label = std::string(c.fadeIn ? "in" : "out") + (c.setActiveState ? ", set active" : "");
    EXPECT_FLOAT_EQ(group.alpha, c.startAlpha) << label;
    EXPECT_FALSE(group.interactable) << label;
    EXPECT_FALSE(group.blocksRaycasts) << label;
    harness_.Advance(0.25);
    EXPECT_FALSE(fade.IsCompleted()) << label;
    EXPECT_FALSE(group.interactable) << label;
    // Brings the total to 0.55 seconds, past the fade's 0.5.
    harness_.Advance(0.3);
    ASSERT_TRUE(fade.IsCompletedSuccessfully()) << label;
    EXPECT_FLOAT_EQ(group.alpha, c.endAlpha) << label;
    EXPECT_EQ(group.interactable, c.takesInputAfter) << label;
    EXPECT_EQ(group.blocksRaycasts, c.takesInputAfter) << label;
    EXPECT_EQ(group.GetNode().ActiveSelf(), c.activeAfter) << label;
  }
}

// The exception is thrown inside the coroutine, so it ends up in the returned task and not at the
// call.
TEST_F(SequenceBehaviourTest, AFadeWithoutAGroupFails) {
  Engine::Task<void> fade = sequence_.FadeAsync(nullptr, true, 0.1F, true);
  EXPECT_TRUE(fade.IsFaulted());
}

}  // namespace
}  // namespace Vevidu::Game
