// A league season of the game's league manager against the local services:
// registration, points from match wins under the seeded live-ops multiplier
// and a bought booster, the season's end on the virtual clock, and the
// season reward claimed into the player record once.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "common/time/ITimeProvider.h"
#include "content/grants/GrantContext.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "features/leagues/ActivateLeagueBoosterCommand.h"
#include "features/leagues/ClaimLeagueRewardsCommand.h"
#include "features/leagues/GameLeagueManager.h"
#include "features/leagues/LeagueCommands.h"
#include "features/leagues/LeaguesTestBed.h"
#include "player/Player.h"
#include "services/social/PlayerProfile.h"
#include "services/social/SocialManager.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/leagues/LeagueConfiguration.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/leagues/LeagueReward.h"
#include "services/social/matches/Match.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"
#include "tools/localservices/testing/TestAccounts.h"

#ifndef VEVIDU_SAMPLE_CONTENT_PACK
#error "VEVIDU_SAMPLE_CONTENT_PACK must name the compiled sample content"
#endif

namespace Vevidu::Game {
namespace {

using Testing::LeaguesTestContent;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAppId = 7001;
// The seed's season length.
constexpr std::int64_t kSeason = 3'600;

// The clock the league client reads: the service clock itself, so that both
// stand at the same instant when the test moves it.
class ServiceClock : public Common::ITimeProvider {
 public:
  // Keeps a reference, so the host must outlive the clock; the fixture declares its services
  // before its clock for that.
  explicit ServiceClock(const Tools::LocalServices::ServiceHost& host) : host_(host) {}
  Common::DateTime GetGameTime() const override { return Common::DateTime::FromUtcTimePoint(host_.Now()); }

 private:
  const Tools::LocalServices::ServiceHost& host_;
};

// The constructor arranges only global state and the player record. Signing in needs a running
// loop, so it is left to Start, which each test calls first; until then the storage, social and
// manager pointers are null.
class LeagueSeasonOnLocalServicesTest : public ::testing::Test {
 protected:
  LeagueSeasonOnLocalServicesTest() {
    Engine::HttpClientSettings settings;
    // The client checks the local host's certificate against this authority, so it has to be set
    // before the first request goes out.
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    Engine::Files::SetPersistentDataPath(pictures.Path());
    // The seeded reward grants name templates of the sample content.
    ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager());
    LeagueCommands::Register(bed.Registry);
    (*bed.Record().mutable_flags())[LeaguesTestContent::LeaguesFlag] = 1;
    (*bed.Record().mutable_flags())[LeaguesTestContent::BoosterFlag] = 1;
    // The player's clock is a separate one that keeps the time it was given, so it is set to the
    // host's time here and again after each move.
    SyncPlayerClock();
  }
  ~LeagueSeasonOnLocalServicesTest() override {
    // The locator holds a plain pointer to the manager, so it is cleared before the manager goes.
    // The HTTP client is shared by the whole process and gets its default settings back for the
    // next test.
    ServiceLocator::SetLeagues(nullptr);
    manager.reset();
    Engine::HttpClient::Main().SetSettings({});
  }

  template <class T>
  T Await(const Engine::Task<T>& task) {
    // Replies arrive while frames run, so waiting means running frames. Completion is looked at
    // first: a task that is already done takes no frame from the predicate.
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // Builds the chain in the order its parts need each other: the account gives the tokens, the
  // social manager takes the storage manager, and the league manager takes a reference to the
  // social manager's leagues. The result is left in members because the ASSERT macros need a
  // function that returns void.
  void Start() {
    const auto account = Tools::LocalServices::CreateTestAccount(services.Host(), requests, kAppId, "season-device",
                                                                 [this](auto task) { return Await(task); });
    storage = std::make_unique<Services::Storage::StorageManager>(requests, services.Host().BaseUrl());
    (void)Await(storage->Init(kAppId, account.GameToken, account.UserToken, "1.0.0", account.DeviceId, false));
    // The integrity salt is read from the host itself, so that client and service work with the
    // same one.
    social = std::make_unique<Services::Social::SocialManager>(
        requests, storage.get(),
        Services::Social::SocialEndpoint{.ServicesBaseUrl = services.Host().BaseUrl(),
                                         .IntegritySalt = services.Host().Social().IntegritySalt()});
    const auto started = Await(social->Init(kAppId, account.GameToken, account.UserToken, "1.0.0", account.DeviceId,
                                            "{}", 3, false, "EN", &clock, false, {}, nullptr, false));
    ASSERT_TRUE(started.Successful) << started.ErrorCode;
    ASSERT_NE(social->Leagues(), nullptr);
    manager = std::make_unique<GameLeagueManager>(*social->Leagues(), social->LiveOps());
  }

  void SyncPlayerClock() { bed.Time.Set(Common::DateTime::FromUtcTimePoint(services.Host().Now())); }
  // Moves the host's clock and the player's together; the league client reads the host's clock
  // directly and needs no step of its own. The extra 100 ms put the clock just past the given
  // second, not on the boundary.
  void MoveClocksTo(std::int64_t unixSeconds) {
    const std::chrono::system_clock::time_point target{std::chrono::seconds(unixSeconds) +
                                                       std::chrono::milliseconds(100)};
    // The host's time already contains the offset in force, so only the remaining distance is
    // added: with 10 s set and a target 5 s ahead, the offset becomes 15 s.
    offset_ += target - services.Host().Now();
    services.Host().SetClockOffset(offset_);
    SyncPlayerClock();
  }
  std::int32_t Coins() { return bed.Player().GetResourceValue(KnownETs::Coins, bed.Time.GameTime(), true); }

  // Members are built in this order and destroyed in reverse, so each one that borrows another
  // comes after it: the clock after the services, social after storage and requests, the manager
  // after social.
  Game::HubScope hubs;
  PlayerTestBed bed{LeaguesTestContent::Pack()};
  LocalServicesTestBed services;
  Common::TempDirectory pictures;
  Engine::TestLoop loop;
  Common::HttpRequestManager requests;
  ServiceClock clock{services.Host()};
  TestContentManager content{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};
  std::unique_ptr<Services::Storage::StorageManager> storage;
  std::unique_ptr<Services::Social::SocialManager> social;
  std::unique_ptr<GameLeagueManager> manager;

 private:
  // The whole offset given to the host so far, not the last step.
  std::chrono::nanoseconds offset_{0};
};

// Follows one player through a whole season. The numbers build on each other: 21 and 19 points
// make the 40 on the board, and 500 coins less the booster's 100 plus the reward's 300 make the
// final 700.
TEST_F(LeagueSeasonOnLocalServicesTest, ASeasonIsPlayedEndedAndItsRewardClaimedOnce) {
  Start();
  ASSERT_TRUE(manager->IsEnabled());
  ASSERT_EQ(manager->Service().Configuration()->Tiers.size(), 13U);
  EXPECT_FALSE(manager->IsRegistered());
  // Before registration there is no place on a board, which reads as -1.
  EXPECT_EQ(manager->Position(), -1);
  ASSERT_TRUE(Await(manager->RegisterIfRequired()));
  ASSERT_TRUE(manager->IsRegistered());
  // Registration lands in the second tier of the ladder, which is why the promotion at the end is
  // expected to lead to Beginner3.
  EXPECT_EQ(manager->CurrentTier()->Id, "Beginner2");
  EXPECT_FALSE(Await(manager->RegisterIfRequired())) << "registered once";

  // Won matches report through their record. The seeded window multiplies
  // every action by 1.5: a hard win's 14 become 21.
  ServiceLocator::SetLeagues(manager.get());
  Services::Social::Match hardWin;
  hardWin.Difficulty = "Hard";
  EXPECT_TRUE(Await(hardWin.LogLeaguePoints()));
  // The first booster tier, bought with coins, adds 25 % on top: 15 become 19 (18.75).
  bed.Player().GrantResource(KnownETs::Coins, 500, bed.Time.GameTime(), GrantContext(GrantContextType::Admin));
  ASSERT_TRUE(bed.Execute(ActivateLeagueBoosterCommand::Create(false, false, 0, -1)).successful());
  EXPECT_EQ(Coins(), 400);
  // The quoted value is checked before the award, so a wrong multiplier shows here and not only in
  // the sum of 40 below.
  EXPECT_EQ(manager->GetLeaguePointsForAction("WinMatch", 1, true), 19);
  EXPECT_TRUE(Await(Services::Social::Match().LogLeaguePoints()));

  // The award dirtied the board; the tick refreshes it.
  ASSERT_TRUE(Await(manager->RefreshLeaderboard()));
  // The awaited refresh has just fetched the board, so it is marked dirty by hand to see that
  // Update alone gets it fetched again.
  manager->DirtyLeaderboard();
  ASSERT_TRUE(manager->Service().LeagueLeaderboard()->IsDirty);
  manager->Update();
  Engine::PumpUntil(loop, [&] {
    loop.Frame(0.05);
    return !manager->Service().LeagueLeaderboard()->IsDirty;
  });
  EXPECT_EQ(manager->Service().CurrentPlayer()->LeaguePoints, 40);
  EXPECT_EQ(manager->Position(), 1);
  EXPECT_GT(manager->TimeTillNextLeague().TotalSeconds(), 0);
  EXPECT_EQ(manager->GetFirstUnclaimedReward(), nullptr);

  // The season ends; the first request of the next one settles it.
  const std::int64_t base = manager->Service().Configuration()->RecurBaseTime;
  // Season 1 runs for 3,600 seconds from the base time, so this stands 0.1 s into season 2.
  MoveClocksTo(base + kSeason);
  ASSERT_TRUE(Await(manager->RefreshLeaderboard()));
  EXPECT_EQ(manager->Service().CurrentSeason(), 2);
  const Services::Social::LeagueReward* reward = manager->GetFirstUnclaimedReward();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->Season, 1);
  // 0-based: 0 is first place.
  EXPECT_EQ(reward->Position, 0);
  EXPECT_TRUE(reward->DidPromote);
  EXPECT_EQ(manager->CurrentTier()->Id, "Beginner3");

  // Claimed into the record once: it is no longer offered, even before the server hears of it.
  ASSERT_TRUE(reward->Reward);
  const auto claim =
      ClaimLeagueRewardsCommand::Create(reward->Season, reward->Position, reward->Note, &reward->Reward->Rewards);
  ASSERT_TRUE(bed.Execute(claim).successful());
  EXPECT_EQ(Coins(), 700);
  EXPECT_EQ(manager->GetFirstUnclaimedReward(), nullptr);
  // The same command runs a second time and still succeeds, but grants nothing: the balance stays
  // at 400 + 300 = 700.
  ASSERT_TRUE(bed.Execute(claim).successful());
  EXPECT_EQ(Coins(), 700);
  // Until here the claim stood only in the player record. This call reports it to the service, and
  // the reward's own mark is checked after it.
  EXPECT_TRUE(Await(manager->MarkLeagueRewardSeen(manager->Service().GetRewardForSeason(1), 40)));
  EXPECT_TRUE(manager->Service().GetRewardForSeason(1)->Claimed);
}

// Points the service never acknowledged within their season are that season's: after its end they are let go, so one
// it counted before the end stays counted there and none reaches the next season.
TEST_F(LeagueSeasonOnLocalServicesTest, PointsOwedAtASeasonsEndCountForItOrAreLetGoNeverForTheNext) {
  using Tools::LocalServices::FaultKind;
  using Tools::LocalServices::FaultRule;
  Start();
  ASSERT_TRUE(Await(manager->RegisterIfRequired()));
  // Sums the points of the requests the player record still holds as owed, which is where an
  // unacknowledged award waits.
  const auto owedPoints = [&] {
    std::int32_t points = 0;
    for (const auto& request : bed.Record().owed_service_requests()) points += request.league_score().amount();
    return points;
  };
  // Awards one win while the given fault hits score increments, and returns by how much the owed
  // points grew. The fault is cleared before returning, so the requests that follow get through.
  const auto awardWhile = [&](FaultKind kind) {
    services.Host().Faults().Add({.Path = "/SocialCompressed",
                                  .Action = "League",
                                  .Kind = kind,
                                  .Times = FaultRule::Always,
                                  .FamilyAction = "IncrementScore"});
    // An earlier award may still be owed, so the difference is taken: if the debt goes from 15 to
    // 30, this award was worth 15.
    const std::int32_t before = owedPoints();
    EXPECT_FALSE(Await(manager->LogLeagueAction("WinMatch", 1)));
    services.Host().Faults().Clear();
    return owedPoints() - before;
  };
  // One award without a fault gives the baseline that the final score is compared with.
  ASSERT_TRUE(Await(manager->LogLeagueAction("WinMatch", 1)));
  ASSERT_TRUE(Await(manager->RefreshLeaderboard()));
  const std::int32_t acknowledged = manager->Service().CurrentPlayer()->LeaguePoints;
  ASSERT_GT(acknowledged, 0);
  // Cut before the service handles it: never counted.
  const std::int32_t neverHeard = awardWhile(FaultKind::CloseBeforeReply);
  // Counted, then every reply lost.
  const std::int32_t counted = awardWhile(FaultKind::Status);
  // Both must be above zero, or the final sum would hold whether or not the points were told
  // apart.
  ASSERT_GT(neverHeard, 0);
  ASSERT_GT(counted, 0);

  const std::int64_t base = manager->Service().Configuration()->RecurBaseTime;
  MoveClocksTo(base + kSeason);
  // The tick after the season's end is what deals with the debt; frames then run until the record
  // owes nothing.
  manager->Update();
  Engine::PumpUntil(loop, [&] {
    loop.Frame(0.05);
    return bed.Record().owed_service_requests().empty();
  });
  ASSERT_TRUE(Await(manager->RefreshLeaderboard()));
  EXPECT_EQ(manager->Service().CurrentSeason(), 2);
  EXPECT_EQ(manager->Service().CurrentPlayer()->LeaguePoints, 0) << "nothing of season 1 counts in season 2";
  const Services::Social::LeagueReward* reward = manager->Service().GetRewardForSeason(1);
  ASSERT_NE(reward, nullptr);
  ASSERT_NE(reward->FinalLeaderboard, nullptr);
  ASSERT_TRUE(reward->FinalLeaderboard->Me);
  // With 15 points for each of the three wins the final score is 30: the acknowledged win and the
  // one whose reply was lost, counted once, without the one the service never handled.
  EXPECT_EQ(reward->FinalLeaderboard->Me->Score, acknowledged + counted);
}

}  // namespace
}  // namespace Vevidu::Game
