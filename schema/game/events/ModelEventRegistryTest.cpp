/*
 * Checks who receives a delivered model event and in what order, and what the queue does around a
 * command. The fixture's recorders append one text per received event to a shared list, and most
 * delivery tests compare that list with the expected texts. Small local subscribers change the
 * subscriptions or the event in the middle of a delivery, which pins down when each list of
 * subscribers is read. The command tests look at the queue and the command result instead.
 */
#include "schema/game/events/ModelEventRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/commands/commands.pb.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {
namespace {

// Records which subscriber saw which event, in delivery order.
struct Recorder {
  // Points at the fixture's list, so several recorders write into one common order.
  std::vector<std::string>* seen;
  std::string name;
  void OnEvent(game::ModelEvent& event) {
    // A resource event for 105191 seen by byCase gives "case:ResourceChanged:105191"; an event
    // without a subject ends in a bare colon.
    seen->push_back(name + ":" + game::ModelEventTypeCaseName(event.ModelEventType_case()) + ":" + event.subject());
  }
};

class ModelEventRegistryTest : public ::testing::Test {
 protected:
  static game::ModelEvent Resource(const std::string& id, int amount) {
    // A throwaway registry lets the real raise helper build the event, with id and subject set
    // alike, while the fixture's own queue stays empty. The event is returned as a copy because
    // scratch dies here.
    ModelEventRegistry scratch;
    game::RaiseResourceChangedModelEvent(scratch, id, amount);
    return scratch.QueuedEvents().front();
  }
  static game::ModelEvent LevelUp() {
    game::ModelEvent event;
    // No subject is set, so this event reaches case subscribers only, unless a test or a callback
    // gives it one.
    event.mutable_level_up()->set_level_config_etid(7);
    return event;
  }
  void Deliver(std::vector<game::ModelEvent>& events) {
    std::vector<game::ModelEvent*> pointers;
    // The pointers refer to the caller's own events, so a test can look at what the callbacks
    // changed afterwards. The vector must not grow while they are in use.
    for (auto& event : events) pointers.push_back(&event);
    registry.RaiseEventsNow(pointers);
  }

  ModelEventRegistry registry;
  std::vector<std::string> seen;
  // The name is only a label in the output; which list a recorder joins depends on the Subscribe
  // call. Callbacks are built from the recorder's address, so recorders must outlive the
  // deliveries.
  Recorder byCase{&seen, "case"};
  Recorder bySubject{&seen, "subject"};
};

TEST_F(ModelEventRegistryTest, CaseSubscribersComeFirstThenExactSubjectSubscribers) {
  registry.Subscribe(game::ModelEvent::kResourceChanged, {&bySubject, &Recorder::OnEvent});
  registry.Subscribe(game::ModelEvent::kResourceChanged, "105191", {&bySubject, &Recorder::OnEvent});
  registry.Subscribe(game::ModelEvent::kResourceChanged, "105192", {&byCase, &Recorder::OnEvent});
  registry.Subscribe(game::ModelEvent::kLevelUp, "", {&bySubject, &Recorder::OnEvent});
  registry.Subscribe(game::ModelEvent::kLevelUp, {&byCase, &Recorder::OnEvent});

  std::vector<game::ModelEvent> events = {Resource("105191", 5), LevelUp(), Resource("1051910", 1)};
  // The first event matches the case list and the subject 105191, so it is logged twice, both
  // times by bySubject. LevelUp reaches just its case subscriber. 1051910 begins with 105191 but
  // is a different subject, so it is logged once, through the case list; byCase, waiting for
  // 105192, gets no resource event.
  Deliver(events);

  // The empty subject never reaches a by-subject subscriber, even one
  // registered for the empty text; subjects match exactly.
  EXPECT_EQ(seen, (std::vector<std::string>{"subject:ResourceChanged:105191", "subject:ResourceChanged:105191",
                                            "case:LevelUp:", "subject:ResourceChanged:1051910"}));
}

TEST_F(ModelEventRegistryTest, ProcessingOneEventReachesOnlyTheSubscribersOfItsCase) {
  registry.Subscribe(game::ModelEvent::kResourceChanged, {&byCase, &Recorder::OnEvent});
  registry.Subscribe(game::ModelEvent::kResourceChanged, "105191", {&bySubject, &Recorder::OnEvent});
  registry.Subscribe(game::ModelEvent::kLevelUp, {&byCase, &Recorder::OnEvent});

  game::ModelEvent resource = Resource("105191", 5);
  // The subject 105191 has a subscriber too, yet ProcessEvent skips the subject step that
  // RaiseEventsNow would take.
  registry.ProcessEvent(resource);
  EXPECT_EQ(seen, (std::vector<std::string>{"case:ResourceChanged:105191"}));

  registry.Unsubscribe(game::ModelEvent::kLevelUp, {&byCase, &Recorder::OnEvent});
  game::ModelEvent levelUp = LevelUp();
  registry.ProcessEvent(levelUp);  // an emptied list: nothing, and no error
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_TRUE(registry.QueuedEvents().empty()) << "delivered, not queued";
}

TEST_F(ModelEventRegistryTest, ACallbackSubscribedDuringDeliveryMissesTheCurrentEventButGetsTheNext) {
  struct Joiner {
    ModelEventRegistry* registry;
    Recorder* late;
    bool joined = false;
    void OnEvent(game::ModelEvent&) {
      // Joiner runs for both events; without this guard it would subscribe the recorder a second
      // time.
      if (joined) return;
      joined = true;
      registry->Subscribe(game::ModelEvent::kLevelUp, {late, &Recorder::OnEvent});
    }
  } joiner{&registry, &byCase};
  registry.Subscribe(game::ModelEvent::kLevelUp, {&joiner, &Joiner::OnEvent});

  std::vector<game::ModelEvent> events = {LevelUp(), LevelUp()};
  Deliver(events);
  // The first event goes only to those subscribed when its delivery began. The second finds the
  // recorder in the list, so one entry results from two events.
  EXPECT_EQ(seen, (std::vector<std::string>{"case:LevelUp:"}));
}

TEST_F(ModelEventRegistryTest, ACallbackRemovedDuringDeliveryStillGetsTheCurrentEventOnly) {
  struct Remover {
    ModelEventRegistry* registry;
    Recorder* victim;
    // On the second event the victim is already gone, and this call then finds nothing to remove.
    void OnEvent(game::ModelEvent&) { registry->Unsubscribe(game::ModelEvent::kLevelUp, {victim, &Recorder::OnEvent}); }
  } remover{&registry, &byCase};
  registry.Subscribe(game::ModelEvent::kLevelUp, {&remover, &Remover::OnEvent});
  registry.Subscribe(game::ModelEvent::kLevelUp, {&byCase, &Recorder::OnEvent});

  std::vector<game::ModelEvent> events = {LevelUp(), LevelUp()};
  Deliver(events);
  // Remover runs before the recorder and removes it, but the first event still reaches it. The
  // second does not, which leaves one entry.
  EXPECT_EQ(seen, (std::vector<std::string>{"case:LevelUp:"}));
}

TEST_F(ModelEventRegistryTest, ACaseCallbackThatAddsASubjectSubscriptionChangesWhoGetsThisVeryEvent) {
  struct Adder {
    ModelEventRegistry* registry;
    Recorder* target;
    void OnEvent(game::ModelEvent& event) {
      // Runs in the case step, before the registry looks for subscribers of subject "1", so the
      // new subscription already counts for the event in hand. An addition to the case list would
      // have to wait for the next event.
      registry->Subscribe(game::ModelEvent::kResourceChanged, event.subject(), {target, &Recorder::OnEvent});
    }
  } adder{&registry, &bySubject};
  registry.Subscribe(game::ModelEvent::kResourceChanged, {&adder, &Adder::OnEvent});

  std::vector<game::ModelEvent> events = {Resource("1", 1)};
  Deliver(events);
  EXPECT_EQ(seen, (std::vector<std::string>{"subject:ResourceChanged:1"}));
}

TEST_F(ModelEventRegistryTest, DoubleSubscriptionRunsTwiceAndUnsubscribingUnknownsChangesNothing) {
  registry.Subscribe(game::ModelEvent::kLevelUp, {&byCase, &Recorder::OnEvent});
  registry.Subscribe(game::ModelEvent::kLevelUp, {&byCase, &Recorder::OnEvent});
  // The three removals miss in different ways: another case, another object, and a subject under
  // which nothing was added. Both real subscriptions must survive them.
  registry.Unsubscribe(game::ModelEvent::kStartLto, {&byCase, &Recorder::OnEvent});
  registry.Unsubscribe(game::ModelEvent::kLevelUp, {&bySubject, &Recorder::OnEvent});
  registry.Unsubscribe(game::ModelEvent::kLevelUp, "x", {&byCase, &Recorder::OnEvent});

  std::vector<game::ModelEvent> events = {LevelUp()};
  Deliver(events);
  EXPECT_EQ(seen.size(), 2u);

  seen.clear();
  registry.Unsubscribe(game::ModelEvent::kLevelUp, ModelEventCallback(&byCase, &Recorder::OnEvent));
  Deliver(events);
  // One removal takes away one of the two equal subscriptions, so the same event is now logged
  // once instead of twice.
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(ModelEventRegistryTest, CallbacksShareTheEventObjectAndSeeEachOthersChanges) {
  struct Marker {
    // The event starts without a subject; setting one here opens the subject step for it.
    void OnEvent(game::ModelEvent& event) { event.set_subject("changed"); }
  } marker;
  registry.Subscribe(game::ModelEvent::kLevelUp, {&marker, &Marker::OnEvent});
  registry.Subscribe(game::ModelEvent::kLevelUp, {&byCase, &Recorder::OnEvent});
  registry.Subscribe(game::ModelEvent::kLevelUp, "changed", {&bySubject, &Recorder::OnEvent});

  std::vector<game::ModelEvent> events = {LevelUp()};
  Deliver(events);
  // The recorder added after Marker already sees the new subject, and the subscriber for "changed"
  // is reached because the registry reads the subject after the case callbacks.
  EXPECT_EQ(seen, (std::vector<std::string>{"case:LevelUp:changed", "subject:LevelUp:changed"}));
  EXPECT_EQ(events.front().subject(), "changed");
}

TEST_F(ModelEventRegistryTest, AFailingCallbackEndsTheDeliveryAndReachesTheCaller) {
  registry.Subscribe(game::ModelEvent::kLevelUp,
                     ModelEventCallback(+[](game::ModelEvent&) { throw std::runtime_error("subscriber failed"); }));
  registry.Subscribe(game::ModelEvent::kResourceChanged, {&byCase, &Recorder::OnEvent});
  std::vector<game::ModelEvent> events = {LevelUp(), Resource("1", 1)};
  EXPECT_THROW(Deliver(events), std::runtime_error);
  // LevelUp comes first and its callback throws, so the resource event behind it is never
  // delivered.
  EXPECT_TRUE(seen.empty());
}

TEST_F(ModelEventRegistryTest, CommandBoundariesDiscardStrayEventsAndStampTheCommandsOwn) {
  game::RaiseLevelUpModelEvent(registry, 1);  // raised outside any command
  registry.OnPreCommandExecute();
  EXPECT_TRUE(registry.QueuedEvents().empty());

  game::RaiseResourceChangedModelEvent(registry, "105191", -30);
  game::RaiseCommandProcessedModelEvent(registry, "cmd-1", "PlayerCommand");
  game::PlayerCommand command;
  command.mutable_header()->set_command_id("cmd-1");
  game::PlayerCommandResult result;
  registry.OnPostCommandExecute(command, result);

  EXPECT_TRUE(registry.QueuedEvents().empty());
  ASSERT_EQ(result.model_events_size(), 2);
  EXPECT_EQ(result.model_events(0).resource_changed().amount_changed(), -30);
  EXPECT_EQ(result.model_events(1).command_processed().command_id(), "cmd-1");
  EXPECT_EQ(result.model_events(1).subject(), "PlayerCommand");
  // The raise helpers leave raised_by_command empty; the id found here was put in by
  // OnPostCommandExecute from the command's header.
  for (const auto& event : result.model_events()) EXPECT_EQ(event.raised_by_command(), "cmd-1");
}

TEST_F(ModelEventRegistryTest, AFiledCommandProcessedEventComesAfterTheCommandsOwnAsARaisedOneWould) {
  game::PlayerCommand command;
  command.mutable_header()->set_command_id("cmd-1");
  const auto run = [&](bool filed) {
    registry.OnPreCommandExecute();
    game::RaiseResourceChangedModelEvent(registry, "105191", -30);
    if (!filed) game::RaiseCommandProcessedModelEvent(registry, "cmd-1", "PlayerCommand");
    game::PlayerCommandResult result;
    registry.OnPostCommandExecute(command, result);
    // Filed after the queue was moved into the result, which puts it last, just where the raised
    // one ends up.
    if (filed) game::FileCommandProcessedModelEvent(result, "cmd-1", "PlayerCommand");
    return result;
  };
  const game::PlayerCommandResult raised = run(false);
  const game::PlayerCommandResult filed = run(true);
  ASSERT_EQ(filed.model_events_size(), 2);
  EXPECT_EQ(filed.model_events(1).command_processed().command_id(), "cmd-1");
  // Comparing the serialized bytes covers order, payload, subject and stamp at once, so the two
  // ways must not differ in any field.
  EXPECT_EQ(filed.SerializeAsString(), raised.SerializeAsString());
}

TEST_F(ModelEventRegistryTest, InitEmptiesTheCaseTableAndTheQueue) {
  registry.Subscribe(game::ModelEvent::kLevelUp, {&byCase, &Recorder::OnEvent});
  registry.Subscribe(game::ModelEvent::kLevelUp, "x", {&bySubject, &Recorder::OnEvent});
  game::RaiseLevelUpModelEvent(registry, 1);
  registry.Init();
  EXPECT_TRUE(registry.QueuedEvents().empty());

  std::vector<game::ModelEvent> events = {LevelUp()};
  // With this subject the event could reach both recorders. Only the subject one answers, which
  // shows that Init leaves subscriptions by subject alone.
  events.front().set_subject("x");
  Deliver(events);
  EXPECT_EQ(seen, (std::vector<std::string>{"subject:LevelUp:x"}));
}

}  // namespace
}  // namespace Vevidu::Game
