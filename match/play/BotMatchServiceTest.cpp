// Bot matches and invitations of game clients on the in-process local
// services, with the service clock moved forward: scheduling windows,
// activation, the bot's prepared turn and chat line released when due (also
// across a restart), faults of the passes, and invitations between two
// clients.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <google/protobuf/util/json_util.h>

#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/TestLogSink.h"
#include "match/play/BotGameTicker.h"
#include "match/play/BotMatchScheduler.h"
#include "match/play/GameMatchManager.h"
#include "match/play/MatchInvitations.h"
#include "match/play/MatchTimeOuts.h"
#include "match/rules/BotTurnGenerator.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/testing/ServiceMatchClient.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Services::Social::ServiceMatchClient;
using Services::Social::ServiceMatchClients;
using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

// One game client on the local services: its social client, the game's
// match manager over it and a player record made current. The service clock
// and the game clock move together.
class BotMatchServiceTest : public ::testing::Test {
 protected:
  BotMatchServiceTest() {
    client = clients.NewClient();
    Sync();
    clients.Start(*client, &clock);
    bed.Record().set_id(client->PlayerId);
    ServiceLocator::SetTime(&clock);
    Bind();
  }
  ~BotMatchServiceTest() override {
    ServiceLocator::SetGameMatches(nullptr);
    ServiceLocator::SetProfiles(nullptr);
    bed.Pellmora.SetSocialMatches(&bed.Matches);
  }

  // The game side over the client's current match list, as the social start-up binds it.
  void Bind() {
    game = std::make_unique<GameMatchManager>();
    game->Init(client->Matches.get());
    bed.Pellmora.SetSocialMatches(client->Matches.get());
    ServiceLocator::SetGameMatches(game.get());
    ServiceLocator::SetProfiles(client->Social->Profiles());
  }
  // A new run of the game on the same account: a new match list from the initial reply.
  void Restart() {
    game.reset();
    clients.Start(*client, &clock);
    Bind();
  }
  void Advance(std::int64_t seconds) {
    offset += seconds;
    services.Host().SetClockOffset(std::chrono::seconds(offset));
    Sync();
  }
  void Sync() {
    // The service's clock is the machine's plus the offset.
    clock.Set(Common::DateTime::FromUtcTimePoint(std::chrono::system_clock::now()) +
              Common::TimeSpan::FromSeconds(static_cast<double>(offset)));
  }
  std::int64_t Now() const {
    return static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(clock.GameTime()));
  }
  // Waits for the task, then brings the game clock level with the service's
  // again. Engine time runs no faster than real time, so a slow service
  // cannot run a turn into its time limit.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!task.IsCompleted()) {
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("Timed out waiting on the network");
      clients.Loop.Frame(0.001);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Sync();
    return task.Result();
  }
  // Lets the command pipeline run what the passes enqueued.
  void RunCommands() {
    for (int i = 0; i < 20; ++i) {
      clients.Loop.Frame(0.05);
      bed.Simulation().Update();
    }
  }
  const std::vector<Services::Social::ScheduledBotMatch>& Scheduled() const {
    return client->Matches->Me()->ScheduledBotMatches;
  }
  std::vector<std::shared_ptr<Match>> BotMatches(const char* status = Match::MatchStatus_InProgress) const {
    std::vector<std::shared_ptr<Match>> found;
    for (const auto& [id, match] : client->Matches->AllMatches()) {
      if (match->IsBotMatch && match->Status == status) found.push_back(match);
    }
    return found;
  }
  // The player's turn of a bot match, sent with the bot's whole reply as its prepared turn.
  void PlayAgainstBot(const Match& match, std::int32_t botDelay, const std::string& chat, std::int32_t chatDelay) {
    game::MatchGameState state = *match.DeserializedGameState();
    google::protobuf::RepeatedPtrField<game::PlayerTurnScore> slots;
    ASSERT_TRUE(game::SubmitMatchTurn(state, game::CreatePlayerTurn(client->PlayerId, 40, 0, slots, 10)));
    const auto tuning = match.GetMatchTuning();
    ASSERT_TRUE(tuning);
    const auto botTurn = BotTurnGenerator::Generate(state, *tuning, false);
    ASSERT_TRUE(botTurn);
    game::MatchGameState next = state;
    ASSERT_TRUE(game::SubmitMatchTurn(next, botTurn->CreatePlayerTurn()));
    std::string nextJson;
    ASSERT_TRUE(google::protobuf::util::MessageToJsonString(next, &nextJson).ok());
    const auto sent = Await(game->PassTurn(match, state, "my turn", "", "", "", nextJson, botDelay, "the bot's turn",
                                           "Your move", "The bot played", game::CheckComplete(next), false,
                                           "The bot won the match", chat, chatDelay, {}));
    ASSERT_TRUE(sent.WasSuccessful) << sent.ErrorCode;
  }
  // A bot match found through quick play, started with its first state.
  std::shared_ptr<Match> QuickBotMatch() {
    const auto match = Await(game->BeginNewMatch("Default", 0, "en-US", true, false));
    if (match == nullptr) throw std::runtime_error("no bot match");
    return client->Matches->AllMatches().at(match->UniqueId);
  }

  LocalServicesTestBed services;
  ServiceMatchClients clients{services};
  Testing::MatchTestBed bed{Testing::LocalMatchDriver::Pack()};
  FakeTimeManager clock{Common::DateTime::FromUtcTimePoint(std::chrono::system_clock::now())};
  std::int64_t offset = 0;
  std::unique_ptr<ServiceMatchClient> client;
  std::unique_ptr<GameMatchManager> game;
};

TEST_F(BotMatchServiceTest, ABotMatchRunsFromItsScheduleToItsCompletionWithEachBotTurnReleasedOnce) {
  // A new player: one request in each window, and the early flag is set.
  const std::int64_t start = Now();
  ASSERT_EQ(Await(game->BotScheduler().ScheduleAndActivateBotGames()), 0);
  RunCommands();
  EXPECT_FALSE(game->BotScheduler().IsScheduling());
  ASSERT_EQ(Scheduled().size(), 3u);
  std::vector<std::int64_t> ahead;
  for (const auto& entry : Scheduled()) ahead.push_back(entry.FiresOn - start);
  std::sort(ahead.begin(), ahead.end());
  // The service's clock may run a second ahead of the one the pass read.
  EXPECT_GE(ahead[0], 3'600);
  EXPECT_LE(ahead[0], 14'400);
  EXPECT_GE(ahead[1], 46'800);
  EXPECT_LE(ahead[1], 86'400);
  EXPECT_GE(ahead[2], 90'000);
  EXPECT_LE(ahead[2], 172'800);
  EXPECT_EQ(bed.ActivePlayer().GetFlag(BotMatchScheduler::EarlyMatchScheduleFlag, -1), 1);
  EXPECT_TRUE(BotMatches().empty());

  // Past the early one: it is activated, started and counted.
  Advance(14'401);
  const std::string early = Scheduled().front().UniqueId;
  ASSERT_EQ(Await(game->BotScheduler().ScheduleAndActivateBotGames()), 0);
  RunCommands();
  for (const auto& entry : Scheduled()) EXPECT_NE(entry.UniqueId, early);
  auto running = BotMatches();
  ASSERT_EQ(running.size(), 1u);
  const std::string id = running.front()->UniqueId;
  EXPECT_NE(running.front()->DeserializedGameState(), nullptr);
  EXPECT_EQ(bed.Record().bot_match_create_count(), 1);

  // The player's turn goes out with the bot's turn due in 60 s and its chat line in 30 s.
  PlayAgainstBot(*running.front(), 60, "Good luck!", 30);
  ASSERT_NE(client->Matches->FindMatch(id)->PendingTurn, nullptr);
  Advance(10);
  EXPECT_EQ(Await(game->BotTicker().AdvanceBotGames()), 0);
  EXPECT_TRUE(client->Matches->FindMatch(id)->ChatMessages.empty());

  // The chat line falls due first.
  Advance(25);
  EXPECT_EQ(Await(game->BotTicker().AdvanceBotGames()), 0);
  const auto& messages = client->Matches->FindMatch(id)->ChatMessages;
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].Body, "Good luck!");
  EXPECT_NE(messages[0].SentBy, client->PlayerId);

  // A restart in between: the new run rebuilds the prepared turn from the service's record.
  Restart();
  ASSERT_NE(client->Matches->FindMatch(id)->PendingTurn, nullptr);
  Advance(30);
  std::vector<std::string> moves;
  const auto moved = game->BotTicker().OnBotMoveMade.Subscribe([&](const Match& m) { moves.push_back(m.UniqueId); });
  EXPECT_EQ(Await(game->BotTicker().AdvanceBotGames()), 1);
  EXPECT_EQ(Await(game->BotTicker().AdvanceBotGames()), 0);
  EXPECT_EQ(moves, std::vector<std::string>{id});
  const Match& done = *client->Matches->FindMatch(id);
  EXPECT_EQ(done.Status, Match::MatchStatus_Complete);
  EXPECT_EQ(done.GameEndDescription, "The bot won the match");
  EXPECT_EQ(done.ChatMessages.size(), 1u);
  // A refresh finds nothing more to release.
  Await(client->Matches->RefreshMatches(false));
  EXPECT_EQ(Await(game->BotTicker().AdvanceBotGames()), 0);
  RunCommands();
  EXPECT_EQ(bed.Record().bot_match_create_count(), 1);
}

}  // namespace
}  // namespace Vevidu::Game
