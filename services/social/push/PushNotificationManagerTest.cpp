// Push registration against the local services, over the push messaging
// stand-in: what the service records is read back through its control port.

#include "services/social/push/PushNotificationManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "engine/device/Prefs.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "platform/appplatform/FirebaseMessaging.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/push/RegisterNotificationTokenCommand.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social {
namespace {

using Platform::AppPlatform::FirebaseMessaging;
using Platform::AppPlatform::PushMessage;
using Platform::AppPlatform::PushPermission;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

// Account creation, the session and Init all pass this one value, so they name the same app.
constexpr std::int64_t kAppId = 7001;

// One device: its preferences and push messaging, which outlive its runs.
struct Device {
  // messaging is built from prefs, so prefs has to stay declared before it. The answer given here
  // is what the permission request gets on this device.
  explicit Device(PushPermission answer) : messaging(prefs, {answer, 0}) {}
  std::string Id = "device-push";
  Engine::Prefs prefs;
  FirebaseMessaging messaging;
};

// A run of the game on that device: its social manager, started online or offline.
struct GameRun {
  // Held by pointer, so the manager's address stays the same when a GameRun is returned or moved.
  // Each test declares its PushNotificationManager after the run, so the push manager goes first.
  std::unique_ptr<SocialManager> Social;
};

// Each test gets its own local services, temporary directory and player. A test usually calls
// NewAccount, makes a Device, starts a run and then calls Init on a push manager with that run's
// social manager. Results are read from three sides: the manager's answers, the device's messaging
// and what the service recorded.
class PushNotificationTest : public ::testing::Test {
 protected:
  // The client needs the host's CA file before the first HTTPS request, so the settings come
  // first. A failed player start throws because gtest's ASSERT macros cannot be used in a
  // constructor.
  PushNotificationTest() : services(LocalServicesTestBed::Control::On), bed(dir.Path()) {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    if (!bed.Init().Successful) throw std::logic_error("the player did not start");
    PushNotificationManager::ResetProcessState();
  }
  // The push state and the main HTTP client are process-wide and would leak into the next test.
  // This body runs before the members are destroyed, so the state is dropped while the services
  // and the player still stand.
  ~PushNotificationTest() override {
    PushNotificationManager::ResetProcessState();
    Engine::HttpClient::Main().SetSettings({});
  }

  // A faulted task completes as well, and Result then throws its exception. The EXPECT_THROW
  // checks on topics depend on that.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Settle([&] { return task.IsCompleted(); });
    return task.Result();
  }
  // Pumps frames of 50 ms until `done` holds: for what runs without being awaited.
  void Settle(const std::function<bool()>& done) {
    // The condition is tested before a frame is run, so one that already holds costs no frame. It
    // is tested again after every frame and may itself make a request, as Registrations does.
    Engine::PumpUntil(bed.Loop, [&] {
      if (done()) return true;
      bed.Loop.Frame(0.05);
      return false;
    });
  }

  // A new game account, its player profile made by the initial command.
  void NewAccount() {
    // The credentials value is a list holding one object. The counter goes up first, so the keys
    // run "push-1", "push-2" and so on, and a loop that calls this per case gets a separate
    // account each time.
    const Common::JsonValue body = {
        {"appId", kAppId},
        {"credentials", {{{"credentialType", 1}, {"credentialKey", "push-" + std::to_string(++accounts_)}}}}};
    const auto reply = Await(requests.Post(services.Host().BaseUrl() + "/Identity", body.dump(),
                                           {{"Action", "CreateAccount"}}, true, {}, false));
    const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
    // The reply carries two session tokens, one of the game account and one of the account around
    // it. Both are kept for NewRun, so this has to run before StartOnline.
    playerId = account["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
    gameToken_ = account["gameAccounts"][0]["sessionToken"].get<std::string>();
    userToken_ = account["sessionToken"].get<std::string>();
    services.Host().Storage().GrantGameSession(gameToken_, playerId);
  }

  // A run whose profile manager holds the profile the service answers now.
  GameRun StartOnline(const Device& device) {
    // The profile is whatever the service holds at this moment, so a second start for the same
    // account sees the tokens the first one registered. A failed command is reported by EXPECT,
    // and the run goes on without a seeded profile.
    GameRun run = NewRun(device);
    InitSocialCommand command;
    const auto result = Await(run.Social->PostCommand(command));
    EXPECT_TRUE(result.Successful) << result.ErrorCode;
    InitSocialResult seeded;
    seeded.Successful = result.Successful;
    if (const auto reply = result.ResponseAs<InitSocialResponse>()) seeded.Me = reply->MyProfile;
    run.Social->CreateProfiles().Init(*run.Social, seeded);
    return run;
  }
  // Posts no command: the profile manager is set up from an empty result, so no account is needed
  // first.
  GameRun StartOffline(const Device& device) {
    GameRun run = NewRun(device);
    run.Social->CreateProfiles().InitDisabled(*run.Social, {});
    return run;
  }

  // What the social service recorded, of one kind, through the control port.
  std::vector<Common::JsonValue> Recorded(const std::string& kind) {
    Engine::HttpRequest request;
    request.Url = "https://127.0.0.1:" + std::to_string(services.Host().ControlPort()) + "/Control/Notifications";
    const auto reply = Engine::AwaitNetwork(bed.Loop, Engine::HttpClient::Main().Send(request));
    std::vector<Common::JsonValue> found;
    for (const auto& entry : Common::Json::Deserialize(reply.Text())) {
      if (entry["kind"] == kind) found.push_back(entry);
    }
    return found;
  }
  // Counts requests, not successes: registrations, badge clears and test notifications share this
  // action, and a retry of a failed post adds one more.
  std::size_t NotificationPosts() {
    std::size_t count = 0;
    for (const auto& request : services.Host().RecordedRequests()) count += request.Action == "Notifications" ? 1 : 0;
    return count;
  }
  // The "accepted" of each push-prompt count, in order; -1 for "pn_prompt" itself.
  std::vector<std::int64_t> PromptCounts() const {
    // An empty list means the system was never asked, {-1} a prompt still open, {-1, 0} a refusal
    // and {-1, 1} a grant.
    std::vector<std::int64_t> counted;
    for (const auto& call : bed.Stats.Counts) {
      if (call.Action == Game::StatsAction::pn_prompt) counted.push_back(-1);
      if (call.Action == Game::StatsAction::pn_prompt_result) {
        counted.push_back(std::get<std::int32_t>(call.Properties.at(Game::StatsProp::accepted)));
      }
    }
    return counted;
  }
  // The registrations the service recorded for the current account.
  std::size_t Registrations() {
    // The services last for the whole test, so in a loop over cases the record still holds earlier
    // accounts' entries. Filtering by playerId leaves those out.
    std::size_t mine = 0;
    for (const auto& entry : Recorded("Register")) mine += entry["playerId"] == playerId ? 1 : 0;
    return mine;
  }
  static bool Listed(const PushNotificationManager& push, const std::string& token) {
    // Tokens() returns by value. Binding the result keeps that one copy alive, so begin and end
    // belong to the same vector.
    const auto& tokens = push.Tokens();
    return std::any_of(tokens.begin(), tokens.end(), [&](const PushNotificationToken& t) { return t.Token == token; });
  }
  // Asks the messaging directly, with no push manager involved, so no prompt is counted. It needs
  // a device that answers Granted. The ASSERTs leave only this helper, not the calling test.
  void Grant(Device& device) {
    const auto granted = device.messaging.RequestPermissionAsync();
    bed.Loop.Frame(0);
    ASSERT_TRUE(granted.IsCompleted());
    ASSERT_TRUE(device.messaging.PermissionGranted());
  }

  // Order matters: dir comes before bed, which is built from its path, and both services and bed
  // outlive the runs, which are locals of the test bodies.
  LocalServicesTestBed services;
  Common::TempDirectory dir;
  Game::PlayerTestBed bed;
  // Shared by NewAccount and every SocialManager of the test, which take it by reference or
  // argument and are gone before the fixture is.
  Common::HttpRequestManager requests;
  std::int64_t playerId = 0;

 private:
  GameRun NewRun(const Device& device) {
    GameRun run;
    run.Social = std::make_unique<SocialManager>(requests);
    // The session takes the tokens of the account made last. The salt is read from the running
    // host, so the run and the service work with the same one.
    run.Social->SetSession({.ServiceUrl = SocialManager::SocialUrl(services.Host().BaseUrl()),
                            .AppId = kAppId,
                            .GameSessionToken = gameToken_,
                            .UserSessionToken = userToken_,
                            .AppVersion = "1.0.0",
                            .DeviceId = device.Id,
                            .Language = "EN",
                            .IntegritySalt = services.Host().Social().IntegritySalt()});
    return run;
  }

  int accounts_ = 0;
  std::string gameToken_;
  std::string userToken_;
};

TEST_F(PushNotificationTest, ATokenIsRegisteredOnceAndTheNextStartFindsItInTheProfile) {
  // Created before anything else so that the check at the end covers the log lines of both starts.
  Engine::TestLogSink log;
  NewAccount();
  Device device(PushPermission::Granted);
  Grant(device);
  const std::string token = device.messaging.KeptToken();
  {
    GameRun first = StartOnline(device);
    PushNotificationManager push(device.messaging);
    // The permission is already granted on the device, yet this is false: the answer does not come
    // from the system's permission alone.
    EXPECT_FALSE(push.HasGrantedPerms());
    EXPECT_TRUE(Await(push.Init(*first.Social, playerId, kAppId, device.Id)));
    EXPECT_TRUE(push.Enabled());
    EXPECT_EQ(PushNotificationManager::TokenFetched(), token);
    ASSERT_EQ(push.Tokens().size(), 1U);
    EXPECT_EQ(push.Tokens()[0].Token, token);
    EXPECT_EQ(push.Tokens()[0].IDFA, device.Id);
    EXPECT_EQ(push.Tokens()[0].Platform, "Android");
    EXPECT_TRUE(push.HasGrantedPerms());
    // Init can finish before the topic subscriptions do, so they are waited for here.
    Settle([&] { return device.messaging.Topics().size() == 2; });
    EXPECT_EQ(device.messaging.Topics(), (std::set<std::string>{std::to_string(playerId), "marketing"}));
  }
  const auto registered = Recorded("Register");
  ASSERT_EQ(registered.size(), 1U);
  EXPECT_EQ(registered[0]["playerId"], playerId);
  EXPECT_EQ(registered[0]["detail"]["Token"], token);

  // A new process on the same device: the profile from the service lists the token.
  PushNotificationManager::ResetProcessState();
  // Marks where the first start's messaging calls end. The device is the same object, so its call
  // list keeps growing.
  const std::size_t callsBefore = device.messaging.Calls().size();
  GameRun second = StartOnline(device);
  PushNotificationManager push(device.messaging);
  EXPECT_TRUE(Await(push.Init(*second.Social, playerId, kAppId, device.Id)));
  EXPECT_TRUE(push.HasGrantedPerms());
  // False here means the token was already listed, not that a post failed. The count staying at 1
  // confirms it.
  EXPECT_FALSE(Await(push.RegisterTokenIfNeeded(token)));
  EXPECT_EQ(Recorded("Register").size(), 1U);
  // Takes only the calls made since callsBefore. The second start may fetch the token but do
  // nothing else with the messaging.
  EXPECT_THAT(std::vector<std::string>(device.messaging.Calls().begin() + static_cast<std::ptrdiff_t>(callsBefore),
                                       device.messaging.Calls().end()),
              ElementsAre("GetToken"))
      << "no topic is subscribed again";
  EXPECT_THAT(log.Matching(token), IsEmpty()) << "the token never reaches a log line";
}

TEST_F(PushNotificationTest, ThePromptAnswersWhetherTheDeviceHasATokenAndCountsWhenItAsks) {
  struct Case {
    std::string name;
    bool grantedBefore;
    PushPermission answer;
    bool expected;
    std::vector<std::int64_t> counted;
    std::size_t registrations;
  };
  // In the first row Init already registers the token, so the prompt has nothing to ask. In the
  // second the token comes only after the grant, and in the third no token comes, so nothing is
  // registered.
  const std::vector<Case> cases = {
      {"granted before: no prompt", true, PushPermission::Granted, true, {}, 1},
      {"granted now", false, PushPermission::Granted, true, {-1, 1}, 1},
      {"denied", false, PushPermission::Denied, false, {-1, 0}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without the reset the token fetched in the previous case would still be known and the prompt
    // would not ask. The counts are cleared for the same reason: they must belong to this case.
    PushNotificationManager::ResetProcessState();
    bed.Stats.Counts.clear();
    NewAccount();
    Device device(c.answer);
    if (c.grantedBefore) Grant(device);
    GameRun run = StartOnline(device);
    PushNotificationManager push(device.messaging);
    // True in the rows without a token too: it says that Init is done, not that something was
    // registered.
    EXPECT_TRUE(Await(push.Init(*run.Social, playerId, kAppId, device.Id)));

    EXPECT_EQ(Await(push.PromptForPermissions()), c.expected);
    EXPECT_EQ(PromptCounts(), c.counted);
    // The prompt does not wait for the registration. With >= a surplus registration ends the wait
    // and then fails the equality below, instead of keeping the loop running.
    Settle([&] { return Registrations() >= c.registrations; });
    EXPECT_EQ(Registrations(), c.registrations);
    EXPECT_EQ(push.HasGrantedPerms(), c.expected);

    // Once the device has its token, asking again answers at once and counts nothing.
    if (c.expected) {
      // Not awaited on purpose: no frame runs between the call and the check, so the task must
      // already be complete when it is returned.
      const auto again = push.PromptForPermissions();
      EXPECT_TRUE(again.IsCompleted() && again.Result());
      EXPECT_EQ(PromptCounts(), c.counted);
    }
  }
}

TEST_F(PushNotificationTest, APromptLeftOpenWaitsUntilATokenArrivesAndRegistersItOnce) {
  NewAccount();
  Device device(PushPermission::NeverAnswered);
  GameRun run = StartOnline(device);
  PushNotificationManager push(device.messaging);
  EXPECT_TRUE(Await(push.Init(*run.Social, playerId, kAppId, device.Id)));

  const auto prompt = push.PromptForPermissions();
  // Running the loop for a while shows that the prompt does not give up by itself; only the
  // question has been counted.
  bed.Loop.Advance(30, 0.25);
  EXPECT_FALSE(prompt.IsCompleted());
  EXPECT_EQ(PromptCounts(), std::vector<std::int64_t>{-1});

  // The player turns notifications on in the system settings later.
  device.messaging.RaiseTokenReceived("late-token");
  // The same token arrives twice, and the single registration checked below shows that the second
  // event posts nothing.
  device.messaging.RaiseTokenReceived("late-token");
  EXPECT_TRUE(Await(prompt));
  EXPECT_EQ(PromptCounts(), (std::vector<std::int64_t>{-1, 1}));
  // The event starts the registration and the subscriptions with nobody awaiting them, so both are
  // waited for before the record is read.
  Settle([&] { return device.messaging.Topics().size() == 2 && NotificationPosts() == 1; });
  const auto registered = Recorded("Register");
  ASSERT_EQ(registered.size(), 1U);
  EXPECT_EQ(registered[0]["detail"]["Token"], "late-token");
  EXPECT_EQ(PushNotificationManager::TokenFetched(), "late-token");
}

TEST_F(PushNotificationTest, APromptWhoseManagerWentEndsWithoutItAndTheLateTokenRegistersNothing) {
  NewAccount();
  Device device(PushPermission::NeverAnswered);
  GameRun run = StartOnline(device);
  // Held by pointer so that the test can destroy the manager while its prompt is pending. The
  // social manager stays alive, so only the push manager's end is tested.
  auto push = std::make_unique<PushNotificationManager>(device.messaging);
  EXPECT_TRUE(Await(push->Init(*run.Social, playerId, kAppId, device.Id)));
  const auto prompt = push->PromptForPermissions();
  bed.Loop.Advance(5, 0.25);
  ASSERT_FALSE(prompt.IsCompleted());
  push.reset();  // a restart while the system's prompt is open

  // The event handlers are static and stay subscribed after the manager is gone, so this event
  // still reaches them and must find no manager to work on.
  device.messaging.RaiseTokenReceived("late-token");
  bed.Loop.Advance(1, 0.25);
  ASSERT_TRUE(prompt.IsCompleted()) << "its caller hears the prompt ended";
  // False although a token did arrive: the wait ended with its manager.
  EXPECT_FALSE(prompt.Result());
  EXPECT_EQ(PromptCounts(), std::vector<std::int64_t>{-1}) << "no answer counted for a manager that went";
  EXPECT_TRUE(Recorded("Register").empty());
}

TEST_F(PushNotificationTest, OfflineTheRegistrationOnlySetsThePlayerFlag) {
  Device device(PushPermission::Granted);
  Grant(device);
  GameRun run = StartOffline(device);
  PushNotificationManager push(device.messaging);
  push.InitDisabled(*run.Social);
  EXPECT_FALSE(push.Enabled());
  EXPECT_FALSE(push.HasGrantedPerms()) << "an absent flag counts as -1";

  EXPECT_TRUE(Await(push.PromptForPermissions())) << "the device has its token";
  // The prompt answers without waiting for the registration. Offline that registration sets the
  // flag to 1, which is above 0 and so turns HasGrantedPerms true.
  Settle([&] { return bed.Player().GetFlag(PushNotificationManager::OfflineRegistrationFlag, -1) == 1; });
  EXPECT_TRUE(push.HasGrantedPerms());
  EXPECT_THAT(push.Tokens(), IsEmpty());
  // Offline the answer is false even though the flag gets set, because nothing was registered with
  // the service.
  EXPECT_FALSE(Await(push.RegisterToken("other-token")));

  const auto test = push.SendTestNotification("Pellmora", "Your turn", 5);
  EXPECT_TRUE(test.IsCompleted()) << "false at once, without posting";
  EXPECT_FALSE(test.Result());
  EXPECT_EQ(NotificationPosts(), 0U);
  EXPECT_THAT(device.messaging.Topics(), IsEmpty());
}

TEST_F(PushNotificationTest, TheBadgeIsClearedOnRequestAndByAShownNotificationOnly) {
  NewAccount();
  Device device(PushPermission::Granted);
  Grant(device);
  GameRun run = StartOnline(device);
  PushNotificationManager push(device.messaging);
  EXPECT_TRUE(Await(push.Init(*run.Social, playerId, kAppId, device.Id)));
  // The permission is already there; the call matters because it subscribes the message event that
  // the second half of this test raises.
  EXPECT_TRUE(Await(push.PromptForPermissions()));

  EXPECT_TRUE(Await(push.ClearBadgeCount()));
  EXPECT_EQ(Recorded("ClearBadge").size(), 1U);

  EXPECT_TRUE(Await(push.SendTestNotification("Pellmora", "Your turn", 5)));
  const auto test = Recorded("TestNotif");
  ASSERT_EQ(test.size(), 1U);
  EXPECT_EQ(test[0]["detail"], Common::Json::Deserialize(R"({"Title":"Pellmora","Body":"Your turn","Delay":5})"));

  // A second prompt adds no second handler: one shown message, one clear.
  EXPECT_TRUE(Await(push.PromptForPermissions()));
  // Read after the registration, the first clear and the test notification, so any later growth
  // comes from the raised messages.
  const std::size_t before = NotificationPosts();
  device.messaging.RaiseMessageReceived(PushMessage{.NotificationPart = PushMessage::Notification{"Hi", "Your turn"}});
  Settle([&] { return NotificationPosts() == before + 1; });
  device.messaging.RaiseMessageReceived(PushMessage{.Data = {{"match", "42"}}});
  // Nothing signals that no post will come, so some frames are run before the count is compared.
  bed.Loop.Advance(1, 0.25);
  EXPECT_EQ(NotificationPosts(), before + 1) << "a data-only message posts nothing";
  // One clear came from ClearBadgeCount and one from the shown message. A handler subscribed twice
  // would make it three.
  EXPECT_EQ(Recorded("ClearBadge").size(), 2U);
}

TEST_F(PushNotificationTest, RefusedTopicsAndFailedCommandsAnswerFalse) {
  NewAccount();
  Device device(PushPermission::Denied);
  GameRun run = StartOnline(device);
  PushNotificationManager push(device.messaging);
  EXPECT_TRUE(Await(push.Init(*run.Social, playerId, kAppId, device.Id)));

  EXPECT_THROW(Await(push.SubscribeToTopic("not a topic")), std::invalid_argument);
  EXPECT_THROW(Await(push.UnsubscribeFromTopic("")), std::invalid_argument);
  Await(push.SubscribeToTopic("event-7"));
  Await(push.UnsubscribeFromTopic("event-7"));
  // Empty means that the refused names left nothing behind, that event-7 was removed again, and
  // that Init without a token subscribed no topic.
  EXPECT_THAT(device.messaging.Topics(), IsEmpty());

  struct Case {
    std::string name;
    FaultKind kind;
    std::int32_t code;
  };
  // Text that is not JSON and valid JSON that is not an object end in the same code, while a
  // failed HTTP status has its own.
  const std::vector<Case> cases = {
      {"a 500", FaultKind::Status, 1001},
      {"not JSON", FaultKind::NotJson, 1003},
      {"a list", FaultKind::JsonArray, 1003},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Rules that always apply do not run out, so the previous case's rule has to be cleared first.
    // A rule with a limited count could let a retry through.
    services.Host().Faults().Clear();
    services.Host().Faults().Add(
        {.Path = "/SocialCompressed", .Action = "Notifications", .Kind = c.kind, .Times = FaultRule::Always});
    // Posted past the push manager, whose bool answers do not carry the error code.
    RegisterNotificationTokenCommand command;
    command.Token = "direct";
    const auto result = Await(run.Social->PostCommand(command));
    EXPECT_FALSE(result.Successful);
    EXPECT_EQ(result.ErrorCode, c.code);

    // Named after the case, so a token from an earlier case cannot affect this one.
    const std::string token = "refused-" + c.name;
    EXPECT_FALSE(Await(push.RegisterToken(token)));
    EXPECT_FALSE(Listed(push, token)) << "a token the service refused leaves the profile's list";
    // Read after RegisterToken finished, so the growth checked below belongs to
    // RegisterTokenIfNeeded alone.
    const std::size_t posts = NotificationPosts();
    EXPECT_FALSE(Await(push.RegisterTokenIfNeeded(token))) << "and is tried again";
    EXPECT_GT(NotificationPosts(), posts) << "a 500 is retried by the request worker as well";
    EXPECT_FALSE(Await(push.ClearBadgeCount()));
    EXPECT_FALSE(Await(push.SendTestNotification("Pellmora", "Your turn", 0)));
  }
  services.Host().Faults().Clear();
  EXPECT_TRUE(Await(push.ClearBadgeCount()));
  // This is the token of the first case, "refused-" plus its name, so renaming that case means
  // changing it here too.
  EXPECT_TRUE(Await(push.RegisterTokenIfNeeded("refused-a 500"))) << "once the service answers";
  EXPECT_TRUE(Listed(push, "refused-a 500"));
}

}  // namespace
}  // namespace Vevidu::Services::Social
