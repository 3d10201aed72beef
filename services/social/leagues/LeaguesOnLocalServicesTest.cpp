// The league client against the local services: a season from registration
// to the claims with three players and bots in one division, the service
// clock moved across the season's end, and a lost reply of an increment.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "common/time/ITimeProvider.h"
#include "content/testing/TestContentManager.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "services/social/PlayerProfile.h"
#include "services/social/SocialManager.h"
#include "services/social/leagues/LeagueManager.h"
#include "services/social/leagues/LeagueReward.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

#ifndef VEVIDU_SAMPLE_CONTENT_PACK
#error "VEVIDU_SAMPLE_CONTENT_PACK must name the compiled sample content"
#endif

namespace Vevidu::Services::Social {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAppId = 7001;
// The seed's season length.
constexpr std::int64_t kSeason = 3'600;

// The game clock the league manager reads: the service clock itself, so
// that both stand at the same instant when a test moves it.
class GameClock : public Common::ITimeProvider {
 public:
  // Keeps only a reference, so the host must outlive the clock.
  explicit GameClock(const Tools::LocalServices::ServiceHost& host) : host_(host) {}
  Common::DateTime GetGameTime() const override { return Common::DateTime::FromUtcTimePoint(host_.Now()); }

 private:
  const Tools::LocalServices::ServiceHost& host_;
};

// One account with its own managers. Social is declared after Storage and so is destroyed first,
// while the storage object it was given still exists. Both sit behind pointers, so moving a Player
// leaves their addresses unchanged.
struct Player {
  std::int64_t PlayerId = 0;
  std::unique_ptr<Storage::StorageManager> Storage;
  std::unique_ptr<SocialManager> Social;

  // Dereferences without a check: call it only while Social is held.
  LeagueManager& Leagues() const { return *Social->Leagues(); }
};

// Gives each test its own service host, request manager and loop, and makes players whose managers
// all read the same clock. A test moves time through the host, and the players' game clock
// follows.
class LeaguesOnLocalServicesTest : public ::testing::Test {
 protected:
  LeaguesOnLocalServicesTest() {
    Engine::HttpClientSettings settings;
    // The client has to know the host's certificate authority before the first request goes out to
    // it.
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    Engine::Files::SetPersistentDataPath(pictures.Path());
    Game::ServiceLocator::SetGlobalEntityTemplateManager(&content.Manager());
  }
  // Main()'s settings would outlast the fixture, so the defaults are put back.
  ~LeaguesOnLocalServicesTest() override { Engine::HttpClient::Main().SetSettings({}); }

  // Runs the loop until the task has completed, then gives its result. Completion is tested before
  // a frame is run, so the predicate adds no frame for a task that is already done.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  // A new account started once, by default allowing bots in its division.
  Player NewPlayer(bool allowsBots = true) {
    Player player;
    // The counter is raised first, giving "league-device-1", "league-device-2" and so on, so that
    // each account has a credential key of its own.
    const std::string device = "league-device-" + std::to_string(++devices_);
    const Common::JsonValue body = {{"appId", kAppId},
                                    {"credentials", {{{"credentialType", 1}, {"credentialKey", device}}}}};
    const auto reply = Await(requests.Post(services.Host().BaseUrl() + "/Identity", body.dump(),
                                           {{"Action", "CreateAccount"}}, true, {}, false));
    const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
    player.PlayerId = account["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
    // Two tokens come back: one for the game account and one for the account around it. The
    // managers' Init calls take both.
    const std::string gameToken = account["gameAccounts"][0]["sessionToken"].get<std::string>();
    const std::string userToken = account["sessionToken"].get<std::string>();
    // Ties the game token to the player in the storage service before the storage manager starts
    // with that token.
    services.Host().Storage().GrantGameSession(gameToken, player.PlayerId);
    player.Storage = std::make_unique<Storage::StorageManager>(requests, services.Host().BaseUrl());
    (void)Await(player.Storage->Init(kAppId, gameToken, userToken, "1.0.0", device, false));
    player.Social =
        std::make_unique<SocialManager>(requests, player.Storage.get(),
                                        SocialEndpoint{.ServicesBaseUrl = services.Host().BaseUrl(),
                                                       .IntegritySalt = services.Host().Social().IntegritySalt()});
    const InitSocialResult started = Await(player.Social->Init(kAppId, gameToken, userToken, "1.0.0", device, "{}", 3,
                                                               allowsBots, "EN", &clock, false, {}, nullptr, false));
    // An ASSERT_ macro needs a function returning void, so a failed start is only recorded here
    // and the player is still returned.
    EXPECT_TRUE(started.Successful) << started.ErrorCode;
    return player;
  }

  // Moves both clocks to a tenth of a second past the start of the given Unix second.
  void MoveClocksTo(std::int64_t unixSeconds) {
    // The extra 100 ms keep the instant clear of the boundary itself. One second before a season's
    // end this leaves 0.9 seconds of the season for the requests that follow.
    const std::chrono::system_clock::time_point target{std::chrono::seconds(unixSeconds) +
                                                       std::chrono::milliseconds(100)};
    // Now() already includes the earlier shift, so the difference is added to the total and the
    // total is set again. With a shift of 50 s and a target 3,600 s ahead, the new shift is 3,650
    // s.
    serviceOffset_ += target - services.Host().Now();
    services.Host().SetClockOffset(serviceOffset_);
  }

  // The client's season on the game clock and the service's, as the refreshed profile reports it.
  void ExpectSeasonsAgree(Player& player, std::int32_t season) {
    // The refresh has to come first, as PlayerSeason() reports what the last profile said. A
    // failed ASSERT_ leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(Await(player.Leagues().RefreshLeaderboard()));
    EXPECT_EQ(player.Leagues().CurrentSeason(), season);
    EXPECT_EQ(player.Leagues().PlayerSeason(), season);
  }

  // Counts the league requests recorded since the host started, resent ones included. Tests take
  // the number before and after a step and compare the difference.
  std::size_t LeaguePosts() {
    std::size_t count = 0;
    for (const auto& request : services.Host().RecordedRequests()) count += request.Action == "League" ? 1 : 0;
    return count;
  }

  // Keeps the board's own order, so comparing the rows checks the ranking as well as the scores.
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
  // Built from services, so it must stay declared below it.
  GameClock clock{services.Host()};
  Game::TestContentManager content{std::filesystem::path(VEVIDU_SAMPLE_CONTENT_PACK)};

 private:
  int devices_ = 0;
  // The whole shift given to the service clock so far, not the last step alone.
  std::chrono::nanoseconds serviceOffset_{0};
};

// Plays one season to its end with three players, then checks for each of them the settled result,
// the claim and the refusal of a second claim.
TEST_F(LeaguesOnLocalServicesTest, ASeasonEndsWithTheWinnerPromotedTheLastDemotedAndEachRewardClaimedOnce) {
  Player ann = NewPlayer();
  Player bo = NewPlayer();
  Player cy = NewPlayer();
  for (Player* player : {&ann, &bo, &cy}) {
    ASSERT_TRUE(player->Leagues().IsEnabled());
    EXPECT_FALSE(player->Leagues().IsRegistered());
    ASSERT_TRUE(Await(player->Leagues().RegisterForLeagues()));
    EXPECT_EQ(player->Leagues().CurrentLeague(), "Beginner2");
    ExpectSeasonsAgree(*player, 1);
  }
  // With the bots at 40 and 25, these scores put the players at positions 0, 2 and 4: one to
  // promote, one to stay and one to demote.
  ASSERT_TRUE(Await(ann.Leagues().UpdateScore(100)));
  ASSERT_TRUE(Await(bo.Leagues().UpdateScore(30)));
  ASSERT_TRUE(Await(cy.Leagues().UpdateScore(10)));
  EXPECT_EQ(ann.Leagues().CurrentPlayer()->LeaguePoints, 100);

  // The three share one division of five places, the seed's first two bots filling the rest.
  ASSERT_TRUE(Await(bo.Leagues().RefreshLeaderboard()));
  const auto& bots = bo.Social->Bots()->BotPlayerIds();
  // Stops the test here, because the expected rows below read bots[0] and bots[1].
  ASSERT_GE(bots.size(), 2U);
  // Kept to the end of the test, where its event id is compared with that of the next season's
  // board.
  const auto board = bo.Leagues().LeagueLeaderboard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(Rows(*board),
            (std::vector<std::pair<std::int64_t, std::int32_t>>{
                {ann.PlayerId, 100}, {bots[0], 40}, {bo.PlayerId, 30}, {bots[1], 25}, {cy.PlayerId, 10}}));
  ASSERT_TRUE(board->Me);
  // Ranks count from 0, so third place is 2.
  EXPECT_EQ(board->Me->Rank, 2);

  // The last second of season 1, then the first of season 2, on both clocks.
  const std::int64_t base = ann.Leagues().Configuration()->RecurBaseTime;
  // The season lasts 3,600 seconds: base + 3,599 still belongs to season 1, and base + 3,600 is
  // the first second of season 2.
  MoveClocksTo(base + kSeason - 1);
  ExpectSeasonsAgree(ann, 1);
  MoveClocksTo(base + kSeason);

  // What one player should find after the season: the position counted from 0, the movement, the
  // next league and the amount of the single grant.
  struct Outcome {
    Player* player;
    std::int32_t position;
    bool promoted;
    bool demoted;
    std::string newLeague;
    std::int32_t coins;
  };
  const std::vector<Outcome> outcomes = {
      {&ann, 0, true, false, "Beginner3", 300},
      {&bo, 2, false, false, "Beginner2", 100},
      {&cy, 4, false, true, "Beginner1", 20},
  };
  for (const Outcome& o : outcomes) {
    // The new league differs in each row, so it tells which player a failure belongs to.
    SCOPED_TRACE(o.newLeague);
    LeagueManager& leagues = o.player->Leagues();
    // The first request of the new season settles the old one.
    ExpectSeasonsAgree(*o.player, 2);
    EXPECT_EQ(leagues.CurrentLeague(), o.newLeague);
    EXPECT_EQ(leagues.CurrentPlayer()->LeaguePoints, 0);
    const LeagueReward* reward = leagues.GetFirstUnclaimedReward();
    ASSERT_NE(reward, nullptr);
    // Compares addresses: the first unclaimed reward and the one for season 1 must be the same
    // object.
    EXPECT_EQ(reward, leagues.GetRewardForSeason(1));
    EXPECT_EQ(reward->Position, o.position);
    EXPECT_EQ(reward->CompletedLeague, "Beginner2");
    EXPECT_EQ(reward->NewLeague, o.newLeague);
    EXPECT_EQ(reward->DidPromote, o.promoted);
    EXPECT_EQ(reward->DidDemote, o.demoted);
    // The tier is optional and its list may be empty, so both are asserted before the first grant
    // is read.
    ASSERT_TRUE(reward->Reward);
    ASSERT_EQ(reward->Reward->Rewards.size(), 1U);
    EXPECT_EQ(reward->Reward->Rewards[0].grant_amount(), o.coins);
    ASSERT_NE(reward->FinalLeaderboard, nullptr);
    ASSERT_TRUE(reward->FinalLeaderboard->Me);
    EXPECT_EQ(reward->FinalLeaderboard->Me->Rank, o.position);
    EXPECT_EQ(reward->FinalLeaderboard->Members.size(), 5U);

    EXPECT_TRUE(Await(leagues.ClaimLeagueReward(*reward)));
    // Looked up again instead of read through the earlier pointer, so the check sees what the
    // manager holds after the claim.
    ASSERT_NE(leagues.GetRewardForSeason(1), nullptr);
    EXPECT_TRUE(leagues.GetRewardForSeason(1)->Claimed);
    EXPECT_EQ(leagues.GetFirstUnclaimedReward(), nullptr);
    // A second claim is refused and leaves the reward marked as claimed.
    EXPECT_FALSE(Await(leagues.ClaimLeagueReward(*leagues.GetRewardForSeason(1))));
    EXPECT_TRUE(leagues.GetRewardForSeason(1)->Claimed);
  }
  // The winner's new division is of the league above, in the new season.
  ASSERT_NE(ann.Leagues().LeagueLeaderboard(), nullptr);
  EXPECT_NE(ann.Leagues().LeagueLeaderboard()->EventId, board->EventId);
}

TEST_F(LeaguesOnLocalServicesTest, AnIncrementWhoseReplyWasLostIsCountedOnceAfterTheRetry) {
  Player ann = NewPlayer();
  ASSERT_TRUE(Await(ann.Leagues().RegisterForLeagues()));
  ASSERT_TRUE(Await(ann.Leagues().UpdateScore(15)));
  // The service stores the increment, then the connection closes halfway through the reply.
  services.Host().Faults().Add({.Path = "/SocialCompressed", .Action = "League", .Kind = FaultKind::CloseMidBody});
  // Taken after the first score update, so the difference covers only the update that meets the
  // fault.
  const std::size_t before = LeaguePosts();
  EXPECT_TRUE(Await(ann.Leagues().UpdateScore(20)));
  EXPECT_EQ(LeaguePosts() - before, 2U) << "the worker sent the same body again";
  ASSERT_TRUE(Await(ann.Leagues().RefreshLeaderboard()));
  // 15 + 20 gives 35; counting the resent increment twice would give 55. The board's row is
  // checked below as well as the profile.
  EXPECT_EQ(ann.Leagues().CurrentPlayer()->LeaguePoints, 35);
  ASSERT_NE(ann.Leagues().LeagueLeaderboard(), nullptr);
  ASSERT_TRUE(ann.Leagues().LeagueLeaderboard()->Me);
  EXPECT_EQ(ann.Leagues().LeagueLeaderboard()->Me->Score, 35);
}

// A restart frees the social managers while a league command is on the wire:
// the reply's board is not parsed into the freed league manager.
TEST_F(LeaguesOnLocalServicesTest, ACommandWhoseManagersWentEndsUnsuccessfulWithoutThem) {
  Player ann = NewPlayer();
  ASSERT_TRUE(Await(ann.Leagues().RegisterForLeagues()));
  const std::size_t before = LeaguePosts();
  // The delay holds the reply back for 300 ms, so the managers are freed while the request is
  // still open.
  services.Host().Faults().Add({.Path = "/SocialCompressed",
                                .Action = "League",
                                .Kind = FaultKind::Delay,
                                .DelayTime = std::chrono::milliseconds(300)});
  // The task is held outside the managers, so it can still be awaited once they are gone.
  const Engine::Task<bool> scoring = ann.Leagues().UpdateScore(20);
  ann.Social.reset();
  // The task must still complete, with false, although its manager no longer exists. From here on
  // ann.Leagues() must not be called.
  EXPECT_FALSE(Await(scoring));
  EXPECT_EQ(LeaguePosts() - before, 1U) << "the reply came";
}

TEST_F(LeaguesOnLocalServicesTest, TheDeveloperActionsFillTheDivisionEndTheSeasonAndMoveTheLeague) {
  // Bots are not allowed for this player, so the division stays at one member until the developer
  // action fills it.
  Player ann = NewPlayer(false);
  LeagueManager& leagues = ann.Leagues();
  // Before registration the service refuses, and the reply still brings the player.
  EXPECT_FALSE(Await(leagues.AdminAction("FillLeagueWithBots")));
  ASSERT_NE(leagues.CurrentPlayer(), nullptr);
  EXPECT_FALSE(leagues.IsRegistered());

  ASSERT_TRUE(Await(leagues.RegisterForLeagues()));
  ASSERT_TRUE(Await(leagues.RefreshLeaderboard()));
  EXPECT_EQ(leagues.LeagueLeaderboard()->Members.size(), 1U) << "no bots without the player's consent";
  ASSERT_TRUE(Await(leagues.AdminAction("FillLeagueWithBots")));
  // 50 points are enough to lead the filled division, which the promotion after the simulated end
  // depends on.
  ASSERT_TRUE(Await(leagues.UpdateScore(50)));
  ASSERT_TRUE(Await(leagues.RefreshLeaderboard()));
  EXPECT_EQ(leagues.LeagueLeaderboard()->Members.size(), 5U);
  EXPECT_EQ(leagues.LeagueLeaderboard()->GetMyPosition(), 0);

  // Ends the season without moving the clocks; first place takes the player from Beginner2 to
  // Beginner3.
  ASSERT_TRUE(Await(leagues.AdminAction("SimulateEnd")));
  const LeagueReward* reward = leagues.GetFirstUnclaimedReward();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->Season, 1);
  EXPECT_TRUE(reward->DidPromote);
  EXPECT_EQ(leagues.CurrentLeague(), "Beginner3");

  struct Step {
    const char* action;
    bool granted;
    const char* league;
  };
  // The ladder's bottom end holds: no league below the first one.
  const std::vector<Step> steps = {{"AddLeagueTier", true, "Rookie1"},      {"SubLeagueTier", true, "Beginner3"},
                                   {"SubLeagueTier", true, "Beginner2"},    {"SubLeagueTier", true, "Beginner1"},
                                   {"SubLeagueTier", true, "Beginner1"},    {"AddLeagueTier", true, "Beginner2"},
                                   {"DoubleEverything", false, "Beginner2"}};
  // Order matters, as each step starts from the league the last one left. From Beginner3 one step
  // up gives Rookie1, and three down give Beginner1. The fourth is granted but stays there, and
  // the unknown action is refused without moving the player.
  for (const Step& step : steps) {
    EXPECT_EQ(Await(leagues.AdminAction(step.action)), step.granted) << step.action;
    EXPECT_EQ(leagues.CurrentLeague(), step.league) << step.action;
  }
}

}  // namespace
}  // namespace Vevidu::Services::Social
