/*
 * Runs LocalNotifManager against the platform's shared notification object and checks what reaches
 * it: the calls made, the scheduled entries and the record on disk. The fixture gives each test a
 * reset platform, a temporary data directory, fake stats and a manager that has already been
 * initialised. Some tests call the schedule methods directly, while the feature tests register a
 * manager with the service locator and run a full schedule. Fire times are compared through
 * Delays(), which rounds away the time that passes during a test. A full schedule needs a player,
 * so tests that expect entries from one must have a player in place first.
 */
#include "app/notifications/LocalNotifManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/core/GameConstants.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"
#include "engine/core/Clock.h"
#include "engine/device/Files.h"
#include "features/ads/AdLadderManager.h"
#include "match/play/GameMatchManager.h"
#include "platform/notifications/LocalNotifications.h"
#include "player/Player.h"
#include "player/ports/IGameLeagueManager.h"
#include "player/testing/FakeStats.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchManager.h"
#include "services/social/matches/MatchPendingBotTurn.h"

namespace Vevidu::Game {
namespace {

using Platform::Notifications::LocalNotifications;

constexpr std::int64_t Day = 86400;

class LocalNotifManagerTest : public ::testing::Test {
 protected:
  // The platform object outlives a single test, so it is reset before Init; otherwise calls from
  // an earlier test would precede the two channel calls that InitRegistersTheOneChannelAfresh
  // compares exactly.
  LocalNotifManagerTest() {
    Engine::Files::SetPersistentDataPath(data.Path());
    platform.Reset();
    ServiceLocator::SetStats(&stats);
    manager.Init();
  }
  ~LocalNotifManagerTest() override {
    // GameState holds a plain pointer to the player, which is destroyed after this body, so the
    // pointer is dropped first. The temporary directory also still exists while the platform is
    // reset.
    GameState::SetPlayer(nullptr);
    platform.Reset();
  }

  std::int64_t Now() const {
    return std::chrono::duration_cast<std::chrono::seconds>(Engine::Clock::Main().UtcNow().time_since_epoch()).count();
  }
  // Fire times relative to now, in posting order; a second of slack for the clock moving on.
  std::vector<std::int64_t> Delays() const {
    std::vector<std::int64_t> delays;
    const std::int64_t now = Now();
    for (const auto& entry : platform.Scheduled()) {
      const std::int64_t delay = entry.notification.fireTime - now;
      // Rounds to the nearest ten seconds: an entry due in 86400 that is read a second later gives
      // 86399, then 86404 / 10 * 10 = 86400. Expected delays therefore have to be multiples of
      // ten.
      delays.push_back((delay + 5) / 10 * 10);
    }
    return delays;
  }

  HubScope hubs;
  Common::TempDirectory data;
  LocalNotifications& platform = LocalNotifications::Main();
  FakeStats stats;
  Player player;
  bool localizationLoaded = true;
  // The lambda reads the flag at each call, so a test can switch localizationLoaded after the
  // manager is built. The members it uses are declared above it and so are constructed first.
  LocalNotifManager manager{platform, [this] { return localizationLoaded; }};
};

TEST_F(LocalNotifManagerTest, InitRegistersTheOneChannelAfresh) {
  ASSERT_EQ(platform.Channels().size(), 1U);
  const auto& channel = platform.Channels()[0];
  EXPECT_EQ(channel.id, "default");
  EXPECT_EQ(channel.name, "Default");
  EXPECT_EQ(channel.description, "All Notifications");
  EXPECT_EQ(channel.importance, Platform::Notifications::Importance::High);
  EXPECT_EQ(platform.Calls(), (std::vector<std::string>{"delete_channel default", "register_channel default"}));
}

TEST_F(LocalNotifManagerTest, NothingIsScheduledOrCancelledBeforeTheLocalizationOrWithoutAPlayer) {
  struct Case {
    bool localization;
    bool withPlayer;
  };
  for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    localizationLoaded = c.localization;
    GameState::SetPlayer(c.withPlayer ? &player : nullptr);
    // Init has already made calls, so the count is compared with the one before the schedule. An
    // equal count shows that nothing was cancelled either, not just that nothing was posted.
    const auto callsBefore = platform.Calls().size();
    manager.DoFullSchedule();
    EXPECT_EQ(platform.Calls().size(), callsBefore) << c.localization << c.withPlayer;
    EXPECT_TRUE(platform.Scheduled().empty());
  }
}

TEST_F(LocalNotifManagerTest, AFullSchedulePostsTheRetentionRemindersInFireOrderAndReplacesTheLastOne) {
  GameState::SetPlayer(&player);
  manager.DoFullSchedule();
  EXPECT_EQ(Delays(), (std::vector<std::int64_t>{Day, 7 * Day, 14 * Day, 30 * Day}));
  std::vector<std::int32_t> badges;
  for (const auto& pn : manager.PendingNotifications()) badges.push_back(pn.BadgeValue);
  // Each reminder has an increment of 1, so the running sum in fire order is 1, 2, 3, 4.
  EXPECT_EQ(badges, (std::vector<std::int32_t>{1, 2, 3, 4}));
  for (const auto& entry : platform.Scheduled()) {
    EXPECT_EQ(entry.channelId, "default");
    EXPECT_EQ(entry.notification.title, GameConstants::AppDisplayName);
    EXPECT_FALSE(entry.notification.text.empty());
    EXPECT_EQ(entry.notification.smallIcon, "android_pn_icon");
    EXPECT_FLOAT_EQ(entry.notification.color.g, 0.5176471F);
    // Compared as parsed JSON, so the order of the keys does not matter. The retention reminders
    // carry all three keys with empty values.
    EXPECT_EQ(nlohmann::json::parse(entry.notification.intentData),
              nlohmann::json({{"statsId", ""}, {"statsAdditional", ""}, {"link", ""}}));
  }
  // A second pause cancels everything first and schedules the same set anew.
  manager.DoFullSchedule();
  // Four and not eight: the first set was cancelled on the platform, and the manager's own id list
  // was cleared as well.
  EXPECT_EQ(platform.Scheduled().size(), 4U);
  EXPECT_EQ(manager.PendingNotificationIds().size(), 4U);
  EXPECT_NE(std::ranges::find(platform.Calls(), "cancel_all"), platform.Calls().end());
  // The device's record shows what stays scheduled.
  const auto record = Engine::Files::ReadAllText(Engine::Files::DataPath(LocalNotifications::RecordFile));
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(nlohmann::json::parse(*record)["scheduled"].size(), 4U);
}

TEST_F(LocalNotifManagerTest, DelaysUnderTenSecondsAndTimesInThePastAreRefused) {
  struct Case {
    std::int32_t secondsAhead;
    bool added;
  };
  // Taken once before the loop, while the manager reads its clock later, so a few milliseconds are
  // already gone. The 11 second case thus truncates to 10 and is kept; 10 would truncate to 9 and
  // be refused, which is why that exact limit is tested below with plain seconds.
  const Common::DateTime now = Common::DateTime::UtcNow();
  // The two refusals come from different checks: -60 is in the past, while 9 is ahead but under
  // the minimum delay.
  for (const Case c : {Case{-60, false}, Case{9, false}, Case{11, true}, Case{3600, true}}) {
    const auto before = manager.PendingNotifications().size();
    manager.ScheduleLocalNotification(now + Common::TimeSpan::FromSeconds(c.secondsAhead), "body", "", "", "id", "",
                                      "");
    EXPECT_EQ(manager.PendingNotifications().size(), before + (c.added ? 1 : 0)) << c.secondsAhead;
  }
  manager.ScheduleLocalNotificationSeconds(9, "nine", "", "", "", "", "", 1);
  manager.ScheduleLocalNotificationSeconds(10, "ten", "", "", "", "", "", 1);
  // The last entry being "ten" also shows that "nine" was not added after the earlier ones.
  EXPECT_EQ(manager.PendingNotifications().back().Body, "ten");
  EXPECT_EQ(manager.PendingNotifications().back().TimeOffsetSeconds, 10);
}

// The game clock runs from the server's time and need not agree with the
// device's: a time is past or ahead by the clock its caller worked it out on.
TEST_F(LocalNotifManagerTest, TimesAreMeasuredFromTheGameClockNotTheDevices) {
  struct Case {
    std::int64_t gameClockBehindDevice;
    std::int32_t secondsAheadOfGame;
    std::optional<std::int32_t> delay;
  };
  // In the first case the time is an hour ahead for the game but 172800 - 3600 = 169200 seconds
  // past for the device, and must be kept. In the last it is 86400 - 60 = 86340 seconds ahead for
  // the device but a minute past for the game, and must be refused.
  for (const Case c : {Case{2 * Day, 3600, 3600}, Case{2 * Day, -60, std::nullopt}, Case{-Day, 3600, 3600},
                       Case{-Day, -60, std::nullopt}}) {
    // Negated because the field says how far the game clock lags: 2 * Day puts it two days before
    // the device, -Day one day ahead.
    FakeTimeManager clock{Common::DateTime::UtcNow().AddSeconds(static_cast<double>(-c.gameClockBehindDevice))};
    ServiceLocator::SetTime(&clock);
    const auto before = manager.PendingNotifications().size();
    manager.ScheduleLocalNotification(clock.GameTime().AddSeconds(c.secondsAheadOfGame), "body", "", "", "", "", "");
    SCOPED_TRACE(std::to_string(c.gameClockBehindDevice) + " " + std::to_string(c.secondsAheadOfGame));
    ASSERT_EQ(manager.PendingNotifications().size(), before + (c.delay ? 1 : 0));
    // An exact 3600 needs the fake clock to give the same instant here and inside the manager; any
    // later reading would truncate to 3599.
    if (c.delay) EXPECT_EQ(manager.PendingNotifications().back().TimeOffsetSeconds, *c.delay);
  }
}

TEST_F(LocalNotifManagerTest, FeatureEntriesArePostedByDelayWithRunningBadgeValues) {
  // Added in the reverse of fire order, so the expected order can only come from the sort in the
  // flush. Calling the flush directly needs no player and adds no retention reminders.
  manager.ScheduleLocalNotificationSeconds(3600, "later", "Title", "icon", "bot", "more", "link", 1);
  manager.ScheduleLocalNotificationSeconds(60, "sooner", "", "", "", "", "", 1);
  manager.FlushPendingNotifications();
  ASSERT_EQ(platform.Scheduled().size(), 2U);
  EXPECT_EQ(platform.Scheduled()[0].notification.text, "sooner");
  EXPECT_EQ(platform.Scheduled()[1].notification.text, "later");
  EXPECT_EQ(platform.Scheduled()[1].notification.title, "Title");
  EXPECT_EQ(platform.Scheduled()[1].notification.largeIcon, "icon");
  EXPECT_EQ(nlohmann::json::parse(platform.Scheduled()[1].notification.intentData),
            nlohmann::json({{"statsId", "bot"}, {"statsAdditional", "more"}, {"link", "link"}}));
  EXPECT_EQ(manager.PendingNotifications()[0].BadgeValue, 1);
  EXPECT_EQ(manager.PendingNotifications()[1].BadgeValue, 2);
}

TEST_F(LocalNotifManagerTest, ALaunchFromANotificationIsCountedWithTheIdsItCarries) {
  struct Case {
    std::optional<std::string> payload;
    bool counted;
    std::optional<std::string> id;
    std::optional<std::string> additional;
    std::string link;
  };
  // The second payload is valid but empty: the open is counted, without id or additional source.
  // Text that is not JSON and a launch without data both count nothing and leave the link empty.
  const std::vector<Case> cases = {
      {R"({"statsId":"bot","statsAdditional":"new","link":"test"})", true, "bot", "new", "test"},
      {R"({"statsId":"","statsAdditional":"","link":""})", true, std::nullopt, std::nullopt, ""},
      {"not json", false, std::nullopt, std::nullopt, ""},
      {std::nullopt, false, std::nullopt, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    stats.Counts.clear();
    platform.SetLaunchIntentData(c.payload);
    // A new manager for each case, since Init is what reads the launch data and a link kept from
    // the case before would hide a failure.
    LocalNotifManager launched(platform, [] { return true; });
    launched.Init();
    ASSERT_EQ(stats.Counts.size(), c.counted ? 1U : 0U) << c.payload.value_or("none");
    EXPECT_EQ(launched.Link(), c.link);
    // The test link opens a dialog, which needs the screens; any other link does not link.
    if (c.link != "test") {
      EXPECT_FALSE(launched.TryLinking());
    }
    // Cases that count nothing have no element 0 to inspect.
    if (!c.counted) continue;
    const auto& properties = stats.Counts[0].Properties;
    EXPECT_EQ(stats.Counts[0].Action, StatsAction::notification);
    EXPECT_EQ(std::get<std::string>(properties.at(StatsProp::type)), "local");
    EXPECT_EQ(properties.contains(StatsProp::id), c.id.has_value());
    if (c.id) {
      EXPECT_EQ(std::get<std::string>(properties.at(StatsProp::id)), *c.id);
    }
    EXPECT_EQ(properties.contains(StatsProp::additional_source), c.additional.has_value());
  }
}

TEST_F(LocalNotifManagerTest, AFullScheduleAddsTheBotMovesOfTheMatchManagerAmongTheOthers) {
  constexpr std::int64_t kBotActsIn = 7200;
  GameState::SetPlayer(&player);
  // With a game clock the turn-progress chest asks its feature's requirements too.
  ServiceLocator::SetUpDefaults();
  ServiceLocator::SetLocalNotifs(&manager);
  // Set to the current time, so that game and device clocks agree and the delay worked out on one
  // matches the fire time on the other.
  FakeTimeManager clock{Common::DateTime::UtcNow()};
  ServiceLocator::SetTime(&clock);
  const auto botMatch = [&](const std::string& id, std::int64_t botActsIn) {
    auto match = std::make_unique<Services::Social::Match>();
    match->UniqueId = id;
    match->IsBotMatch = true;
    match->Status = Services::Social::Match::MatchStatus_InProgress;
    match->Players = {1, 9000000001};
    match->ActivePlayer = 9000000001;
    match->PendingTurn = std::make_unique<Services::Social::MatchPendingBotTurn>();
    // The move time is in Unix seconds, so botActsIn is added to the device's current second; -60
    // gives a move that was due a minute ago.
    match->PendingTurn->HappensOn = Now() + botActsIn;
    match->PendingTurn->BotNextMovePNTitle = "Your move";
    match->PendingTurn->BotNextMovePNBody = "The bot played in " + id;
    return match;
  };
  Services::Social::MatchManager service;
  service.StoreMatch(botMatch("soon", kBotActsIn));
  // Its absence from the five expected delays is what shows that an overdue move is not posted.
  service.StoreMatch(botMatch("past", -60));
  GameMatchManager games;
  games.Init(&service);
  ServiceLocator::SetGameMatches(&games);

  manager.DoFullSchedule();
  // The bot's move comes in fire order between the retention reminders; one already due is refused.
  EXPECT_EQ(Delays(), (std::vector<std::int64_t>{kBotActsIn, Day, 7 * Day, 14 * Day, 30 * Day}));
  ASSERT_FALSE(platform.Scheduled().empty());
  EXPECT_EQ(platform.Scheduled()[0].notification.text, "The bot played in soon");
  EXPECT_EQ(platform.Scheduled()[0].notification.title, "Your move");
  // The locator holds a plain pointer to a local of this test, so it is cleared before games goes
  // out of scope.
  ServiceLocator::SetGameMatches(nullptr);
}

TEST_F(LocalNotifManagerTest, AFullScheduleAddsTheEndOfARunningAdLadderPeriod) {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  auto& ladder = pack.Add(KnownETs::FeatureW2ELadder, "FeatureW2ELadder", {game::EntityTag::AdLadder});
  ladder.mutable_components()->mutable_feature();
  auto& component = *ladder.mutable_components()->mutable_ad_ladder();
  component.set_duration_seconds(Day);
  component.mutable_period_reset_notif()->set_key("ladder_reset_body");
  component.add_tiers();
  // The bed has to supply the current player, since the test does not set one itself and a full
  // schedule without a player would do nothing.
  PlayerTestBed bed(pack);
  auto& state = (*bed.Record().mutable_ad_ladders())[KnownETs::FeatureW2ELadder];
  *state.mutable_begin_claim_time() = game::ToTimestamp(Common::DateTime::UtcNow().AddSeconds(-3600));
  state.set_current_tier(1);
  AdLadderManager ladders;
  ladders.Init(bed.Player());
  ServiceLocator::SetAdLadders(&ladders);

  // The manager is not registered with the locator here: DoFullSchedule passes itself to the
  // ladder manager.
  manager.DoFullSchedule();
  // The period began an hour ago: it ends a day after that, among the retention reminders.
  EXPECT_EQ(Delays(), (std::vector<std::int64_t>{Day - 3600, Day, 7 * Day, 14 * Day, 30 * Day}));
  ASSERT_FALSE(platform.Scheduled().empty());
  // The key is searched for inside the text, so the check does not depend on how the localization
  // presents it.
  EXPECT_NE(platform.Scheduled()[0].notification.text.find("ladder_reset_body"), std::string::npos);
  ServiceLocator::SetAdLadders(nullptr);
}

// Stands in for the leagues: a season ending in three hours.
class SeasonEndingSoon : public IGameLeagueManager {
 public:
  // Present because the interface requires it; a full schedule calls only
  // ScheduleLocalNotifications.
  Engine::Task<bool> GivePoints(std::int32_t, std::int32_t, const std::string&) override {
    return Engine::Task<bool>::FromResult(false);
  }
  Engine::Task<bool> LogLeagueAction(const std::string&, std::int32_t, const std::string& = {}) override {
    return Engine::Task<bool>::FromResult(false);
  }
  void ScheduleLocalNotifications() override {
    // Reaches the manager through the service locator, so a test using this class must call
    // SetLocalNotifs first. Truncation may turn the three hours into 10799 seconds, which Delays()
    // rounds back to 10800.
    ServiceLocator::LocalNotifs()->ScheduleLocalNotification(Common::DateTime::UtcNow().AddHours(3), "league_ended", "",
                                                             "", "leagues", "ended", "");
  }
};

TEST_F(LocalNotifManagerTest, AFullScheduleAddsTheLeaguesSeasonEnd) {
  GameState::SetPlayer(&player);
  ServiceLocator::SetLocalNotifs(&manager);
  SeasonEndingSoon leagues;
  ServiceLocator::SetLeagues(&leagues);

  manager.DoFullSchedule();
  // The season end comes first because 10800 seconds is less than a day, although the leagues add
  // their entry after the retention reminders.
  EXPECT_EQ(Delays(), (std::vector<std::int64_t>{std::int64_t{3} * 3600, Day, 7 * Day, 14 * Day, 30 * Day}));
  ASSERT_FALSE(platform.Scheduled().empty());
  EXPECT_EQ(platform.Scheduled()[0].notification.text, "league_ended");
  ServiceLocator::SetLeagues(nullptr);
}

}  // namespace
}  // namespace Vevidu::Game
