// Bot matches and invitations of game clients on the in-process local
// services, with the service clock moved forward: scheduling windows,
// activation, the bot's prepared turn and chat line released when due (also
// across a restart), faults of the passes, and invitations between two
// clients; a match started against another player asks for their presence.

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
#include "engine/net/HttpClient.h"
#include "match/play/BotGameTicker.h"
#include "match/play/BotMatchScheduler.h"
#include "match/play/GameMatchManager.h"
#include "match/play/MatchInvitations.h"
#include "match/play/MatchTimeOuts.h"
#include "match/rules/BotTurnGenerator.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/ports/ILocalNotifManager.h"
#include "player/ports/IPlayerPreferencesManager.h"
#include "player/rules/RequirementManager.h"
#include "schema/game/match/MatchGameState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/testing/ServiceMatchClient.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"
#include "ui/testing/FakeUXScriptManager.h"

namespace Vevidu::Game {
namespace {

using Services::Social::Match;
using Services::Social::ServiceMatchClient;
using Services::Social::ServiceMatchClients;
using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int32_t kSendCooldown = 3'600;
constexpr std::int32_t kReceiveCooldown = 1'800;
constexpr std::int32_t kDefaultDelay = 60;

// The match content, with the quiet-invitation features open and their tuning.
TestContentPack InvitationPack() {
  TestContentPack pack = Testing::LocalMatchDriver::Pack();
  // Written after the pack's own, so this global tuning is the one read.
  game::GlobalTuningComponent& tuning = Testing::AddGlobalTuning(pack);
  tuning.set_invitation_queue_retention_days(7);
  tuning.set_invitation_queue_retry_seconds(600);
  tuning.set_invitation_strike_limit(3);
  tuning.set_invitation_send_cooldown_rate(kSendCooldown);
  tuning.set_invitation_receive_cooldown_rate(kReceiveCooldown);
  tuning.set_invitation_default_delay_seconds(kDefaultDelay);
  tuning.set_invitation_accept_strike_limit(3);
  tuning.set_invitation_batch_size(5);
  tuning.set_invitation_power_user_threshold(10);
  pack.Add(KnownETs::QuietInvitesSend, "e_feature_quiet_invites_send").mutable_components()->mutable_feature();
  pack.Add(KnownETs::QuietInvitesQueue, "e_feature_quiet_invites_queue").mutable_components()->mutable_feature();
  return pack;
}

// One game client on the local services: its social client, the game's
// match manager over it and a player record made current. The service clock
// and the game clock stand at the same instant and move only by `Advance`, so
// the real seconds a busy machine takes over the replies never carry a match
// past a line the test puts it short of.
class BotMatchServiceTest : public ::testing::Test {
 protected:
  BotMatchServiceTest() {
    services.Host().PinClock(start);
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
    // The service's clock is the pinned start plus the offset.
    clock.Set(Common::DateTime::FromUtcTimePoint(start) + Common::TimeSpan::FromSeconds(static_cast<double>(offset)));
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
  // A bot match found through quick play, with its first state stored.
  std::shared_ptr<Match> QuickBotMatch() {
    const auto match = Await(game->BeginNewMatch("Default", 0, "en-US", true, false));
    if (match == nullptr) throw std::runtime_error("no bot match");
    // A match found in progress gets its first state when it is first opened.
    const auto started = Await(game->StartMatch(match, "en-US", false));
    if (!started) throw std::runtime_error("the bot match did not start");
    return client->Matches->AllMatches().at(match->UniqueId);
  }

  LocalServicesTestBed services;
  ServiceMatchClients clients{services};
  Testing::MatchTestBed bed{InvitationPack()};
  // A whole second, as the services count time.
  const std::chrono::system_clock::time_point start =
      std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  FakeTimeManager clock{Common::DateTime::FromUtcTimePoint(start)};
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

// A restart while the pass's release of a bot's turn is out: the pass never
// resumes into the gone manager, and the next run finds the turn released once.
TEST_F(BotMatchServiceTest, AManagerThatGoesWhileABotsTurnIsOutLeavesItsPassNothingToResumeInto) {
  ASSERT_EQ(Await(game->BotScheduler().ScheduleAndActivateBotGames()), 0);
  RunCommands();
  Advance(14'401);
  ASSERT_EQ(Await(game->BotScheduler().ScheduleAndActivateBotGames()), 0);
  RunCommands();
  const auto running = BotMatches();
  ASSERT_EQ(running.size(), 1u);
  const std::string id = running.front()->UniqueId;
  PlayAgainstBot(*running.front(), 60, "", 0);
  Advance(61);
  const Engine::Task<std::int32_t> pass = game->BotTicker().AdvanceBotGames();
  ASSERT_FALSE(pass.IsCompleted());
  game.reset();
  // The reply lands on a game without its manager, and whatever it sends next is answered too.
  do {
    ASSERT_TRUE(Engine::HttpClient::Main().AwaitReplies(std::chrono::seconds(20)));
    clients.Loop.Frame(0.001);
  } while (!Engine::HttpClient::Main().AwaitReplies(std::chrono::milliseconds(0)));
  Restart();
  Await(client->Matches->RefreshMatches(false));
  Await(game->BotTicker().AdvanceBotGames());
  EXPECT_EQ(client->Matches->FindMatch(id)->Status, Match::MatchStatus_Complete);
}

// The start-up's step and the frame's pass can begin together.
TEST_F(BotMatchServiceTest, TwoPassesBegunTogetherAskForEachWindowOnce) {
  const auto first = game->BotScheduler().ScheduleAndActivateBotGames();
  const auto second = game->BotScheduler().ScheduleAndActivateBotGames();
  EXPECT_EQ(Await(first), 0);
  EXPECT_EQ(Await(second), 0);
  RunCommands();
  EXPECT_FALSE(game->BotScheduler().IsScheduling());
  EXPECT_EQ(Scheduled().size(), 3u);
}

TEST_F(BotMatchServiceTest, AFailedActivationPanicsTheSchedulerYetTheNextPassStillRequestsMatches) {
  Engine::TestLogSink log;
  // One due match with the player at the limit: the pass asks for nothing and activates it.
  ASSERT_TRUE(Await(client->Matches->ScheduleBotMatch(-10, false, -1))->Successful);
  ASSERT_TRUE(Await(client->Matches->SetMatchLimit(1))->Successful);
  Advance(1);
  services.Host().Faults().Add({.Path = "/SocialCompressed",
                                .Action = "Match",
                                .Kind = FaultKind::Status,
                                .Status = 500,
                                .Times = FaultRule::Always});
  EXPECT_EQ(Await(game->BotScheduler().ScheduleAndActivateBotGames()), 0);
  services.Host().Faults().Clear();
  EXPECT_TRUE(game->BotScheduler().IsPanicked());
  EXPECT_FALSE(game->BotScheduler().IsScheduling());
  EXPECT_EQ(log.Matching("Failed to activate a bot match. Bailing").size(), 1u);
  EXPECT_TRUE(BotMatches().empty());

  // The next pass asks for its windows again but activates nothing while panicked.
  ASSERT_TRUE(Await(client->Matches->SetMatchLimit(20))->Successful);
  const std::size_t before = Scheduled().size();
  EXPECT_EQ(Await(game->BotScheduler().ScheduleAndActivateBotGames()), 0);
  EXPECT_GT(Scheduled().size(), before);
  EXPECT_TRUE(BotMatches().empty());
  EXPECT_EQ(log.Matching("Failed to activate a bot match. Bailing").size(), 1u);

  // Initialising the manager again lifts the mark: a due match is activated.
  game->Init(client->Matches.get());
  EXPECT_FALSE(game->BotScheduler().IsPanicked());
  ASSERT_TRUE(Await(client->Matches->ScheduleBotMatch(-10, false, -1))->Successful);
  Advance(1);
  EXPECT_EQ(Await(game->BotScheduler().ScheduleAndActivateBotGames()), 0);
  EXPECT_EQ(BotMatches().size(), 1u);
}

TEST_F(BotMatchServiceTest, ABotTickThatFailsHalfWayRunsAgainAndReleasesEachDueTurnOnce) {
  const auto first = QuickBotMatch();
  const auto second = QuickBotMatch();
  ASSERT_NE(first->UniqueId, second->UniqueId);
  PlayAgainstBot(*first, 5, "", 0);
  PlayAgainstBot(*client->Matches->AllMatches().at(second->UniqueId), 5, "", 0);
  Advance(6);
  // A listener that fails on the first bot move ends the pass half-way.
  std::vector<std::string> moves;
  const auto moved = game->BotTicker().OnBotMoveMade.Subscribe([&](const Match& m) {
    moves.push_back(m.UniqueId);
    if (moves.size() == 1) throw std::runtime_error("listener failed");
  });
  EXPECT_THROW(Await(game->BotTicker().AdvanceBotGames()), std::runtime_error);
  EXPECT_FALSE(game->BotTicker().IsTicking());
  EXPECT_EQ(BotMatches(Match::MatchStatus_Complete).size(), 1u);

  // The next second's tick starts a new pass, which releases only the turn still due.
  game->Update();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((game->BotTicker().IsTicking() || game->BotScheduler().IsScheduling()) &&
         std::chrono::steady_clock::now() < deadline) {
    clients.Loop.Frame(0.001);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Sync();
  EXPECT_FALSE(game->BotTicker().IsTicking());
  EXPECT_EQ(moves.size(), 2u);
  EXPECT_EQ(BotMatches(Match::MatchStatus_Complete).size(), 2u);
  EXPECT_EQ(Await(game->BotTicker().AdvanceBotGames()), 0);
  EXPECT_EQ(moves.size(), 2u);
}

TEST_F(BotMatchServiceTest, NoPassOfTheTickStartsWhileAUxScriptRuns) {
  const auto match = QuickBotMatch();
  PlayAgainstBot(*match, 5, "", 0);
  Advance(6);
  FakeUXScriptManager scripts;
  scripts.active = true;
  ServiceLocator::SetUXScripts(&scripts);
  game->Update();
  EXPECT_FALSE(game->BotTicker().IsTicking());
  EXPECT_FALSE(game->BotScheduler().IsScheduling());
  EXPECT_FALSE(game->Invitations().IsActivating());
  RunCommands();
  EXPECT_TRUE(BotMatches(Match::MatchStatus_Complete).empty()) << "the due bot turn waits for the script";

  scripts.active = false;
  game->Update();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while ((game->BotTicker().IsTicking() || game->BotScheduler().IsScheduling() || game->Invitations().IsActivating()) &&
         std::chrono::steady_clock::now() < deadline) {
    clients.Loop.Frame(0.001);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Sync();
  EXPECT_EQ(BotMatches(Match::MatchStatus_Complete).size(), 1u);
  ServiceLocator::SetUXScripts(nullptr);
}

// Two clients, one current player at a time: each side sets the player
// record's id and play history before it acts.
class InvitationServiceTest : public BotMatchServiceTest {
 protected:
  struct AmericanEnglish : IPlayerPreferencesManager {
    std::string Locale() const override { return "en-US"; }
  };

  InvitationServiceTest() : doubles(ServiceLocator::Requirements()) {
    // The features are read through the real requirement rules.
    ServiceLocator::SetRequirements(&requirements);
    ServiceLocator::SetPreferences(&locale);
    other = clients.NewClient();
    clients.Start(*other, &clock);
    otherGame = std::make_unique<GameMatchManager>();
    otherGame->Init(other->Matches.get());
  }
  ~InvitationServiceTest() override {
    ServiceLocator::SetPreferences(nullptr);
    ServiceLocator::SetRequirements(doubles);
  }

  // The sender: a power user; `client` (the fixture's) is the invited player.
  void BecomeSender() {
    bed.Record().set_id(other->PlayerId);
    bed.Record().set_dau_count(10);
    bed.Record().set_turns_completed(105);
    bed.Pellmora.SetSocialMatches(other->Matches.get());
    ServiceLocator::SetGameMatches(otherGame.get());
    ServiceLocator::SetProfiles(other->Social->Profiles());
    otherGame->Invitations().SetProgressionLevel([] { return AdProgressionLevel::High; });
  }
  void BecomeInvited() {
    bed.Record().set_id(client->PlayerId);
    bed.Record().set_dau_count(10);
    bed.Record().set_turns_completed(30);
    bed.Pellmora.SetSocialMatches(client->Matches.get());
    ServiceLocator::SetGameMatches(game.get());
    ServiceLocator::SetProfiles(client->Social->Profiles());
    game->Invitations().SetProgressionLevel([] { return AdProgressionLevel::Medium; });
  }

  // Every match action goes out as one "Match" post.
  std::size_t MatchPosts() {
    std::size_t count = 0;
    for (const auto& request : services.Host().RecordedRequests()) count += request.Action == "Match" ? 1 : 0;
    return count;
  }

  IRequirementManager* doubles;
  RequirementManager requirements;
  AmericanEnglish locale;
  std::unique_ptr<ServiceMatchClient> other;
  std::unique_ptr<GameMatchManager> otherGame;
};

TEST_F(InvitationServiceTest, APowerUsersBatchBecomesAMatchAgainstTheSenderInTheInvitedPlayersNextPass) {
  const game::GlobalTuningComponent& tuning = bed.ActivePlayer().Tuning();
  ASSERT_EQ(tuning.invitation_send_cooldown_rate(), kSendCooldown);

  // The invited player registers; the sender's batch before the delay finds nobody.
  BecomeInvited();
  ASSERT_TRUE(Await(game->Invitations().EnqueueForQuietInvitesIfNecessary()));
  EXPECT_EQ(client->Matches->Me()->LastQueuedForInvites, Now());
  EXPECT_FALSE(Await(game->Invitations().RegisterForInvitations(-1, false))) << "within the retry time";
  BecomeSender();
  EXPECT_FALSE(Await(otherGame->Invitations().EnqueueForQuietInvitesIfNecessary())) << "a power user is never queued";
  const auto early = Await(otherGame->Invitations().SendInvites(0));
  ASSERT_NE(early, nullptr);
  EXPECT_TRUE(early->SentInvites.empty());

  // Past the delay the batch reaches the invited player, with a push naming the sender.
  Advance(kDefaultDelay + 1);
  ASSERT_TRUE(Await(otherGame->Invitations().SendQuietInvitesIfNecessary()));
  EXPECT_EQ(other->Matches->Me()->LastInviteSent, Now());
  EXPECT_EQ(other->Matches->Me()->InviteAcceptStrikes, 1);
  EXPECT_EQ(services.Host().Matches().PushesTo(client->PlayerId).size(), 1u);
  // One strike: the cool-down is two steps.
  Advance(kSendCooldown + 1);
  EXPECT_FALSE(Await(otherGame->Invitations().SendQuietInvitesIfNecessary()));

  // The invited player's next pass makes the match against the sender.
  BecomeInvited();
  Await(client->Matches->RefreshMatches(false));
  ASSERT_EQ(client->Matches->Me()->PendingInvitations.size(), 1u);
  EXPECT_EQ(client->Matches->Me()->InviteStrikes, 1);
  EXPECT_EQ(Await(game->Invitations().ActivatePendingInvitations()), 1);
  EXPECT_FALSE(game->Invitations().IsActivating());
  EXPECT_TRUE(client->Matches->Me()->PendingInvitations.empty());
  std::shared_ptr<Match> made;
  for (const auto& [id, match] : client->Matches->AllMatches()) made = match;
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->WasSilentInvite);
  EXPECT_EQ(made->OpponentId(), other->PlayerId);
  EXPECT_EQ(made->Status, Match::MatchStatus_InProgress);
  // While it runs the invited player is not queued again.
  Advance(std::int64_t{kReceiveCooldown} * 3);
  EXPECT_FALSE(Await(game->Invitations().EnqueueForQuietInvitesIfNecessary()));

  // The accepted invitation took the sender's strike off, but the sender too
  // holds the quiet match: no batch while it runs, one once it is over.
  BecomeSender();
  Await(other->Matches->RefreshMatches(false));
  EXPECT_EQ(other->Matches->Me()->InviteAcceptStrikes, 0);
  EXPECT_FALSE(Await(otherGame->Invitations().SendQuietInvitesIfNecessary()));
  ASSERT_TRUE(Await(otherGame->ConcedeMatch(*other->Matches->FindMatch(made->UniqueId), false)));
  EXPECT_TRUE(Await(otherGame->Invitations().SendQuietInvitesIfNecessary()));
}

TEST_F(InvitationServiceTest, ARefusedActivationDoesNotStopTheOtherInvitations) {
  // An invitation from a sender who then blocked the invited player, and a simulated one from a bot.
  BecomeInvited();
  ASSERT_TRUE(Await(game->Invitations().RegisterForInvitations(0, true)));
  BecomeSender();
  const auto sent = Await(otherGame->Invitations().SendInvites(0));
  ASSERT_NE(sent, nullptr);
  ASSERT_EQ(sent->SentInvites.size(), 1u);
  ASSERT_TRUE(Await(otherGame->BlockPlayer(client->PlayerId)));
  BecomeInvited();
  ASSERT_TRUE(Await(game->Invitations().SimulateInvitation()));
  ASSERT_EQ(client->Matches->Me()->PendingInvitations.size(), 2u);

  EXPECT_EQ(Await(game->Invitations().ActivatePendingInvitations()), 2);
  EXPECT_FALSE(game->Invitations().IsActivating());
  EXPECT_EQ(BotMatches().size(), 1u);
  // The refused one stays pending, but the next passes of the run leave it
  // alone: the pass runs every second, and each would be refused again.
  ASSERT_EQ(client->Matches->Me()->PendingInvitations.size(), 1u);
  EXPECT_EQ(client->Matches->Me()->PendingInvitations[0].FromPlayer, other->PlayerId);
  const std::size_t posts = MatchPosts();
  EXPECT_EQ(Await(game->Invitations().ActivatePendingInvitations()), 0);
  EXPECT_EQ(MatchPosts(), posts);
  EXPECT_EQ(client->Matches->AllMatches().size(), 1u);
}

TEST_F(InvitationServiceTest, StartUpGivesUpUnfinishedDuelsAtOnceAndIdleMatchesAfterEightyHours) {
  BecomeInvited();
  const auto duel = Await(game->CreateCustomMatch(other->PlayerId, "custom", "en-US", false, "Duel", 0, ""));
  const auto idle = Await(game->CreateCustomMatch(other->PlayerId, "custom", "en-US", false, "Default", 0, ""));
  ASSERT_NE(duel.MatchState, nullptr);
  ASSERT_NE(idle.MatchState, nullptr);
  // Kept from the service's own expiry for the length of the test.
  ASSERT_NE(Await(game->ExtendMatch(*idle.MatchState, 100'000, "test")), nullptr);
  const auto status = [&](const std::string& id) { return client->Matches->FindMatch(id)->Status; };

  // An unfinished duel goes at every start, early while it has fewer than two turns; it is not counted.
  EXPECT_EQ(Await(game->TimeOuts().TimeOutGames()), 0);
  EXPECT_EQ(status(duel.MatchState->UniqueId), Match::MatchStatus_Complete);
  EXPECT_EQ(status(idle.MatchState->UniqueId), Match::MatchStatus_InProgress);

  // A match of fewer than two turns goes once it has been idle 288,000 s, not a second before.
  Advance(MatchTimeOuts::StaleSeconds - 1);
  EXPECT_EQ(Await(game->TimeOuts().TimeOutGames()), 0);
  EXPECT_EQ(status(idle.MatchState->UniqueId), Match::MatchStatus_InProgress);
  Advance(1);
  EXPECT_EQ(Await(game->TimeOuts().TimeOutGames()), 1);
  EXPECT_EQ(status(idle.MatchState->UniqueId), Match::MatchStatus_Complete);
  EXPECT_TRUE(client->Matches->FindMatch(idle.MatchState->UniqueId)->Conceded);
  // Finished matches are left alone.
  EXPECT_EQ(Await(game->TimeOuts().TimeOutGames()), 0);
}

// Records what the bot-match notifications hand to the local-notification manager.
struct RecordedNotifications : ILocalNotifManager {
  struct Entry {
    std::int64_t At;
    std::string Body;
    std::string Title;
  };
  void ScheduleLocalNotification(Common::DateTime utcTime, const std::string& body, const std::string& title,
                                 const std::string&, const std::string&, const std::string&,
                                 const std::string&) override {
    entries.push_back({static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(utcTime)), body, title});
  }
  std::vector<Entry> entries;
};

TEST_F(BotMatchServiceTest, OnSuspendEachBotMoveChatLineAndComingBotMatchGetsItsNotification) {
  RecordedNotifications notifications;
  ServiceLocator::SetLocalNotifs(&notifications);
  const auto waiting = QuickBotMatch();
  const auto quiet = QuickBotMatch();
  PlayAgainstBot(*waiting, 600, "Nice one", 300);
  PlayAgainstBot(*client->Matches->AllMatches().at(quiet->UniqueId), 900, "", 0);
  const auto& planned = *client->Matches->FindMatch(waiting->UniqueId)->PendingTurn;
  const std::int64_t quietMove = client->Matches->FindMatch(quiet->UniqueId)->PendingTurn->HappensOn;
  // A bot match coming in an hour, with its bot's profile cached (as the scheduling pass loads it).
  ASSERT_TRUE(Await(client->Matches->ScheduleBotMatch(3'600, false, -1))->Successful);
  ASSERT_EQ(Scheduled().size(), 1u);
  ASSERT_EQ(
      Await(client->Social->Profiles()->LoadPlayerProfiles({waiting->OpponentId(), Scheduled()[0].OpponentId})).size(),
      2u);

  game->TimeOuts().ScheduleBotMatchNotifications(clock.GameTime());
  ServiceLocator::SetLocalNotifs(nullptr);
  const auto named = [&](std::int64_t at, const std::string& body) {
    return std::count_if(notifications.entries.begin(), notifications.entries.end(),
                         [&](const auto& entry) { return entry.At == at && entry.Body == body; });
  };
  EXPECT_EQ(named(planned.HappensOn, "The bot played"), 1);
  EXPECT_EQ(named(quietMove, "The bot played"), 1);
  // The chat line's notification carries the fixed texts, not the line itself.
  EXPECT_EQ(named(planned.BotMatchChatSendTime, "pn_chat_message_body"), 1);
  for (const auto& entry : Scheduled()) EXPECT_EQ(named(entry.FiresOn, "bot_invite_body"), 1) << entry.FiresOn;
  EXPECT_EQ(notifications.entries.size(), 3 + Scheduled().size());
  for (const auto& entry : notifications.entries) {
    const bool move = entry.Body == "The bot played";
    EXPECT_TRUE(move ? entry.Title == "Your move"
                     : entry.Title == "pn_chat_message_title" || entry.Title == "bot_invite_title")
        << entry.Title;
  }
}

TEST_F(BotMatchServiceTest, AMatchStartedAgainstAnotherPlayerAsksForTheirPresenceSoTheyShowOnline) {
  // Two players whose chat is connected, as the game's social start-up connects it; the opponent is no one's yet.
  auto me = clients.NewClient();
  auto them = clients.NewClient();
  clients.StartOnline(*me);
  clients.StartOnline(*them);
  bed.Record().set_id(me->PlayerId);
  GameMatchManager mine;
  mine.Init(me->Social->Matches());
  bed.Pellmora.SetSocialMatches(me->Social->Matches());
  ASSERT_FALSE(me->Social->Chat()->IsPlayerOnline(them->PlayerId));

  // Every presence answer comes late, as from a busy service: no time-out may pass while it is on its way.
  services.Host().Faults().Add({.Path = "/Chat/ws",
                                .Action = "RegisterForPresence",
                                .Kind = FaultKind::Delay,
                                .DelayTime = std::chrono::milliseconds(200),
                                .Times = FaultRule::Always});
  const auto created = Await(mine.CreateCustomMatch(them->PlayerId, "find_friend", "en-US", false, "Default", 0, ""));
  ASSERT_NE(created.MatchState, nullptr) << created.ErrorCode;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!me->Social->Chat()->IsPlayerOnline(them->PlayerId) && std::chrono::steady_clock::now() < deadline) {
    clients.Loop.FrameInRealTime();
    std::this_thread::yield();
  }
  EXPECT_TRUE(me->Social->Chat()->IsPlayerOnline(them->PlayerId)) << "the start subscribed to the opponent's presence";
}

}  // namespace
}  // namespace Vevidu::Game
