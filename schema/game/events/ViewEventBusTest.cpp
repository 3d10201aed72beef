/*
 * Exercises the event bus: the order of its stages, listeners changed during a delivery, failures
 * and deferred events. Recorders append a line to the shared `seen` list on each call, so a test
 * checks who ran, and in which order, by comparing that list. Deferred events wait until a test
 * calls loop.Frame(), which lets it look at the state before and after. The last three tests go
 * through the free functions of ViewEvents.h to raise or subscribe.
 */
#include "schema/game/events/ViewEventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Dispatcher.h"
#include "engine/core/TestLoop.h"
#include "schema/game/events/ViewEvents.h"

namespace Vevidu::Game {
namespace {

struct Recorder {
  std::vector<std::string>* seen;
  std::string name;
  // Writes the recorder's name and the event's kind, such as "case:TimeOffset", so one list can
  // serve all the recorders.
  void OnEvent(const game::ViewEvent& event) {
    seen->push_back(name + ":" + game::ViewEventTypeCaseName(event.ViewEventType_case()));
  }
};

game::ViewEvent TimeOffset(const std::string& subject = "") {
  game::ViewEvent event;
  event.set_subject(subject);
  // Sets the payload even though it gets no data, because the bus finds the case listeners by the
  // payload's kind.
  event.mutable_time_offset();
  return event;
}

class ViewEventBusTest : public ::testing::Test {
 protected:
  Engine::TestLoop loop;
  ViewEventBus bus;
  std::vector<std::string> seen;
  Recorder global{&seen, "any"};
  Recorder byCase{&seen, "case"};
  Recorder bySubject{&seen, "subject"};
};

TEST_F(ViewEventBusTest, StagesRunGlobalThenCaseThenExactSubject) {
  // Subscribed in the reverse of the expected order, so the result can come only from the stages.
  // "lobby" is there to show that subjects are compared with upper and lower case kept apart.
  bus.Subscribe(game::ViewEvent::kTimeOffset, "Lobby", {&bySubject, &Recorder::OnEvent});
  bus.Subscribe(game::ViewEvent::kTimeOffset, "lobby", {&bySubject, &Recorder::OnEvent});
  bus.Subscribe(game::ViewEvent::kTimeOffset, {&byCase, &Recorder::OnEvent});
  bus.OnAnyEvent().Add({&global, &Recorder::OnEvent});

  bus.RaiseEvent(TimeOffset("Lobby"), false);
  bus.RaiseEvent(TimeOffset(), false);
  EXPECT_EQ(seen, (std::vector<std::string>{"any:TimeOffset", "case:TimeOffset", "subject:TimeOffset", "any:TimeOffset",
                                            "case:TimeOffset"}));
}

TEST_F(ViewEventBusTest, AGlobalCallbackThatRemovesItselfDoesNotStopTheOthers) {
  struct Once {
    ViewEventBus* bus;
    std::vector<std::string>* seen;
    void OnEvent(const game::ViewEvent&) {
      seen->push_back("once");
      // Removes itself while its own chain is running; the global recorder behind it must still be
      // called in this delivery.
      bus->OnAnyEvent().Remove({this, &Once::OnEvent});
    }
  } once{&bus, &seen};
  bus.OnAnyEvent().Add({&once, &Once::OnEvent});
  bus.OnAnyEvent().Add({&global, &Recorder::OnEvent});
  bus.Subscribe(game::ViewEvent::kTimeOffset, {&byCase, &Recorder::OnEvent});

  bus.RaiseEvent(TimeOffset(), false);
  bus.RaiseEvent(TimeOffset(), false);
  EXPECT_EQ(seen, (std::vector<std::string>{"once", "any:TimeOffset", "case:TimeOffset", "any:TimeOffset",
                                            "case:TimeOffset"}));
}

TEST_F(ViewEventBusTest, ACaseCallbackAddedByTheGlobalStageRunsInTheSameDelivery) {
  // On the first event it swaps itself for the recorder in the global chain and also adds the
  // recorder for the case. The case stage starts later and sees it; the global stage has already
  // taken its chain and does not.
  struct Joiner {
    ViewEventBus* bus;
    Recorder* late;
    void OnEvent(const game::ViewEvent&) {
      bus->OnAnyEvent().Remove({this, &Joiner::OnEvent});
      bus->Subscribe(game::ViewEvent::kTimeOffset, {late, &Recorder::OnEvent});
      bus->OnAnyEvent().Add({late, &Recorder::OnEvent});
    }
  } joiner{&bus, &byCase};
  bus.OnAnyEvent().Add({&joiner, &Joiner::OnEvent});

  bus.RaiseEvent(TimeOffset(), false);
  // The global listener added meanwhile waits for the next event.
  EXPECT_EQ(seen, (std::vector<std::string>{"case:TimeOffset"}));
}

TEST_F(ViewEventBusTest, SubscribingTwiceRunsTwiceAndEachUnsubscribeTakesOne) {
  bus.Subscribe(game::ViewEvent::kTimeOffset, {&byCase, &Recorder::OnEvent});
  bus.Subscribe(game::ViewEvent::kTimeOffset, {&byCase, &Recorder::OnEvent});
  // Counts the calls per round: two subscriptions give 2, one removal leaves 1, the next leaves 0.
  // The unsubscribe of the third round finds nothing to remove and must do no harm.
  std::vector<std::size_t> runs;
  for (int round = 0; round < 3; ++round) {
    seen.clear();
    bus.RaiseEvent(TimeOffset(), false);
    runs.push_back(seen.size());
    bus.Unsubscribe(game::ViewEvent::kTimeOffset, ViewEventCallback(&byCase, &Recorder::OnEvent));
  }
  EXPECT_EQ(runs, (std::vector<std::size_t>{2, 1, 0}));
  bus.Unsubscribe(game::ViewEvent::kButtonClicked, ViewEventCallback(&byCase, &Recorder::OnEvent));
  bus.Unsubscribe(game::ViewEvent::kButtonClicked, "x", ViewEventCallback(&byCase, &Recorder::OnEvent));
}

TEST_F(ViewEventBusTest, AFailingCallbackEndsTheDeliveryAndReachesTheRaiser) {
  // The plus sign turns the lambda into a plain function pointer, the form given to the callback
  // here.
  bus.OnAnyEvent().Add(ViewEventCallback(+[](const game::ViewEvent&) { throw std::runtime_error("listener failed"); }));
  bus.Subscribe(game::ViewEvent::kTimeOffset, {&byCase, &Recorder::OnEvent});
  EXPECT_THROW(bus.RaiseEvent(TimeOffset(), false), std::runtime_error);
  // The failure came in the global stage, so the case stage did not start.
  EXPECT_TRUE(seen.empty());
}

TEST_F(ViewEventBusTest, ADeferredEventArrivesAfterTheFrameBehindLaterImmediateOnes) {
  bus.OnAnyEvent().Add({&global, &Recorder::OnEvent});
  game::ViewEvent popup;
  popup.mutable_popup_opened()->set_popup_name("ShopDialog");
  bus.RaiseEvent(popup, true);
  bus.RaiseEvent(TimeOffset(), false);
  // The popup was raised first but still waits for the end of the frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"any:TimeOffset"}));
  loop.Frame();
  EXPECT_EQ(seen, (std::vector<std::string>{"any:TimeOffset", "any:PopupOpened"}));
}

TEST_F(ViewEventBusTest, ADeferredFailureIsReportedAsUnhandledAndNeverReachesTheRaiser) {
  std::string reported;
  Engine::Dispatcher::Main().SetUncaughtHandler([&](std::exception_ptr fault) {
    try {
      std::rethrow_exception(fault);
    } catch (const std::exception& e) {
      reported = e.what();
    }
  });
  bus.OnAnyEvent().Add(ViewEventCallback(+[](const game::ViewEvent&) { throw std::runtime_error("listener failed"); }));
  // The raise has returned by the time the callback throws, so the error can only reach the
  // handler set above.
  EXPECT_NO_THROW(bus.RaiseEvent(TimeOffset(), true));
  loop.Frame();
  loop.Frame();
  EXPECT_EQ(reported, "listener failed");
}

TEST_F(ViewEventBusTest, ADeferredEventOfABusThatIsGoneIsDropped) {
  auto replaced = std::make_unique<ViewEventBus>();
  replaced->OnAnyEvent().Add({&global, &Recorder::OnEvent});
  replaced->RaiseEvent(TimeOffset(), true);
  // Ends the bus between the raise and the end of the frame; the waiting delivery then finds its
  // weak pointer expired.
  replaced.reset();
  loop.Frame();
  EXPECT_TRUE(seen.empty());
}

TEST_F(ViewEventBusTest, StaticMembersRaiseOnTheGivenBusWithAnEmptySubject) {
  std::vector<game::ViewEvent> events;
  struct Keeper {
    std::vector<game::ViewEvent>* events;
    void OnEvent(const game::ViewEvent& event) { events->push_back(event); }
  } keeper{&events};
  bus.OnAnyEvent().Add({&keeper, &Keeper::OnEvent});

  game::RaiseScreenShownViewEvent(&bus, "Lobby");
  game::RaiseButtonClickedViewEvent(&bus, "PlayButton");
  // An empty word leaves the payload at 0 bytes, yet the event must still be of the StagedWord
  // kind.
  game::RaiseStagedWordViewEvent(&bus, "");
  game::RaiseRemoteConfigUpdatedViewEvent(&bus);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].screen_shown().screen_id(), "Lobby");
  EXPECT_EQ(events[1].button_clicked().button_id(), "PlayButton");
  EXPECT_EQ(events[2].ViewEventType_case(), game::ViewEvent::kStagedWord);
  EXPECT_EQ(events[2].staged_word().ByteSizeLong(), 0u);
  for (const auto& event : events) EXPECT_TRUE(event.subject().empty());
}

TEST_F(ViewEventBusTest, StaticMembersBeforeTheBusExists) {
  // A button click without a bus is dropped quietly, while the two calls below report the missing
  // bus with a logic_error.
  EXPECT_NO_THROW(game::RaiseButtonClickedViewEvent(nullptr, "PlayButton"));
  EXPECT_THROW(game::RaiseScreenShownViewEvent(nullptr, "Lobby"), std::logic_error);
  EXPECT_THROW(game::SubscribeRemoteConfigUpdatedViewEvent(nullptr, {&byCase, &Recorder::OnEvent}), std::logic_error);
}

TEST_F(ViewEventBusTest, StaticSubscriptionsUseTheirCase) {
  game::SubscribeRemoteConfigUpdatedViewEvent(&bus, {&byCase, &Recorder::OnEvent});
  game::SubscribeExtraLetterPowerUpViewEvent(&bus, {&byCase, &Recorder::OnEvent});
  game::RaiseRemoteConfigUpdatedViewEvent(&bus);
  game::RaiseExtraLetterPowerUpViewEvent(&bus);
  game::UnsubscribeRemoteConfigUpdatedViewEvent(&bus, {&byCase, &Recorder::OnEvent});
  game::UnsubscribeExtraLetterPowerUpViewEvent(&bus, {&byCase, &Recorder::OnEvent});
  // Raised again after unsubscribing: nothing is added, so the two lines from before are the whole
  // list.
  game::RaiseRemoteConfigUpdatedViewEvent(&bus);
  game::RaiseExtraLetterPowerUpViewEvent(&bus);
  EXPECT_EQ(seen, (std::vector<std::string>{"case:RemoteConfigUpdated", "case:ExtraLetterPowerUp"}));
}

}  // namespace
}  // namespace Vevidu::Game
