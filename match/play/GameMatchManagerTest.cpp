/*
 * Drives the match manager, the social match client under it and the play flows above it against a
 * loopback HTTP service that gives scripted replies. A test scripts the replies per match action,
 * binds the manager with `Init`, runs a call by pumping the engine loop, then checks the posted
 * bodies, the table's records and the ids that the two signals recorded. The request handler runs
 * on the server's thread, so the script and the hold flag are shared under a mutex, while the rest
 * stays on the test's thread. Two derived fixtures add the service locator binding, through which
 * the turn handler and the play flows reach the manager.
 */
#include "match/play/GameMatchManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <google/protobuf/util/json_util.h>

#include "common/Json.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/net/HttpRequestManager.h"
#include "content/StatsAction.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "match/play/IGameStakesManager.h"
#include "match/play/IMatchFlowScreens.h"
#include "match/play/PellmoraMatchHandler.h"
#include "match/rules/BotFrequencyTuning.h"
#include "match/testing/FakeLoadingHold.h"
#include "match/testing/LocalMatchDriver.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "schema/game/match/MatchGameState.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatMessage.h"
#include "services/social/matches/testing/MatchObjects.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Services::Social::Match;
using Services::Social::MatchObjects::Format;
using Services::Social::MatchObjects::MatchState;
using Testing::LocalMatchDriver;
using Testing::MatchTestBed;

// The player of the test bed's record, so that matches built with this id count as the local
// player's.
constexpr std::int64_t kMe = MatchTestBed::PlayerId;
constexpr std::int64_t kThem = 7;
// Start of both the hub's clock and the cache's clock. Tests work out ages as seconds before this
// moment, so no result hangs on the real time.
const Common::DateTime kStart(2024, 5, 1, 12, 0, 0, Common::DateTimeKind::Utc);

// Takes the blocks by value and adds the two result fields beside them: a `NewMatch` block gives
// one object with `NewMatch`, `Successful` and `ErrorCode` at the same level. Without an argument
// it is a bare success that brings no record.
JsonValue Reply(JsonValue blocks = JsonValue::object()) {
  blocks["Successful"] = true;
  blocks["ErrorCode"] = 0;
  return blocks;
}
// Carries no block besides the result, so a refused action leaves the client without a new record
// to take.
JsonValue Refused(std::int32_t code) { return JsonValue{{"Successful", false}, {"ErrorCode", code}}; }

// A match the service has just made, not started and without a game state.
JsonValue NewMatch(const std::string& id, bool bot = false) {
  // Starts from a match already under way and takes back what a start gives it. The empty state
  // text together with the status `Init` is what sends the manager on to `StartMatch` instead of
  // joining.
  JsonValue match = Services::Social::MatchObjects::Match(id, kMe, kThem);
  match["Status"] = "Init";
  match["SerializedGameState"] = "";
  match["TurnCount"] = 0;
  match["IsBotMatch"] = bot;
  return match;
}

// Holds an id, a mode and the seats in the given order, without turns or scores. A differing
// `matchId` makes the state of another match that the refusal tests need.
game::MatchGameState StateOf(const std::string& matchId, std::vector<std::int64_t> players = {kMe, kThem}) {
  game::MatchGameState state;
  state.set_match_id(matchId);
  state.set_mode("classic");
  for (const std::int64_t id : players) state.add_players()->set_player_id(id);
  return state;
}

// Records the stakes step and answers the deposit it was given.
class FakeStakes : public IGameStakesManager {
 public:
  // The returned task is already completed, so the stakes step goes on without a frame or a reply
  // of its own.
  Engine::Task<bool> InitializeHighStakesMatch(const Match& match) override {
    calls.push_back("seat " + match.UniqueId);
    return Engine::Task<bool>::FromResult(true);
  }
  // Notes the level as passed in and answers with `deposit` as it stands at the call, so a test
  // must fill that in before it starts the flow.
  Engine::Task<Services::Social::DepositStakesResult> DoBuyIn(const Match& match, std::int32_t level) override {
    calls.push_back("buy in " + match.UniqueId + " " + std::to_string(level));
    return Engine::Task<Services::Social::DepositStakesResult>::FromResult(deposit);
  }
  std::vector<std::string> calls;
  // What the buy-in answers. Its `NewMatchState` is the record that the flow is expected to go on
  // with.
  Services::Social::DepositStakesResult deposit;
};

// The game's match manager over a social match client on a loopback service
// that answers scripted replies in turn (the last repeats); a reply can be
// held back until the test lets it go. The manager's events are recorded.
class GameMatchManagerTest : public ::testing::Test {
 protected:
  // Wires the clock, the session and the scripted service, but leaves the manager unbound. Tests
  // of the static functions can so run without `Init`, and the others choose their own match
  // table.
  GameMatchManagerTest() {
    ServiceLocator::SetTime(&clock);
    social.SetSession({.ServiceUrl = Services::Social::SocialManager::SocialUrl(server.BaseUrl()),
                       .AppId = 5,
                       .GameSessionToken = "game",
                       .UserSessionToken = "user",
                       .AppVersion = "1.0.0",
                       .DeviceId = "device",
                       .Language = "EN",
                       .IntegritySalt = kSalt});
    // Runs on a thread of the server, not on the test's. The reply is chosen after the hold ends,
    // so a script changed while a request waits still decides its answer.
    server.Respond([this](const httplib::Request& request, httplib::Response& response) {
      const std::string action = request.has_param("MatchAction") ? request.get_param_value("MatchAction") : "";
      std::unique_lock lock(mutex_);
      // The predicate is checked again at each wake-up, so a stray one does not let a held reply
      // out. Waiting gives the mutex back, which lets `Script` and `Release` go on meanwhile.
      released_.wait(lock, [this] { return !holding_; });
      response.status = 200;
      // An action without a script gets an empty queue here and falls through to the plain success
      // on the next line.
      auto& replies = replies_[action];
      const std::string body = replies.empty() ? Reply().dump() : replies.front();
      // Keeps the last reply. With A and B scripted, the first request gets A, the second B, and a
      // third B again.
      if (replies.size() > 1) replies.pop_front();
      response.set_content(body, "application/json");
    });
    // Both lists keep the ids in the order raised, duplicates included, so a test can tell one
    // announcement from two.
    subscriptions.push_back(game.OnMatchUpdated.Subscribe([this](const Match& m) { updated.push_back(m.UniqueId); }));
    subscriptions.push_back(game.OnMatchCreated.Subscribe([this](const Match& m) { created.push_back(m.UniqueId); }));
  }
  // A test may end while replies are held. Without this a handler would still be waiting on the
  // condition when the server is taken down.
  ~GameMatchManagerTest() override { Release(); }

  // Loads the match table into the social client first and binds the manager to it afterwards.
  // Filling the table is therefore not relayed, and `updated` starts empty. The default table
  // holds one match, `m1`, against `kThem`. A failed assertion here leaves this helper but not the
  // test that called it.
  void Init(JsonValue block = MatchState(kMe, {{"m1", kThem}})) {
    Services::Social::InitSocialResult init;
    init.RawResponse = {{"MatchState", std::move(block)}};
    ASSERT_TRUE(Await(world.Matches.Init(social, init, &clock)));
    game.Init(&world.Matches);
    game.SetStakes(&stakes);
  }
  // The replies to one match action in turn, the last repeating; an action
  // without a script is answered with success and nothing else.
  void Script(const std::string& action, const std::vector<JsonValue>& replies) {
    // The handler thread reads the same queues. Clearing first means that a new script replaces
    // what was left of the old one, also in the middle of a test.
    std::lock_guard lock(mutex_);
    auto& queue = replies_[action];
    queue.clear();
    for (const auto& reply : replies) queue.push_back(reply.dump());
  }
  // Lets the relays that replies started run to their end: every reply is in
  // and the frames it resumed sent nothing more, however slow the replies were.
  void Settle() {
    // Waits in real time for replies and runs frames of zero seconds, so no time limit can pass
    // meanwhile. The closing check with no waiting time finds out whether those frames sent a new
    // request; if so, the round starts again.
    do {
      ASSERT_TRUE(Engine::HttpClient::Main().AwaitReplies(std::chrono::seconds(20))) << "a reply never came";
      // A resumed flow may send its next request a frame later.
      world.Loop().Frame(0);
      world.Loop().Frame(0);
    } while (!Engine::HttpClient::Main().AwaitReplies(std::chrono::milliseconds(0)));
  }
  // Holds back requests whose handler has not yet chosen its reply. They still arrive at the
  // service, so the client sees a slow answer and not a broken connection.
  void Hold() {
    std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      holding_ = false;
    }
    // Wakes the waiting handlers after the lock is given up, so that they can take it at once.
    // More than one request may be waiting, hence the wake-up for all.
    released_.notify_all();
  }

  // Pumps the engine loop until the task is done, as the flows resume on that loop and a plain
  // wait would block them. The result is copied out.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    return Engine::AwaitNetwork(world.Loop(), task);
  }
  // As `Await`, with engine time passing in small steps, for the transport's retries.
  template <class T>
  T AwaitRetries(const Engine::Task<T>& task) {
    // Small steps with a breath of real time each, so that a loaded machine's
    // slow network cannot let the virtual clock run into the turn's time limit.
    Engine::PumpUntil(world.Loop(), [&] {
      // Ten milliseconds of engine time for at least one of real time. The turn's limit of 15
      // seconds is thus 1500 frames away, which leaves the network no less than 1.5 real seconds.
      world.Loop().Frame(0.01);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return task.IsCompleted();
    });
    return task.Result();
  }
  // The bodies of the posted match actions of that name, oldest first.
  std::vector<JsonValue> Posted(const std::string& action) const {
    // Counts from the start of the test, not from the last check, so later checks compare with an
    // earlier count or expect the sum. The name is searched for as a part of the request target,
    // so one that begins another action's name would find both.
    std::vector<JsonValue> bodies;
    for (const auto& exchange : server.Received()) {
      if (exchange.target.find("MatchAction=" + action) != std::string::npos) {
        bodies.push_back(JsonValue::parse(exchange.body));
      }
    }
    return bodies;
  }
  // The id must be in the table. A reply can replace the record, so fetch it again after a turn or
  // a refresh instead of keeping the reference across it.
  Match& Cached(const std::string& id) { return *world.Matches.FindMatch(id); }

  static constexpr const char* kSalt = "00112233445566778899aabbccddeeff";

 private:
  // Before the server, so a reply still in flight when a test ends finds them alive.
  std::mutex mutex_;
  // Signalled by `Release`; the handlers wait on it together with `holding_`.
  std::condition_variable released_;
  bool holding_ = false;
  // Match action to the bodies still to be sent, front first. Guarded by `mutex_`, like
  // `holding_`.
  std::map<std::string, std::deque<std::string>> replies_;

 protected:
  // Declared before the manager and so destroyed after it: the social match client that the
  // manager is bound to lives in here.
  MatchTestBed world{LocalMatchDriver::Pack()};
  FakeTimeManager clock{kStart};
  // The time of the game-state cache alone. Moving it ages cached states without moving the hub's
  // clock, which the expiry rules read.
  Common::DateTime utcNow = kStart;
  Engine::TestHttpServer server;
  Common::HttpRequestManager requests;
  Services::Social::SocialManager social{
      requests, nullptr, {.ServicesBaseUrl = server.BaseUrl(), .IntegritySalt = kSalt}};
  FakeStakes stakes;
  // The lambda reads `utcNow` at each call, so a test moves the cache's time by assigning to that
  // member.
  GameMatchManager game{[this] { return utcNow; }};
  std::vector<Engine::Subscription> subscriptions;
  std::vector<std::string> updated;
  std::vector<std::string> created;
};

// The function is static, so no binding is needed. An empty locale counts as the default one and
// gets no suffix, as `en-US` does.
TEST_F(GameMatchManagerTest, TheQueueNameCarriesEveryLocaleButTheDefault) {
  EXPECT_EQ(GameMatchManager::QueueName(""), "MainQueue");
  EXPECT_EQ(GameMatchManager::QueueName("en-US"), "MainQueue");
  EXPECT_EQ(GameMatchManager::QueueName("de-DE"), "MainQueue_de-DE");
}

// Runs through the order of the rules: a forced bot comes before everything, then the format's own
// switches, then stakes, matches in progress and the time since the last bot match.
TEST_F(GameMatchManagerTest, TheBotChoiceFollowsStakesFormatsAndTheMatchesInProgress) {
  JsonValue block = MatchState(kMe, {{"m1", kThem}});
  // With the opponent to move, `m1` does not keep the bot away by itself, so the rows below can
  // leave it in progress.
  block["MatchData"]["m1"]["ActivePlayer"] = kThem;
  JsonValue noBots = Format("NoBots", 0);
  noBots["BotsEnabled"] = false;
  JsonValue defaulted = Format("Defaulted", 0);
  defaulted["BotsDefaulted"] = true;
  block["Formats"]["NoBots"] = noBots;
  block["Formats"]["Defaulted"] = defaulted;
  Init(block);
  // Holds seconds despite its name: the tuned hours times 3600.
  const double hours = BotFrequencyTuning::QuickplayBotHours() * 3600.0;
  const auto now =
      static_cast<std::int32_t>((kStart.Ticks() - Common::DateTime::UnixEpochTicks) / Common::TimeSpan::TicksPerSecond);

  struct Case {
    const char* name;
    std::int32_t stakes;
    const char* format;
    bool force;
    // Seconds between the last bot match and now. The value `now` itself puts that match at time
    // 0, as in a record that has had none.
    std::int32_t lastBotAgo;
    const char* m1Status;
    bool m1Bot;
    bool expected;
  };
  // The quiet time must be exceeded, not just reached: were it 86400 seconds, a bot match 86400
  // seconds ago would still refuse and one 86401 seconds ago would allow a bot. The two rows at
  // the limit have `m1` complete so that nothing but the time decides.
  const Case cases[] = {
      {"forced past stakes and a format without bots", 100, "NoBots", true, 0, "InProgress", false, true},
      {"a format without bots refuses the automatic bot", 0, "NoBots", false, 1'000'000, "Complete", false, false},
      {"defaulted bots take stakes matches too", 50, "Defaulted", false, 0, "InProgress", false, true},
      {"a new record with nothing in progress", 0, "Default", false, now, "Complete", false, true},
      {"stakes keep the automatic bot away", 50, "Default", false, now, "Complete", false, false},
      {"a bot match in progress", 0, "Default", false, 1'000'000, "InProgress", true, false},
      {"exactly the quiet hours ago", 0, "Default", false, static_cast<std::int32_t>(hours), "Complete", false, false},
      {"one second more", 0, "Default", false, static_cast<std::int32_t>(hours) + 1, "Complete", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row sets the last bot time, the status and the bot flag anew, so no row depends on the
    // one before.
    world.Record().set_last_bot_match_time(now - c.lastBotAgo);
    Cached("m1").Status = c.m1Status;
    Cached("m1").IsBotMatch = c.m1Bot;
    EXPECT_EQ(game.ShouldRequestBot(c.stakes, c.format, c.force), c.expected);
  }

  // A match waiting for the player's move keeps the automatic bot away.
  world.Record().set_last_bot_match_time(0);
  // Stakes, format and the last bot time all favour a bot here, which leaves the player's pending
  // move as the reason for the refusal.
  Cached("m1").Status = "InProgress";
  Cached("m1").IsBotMatch = false;
  Cached("m1").ActivePlayer = kMe;
  EXPECT_FALSE(game.ShouldRequestBot(0, "Default", false));
}

// Covers the three ends of quick play: a record without a state is started, one under way is
// joined, and a refusal gives null.
TEST_F(GameMatchManagerTest, ANewMatchIsStartedWithItsFirstStateAndAJoinedOneSeatsThePlayerOnce) {
  Init();
  JsonValue started = NewMatch("n1");
  started["Status"] = "InProgress";
  // The found match comes back as `Init` without a state, so the flow must send `StartMatch`; the
  // reply to that brings the status the caller sees.
  Script("FindMatch", {Reply({{"NewMatch", NewMatch("n1")}})});
  Script("StartMatch", {Reply({{"NewMatch", started}})});
  const auto match = Await(game.BeginNewMatch("Default", 0, "fr-FR", false, false));
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->Status, "InProgress");
  const auto finds = Posted("FindMatch");
  ASSERT_EQ(finds.size(), 1u);
  EXPECT_EQ(finds[0]["QueueName"], "MainQueue_fr-FR");
  EXPECT_EQ(finds[0]["ScoreName"], "DefaultMatchmaking");
  const auto starts = Posted("StartMatch");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0]["Locale"], "fr-FR");
  EXPECT_EQ(starts[0]["StoreGameStateOnMatch"], true);
  // The state went out in its text form: a JSON string holding the state's JSON.
  const JsonValue text = JsonValue::parse(starts[0]["SerializedGameState"].get<std::string>());
  // Parsed twice, since the first pass yields a string and the second one the state's object. A
  // state sent as a plain object would fail at the first step.
  EXPECT_EQ(JsonValue::parse(text.get<std::string>())["matchId"], "n1");
  EXPECT_NE(std::find(updated.begin(), updated.end(), "n1"), updated.end());

  // A match under way is joined, not started.
  JsonValue running = Services::Social::MatchObjects::Match("j1", kThem, 9);
  // The record lists one player while its game state holds two. Joining works on the state: the
  // local player is added behind them as the third.
  running["Players"] = {kThem};
  Script("FindMatch", {Reply({{"NewMatch", running}})});
  const auto joined = Await(game.BeginNewMatch("Default", 0, "", false, false));
  ASSERT_NE(joined, nullptr);
  // Still the one start of the first half, so joining sent none.
  EXPECT_EQ(Posted("StartMatch").size(), 1u);
  const auto& players = joined->DeserializedGameState()->players();
  EXPECT_EQ(players.size(), 3);
  EXPECT_EQ(players[2].player_id(), kMe);
  // Seating a player who already has a seat changes nothing, so the count stays at three.
  GameMatchManager::AddPlayerToMatch(*joined, kMe);
  EXPECT_EQ(joined->DeserializedGameState()->players_size(), 3);

  // No match found, no match.
  Script("FindMatch", {Refused(16001)});
  EXPECT_EQ(Await(game.BeginNewMatch("Default", 0, "", false, false)), nullptr);
}

// The stakes step lies between finding and starting: the player is seated, then buys in, and the
// record from the deposit takes the place of the found one.
TEST_F(GameMatchManagerTest, AStakesMatchIsSeatedAndPaidAndGoesOnWithTheDepositsRecord) {
  Init();
  JsonValue offered = NewMatch("s1");
  offered["Stakes"] = 100;
  // In progress and with a state text, so the flow takes it as a running match and has nothing to
  // start after the payment.
  auto paid = std::make_shared<Match>();
  paid->UniqueId = "s1";
  paid->Status = "InProgress";
  paid->SerializedGameState = "x";
  stakes.deposit = {.NewMatchState = paid, .Successful = true};
  Script("FindMatch", {Reply({{"NewMatch", offered}})});
  const auto match = Await(game.BeginNewMatch("Default", 100, "", false, false));
  EXPECT_EQ(stakes.calls, (std::vector<std::string>{"seat s1", "buy in s1 100"}));
  // Compares pointers: the caller gets the deposit's own record, not the offered match with the
  // same id.
  EXPECT_EQ(match, paid);
  EXPECT_TRUE(Posted("StartMatch").empty());
}

// The request is built from the old match's record, and a refusal of either step, the creation or
// the start, comes back in the result's error fields.
TEST_F(GameMatchManagerTest, ARematchAsksForTheOldMatchsOpponentFormatAndStakes) {
  Init();
  // Set on the old record so that the check of the sent `IsBotMatch` shows the flag being carried
  // over.
  Cached("m1").IsBotMatch = true;
  const JsonValue started = Services::Social::MatchObjects::Match("r1", kMe, kThem);
  Script("CreateCustomMatch", {Reply({{"NewMatch", NewMatch("r1", true)}})});
  Script("StartMatch", {Reply({{"NewMatch", started}})});
  const auto result = Await(game.BeginRematch(world.Matches.AllMatches().at("m1"), ""));
  ASSERT_NE(result.MatchState, nullptr);
  EXPECT_TRUE(result.ErrorMessage.empty());
  ASSERT_TRUE(result.GameState.has_value());
  EXPECT_EQ(result.GameState->match_id(), "r1");
  const auto sent = Posted("CreateCustomMatch");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]["OpponentPlayerId"], kThem);
  EXPECT_EQ(sent[0]["RematchId"], "m1");
  EXPECT_EQ(sent[0]["IsBotMatch"], true);
  EXPECT_EQ(sent[0]["Format"], "Default");
  EXPECT_EQ(sent[0]["Source"], "rematch");

  Engine::TestLogSink logs;
  Script("CreateCustomMatch", {Refused(16002)});
  const auto refused = Await(game.CreateCustomMatch(kThem, "profile", "", false, "Default", 0, ""));
  // The text is the same for different failures; the service's reason is told by the code.
  EXPECT_EQ(refused.ErrorMessage, "UnknownError");
  EXPECT_EQ(refused.ErrorCode, 16002);
  EXPECT_FALSE(logs.Matching("Failed to create a new match").empty());

  // Created but not started: an unknown error without a code.
  Script("CreateCustomMatch", {Reply({{"NewMatch", NewMatch("r2")}})});
  Script("StartMatch", {Refused(16003)});
  const auto unstarted = Await(game.CreateCustomMatch(kThem, "profile", "", false, "Default", 0, ""));
  EXPECT_EQ(unstarted.ErrorMessage, "UnknownError");
  // The code 16003 of the refused start reaches the log but not the result. A caller must not take
  // `ErrorCode` 0 as success here; the error message tells the two apart.
  EXPECT_EQ(unstarted.ErrorCode, 0);
  EXPECT_FALSE(logs.Matching("StartMatch failed with error code 16003").empty());
}

// A record keeps its state in two forms, parsed and as text, and both must change together or not
// at all.
TEST_F(GameMatchManagerTest, StoringAStateCopiesItAndRefusesAnotherMatchsState) {
  Init();
  Match& match = Cached("m1");
  const std::string before = match.SerializedGameState;
  Engine::TestLogSink logs;
  // The id check comes before any write: text and parsed state are the old ones afterwards.
  EXPECT_FALSE(game.StoreMatchData(match, StateOf("other")));
  EXPECT_EQ(match.SerializedGameState, before);
  EXPECT_EQ(match.DeserializedGameState()->match_id(), "m1");
  EXPECT_FALSE(logs.Matching("Tried to save a match and the unique IDs did not match").empty());

  game::MatchGameState state = StateOf("m1");
  state.mutable_players(0)->set_score(40);
  ASSERT_TRUE(game.StoreMatchData(match, state));
  // Changes the caller's state after the store. The record still shows 40 and not 99, so it holds
  // a copy.
  state.mutable_players(0)->set_score(99);
  EXPECT_EQ(match.DeserializedGameState()->players(0).score(), 40);
  const JsonValue inner = JsonValue::parse(JsonValue::parse(match.SerializedGameState).get<std::string>());
  EXPECT_EQ(inner["players"][0]["score"], 40);
  // Protobuf's JSON writes 64-bit integers as strings, so the id is compared as text, while the
  // score is a plain number.
  EXPECT_EQ(inner["players"][0]["playerId"], std::to_string(kMe));
}

// A cached state is found by match and turn count and lives for less than 900 seconds.
TEST_F(GameMatchManagerTest, TheCacheAnswersForFifteenMinutesAndOneTurn) {
  Init();
  Match& match = Cached("m1");
  // Made for another match on purpose: caching writes the match's id into the shared state, which
  // the next check sees through the test's own pointer.
  auto state = std::make_shared<game::MatchGameState>(StateOf("elsewhere"));
  game.CacheGameState(match, state);
  EXPECT_EQ(state->match_id(), "m1");
  // 899 seconds after caching the same object comes back; at exactly 900 it is gone.
  utcNow = kStart + Common::TimeSpan::FromSeconds(899);
  EXPECT_EQ(game.GetCachedGameState(match), state);
  utcNow = kStart + Common::TimeSpan::FromSeconds(900);
  EXPECT_FALSE(game.HasCachedGameState(match));

  utcNow = kStart;
  game.CacheGameState(match, state);
  // The turn count is part of the lookup. One turn later neither reading nor invalidating finds
  // the entry, and after the count goes back the entry is there again.
  match.TurnCount += 1;
  EXPECT_FALSE(game.HasCachedGameState(match));
  EXPECT_FALSE(game.InvalidateCachedState(match));
  match.TurnCount -= 1;
  EXPECT_TRUE(game.InvalidateCachedState(match));
  EXPECT_FALSE(game.HasCachedGameState(match));
}

// Repairs a state whose seats hold ids that the match does not list, without adding or removing
// seats.
TEST_F(GameMatchManagerTest, ReconcilingGivesTheStateTheMatchsMissingId) {
  Init();
  Match& match = Cached("m1");
  match.Players = {5, 12};
  struct Case {
    std::vector<std::int64_t> state;
    std::vector<std::int64_t> expected;
    bool noneFound;
  };
  // With the match at 5 and 12, the state 5 and 9 keeps 5, and 9 becomes the missing 12. In 7 and
  // 9 no id is known, so both are replaced in order and the log says so. A single seat does not
  // match the count of two and is left as it is.
  const Case cases[] = {
      {{5, 9}, {5, 12}, false},
      {{5, 12}, {5, 12}, false},
      {{7, 9}, {5, 12}, true},
      {{5}, {5}, false},
  };
  for (const Case& c : cases) {
    Engine::TestLogSink logs;
    game::MatchGameState state = StateOf("m1", c.state);
    game.ReconcileMatchData(match, state);
    std::vector<std::int64_t> ids;
    for (const auto& player : state.players()) ids.push_back(player.player_id());
    EXPECT_EQ(ids, c.expected);
    EXPECT_EQ(logs.Matching("Couldn't find _any_ players").empty(), !c.noneFound);
  }
  // A match that has not been started is left alone, so the unknown 9 stays.
  match.Status = "Init";
  game::MatchGameState unstarted = StateOf("m1", {5, 9});
  game.ReconcileMatchData(match, unstarted);
  EXPECT_EQ(unstarted.players(1).player_id(), 9);
}

// The time since the last move is held against a warning point taken from the format's reminders,
// or against the expiry itself.
TEST_F(GameMatchManagerTest, AMatchExpiresSoonPastItsWarningPoint) {
  Init();
  Match& match = Cached("m1");
  auto format = std::make_shared<Services::Social::FormatConfiguration>();
  format->EnableExpiry = true;
  format->ExpirySeconds = 86400;
  // The warning point of these five is the third, 72000 seconds. A last move exactly that long ago
  // does not warn yet; one second more does.
  format->ExpiryReminders = {3600, 43200, 72000, 79200, 84600};
  // The match shares this object, so the later edits of the reminders take effect without
  // assigning the format again.
  match.Format = format;
  match.CanBeExpired = true;
  const std::int64_t now = (kStart.Ticks() - Common::DateTime::UnixEpochTicks) / Common::TimeSpan::TicksPerSecond;
  match.LastMoveOn = now - 72000;
  EXPECT_FALSE(game.ExpiresSoon(match));
  match.LastMoveOn = now - 72001;
  EXPECT_TRUE(game.ExpiresSoon(match));
  // Two reminders warn at the first; one takes the service's first.
  format->ExpiryReminders = {3600, 7200};
  match.LastMoveOn = now - 3601;
  EXPECT_TRUE(game.ExpiresSoon(match));
  // The list's own 60 seconds is not the limit: 3601 seconds warn, but 3599, far beyond 60, do
  // not.
  format->ExpiryReminders = {60};
  EXPECT_TRUE(game.ExpiresSoon(match));
  match.LastMoveOn = now - 3599;
  EXPECT_FALSE(game.ExpiresSoon(match));
  // Past the expiry itself, whatever the reminders.
  format->ExpiryReminders.clear();
  match.LastMoveOn = now - 86401;
  EXPECT_TRUE(game.ExpiresSoon(match));
  // Comes before the times: the last move is already past the expiry of 86400 seconds, and still
  // nothing is reported.
  match.CanBeExpired = false;
  EXPECT_FALSE(game.ExpiresSoon(match));
}

// Uses the static overload with hand-made formats, so neither a service nor a match is needed.
TEST_F(GameMatchManagerTest, ExpiryMessagesTakeTheirKeysTitlesAndTheFinalNotice) {
  Services::Social::FormatConfiguration fast;
  fast.FormatName = "Fast";
  fast.ExpirySeconds = 9000;
  // Expiry is off until a format turns it on, and then the length of the expiry alone brings no
  // message.
  EXPECT_TRUE(GameMatchManager::GenerateExpiryMessages(fast, 0).empty());
  fast.EnableExpiry = true;
  // Without reminders the final notice remains, due after the full 9000 seconds.
  const auto onlyFinal = GameMatchManager::GenerateExpiryMessages(fast, 0);
  ASSERT_EQ(onlyFinal.size(), 1u);
  EXPECT_EQ(onlyFinal[0].Delay, 9000);
  EXPECT_TRUE(onlyFinal[0].Final);
  EXPECT_EQ(onlyFinal[0].Copy, "expiry_over");
  EXPECT_EQ(onlyFinal[0].Title, "expiry_title_match_expired");

  // Without a localizer no key is known: the generic bodies stand in.
  fast.ExpiryReminders = {3600, 7200};
  const auto fastOnes = GameMatchManager::GenerateExpiryMessages(fast, 0);
  // Two reminders and the final notice. The messages keep the order of the reminders, each with
  // its own delay.
  ASSERT_EQ(fastOnes.size(), 3u);
  EXPECT_EQ(fastOnes[0].Copy, "expiry_generic_fast");
  EXPECT_EQ(fastOnes[0].Title, "expiry_title_match_expiry");
  EXPECT_EQ(fastOnes[1].Delay, 7200);
  EXPECT_EQ(fastOnes[1].Title, "expiry_title_match_expiry");

  Services::Social::FormatConfiguration plain;
  plain.FormatName = "Default";
  plain.EnableExpiry = true;
  plain.ExpiryReminders = {1, 2, 3};
  // Stakes above zero choose the stakes text. The title goes by the place in the list: of three
  // reminders the first is still a plain reminder and the second announces the expiry, whereas of
  // two the first already does.
  const auto staked = GameMatchManager::GenerateExpiryMessages(plain, 100);
  ASSERT_EQ(staked.size(), 4u);
  EXPECT_EQ(staked[0].Copy, "expiry_generic_stakes");
  EXPECT_EQ(staked[0].Title, "expiry_title_match_reminder");
  EXPECT_EQ(staked[1].Title, "expiry_title_match_expiry");
  // The third message is the last reminder; the final notice comes after it as the fourth.
  EXPECT_FALSE(staked[2].Final);
}

// The reply's `NewMatch` becomes the table's record before the task ends, and the change is
// announced once.
TEST_F(GameMatchManagerTest, APassedTurnIsSentOnceAndRelaysTheNewRecord) {
  Init();
  JsonValue moved = Services::Social::MatchObjects::Match("m1", kMe, kThem, 1'700'000'500);
  moved["ActivePlayer"] = kThem;
  Script("PassTurn", {Reply({{"NewMatch", moved}})});
  const auto passed = Await(
      game.PassTurn(Cached("m1"), StateOf("m1"), "played", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {}));
  EXPECT_TRUE(passed.WasSuccessful);
  EXPECT_FALSE(passed.DidTimeOut);
  ASSERT_TRUE(passed.ResultingState.has_value());
  EXPECT_EQ(Cached("m1").ActivePlayer, kThem);
  EXPECT_EQ(updated, std::vector<std::string>{"m1"});
  ASSERT_EQ(Posted("PassTurn").size(), 1u);

  // Refused by the service: its code.
  Script("PassTurn", {Refused(16001)});
  const auto refused =
      Await(game.PassTurn(Cached("m1"), StateOf("m1"), "", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {}));
  EXPECT_FALSE(refused.WasSuccessful);
  // A refusal is an answer, so it is not reported as a timeout; the two flags tell the cases
  // apart.
  EXPECT_FALSE(refused.DidTimeOut);
  EXPECT_EQ(refused.ErrorCode, 16001);
}

// The comparison of ids comes before the request and before any signal, so neither the service nor
// a listener learns of the refused turn.
TEST_F(GameMatchManagerTest, AStateOfAnotherMatchIsRefusedUnsentForPassingAndCompleting) {
  Init();
  Engine::TestLogSink logs;
  const auto passed =
      Await(game.PassTurn(Cached("m1"), StateOf("m2"), "", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {}));
  EXPECT_FALSE(passed.WasSuccessful);
  EXPECT_FALSE(passed.DidTimeOut);
  // Written as a number, so that a change of the constant shows up here.
  EXPECT_EQ(passed.ErrorCode, 90000);
  const auto completed = Await(game.CompleteMatch(Cached("m1"), StateOf("m2"), kMe, "", "", "", "", "", "", 0));
  EXPECT_FALSE(completed.WasSuccessful);
  EXPECT_EQ(completed.ErrorCode, 90000);
  EXPECT_TRUE(Posted("PassTurn").empty());
  EXPECT_TRUE(Posted("CompleteMatch").empty());
  EXPECT_FALSE(logs.Matching("ATTEMPING TO PASS TURN WITH WRONG STATE m1 vs m2").empty());
  EXPECT_TRUE(updated.empty());
}

// The time limit ends the caller's wait but not the request, whose reply is still taken in when it
// comes.
TEST_F(GameMatchManagerTest, ALateReplyTimesTheTurnOutAndStillReplacesTheRecord) {
  Init();
  JsonValue moved = Services::Social::MatchObjects::Match("m1", kMe, kThem, 1'700'000'500);
  moved["ActivePlayer"] = kThem;
  Script("PassTurn", {Reply({{"NewMatch", moved}})});
  // Set before the turn is sent, so that the reply cannot arrive ahead of the time limit.
  Hold();
  Engine::TestLogSink logs;
  const auto task =
      game.PassTurn(Cached("m1"), StateOf("m1"), "", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {});
  // One frame of 16 seconds passes the limit of 15; the empty frame after it lets the resumed task
  // finish.
  world.Loop().Frame(16.0);
  world.Loop().Frame(0);
  ASSERT_TRUE(task.IsCompleted());
  const auto& result = task.Result();
  EXPECT_TRUE(result.DidTimeOut);
  EXPECT_FALSE(result.WasSuccessful);
  EXPECT_FALSE(logs.Matching("Pass turn timed out").empty());
  // At the timeout the record is still the old one, with the move on the player's side.
  EXPECT_EQ(Cached("m1").ActivePlayer, kMe);

  Release();
  Engine::PumpUntil(world.Loop(), [&] { return Cached("m1").ActivePlayer == kThem; });
  // One request in all: running out of time did not send the turn again.
  EXPECT_EQ(Posted("PassTurn").size(), 1u);
}

// No reply comes at all here, in contrast to a refusal. The transport tries again after pauses in
// engine time, which is why `AwaitRetries` has to move the clock.
TEST_F(GameMatchManagerTest, ADroppedConnectionGivesTheTransportCode) {
  Init();
  social.SetSession({.ServiceUrl = "http://127.0.0.1:9/SocialCompressed"});
  const auto passed = AwaitRetries(
      game.PassTurn(Cached("m1"), StateOf("m1"), "", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {}));
  EXPECT_FALSE(passed.WasSuccessful);
  EXPECT_FALSE(passed.DidTimeOut);
  EXPECT_EQ(passed.ErrorCode, 1001);
  const auto completed = AwaitRetries(game.CompleteMatch(Cached("m1"), StateOf("m1"), kMe, "", "", "", "", "", "", 0));
  EXPECT_FALSE(completed.WasSuccessful);
  // A completion does not pass the transport's code on, as a turn does with 1001. Its failure
  // shows in `WasSuccessful`.
  EXPECT_EQ(completed.ErrorCode, 0);
}

// A completion is announced twice over: at once with the record from the reply, and again by the
// relay after its refresh.
TEST_F(GameMatchManagerTest, ACompletionRelaysThePassedRecordAndTheRefreshFollows) {
  Init();
  JsonValue complete = Services::Social::MatchObjects::Match("m1", kMe, kThem, 1'700'000'900);
  complete["Status"] = "Complete";
  Script("CompleteMatch", {Reply({{"NewMatch", complete}})});
  // The refresh also holds `m9`, which the table lacks; finding it later proves that the relay's
  // refresh ran.
  Script("RefreshMatches", {Reply({{"MatchState", MatchState(kMe, {{"m1", kThem}, {"m9", 8}})}})});
  const auto completed = Await(game.CompleteMatch(Cached("m1"), StateOf("m1"), kMe, "", "", "", "", "", "", 0));
  EXPECT_TRUE(completed.WasSuccessful);
  ASSERT_FALSE(updated.empty());
  EXPECT_EQ(updated.front(), "m1");
  // The client's own event started the relay: a refresh, then the relayed match.
  Settle();
  EXPECT_NE(world.Matches.FindMatch("m9"), nullptr);
  // A lower bound, because the refresh may bring a change of its own that is announced as well.
  EXPECT_GE(std::count(updated.begin(), updated.end(), "m1"), 2);

  // A refresh that brings a match new to the table says so.
  created.clear();
  // Takes the match out of the local table while the scripted refresh still lists it, so the next
  // refresh brings it as new and raises both signals.
  world.Matches.RemoveMatchFromCatch("m9");
  Await(game.BeginRefreshMatches("m9"));
  EXPECT_EQ(updated.back(), "m9");
  EXPECT_EQ(created, std::vector<std::string>{"m9"});
}

// The opponent's move comes as a push; the relay's refresh brings the new
// last move, which the social client announces once more: still one update.
TEST_F(GameMatchManagerTest, APushedMoveIsRelayedOnceAndAChangeDuringTheRefreshIsNotLost) {
  // The relay keeps one entry for a match id while its refresh is out. Changes that come meanwhile
  // join that entry, and it refreshes once more before it announces.
  const struct {
    const char* name;
    int pushes;  // how many announcements of the move come while the first refresh is out
    std::int64_t movedOn;
  } cases[] = {{"one push", 1, 1'700'000'500}, {"a second push meanwhile", 2, 1'700'000'900}};
  // Both cases run on one binding, so each needs its own `movedOn`: with the same value the second
  // refresh would bring no new move.
  Init();
  Services::Social::ChatMessage push;
  push.Subject = "Match";
  push.GameMetaData = "m1";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    updated.clear();
    // The service's log covers both cases, so the requests are counted from here.
    const std::size_t refreshes = Posted("RefreshMatches").size();
    Script("RefreshMatches", {Reply({{"MatchState", MatchState(kMe, {{"m1", kThem}}, c.movedOn)}})});
    // Nothing is pumped between them: every push comes while the first refresh is out.
    for (int i = 0; i < c.pushes; ++i) world.Matches.ProcessMatchUpdated(push);
    // Once more after the refresh that brought the move, which finds nothing new.
    Engine::PumpUntil(world.Loop(), [&] { return !updated.empty(); });
    Settle();
    EXPECT_EQ(updated, std::vector<std::string>{"m1"});
    // Two refreshes in both cases, since the entry is a flag and not a count. The second push and
    // the refresh's own announcement of the move set the same flag, which costs one further
    // refresh together.
    EXPECT_EQ(Posted("RefreshMatches").size() - refreshes, 2u);
    EXPECT_EQ(Cached("m1").LastMoveOn, c.movedOn);

    // The relay has ended: the next announcement is relayed anew.
    world.Matches.ProcessMatchUpdated(push);
    Engine::PumpUntil(world.Loop(), [&] { return updated.size() == 2; });
    Settle();
    EXPECT_EQ(updated.size(), 2u);
    // The refresh after this push brings the move already known, so nothing joins it: two before
    // and one now make three.
    EXPECT_EQ(Posted("RefreshMatches").size() - refreshes, 3u);
  }
}

TEST_F(GameMatchManagerTest, ConcedeAndTheForwardsAnswerWhatTheServiceSaid) {
  Init();
  for (const char* action : {"ConcedeMatch", "UpdateBlockList", "UpdateMatchState", "AdminSetELO"}) {
    Script(action, {Refused(16001)});
  }
  EXPECT_FALSE(Await(game.ConcedeMatch(Cached("m1"), false)));
  // A refused concession leaves the match as it was, so listeners must not hear of it.
  EXPECT_TRUE(updated.empty());
  EXPECT_TRUE(Await(game.AdminSetELO(1200)));
  EXPECT_FALSE(Await(game.BlockPlayer(kThem)));
  EXPECT_EQ(Await(game.UpdateMatchState(Cached("m1"))), nullptr);

  Script("ConcedeMatch", {Reply()});
  EXPECT_TRUE(Await(game.ConcedeMatch(Cached("m1"), true)));
  ASSERT_FALSE(updated.empty());
  EXPECT_EQ(updated.front(), "m1");
  EXPECT_EQ(Posted("ConcedeMatch").back()["IsEarlyConcede"], true);
  // The accepted concession may still have its relay under way. Its requests must be over before
  // the posts are counted below.
  Settle();

  // A state of another match is never sent as an update.
  Cached("m1").DeserializedGameState()->set_match_id("m2");
  // Counts every request, whatever its action, so the unchanged number shows that nothing at all
  // was sent.
  const std::size_t posts = server.Received().size();
  EXPECT_EQ(Await(game.UpdateMatchState(Cached("m1"))), nullptr);
  EXPECT_EQ(server.Received().size(), posts);
}

// The social path of a finished turn: the match handler sends the turn, with
// the bot's prepared reply in a bot match, or completes the match.
class SocialTurnSubmissionTest : public GameMatchManagerTest {
 protected:
  // The handler finds the manager through the locator and not by a parameter.
  SocialTurnSubmissionTest() { ServiceLocator::SetGameMatches(&game); }
  // The manager goes with the fixture, so the locator has to forget it first.
  ~SocialTurnSubmissionTest() override { ServiceLocator::SetGameMatches(nullptr); }

  // m1 against kThem with the match-play service's first state; the player's move.
  void Prepare(bool botMatch) {
    // The order matters: the bot flag is set before the first state is built from the match, and
    // the state is stored before the handler is given the match's id.
    Init();
    Match& match = Cached("m1");
    match.IsBotMatch = botMatch;
    game::MatchGameState state = world.Await(world.Pellmora.CreateMatchGameState(match));
    ASSERT_TRUE(game.StoreMatchData(match, state));
    handler.Init("m1");
  }
  static game::MatchGameStateTurn TurnOf(std::int64_t playerId, std::int32_t score) {
    google::protobuf::RepeatedPtrField<game::PlayerTurnScore> slots;
    return game::CreatePlayerTurn(playerId, score, 0, slots, 10);
  }
  // Gives the handler's text: empty when the turn was accepted, otherwise the reason.
  std::string Submit(std::int64_t playerId = kMe, std::int32_t score = 120) {
    return Await(handler.SubmitPlayerTurn(TurnOf(playerId, score)));
  }
  // Undoes the stored form: the outer JSON string is opened first, then its content is read as the
  // protobuf state.
  static game::MatchGameState Sent(const JsonValue& body, const char* key = "SerializedGameState") {
    game::MatchGameState state;
    const std::string text = JsonValue::parse(body[key].get<std::string>()).get<std::string>();
    EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(text, &state).ok());
    return state;
  }

  PellmoraMatchHandler handler;
};

TEST_F(SocialTurnSubmissionTest, APassedTurnCarriesTheStateWithTheTurnAndNoBotReply) {
  Prepare(false);
  EXPECT_EQ(Submit(), "");
  const auto passes = Posted("PassTurn");
  // Without a bot the reply's fields are still in the request, but empty, zero and false.
  ASSERT_EQ(passes.size(), 1u);
  EXPECT_EQ(passes[0]["BotTurnData"], "");
  EXPECT_EQ(passes[0]["BotTurnDelay"], 0);
  EXPECT_EQ(passes[0]["BotNextMoveCompleted"], false);
  const game::MatchGameState sent = Sent(passes[0]);
  EXPECT_EQ(sent.match_id(), "m1");
  // The turns are kept by player id, so the player's turn is looked up by `kMe`.
  ASSERT_TRUE(sent.turns().contains(kMe));
  EXPECT_EQ(sent.turns().at(kMe).score(), 120);
  EXPECT_TRUE(Posted("CompleteMatch").empty());
}

TEST_F(SocialTurnSubmissionTest, ABotMatchSendsTheBotsWholeNextStateWithItsDelayAndCompletion) {
  Prepare(true);
  EXPECT_EQ(Submit(), "");
  const auto passes = Posted("PassTurn");
  ASSERT_EQ(passes.size(), 1u);
  game::MatchGameState next;
  // Read in one pass: the bot's state is sent as the bare protobuf JSON, unlike
  // `SerializedGameState`, which is wrapped in a string once more.
  ASSERT_TRUE(google::protobuf::util::JsonStringToMessage(passes[0]["BotTurnData"].get<std::string>(), &next).ok());
  EXPECT_EQ(next.match_id(), "m1");
  EXPECT_TRUE(next.turns().contains(kMe));
  EXPECT_TRUE(next.turns().contains(kThem));
  // Classic: the bot's reply is the last turn of the match.
  EXPECT_EQ(passes[0]["BotNextMoveCompleted"], true);
  EXPECT_GE(passes[0]["BotTurnDelay"].get<int>(), 0);
  EXPECT_EQ(passes[0]["IsBotTurn"], false);
  // The state sent as the match's own holds the player's turn alone.
  EXPECT_FALSE(Sent(passes[0]).turns().contains(kThem));
}

TEST_F(SocialTurnSubmissionTest, TheLastTurnCompletesTheMatchWithItsWinner) {
  Prepare(true);
  Match& match = Cached("m1");
  game::MatchGameState state = *match.DeserializedGameState();
  // Puts the bot's turn in first, which makes the player's the last one, so submitting it
  // completes the match instead of passing it. With 300 against 120 the winner sent is `kThem`.
  ASSERT_TRUE(game::SubmitMatchTurn(state, TurnOf(kThem, 300)));
  ASSERT_TRUE(game.StoreMatchData(match, state));
  EXPECT_EQ(Submit(kMe, 120), "");
  EXPECT_TRUE(Posted("PassTurn").empty());
  const auto completions = Posted("CompleteMatch");
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0]["WinningPlayer"], kThem);
  EXPECT_TRUE(Sent(completions[0]).turns().contains(kMe));
}

// The record's player list decides who is in the match, and the handler adds to the stored state a
// player whom that list has and the state lacks.
TEST_F(SocialTurnSubmissionTest, APlayerWhoJoinedAfterTheStateWasStoredIsSeatedAndAMatchWithoutOneSendsNothing) {
  Prepare(false);
  // The opener's state, stored before the opponent took the seat the record lists.
  Match& match = Cached("m1");
  game::MatchGameState opened = *match.DeserializedGameState();
  opened.clear_players();
  // Leaves the player alone in the state, while the record still lists both.
  opened.add_players()->set_player_id(kMe);
  ASSERT_TRUE(game.StoreMatchData(match, opened));
  EXPECT_EQ(Submit(), "");
  ASSERT_EQ(Posted("PassTurn").size(), 1u);
  const game::MatchGameState sent = Sent(Posted("PassTurn")[0]);
  // The missing opponent is seated behind the player, and the turn is kept beside it.
  ASSERT_EQ(sent.players_size(), 2);
  EXPECT_EQ(sent.players(1).player_id(), kThem);
  EXPECT_EQ(sent.turns().at(kMe).score(), 120);

  // Nobody has joined yet: the turn has no opponent to be played against.
  Match& alone = Cached("m1");
  // Now the record lists nobody else either, so there is no one to seat. The handler gives its own
  // text and sends neither a turn nor a completion; the one pass counted is from above.
  alone.Players = {kMe};
  ASSERT_TRUE(game.StoreMatchData(alone, opened));
  EXPECT_EQ(Submit(), PellmoraMatchHandler::NoOpponent);
  EXPECT_EQ(Posted("PassTurn").size(), 1u);
  EXPECT_TRUE(Posted("CompleteMatch").empty());
}

TEST_F(SocialTurnSubmissionTest, FailuresComeBackAsTexts) {
  Prepare(false);
  Script("PassTurn", {Refused(16001)});
  // The service's code comes back as decimal text.
  EXPECT_EQ(Submit(), "16001");

  Hold();
  // Not awaited, because the reply is held: the 16-second frame has to end the wait by the turn's
  // limit.
  const auto late = handler.SubmitPlayerTurn(TurnOf(kMe, 120));
  world.Loop().Frame(16.0);
  world.Loop().Frame(0);
  ASSERT_TRUE(late.IsCompleted());
  EXPECT_EQ(late.Result(), "Timed Out");
  Release();

  // Unbound from the service, nothing can be sent.
  ServiceLocator::SetGameMatches(nullptr);
  EXPECT_EQ(Submit(), PellmoraMatchHandler::SocialServiceUnavailable);
}

// The screens the flows open, one line per call in call order.
class FakeScreens : public IMatchFlowScreens {
 public:
  void ShowMatch(const std::string& matchId) override { Journal.push_back("Show " + matchId); }
  // The hold writes its own lines into the same journal, so taking and giving up the loading
  // screen stand in order with the matches shown and the alerts. The journal must outlive the
  // hold.
  std::unique_ptr<LoadingHold> HoldLoadingScreen() override {
    return std::make_unique<Testing::FakeLoadingHold>(&Journal);
  }
  // The returned task does not complete, as nothing here resolves `closed_`. A flow that waited
  // for the alert to be closed would hang its test.
  Engine::Task<void> DisplayAlert(std::string header, std::string body) override {
    Journal.push_back("Alert " + header + " / " + body);
    return closed_.GetTask();
  }
  std::vector<std::string> Journal;

 private:
  Engine::Promise<void> closed_;
};

// The play flows of the match-play service on matches of the social service.
class ServerMatchFlowsTest : public GameMatchManagerTest {
 protected:
  // The flows need both: the manager from the locator for the service's matches, and the screens
  // to write down what they open.
  ServerMatchFlowsTest() {
    ServiceLocator::SetGameMatches(&game);
    world.Pellmora.SetScreens(&screens);
  }
  ~ServerMatchFlowsTest() override { ServiceLocator::SetGameMatches(nullptr); }

  // Counts the stats action itself, while `MatchesStarted` reads the player's counter. A resume
  // must raise neither.
  int GamesStarted() {
    int count = 0;
    for (const auto& call : world.Stats().Counts) count += call.Action == StatsAction::game_started ? 1 : 0;
    return count;
  }
  int MatchesStarted() { return world.ActivePlayer().GetCounterValue("matches_started"); }
  // The service's record of a started match of that id, with its game state.
  static JsonValue Started(const std::string& id) { return Services::Social::MatchObjects::Match(id, kMe, kThem); }

  FakeScreens screens;
};

TEST_F(ServerMatchFlowsTest, AnyMatchFallsBackToANewBotMatchAndAResumeCountsNothingTwice) {
  JsonValue block = MatchState(kMe, {{"m1", kThem}});
  // With the opponent to move, `m1` offers the player nothing to do, so the flow has to ask for a
  // new match.
  block["MatchData"]["m1"]["ActivePlayer"] = kThem;
  Init(block);
  Script("FindMatch", {Reply({{"NewMatch", NewMatch("n1", true)}})});
  Script("StartMatch", {Reply({{"NewMatch", Started("n1")}})});
  EXPECT_TRUE(Await(world.Pellmora.BeginPlayAnyMatch("lobby")));
  // The loading screen is held around the whole request and goes down after the match is shown, so
  // no gap appears between the two.
  EXPECT_EQ(screens.Journal, (std::vector<std::string>{"Loading ''", "Show n1", "Hide"}));
  ASSERT_EQ(Posted("FindMatch").size(), 1u);
  EXPECT_EQ(Posted("FindMatch")[0]["IsBotMatch"], true);
  EXPECT_EQ(Posted("StartMatch").size(), 1u);
  EXPECT_EQ(GamesStarted(), 1);
  EXPECT_EQ(MatchesStarted(), 1);
  // Opening the match leaves a turn state for it in the player's record.
  EXPECT_TRUE(world.Record().player_turn_states().contains("n1"));

  // A resume opens it again and counts nothing.
  EXPECT_TRUE(Await(world.Pellmora.PlayMatch("n1", "lobby_row")));
  EXPECT_EQ(GamesStarted(), 1);
  EXPECT_EQ(MatchesStarted(), 1);
  EXPECT_EQ(Posted("StartMatch").size(), 1u);
  EXPECT_EQ(screens.Journal.back(), "Show n1");
}

// What counts is the missing state, not the status: `m1` is still `Init` and `m2` is in progress,
// and both are started before they open.
TEST_F(ServerMatchFlowsTest, AMatchWithoutAStateIsStartedBeforeItOpensAndAFailedStartOpensNothing) {
  JsonValue block = MatchState(kMe, {{"m1", kThem}, {"m2", 8}});
  block["MatchData"]["m1"]["Status"] = "Init";
  block["MatchData"]["m1"]["SerializedGameState"] = "";
  block["MatchData"]["m2"]["SerializedGameState"] = "";
  Init(block);
  Script("StartMatch", {Refused(16001)});
  EXPECT_FALSE(Await(world.Pellmora.PlayMatch("m1", "lobby_row")));
  // The refused start stops the flow before the screen and before the count of games.
  EXPECT_TRUE(screens.Journal.empty());
  EXPECT_EQ(GamesStarted(), 0);

  // Still not started on the service: the next open starts it.
  Script("StartMatch", {Reply({{"NewMatch", Started("m1")}}), Reply({{"NewMatch", Started("m2")}})});
  EXPECT_TRUE(Await(world.Pellmora.PlayMatch("m1", "lobby_row")));
  // The refused attempt is counted too: one failed and one successful start.
  EXPECT_EQ(Posted("StartMatch").size(), 2u);
  // In progress without a state: started again too.
  EXPECT_TRUE(Await(world.Pellmora.PlayMatch("m2", "lobby_row")));
  EXPECT_EQ(Posted("StartMatch").size(), 3u);
  // Opening a known match takes no loading screen, so the journal has the two matches alone.
  EXPECT_EQ(screens.Journal, (std::vector<std::string>{"Show m1", "Show m2"}));
}

// When no match can be had the player is told by an alert while the loading screen still stands;
// the flow then takes it down without waiting for the alert to be closed.
TEST_F(ServerMatchFlowsTest, BothFailingAlertsAndARematchNamesTheOldMatch) {
  JsonValue block = MatchState(kMe, {{"m1", kThem}});
  block["MatchData"]["m1"]["ActivePlayer"] = kThem;
  Init(block);
  Script("FindMatch", {Refused(16001)});
  EXPECT_FALSE(Await(world.Pellmora.BeginPlayAnyMatch("lobby")));
  EXPECT_EQ(screens.Journal, (std::vector<std::string>{"Loading ''",
                                                       "Alert play_match_error_header / "
                                                       "play_match_error_body",
                                                       "Hide"}));

  // Drops the lines of the failed flow, so the rematch's journal is compared on its own.
  screens.Journal.clear();
  Script("CreateCustomMatch", {Reply({{"NewMatch", NewMatch("r1")}})});
  Script("StartMatch", {Reply({{"NewMatch", Started("r1")}})});
  EXPECT_TRUE(Await(world.Pellmora.BeginRematch(Cached("m1"), "match_end")));
  EXPECT_EQ(screens.Journal, (std::vector<std::string>{"Loading ''", "Show r1", "Hide"}));
  ASSERT_EQ(Posted("CreateCustomMatch").size(), 1u);
  EXPECT_EQ(Posted("CreateCustomMatch")[0]["RematchId"], "m1");
}

// Ending the flow scope must cancel the play flow even though the manager's request is still out
// and will be answered.
TEST_F(ServerMatchFlowsTest, ARestartWhileTheNewMatchIsAskedForTakesTheLoadingScreenDownAndOpensNothing) {
  Init();
  Script("FindMatch", {Reply({{"NewMatch", NewMatch("n1", true)}})});
  Script("StartMatch", {Reply({{"NewMatch", Started("n1")}})});
  // Keeps the request for the new match open, so that the flow is surely in the middle when its
  // scope ends.
  Hold();
  const Engine::Task<bool> flow = world.Pellmora.BeginPlayNewMatch("lobby");
  world.Loop().Frame(0);
  ASSERT_FALSE(flow.IsCompleted());
  world.Pellmora.Flows().End();
  // The flow goes once the game's match manager has its late reply.
  Release();
  EXPECT_FALSE(Await(flow));
  // Gives anything the late reply could still set off the time to reach the journal before it is
  // compared.
  Settle();
  EXPECT_EQ(screens.Journal, (std::vector<std::string>{"Loading ''", "Taken down"}))
      << "no match opened, no alert, no hide of the flow's own";
}

// The match is conceded on the service, but the steps of a match end are left out: no summary
// comes back and the player's record gets no resolved match.
TEST_F(ServerMatchFlowsTest, ACancelledConcessionEndsTheMatchOnTheServiceAndRunsNoMatchEnd) {
  Init();
  const auto summary = Await(world.Pellmora.ConcedeMatch(Cached("m1"), true, true));
  EXPECT_FALSE(summary.has_value());
  ASSERT_EQ(Posted("ConcedeMatch").size(), 1u);
  EXPECT_EQ(Posted("ConcedeMatch")[0]["IsEarlyConcede"], true);
  EXPECT_TRUE(world.Record().resolved_matches().empty());
}

}  // namespace
}  // namespace Vevidu::Game
