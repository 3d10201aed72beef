// The event client against the local services: an event's life with the
// service clock moved, two players on one board, the claims, the faults of
// the transport, the lists on the game clock and the seeded events as the
// client reads them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "schema/game/competitions/DailyLeaderboardComponent.h"
#include "schema/game/competitions/DailyLeaderboardState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventCatalog.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

#ifndef VEVIDU_SAMPLE_CONTENT_PACK
#error "VEVIDU_SAMPLE_CONTENT_PACK must name the compiled sample content"
#endif

namespace Vevidu::Services::Social {
namespace {

using Common::TimeSpan;
using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAppId = 7001;
// The seeded events: a high score event and a journey running from the
// first start, a total-score event a day later, a solo event with
// threshold rewards, the daily boards of the first three days and a weekly
// board.
constexpr std::int64_t kHighScore = 4101;
constexpr std::int64_t kWeekend = 4102;
constexpr std::int64_t kJourney = 4103;
constexpr std::int64_t kMilestones = 4104;
constexpr std::int64_t kDailyHighScore = 4105;
constexpr std::int64_t kDailyTotalScore = 4106;
constexpr std::int64_t kDailyWins = 4107;
constexpr std::int64_t kWeeklyWins = 4108;
// The weekly total-score board, beside the weekly wins.
constexpr std::int64_t kWeeklyTotalScore = 4113;
constexpr std::int64_t kRankingWeek = 4109;
constexpr std::int64_t kRankingDay = 4110;
// The second window of a recurring seed.
constexpr std::int64_t kSecond = 1'000'000;
constexpr std::int64_t kHour = 3'600;
constexpr std::int64_t kDay = 86'400;

// One player's account and storage; each start-up makes a new social manager over them.
struct Player {
  std::int64_t PlayerId = 0;
  std::string GameToken;
  std::string UserToken;
  std::string DeviceId;
  std::unique_ptr<Storage::StorageManager> Storage;
  std::unique_ptr<SocialManager> Social;

  EventManager& Events() const { return *Social->Events(); }
};

class EventsOnLocalServicesTest : public ::testing::Test {
 protected:
  EventsOnLocalServicesTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    Engine::Files::SetPersistentDataPath(pictures.Path());
    Game::ServiceLocator::SetTime(&clock);
    Game::ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager());
  }
  ~EventsOnLocalServicesTest() override { Engine::HttpClient::Main().SetSettings({}); }

  template <class T>
  T Await(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // A new account, started once.
  Player NewPlayer() {
    Player player;
    player.DeviceId = "device-" + std::to_string(++devices_);
    const Common::JsonValue body = {{"appId", kAppId},
                                    {"credentials", {{{"credentialType", 1}, {"credentialKey", player.DeviceId}}}}};
    const auto reply = Await(requests.Post(services.Host().BaseUrl() + "/Identity", body.dump(),
                                           {{"Action", "CreateAccount"}}, true, {}, false));
    const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
    player.PlayerId = account["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
    player.GameToken = account["gameAccounts"][0]["sessionToken"].get<std::string>();
    player.UserToken = account["sessionToken"].get<std::string>();
    services.Host().Storage().GrantGameSession(player.GameToken, player.PlayerId);
    player.Storage = std::make_unique<Storage::StorageManager>(requests, services.Host().BaseUrl());
    (void)Await(player.Storage->Init(kAppId, player.GameToken, player.UserToken, "1.0.0", player.DeviceId, false));
    StartUp(player);
    return player;
  }

  // A social start-up, as the shell runs it: a new manager and every sub-manager.
  void StartUp(Player& player) {
    player.Social =
        std::make_unique<SocialManager>(requests, player.Storage.get(),
                                        SocialEndpoint{.ServicesBaseUrl = services.Host().BaseUrl(),
                                                       .IntegritySalt = services.Host().Social().IntegritySalt()});
    const InitSocialResult started =
        Await(player.Social->Init(kAppId, player.GameToken, player.UserToken, "1.0.0", player.DeviceId, "{}", 3, false,
                                  "EN", nullptr, false, {}, nullptr, false));
    ASSERT_TRUE(started.Successful) << started.ErrorCode;
    ASSERT_NE(player.Social->Events(), nullptr);
    ASSERT_TRUE(player.Events().IsEnabled());
  }

  // The moment the seeded windows count from: the host's first start.
  Common::DateTime Anchor(const Player& player) const {
    return player.Events().GetEventInstanceById(kHighScore)->StartsOn + TimeSpan::FromSeconds(kHour);
  }

  // Moves the service clock and the game clock together.
  void MoveClocks(std::int64_t seconds) {
    serviceOffset_ += std::chrono::seconds(seconds);
    services.Host().SetClockOffset(serviceOffset_);
    clock.Advance(TimeSpan::FromSeconds(static_cast<double>(seconds)));
  }

  std::size_t EventPosts() {
    std::size_t count = 0;
    for (const auto& request : services.Host().RecordedRequests()) count += request.Action == "Event" ? 1 : 0;
    return count;
  }

  // The ids of the first windows of the first eight seeds, in list order; the
  // later windows of recurring seeds and the later seeds are followed below.
  static std::vector<std::int64_t> Ids(const std::vector<EventInstance*>& events) {
    std::vector<std::int64_t> ids;
    for (const EventInstance* event : events) {
      if (event->UniqueId >= kHighScore && event->UniqueId <= kWeeklyWins) ids.push_back(event->UniqueId);
    }
    return ids;
  }

  static bool Lists(const std::vector<EventInstance*>& events, std::int64_t id) {
    return std::any_of(events.begin(), events.end(),
                       [id](const EventInstance* event) { return event->UniqueId == id; });
  }

  static std::vector<std::pair<std::int64_t, std::int32_t>> Rows(const EventLeaderboard& board) {
    std::vector<std::pair<std::int64_t, std::int32_t>> rows;
    for (const auto& member : board.Members) rows.emplace_back(member.PlayerId, member.Score);
    return rows;
  }

  Game::HubScope hubs;
  LocalServicesTestBed services;
  Common::TempDirectory pictures;
  Engine::TestLoop loop;
  Common::HttpRequestManager requests;
  Game::FakeTimeManager clock{Common::DateTime::FromUtcTimePoint(services.Host().Now())};
  Game::TestContentManager content{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};

 private:
  int devices_ = 0;
  std::chrono::nanoseconds serviceOffset_{0};
};

TEST_F(EventsOnLocalServicesTest, AnEventRunsFromUpcomingToClaimedWithTwoPlayersOnItsBoard) {
  Player ann = NewPlayer();
  Player bo = NewPlayer();
  EventInstance* annWeekend = ann.Events().GetEventInstanceById(kWeekend);
  ASSERT_NE(annWeekend, nullptr);
  EXPECT_EQ(Ids(ann.Events().GetUpcomingEvents()), (std::vector<std::int64_t>{kWeekend, kDailyTotalScore, kDailyWins}));
  // The service takes no registration before the start; the next start-up may try again.
  EXPECT_FALSE(Await(bo.Events().GetEventInstanceById(kWeekend)->BeginRegister()));
  EXPECT_EQ(bo.Events().Me()->GetEventState(kWeekend), nullptr);
  StartUp(bo);
  EventInstance* boWeekend = bo.Events().GetEventInstanceById(kWeekend);
  ASSERT_NE(boWeekend, nullptr);

  // The day after the first start the event runs on both clocks.
  MoveClocks(kDay + 60);
  EXPECT_TRUE(annWeekend->HasStarted());
  EXPECT_FALSE(annWeekend->HasEnded());
  for (Player* player : {&ann, &bo}) {
    EventInstance* weekend = player->Events().GetEventInstanceById(kWeekend);
    ASSERT_TRUE(Await(weekend->BeginRegister()));
    ASSERT_NE(player->Events().Me()->GetEventState(kWeekend), nullptr) << "the registration answers the state";
    EXPECT_TRUE(weekend->IsRegistered());
    ASSERT_NE(weekend->Leaderboard(), nullptr) << "and the board";
    EXPECT_EQ(weekend->Leaderboard()->EventId, kWeekend);
    EXPECT_TRUE(weekend->Leaderboard()->Me.has_value()) << "with the player's row";
  }

  ASSERT_TRUE(Await(annWeekend->UpdateScore(300, false)));
  ASSERT_TRUE(Await(boWeekend->UpdateScore(500, false)));
  ASSERT_TRUE(Await(annWeekend->UpdateScore(150, false)));
  EventLeaderboard* annBoard = Await(ann.Events().GetLeaderboardForEvent(*annWeekend));
  ASSERT_NE(annBoard, nullptr);
  EXPECT_EQ(Rows(*annBoard),
            (std::vector<std::pair<std::int64_t, std::int32_t>>{{bo.PlayerId, 500}, {ann.PlayerId, 450}}));
  EXPECT_EQ(annBoard->GetMyPosition(), 1);
  EventLeaderboard* boBoard = Await(bo.Events().GetLeaderboardForEvent(*boWeekend));
  ASSERT_NE(boBoard, nullptr);
  EXPECT_EQ(boBoard->GetMyPosition(), 0);

  // A claim before the end is refused.
  const EventCompletionResult early = Await(ann.Events().BeginClaimEvent(kWeekend));
  EXPECT_FALSE(early.Successful);
  EXPECT_FALSE(early.RewardTier.has_value());

  MoveClocks(2 * kDay);
  EXPECT_TRUE(annWeekend->HasEnded());
  EXPECT_EQ(Ids(ann.Events().GetEndedEvents()),
            (std::vector<std::int64_t>{kHighScore, kWeekend, kDailyHighScore, kDailyTotalScore, kDailyWins}));

  struct Claim {
    const char* name;
    Player* player;
    std::int32_t rank;
    std::string chest;
  };
  for (const Claim& c : {Claim{"first", &bo, 0, "gold"}, Claim{"second", &ann, 1, "silver"}}) {
    SCOPED_TRACE(c.name);
    const EventCompletionResult claimed = Await(c.player->Events().BeginClaimEvent(kWeekend));
    ASSERT_TRUE(claimed.Successful);
    EXPECT_EQ(claimed.Rank, c.rank);
    ASSERT_NE(claimed.EventInfo, nullptr);
    EXPECT_EQ(claimed.EventInfo->UniqueId, kWeekend);
    EXPECT_EQ(claimed.EventInfo->TemplateName, "WeekendTotals");
    ASSERT_TRUE(claimed.RewardTier.has_value());
    EXPECT_EQ(claimed.RewardTier->ChestType, c.chest);
    EXPECT_LE(claimed.RewardTier->StartThreshold, c.rank);
    EXPECT_GE(claimed.RewardTier->EndThreshold, c.rank);
    EXPECT_FALSE(claimed.RewardTier->Rewards.empty());

    // A repeat, as after a lost reply, answers as the first claim did; the
    // client's record of granted events keeps it from paying twice.
    const EventCompletionResult again = Await(c.player->Events().BeginClaimEvent(kWeekend));
    ASSERT_TRUE(again.Successful);
    EXPECT_EQ(again.Rank, c.rank);
    ASSERT_TRUE(again.RewardTier.has_value());
    EXPECT_EQ(again.RewardTier->ChestType, c.chest);
  }

  // A claimed event stays in the record the next start-up reads, so a claim a crash cut short is made again.
  StartUp(ann);
  EXPECT_NE(ann.Events().Me()->GetEventState(kWeekend), nullptr);
  EXPECT_TRUE(Await(ann.Events().BeginClaimEvent(kWeekend)).Successful);
}

TEST_F(EventsOnLocalServicesTest, AnIncrementWhoseReplyWasLostIsCountedOnceAfterTheRetry) {
  Player ann = NewPlayer();
  EventInstance* sprint = ann.Events().GetEventInstanceById(kHighScore);
  ASSERT_NE(sprint, nullptr);
  ASSERT_TRUE(Await(sprint->BeginRegister()));
  ASSERT_TRUE(Await(sprint->UpdateScore(100, false)));

  struct Case {
    const char* name;
    FaultKind kind;
  };
  // The first two reach the service after it stored the increment; the last before.
  const std::vector<Case> cases = {
      {"reply cut in its body", FaultKind::CloseMidBody},
      {"a 500 in place of the reply", FaultKind::Status},
      {"connection closed before the service", FaultKind::CloseBeforeReply},
  };
  std::int32_t expected = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.Host().Faults().Add({.Path = "/SocialCompressed", .Action = "Event", .Kind = c.kind});
    const std::size_t before = EventPosts();
    EXPECT_TRUE(Await(sprint->UpdateScore(250, false)));
    EXPECT_EQ(EventPosts() - before, 2U) << "the worker sent the same body again";
    expected += 250;
    EventLeaderboard* board = Await(ann.Events().GetLeaderboardForEvent(*sprint));
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->Me.has_value());
    EXPECT_EQ(board->Me->Score, expected);
  }

  // The seed's bots fill the thin board to five rows; at 850 points three of them rank above the player.
  const EventLeaderboard* board = sprint->Leaderboard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->Members.size(), 5U);
  EXPECT_EQ(board->GetMyPosition(), 3);
}

// A restart frees the social managers while a board refresh is on the wire:
// the refresh ends with no board and touches none of them.
TEST_F(EventsOnLocalServicesTest, ARefreshWhoseManagersWentEndsWithoutThem) {
  Player ann = NewPlayer();
  EventInstance* sprint = ann.Events().GetEventInstanceById(kHighScore);
  ASSERT_NE(sprint, nullptr);
  ASSERT_TRUE(Await(sprint->BeginRegister()));
  ASSERT_TRUE(Await(sprint->UpdateScore(100, false)));
  services.Host().Faults().Add({.Path = "/SocialCompressed",
                                .Action = "Event",
                                .Kind = FaultKind::Delay,
                                .DelayTime = std::chrono::milliseconds(300)});
  const Engine::Task<EventLeaderboard*> refreshing = ann.Events().GetLeaderboardForEvent(*sprint);
  ann.Social.reset();
  EXPECT_EQ(Await(refreshing), nullptr);
}

TEST_F(EventsOnLocalServicesTest, ThresholdTiersAreClaimedInOrderOnceTheirScoreIsReached) {
  Player ann = NewPlayer();
  EventInstance* milestones = ann.Events().GetEventInstanceById(kMilestones);
  ASSERT_NE(milestones, nullptr);
  ASSERT_TRUE(Await(milestones->BeginRegister()));
  ASSERT_TRUE(Await(milestones->UpdateScore(320, false)));
  // The seed's tiers are earned at 100, 300 and 600 points; the count sent is the claimed tiers after this claim.
  // A repeat is answered as the claim was (the reply may have been lost); the player's record pays a tier once.
  struct Claim {
    std::int32_t thresholdClaimed;
    bool granted;
  };
  const std::vector<Claim> claims = {{3, false}, {1, true}, {1, true}, {2, true}, {3, false}};
  for (const Claim& c : claims) {
    EXPECT_EQ(Await(ann.Events().BeginClaimRewardTier(kMilestones, c.thresholdClaimed)), c.granted)
        << c.thresholdClaimed;
  }
  StartUp(ann);
  const EventState* state = ann.Events().Me()->GetEventState(kMilestones);
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->HighestThresholdClaimed, 2);
  EXPECT_EQ(state->Scores.at("Points"), 320);
}

TEST_F(EventsOnLocalServicesTest, AnEventsRegistrationIsAttemptedOncePerSocialStartUp) {
  Player ann = NewPlayer();
  services.Host().Faults().Add(
      {.Path = "/SocialCompressed", .Action = "Event", .Kind = FaultKind::Status, .Times = FaultRule::Always});
  const std::size_t before = EventPosts();
  EXPECT_FALSE(Await(ann.Events().GetEventInstanceById(kJourney)->BeginRegister()));
  const std::size_t attempted = EventPosts();
  EXPECT_GT(attempted, before);
  services.Host().Faults().Clear();
  EXPECT_FALSE(Await(ann.Events().GetEventInstanceById(kJourney)->BeginRegister()));
  EXPECT_EQ(EventPosts(), attempted) << "no second attempt in the same start-up";
  EXPECT_EQ(ann.Events().Me()->GetEventState(kJourney), nullptr);

  StartUp(ann);
  EventInstance* journey = ann.Events().GetEventInstanceById(kJourney);
  EXPECT_FALSE(journey->HasRegisteredThisSession());
  EXPECT_TRUE(Await(journey->BeginRegister()));
  EXPECT_TRUE(journey->IsRegistered());
  EXPECT_FALSE(Await(journey->BeginRegister()));
  EXPECT_EQ(EventPosts(), attempted + 1);

  EXPECT_FALSE(ann.Events().HasRegistered());
  EXPECT_TRUE(Await(ann.Events().DoGlobalRegistration()));
  EXPECT_TRUE(ann.Events().HasRegistered());

  // The next start-up reads both registrations and the event's board from the service.
  StartUp(ann);
  EXPECT_TRUE(ann.Events().HasRegistered());
  const EventInstance* again = ann.Events().GetEventInstanceById(kJourney);
  EXPECT_TRUE(again->IsRegistered());
  ASSERT_NE(again->Leaderboard(), nullptr);
  ASSERT_TRUE(again->Leaderboard()->Me.has_value());
  EXPECT_EQ(again->Leaderboard()->Me->PlayerId, ann.PlayerId);
}

TEST_F(EventsOnLocalServicesTest, TheListsFollowTheGameClockWithItsOffsetAgainstTheSeededWindows) {
  Player ann = NewPlayer();
  const Common::DateTime anchor = Anchor(ann);
  struct Step {
    std::int64_t offsetSeconds;  // from the first start, as the developer's offset moves the game clock
    std::vector<std::int64_t> active;
    std::vector<std::int64_t> ended;
    std::vector<std::int64_t> upcoming;
  };
  // The daily boards follow each other a day apart; the weekly one runs the whole week.
  const std::vector<Step> steps = {
      {-kHour - 1,
       {},
       {},
       {kHighScore, kWeekend, kJourney, kMilestones, kDailyHighScore, kDailyTotalScore, kDailyWins, kWeeklyWins}},
      {-kHour,
       {kHighScore, kJourney, kMilestones, kDailyHighScore, kWeeklyWins},
       {},
       {kWeekend, kDailyTotalScore, kDailyWins}},
      {kDay - 1,
       {kHighScore, kJourney, kMilestones, kDailyTotalScore, kWeeklyWins},
       {kDailyHighScore},
       {kWeekend, kDailyWins}},
      {kDay,
       {kHighScore, kWeekend, kJourney, kMilestones, kDailyTotalScore, kWeeklyWins},
       {kDailyHighScore},
       {kDailyWins}},
      {2 * kDay - kHour,
       {kHighScore, kWeekend, kJourney, kMilestones, kDailyWins, kWeeklyWins},
       {kDailyHighScore, kDailyTotalScore},
       {}},
      {3 * kDay - kHour,
       {kWeekend, kJourney, kMilestones, kWeeklyWins},
       {kHighScore, kDailyHighScore, kDailyTotalScore, kDailyWins},
       {}},
      {3 * kDay,
       {kJourney, kMilestones, kWeeklyWins},
       {kHighScore, kWeekend, kDailyHighScore, kDailyTotalScore, kDailyWins},
       {}},
      {5 * kDay - kHour,
       {kMilestones, kWeeklyWins},
       {kHighScore, kWeekend, kJourney, kDailyHighScore, kDailyTotalScore, kDailyWins},
       {}},
      {7 * kDay - kHour,
       {},
       {kHighScore, kWeekend, kJourney, kMilestones, kDailyHighScore, kDailyTotalScore, kDailyWins, kWeeklyWins},
       {}},
  };
  const std::size_t posts = EventPosts();
  for (const Step& step : steps) {
    clock.Set(anchor + TimeSpan::FromSeconds(static_cast<double>(step.offsetSeconds)));
    EXPECT_EQ(Ids(ann.Events().GetCurrentActiveEvents()), step.active) << step.offsetSeconds;
    EXPECT_EQ(Ids(ann.Events().GetEndedEvents()), step.ended) << step.offsetSeconds;
    EXPECT_EQ(Ids(ann.Events().GetUpcomingEvents()), step.upcoming) << step.offsetSeconds;
  }
  EXPECT_EQ(EventPosts(), posts) << "the lists ask the service nothing";
}

// The daily boards run as server events: on each of the first days the sample
// content's daily cycle names a type whose running event of a day the seeds
// hold, and each type of the weekly cycle has a running event of a week.
TEST_F(EventsOnLocalServicesTest, TheSeededBoardsServeTheSampleCyclesOfTheFirstDays) {
  Player ann = NewPlayer();
  const game::EntityTemplate* feature =
      content.Manager().GetEntityTemplateById(Game::KnownETs::FeatureDailyLeaderboards);
  ASSERT_NE(feature, nullptr);
  const game::DailyLeaderboardComponent& tuning = feature->components().daily_leaderboard();
  // The ids of the running events of that board type and that cycle's length, as the board lookup matches them.
  const auto running = [&](game::DailyLeaderboardType type, bool isWeekly) {
    const game::DailyLeaderboardEventKind kind = game::GetDailyLeaderboardEventKind(type);
    std::vector<std::int64_t> found;
    for (const EventInstance* event : ann.Events().GetCurrentActiveEvents()) {
      if (event->Configuration == nullptr ||
          static_cast<std::int32_t>(event->Configuration->Scope.Type) != kind.eventType ||
          !game::IsEventOfCycleLength(tuning, isWeekly, event->EndsOn - event->StartsOn))
        continue;
      for (const auto& action : event->Configuration->Registration.RegistrationActions) {
        if (static_cast<std::int32_t>(action.ActionType) == kind.actionType) found.push_back(event->UniqueId);
      }
    }
    return found;
  };
  const Common::DateTime anchor = Anchor(ann);
  const std::vector<std::int64_t> daily = {kDailyHighScore, kDailyTotalScore, kDailyWins};
  const std::vector<std::int64_t> weekly = {kWeeklyWins, kWeeklyTotalScore};
  ASSERT_EQ(tuning.weekly_cycle_size(), static_cast<int>(weekly.size()));
  for (std::int32_t day = 0; day < static_cast<std::int32_t>(daily.size()); ++day) {
    SCOPED_TRACE(day);
    clock.Set(anchor + TimeSpan::FromSeconds(static_cast<double>(day * kDay)));
    const std::optional<game::DailyLeaderboardType> type = game::GetCycleType(tuning.daily_cycle(), day);
    ASSERT_TRUE(type.has_value());
    EXPECT_EQ(running(*type, false), (std::vector<std::int64_t>{daily[static_cast<std::size_t>(day)]}));
    for (std::int32_t index = 0; index < tuning.weekly_cycle_size(); ++index) {
      const std::optional<game::DailyLeaderboardType> weeklyType = game::GetCycleType(tuning.weekly_cycle(), index);
      ASSERT_TRUE(weeklyType.has_value());
      EXPECT_EQ(running(*weeklyType, true), (std::vector<std::int64_t>{weekly[static_cast<std::size_t>(index)]}))
          << index;
    }
  }
}

// The daily high score board comes back on the third day as an event of its
// own, which the next start-up runs; the ranking challenge's week and day run
// from the first start, and the day is followed by the next.
TEST_F(EventsOnLocalServicesTest, RecurringBoardsAndTheRankingChallengeRunOnTheClient) {
  Player ann = NewPlayer();
  EXPECT_TRUE(Lists(ann.Events().GetUpcomingEvents(), kDailyHighScore + kSecond));
  for (const std::int64_t id : {kRankingWeek, kRankingDay}) {
    EXPECT_TRUE(Lists(ann.Events().GetCurrentActiveEvents(), id)) << id;
  }
  const EventInstance* week = ann.Events().GetEventInstanceById(kRankingWeek);
  const EventInstance* day = ann.Events().GetEventInstanceById(kRankingDay);
  ASSERT_NE(week, nullptr);
  ASSERT_NE(day, nullptr);
  EXPECT_TRUE(week->Configuration->Scope.IsRankingChallengeWeekly());
  EXPECT_TRUE(day->Configuration->Scope.IsRankingChallengeDaily());
  EXPECT_EQ(day->StartsOn, week->StartsOn) << "the first day opens the week";
  const EventInstance* nextDay = ann.Events().GetEventInstanceById(kRankingDay + kSecond);
  ASSERT_NE(nextDay, nullptr);
  EXPECT_EQ(nextDay->StartsOn, day->EndsOn);

  MoveClocks(3 * kDay);
  StartUp(ann);
  EXPECT_TRUE(Lists(ann.Events().GetEndedEvents(), kDailyHighScore)) << "the first window stays to claim";
  EventInstance* again = ann.Events().GetEventInstanceById(kDailyHighScore + kSecond);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->HasStarted());
  EXPECT_FALSE(again->HasEnded());
  EXPECT_EQ(again->TemplateName, "DailyHighScoreBoard");
  ASSERT_TRUE(Await(again->BeginRegister()));
  ASSERT_TRUE(Await(again->UpdateScore(120, false)));
  EventLeaderboard* board = Await(ann.Events().GetLeaderboardForEvent(*again));
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(Rows(*board), (std::vector<std::pair<std::int64_t, std::int32_t>>{{ann.PlayerId, 120}}));
  EXPECT_TRUE(Lists(ann.Events().GetCurrentActiveEvents(), kRankingDay + 3 * kSecond));
}

TEST_F(EventsOnLocalServicesTest, EverySeededEventParsesOnTheClient) {
  Player ann = NewPlayer();
  std::ifstream file(services.SeedsDirectory() / "events.json");
  const Common::JsonValue seeds = Common::JsonValue::parse(file);
  ASSERT_FALSE(seeds["events"].empty());
  // Recurring seeds list more than one window; every seed lists one, a yearly one perhaps only its next.
  const auto& listed = ann.Events().Catalog()->AllEvents();
  ASSERT_GE(listed.size(), seeds["events"].size());
  for (const auto& seed : seeds["events"]) {
    SCOPED_TRACE(seed["uniqueId"].get<std::int64_t>());
    const auto occurrence = std::ranges::find(listed, seed["templateName"].get<std::string>(),
                                              [](const auto& instance) { return instance->TemplateName; });
    ASSERT_NE(occurrence, listed.end());
    const EventInstance* event = occurrence->get();
    ASSERT_NE(event->Configuration, nullptr);
    const Common::JsonValue& configuration = seed["configuration"];
    const EventConfiguration& parsed = *event->Configuration;
    EXPECT_EQ(event->TemplateName, seed["templateName"].get<std::string>());
    EXPECT_EQ(event->EndsOn - event->StartsOn,
              TimeSpan::FromSeconds(static_cast<double>(seed["durationSeconds"].get<std::int64_t>())));
    // The rulesets travel as JSON text and are kept as received.
    EXPECT_EQ(Common::JsonValue::parse(parsed.Registration.RulesetRaw), configuration["Registration"]["Ruleset"]);
    EXPECT_EQ(Common::JsonValue::parse(parsed.Scoring.RulesetRaw), configuration["Scoring"]["Ruleset"]);
    EXPECT_FALSE(parsed.Registration.RegistrationActions.empty());
    EXPECT_FALSE(parsed.Scoring.ScoringActions.empty());
    EXPECT_EQ(parsed.Scoring.PrimaryScoreName, configuration["Scoring"]["PrimaryScoreName"].get<std::string>());
    EXPECT_FALSE(parsed.Presentation.FullNameKey.empty());
    const Common::JsonValue& tiers = configuration["RewardStructure"]["Tiers"];
    ASSERT_EQ(parsed.Rewards.PrizeTiers.size(), tiers.size());
    for (std::size_t i = 0; i < tiers.size(); ++i) {
      EXPECT_EQ(parsed.Rewards.PrizeTiers[i].Rewards.size(), tiers[i]["Rewards"]["Grants"].size()) << i;
      EXPECT_EQ(parsed.Rewards.PrizeTiers[i].EndThreshold, tiers[i]["EndThreshold"].get<std::int32_t>()) << i;
    }
    const bool isJourney = configuration["Scope"].contains("Journey");
    EXPECT_EQ(parsed.Scope.IsJourney(), isJourney);
    if (isJourney) {
      ASSERT_NE(parsed.Scope.Journey, nullptr);
      const auto& generation = configuration["Scope"]["Journey"]["GenerationConfig"];
      const DuelJourneyConfiguration& journey = parsed.Scope.Journey->djConfig;
      EXPECT_EQ(journey.levels.size(), generation["Levels"].size());
      EXPECT_EQ(journey.boards.size(), generation["Boards"].size());
      EXPECT_EQ(journey.reviveCosts.size(), generation["ReviveCosts"].size());
      ASSERT_EQ(journey.overrideConfigs.size(), generation["OverrideConfigs"].size());
      EXPECT_FALSE(journey.overrideConfigs.front().requirements.empty());
      EXPECT_TRUE(journey.bossConfig.has_value());
    }
  }
}

}  // namespace
}  // namespace Vevidu::Services::Social
