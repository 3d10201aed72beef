#include "platform/appplatform/FirebaseMessaging.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TestLoop.h"
#include "engine/device/Prefs.h"

namespace Platform::AppPlatform {
namespace {

// The stand-in over memory-only preferences, on the virtual clock; the
// tokens it raises are written down.
class MessagingWorld {
 public:
  explicit MessagingWorld(FirebaseMessagingSettings settings = {}) : messaging(prefs, settings) {
    // Captures this, so the world must stay where it was built; the subscription member is
    // destroyed before the list it writes to.
    subscription = messaging.TokenReceived.Subscribe([this](const std::string& token) { raised.push_back(token); });
  }

  template <class T>
  bool Finished(const Engine::Task<T>& task, double seconds = 1) {
    // Moves on in quarter-second steps, so this helper changes the world as well as asking about
    // it: a second call continues from where the first one stopped.
    loop.Advance(seconds, 0.25);
    return task.IsCompleted();
  }

  // The order of these members matters. The preferences must exist before the messaging object
  // that refers to them, and destruction runs backwards, so the subscription goes first and the
  // loop last.
  Engine::TestLoop loop;
  Engine::Prefs prefs;
  FirebaseMessaging messaging;
  std::vector<std::string> raised;
  Engine::Subscription subscription;
};

TEST(FirebaseMessagingTest, TheSystemsAnswerDecidesWhetherTheRequestFinishesAndATokenIsGiven) {
  struct Case {
    const char* name;
    PushPermission answer;
    bool finishes;
    bool granted;
  };
  const Case cases[] = {
      {"granted", PushPermission::Granted, true, true},
      {"denied", PushPermission::Denied, true, false},
      {"never answered", PushPermission::NeverAnswered, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The answer is due 2 seconds after the request: the first check looks at 1 second and finds
    // it pending, the second looks 60 seconds later, well past the delay.
    MessagingWorld world({c.answer, 2});
    const auto request = world.messaging.RequestPermissionAsync();
    EXPECT_FALSE(world.Finished(request, 1)) << "the system answers after its delay";
    // Denied counts as finished too; only the unanswered request stays pending.
    EXPECT_EQ(world.Finished(request, 60), c.finishes);
    EXPECT_EQ(world.messaging.PermissionGranted(), c.granted);

    const auto token = world.messaging.GetTokenAsync();
    EXPECT_FALSE(token.IsCompleted()) << "never inside the call";
    ASSERT_TRUE(world.Finished(token));
    if (c.granted) {
      EXPECT_EQ(token.Result(), world.messaging.KeptToken());
      // Comparing with a one-element list proves both the value and the count: GetTokenAsync
      // returned the kept token without raising it a second time.
      EXPECT_EQ(world.raised, std::vector<std::string>{token.Result()}) << "granting raises the token once";
      EXPECT_TRUE(world.messaging.Refusals().empty());
    } else {
      // The fault is stored in the task and comes out only when the result is read.
      EXPECT_THROW(token.Result(), std::runtime_error);
      EXPECT_TRUE(world.raised.empty());
      EXPECT_EQ(world.messaging.KeptToken(), "");
      EXPECT_EQ(world.messaging.Refusals(), std::vector<std::string>{"GetToken: notification permission not granted"});
    }
    EXPECT_EQ(world.messaging.Calls(), (std::vector<std::string>{"RequestPermission", "GetToken"}));
  }
}

TEST(FirebaseMessagingTest, TheTokenIsMadeOnceAndALaterRunFindsItAndThePermissionInThePreferences) {
  MessagingWorld world;
  ASSERT_TRUE(world.Finished(world.messaging.RequestPermissionAsync()));
  const std::string token = world.messaging.KeptToken();
  EXPECT_TRUE(token.starts_with("standin-"));
  EXPECT_EQ(world.prefs.GetString(FirebaseMessaging::TokenKey), token);

  // A second object over the same preferences plays the later run. It is set to deny, so a token
  // can only come from the permission already stored, not from a new answer.
  FirebaseMessaging nextRun(world.prefs, {PushPermission::Denied, 0});
  const auto again = nextRun.GetTokenAsync();
  ASSERT_TRUE(world.Finished(again));
  EXPECT_EQ(again.Result(), token);
  EXPECT_EQ(nextRun.Calls(), std::vector<std::string>{"GetToken"}) << "no second prompt";

  // This world has preferences of its own, so it finds no kept token and must make a different
  // one.
  MessagingWorld otherDevice;
  ASSERT_TRUE(otherDevice.Finished(otherDevice.messaging.RequestPermissionAsync()));
  EXPECT_NE(otherDevice.messaging.KeptToken(), token);
}

TEST(FirebaseMessagingTest, TopicSubscriptionsAreRecordedAndABadTopicNameIsRefused) {
  MessagingWorld world;
  auto& messaging = world.messaging;
  const auto own = messaging.SubscribeAsync("4242");
  const auto marketing = messaging.SubscribeAsync("marketing");
  // The space and the exclamation mark are both outside the allowed characters.
  const auto bad = messaging.SubscribeAsync("summer event!");
  const auto leave = messaging.UnsubscribeAsync("4242");
  // Waiting for the last call is enough: the earlier ones were queued before it with no delay, and
  // the next checks confirm that they completed too.
  ASSERT_TRUE(world.Finished(leave));
  EXPECT_TRUE(own.IsCompleted() && marketing.IsCompleted());
  ASSERT_TRUE(bad.IsCompleted());
  EXPECT_THROW(bad.Result(), std::invalid_argument);
  // "4242" was joined and then left, and the bad name never got in, so one topic remains of the
  // three tried.
  EXPECT_EQ(messaging.Topics(), std::set<std::string>{"marketing"});
  EXPECT_EQ(messaging.Calls(), (std::vector<std::string>{"Subscribe 4242", "Subscribe marketing",
                                                         "Subscribe summer event!", "Unsubscribe 4242"}));
  EXPECT_EQ(messaging.Refusals(), std::vector<std::string>{"Subscribe: invalid topic name \"summer event!\""});
}

TEST(FirebaseMessagingTest, TheEventsReachTheirSubscribersOnlyWhenATestRaisesThem) {
  MessagingWorld world;
  std::vector<std::string> shown;
  const auto subscription = world.messaging.MessageReceived.Subscribe([&shown](const PushMessage& message) {
    // The notification part is optional, so a message that carries only data is written down under
    // a fixed text instead of a title.
    shown.push_back(message.NotificationPart ? message.NotificationPart->Title : "(data only)");
  });
  // Time alone must bring neither a token nor a message.
  world.loop.Advance(5);
  EXPECT_TRUE(shown.empty());
  EXPECT_TRUE(world.raised.empty());

  world.messaging.RaiseMessageReceived({PushMessage::Notification{"Your turn", "Play now"}, {}});
  world.messaging.RaiseMessageReceived({std::nullopt, {{"Match", "m-1"}}});
  world.messaging.RaiseTokenReceived("rotated-token");
  EXPECT_EQ(shown, (std::vector<std::string>{"Your turn", "(data only)"}));
  EXPECT_EQ(world.raised, std::vector<std::string>{"rotated-token"});
}

// Marks when the flow that holds it goes, whether it finished or was dropped.
struct GoneMark {
  bool* gone;
  ~GoneMark() { *gone = true; }
};

Engine::Task<void> WaitForAnswer(FirebaseMessaging& messaging, bool* answered, bool* gone) {
  // A local of the coroutine lives in its frame, so its destructor fires when the frame is freed,
  // even if the line after the await is never reached.
  const GoneMark mark{gone};
  co_await messaging.RequestPermissionAsync();
  *answered = true;
}

TEST(FirebaseMessagingTest, AFlowWaitingOnAnUnansweredRequestIsDroppedWhenTheStandInGoes) {
  bool answered = false;
  bool gone = false;
  {
    MessagingWorld world({PushPermission::NeverAnswered, 0});
    WaitForAnswer(world.messaging, &answered, &gone);
    world.loop.Advance(60, 1);
    EXPECT_FALSE(gone) << "still waiting";
  }
  EXPECT_TRUE(gone) << "its frame is freed, not left waiting forever";
  // Together with the mark this tells a dropped flow from a resumed one: resuming would have set
  // the flag.
  EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace Platform::AppPlatform
