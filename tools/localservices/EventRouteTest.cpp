/*
 * Drives the host's "Event" actions over HTTP and checks the replies a game client would see. A
 * test creates accounts, sends signed requests through the fixture's helpers and reads standings,
 * states and error codes back out of the JSON. Time is simulated by shifting the host's clock, so
 * upcoming, running, ended and expired events are reached without waiting, and the order of clock
 * moves within a test matters. One test asks the host's event code directly for a player's places,
 * and the last one compares the seed file with the content tree without a host.
 */
#include "tools/localservices/EventRoute.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/HashUtils.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Tools::LocalServices {
namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Goes into both the account creation body and the base arguments of each social request, so the
// two stay in step.
constexpr std::int64_t kAppId = 7001;
// Bots on the high score board have consecutive ids from here: the four seeded ones are this id
// plus 0, 1, 2 and 3, from best score to lowest.
constexpr std::int64_t kFirstBot = 9000000001;
// The seeded events: a high score event with bots, a total score event a day
// away, a journey and a solo event with score thresholds.
constexpr std::int64_t kHighScore = 4101;
// Not yet running when the host starts; tests that use it first move the clock 24 hours and one
// minute.
constexpr std::int64_t kTotalScore = 4102;
// Running from the host's start, and its board shows no bots, so a lone player is its only row.
constexpr std::int64_t kJourney = 4103;
// Its tiers are claimed while it runs, by tier number, rather than by rank at the end.
constexpr std::int64_t kThresholds = 4104;

// A board's rows as (player, score) pairs, in rank order.
using RowList = std::vector<std::pair<std::int64_t, std::int64_t>>;

// Id is the game account's id, which the replies use as PlayerId. The two tokens come from
// different levels of the same account reply and are sent as separate arguments by Post, so they
// must not be swapped.
struct Player {
  std::int64_t Id = 0;
  std::string GameToken;
  std::string UserToken;
};

// The "Event" actions of one local services host, called with raw requests
// as the game's social client sends them.
class EventRouteTest : public ::testing::Test {
 protected:
  // The client has to know the host's certificate authority before the first request, so it is set
  // here and not in the tests.
  EventRouteTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    client.SetSettings(settings);
  }

  // Runs the loop until the request has finished, so a test reads as plain sequential steps.
  // Transport failures come back in the result and are not asserted here; the callers decide
  // whether a failure is expected.
  Engine::HttpResult Send(const std::string& url, const std::string& body, Engine::HttpHeaderList headers = {}) {
    Engine::HttpRequest request;
    request.Method = "POST";
    request.Url = url;
    request.Headers = std::move(headers);
    request.Body.assign(body.begin(), body.end());
    request.UploadContentType = "application/json";
    return Engine::AwaitNetwork(loop, client.Send(request));
  }

  // The counter gives each call a new credential key, "device-1", then "device-2", so each call
  // yields a separate account within one test.
  Player NewPlayer() {
    // The additional pair of braces makes "credentials" an array holding one object; with a pair
    // less it would be the object itself.
    const Json body{
        {"appId", kAppId},
        {"credentials", {{{"credentialType", 1}, {"credentialKey", "device-" + std::to_string(++devices)}}}}};
    const Json reply = Json::parse(Send(bed.Host().BaseUrl() + "/Identity?Action=CreateAccount", body.dump()).Text());
    const Json& game = reply["Account"]["gameAccounts"][0];
    // The game token is taken from the first game account and the user token from the account
    // around it.
    return {game["GameAccountId"].get<std::int64_t>(), game["sessionToken"].get<std::string>(),
            reply["Account"]["sessionToken"].get<std::string>()};
  }

  // One social request with the transport's base arguments; the same
  // arguments give the same body bytes, as the HTTP worker's retry sends.
  Engine::HttpResult Post(const Player& player, const std::string& query, const Json& own) {
    // Json is the ordered variant, so keys are written in the order they are added here. That
    // keeps the body bytes, and with them the tag below, the same for the same arguments.
    Json body{{"DeviceId", "device-of-" + std::to_string(player.Id)},
              {"Platform", "Android"},
              {"AppId", kAppId},
              {"GameSessionToken", player.GameToken},
              {"UserSessionToken", player.UserToken},
              {"AppVersion", "0.1.0"},
              {"Language", "EN"}};
    // An argument of the same name replaces the base value in place; a new one is appended after
    // the base arguments.
    for (const auto& [key, value] : own.items()) body[key] = value;
    // Compact output with non-ASCII characters escaped. The text is built once because the tag has
    // to cover exactly the bytes that are sent; dumping again with other options would break the
    // match.
    const std::string text = body.dump(-1, ' ', true);
    // The tag is the MD5 of the body, a colon and the host's salt, and travels in the Session-Id
    // header.
    const std::string tag = Common::HashUtils::CreateMD5(text + ":" + bed.Host().Social().IntegritySalt());
    return Send(bed.Host().BaseUrl() + "/SocialCompressed?" + query + "&t=1", text, {{"Session-Id", tag}});
  }

  // Refusals by the event code also arrive with status 200 and an error code in the body, so this
  // suits them too. Tests that expect another status or a broken connection must call Post. The
  // parse does not throw: a body that is not JSON gives a discarded value.
  Json Social(const Player& player, const std::string& query, const Json& own) {
    const auto reply = Post(player, query, own);
    EXPECT_EQ(reply.StatusCode, 200) << query << ": " << reply.Text();
    return Json::parse(reply.Text(), nullptr, false);
  }

  // The action is named in the query, while the body holds just the arguments; an action without
  // arguments sends the base ones alone.
  Json Event(const Player& player, const std::string& action, const Json& own = Json::object()) {
    return Social(player, "Action=Event&EventAction=" + action, own);
  }

  // Runs the full initial request and keeps its event part. Tests also call it later on to see
  // what a restarted client would be told.
  Json EventInit(const Player& player) {
    return Social(player, "Action=Init", {{"ClientMeta", "{}"}, {"Level", 1}})["EventInit"];
  }

  // Does not assert success, since several tests expect a refusal. A repeat for a joined event
  // succeeds and returns the current state, which tests use as a way to read it.
  Json Register(const Player& player, std::int64_t eventId) {
    return Event(player, "EventRegister", {{"EventId", eventId}});
  }

  // Draws a new token for each call, so two equal increments both count. To send the same score
  // again, build the body with ScoreBody and a fixed token instead.
  Json Increment(const Player& player, std::int64_t eventId, const std::string& scoreName, std::int64_t amount) {
    return Event(player, "IncrementScore", ScoreBody(eventId, scoreName, amount, "token-" + std::to_string(++tokens)));
  }

  // The token is left to the caller, which lets a test repeat it, leave it empty or reuse one from
  // a refused request.
  static Json ScoreBody(std::int64_t eventId, const std::string& scoreName, std::int64_t amount,
                        const std::string& token) {
    return {{"EventId", eventId},
            {"AdToken", token},
            {"Amount", amount},
            {"ScoreName", scoreName},
            {"IsTeamScoreLimitLeaderboard", false}};
  }

  // Returns the board alone, so it fits events the player can read; where a refusal is expected,
  // send the action through Event and look at its code.
  Json Board(const Player& player, std::int64_t eventId) {
    return Event(player, "RefreshEventLeaderboard", {{"EventId", eventId}})["UpdatedLeaderboard"];
  }

  // The threshold is the tier's number counted from 1, not its score: tier 2 of the seeded event
  // is sent as 2, although it is earned at 300 points.
  Json ClaimThreshold(const Player& player, std::int64_t eventId, std::int64_t threshold) {
    return Event(player, "ClaimThresholdRewards", {{"EventId", eventId}, {"ThresholdClaimed", threshold}});
  }

  // The player's state of an event as a registration reply carries it; none when not listed.
  static std::optional<Json> StateOf(const Json& participant, std::int64_t eventId) {
    // The state is copied out, so it may outlive the reply it was found in.
    for (const auto& state : participant["ActiveEventState"]) {
      if (state["EventId"] == eventId) return state;
    }
    return std::nullopt;
  }

  // Keeps the order of the reply, so comparing with a RowList checks the ranking as well as the
  // scores.
  static RowList Rows(const Json& board) {
    RowList rows;
    for (const auto& row : board["Scores"]) rows.emplace_back(row["PlayerId"], row["Score"]);
    return rows;
  }

  // The score of the asking player's own row.
  static Json MyScore(const Json& board) { return board["Scores"][board["MyPosition"].get<std::size_t>()]["Score"]; }

  // A missing event gives a JSON null rather than a failure, so callers test with is_object or
  // is_null before they read fields.
  static Json EventOf(const Json& init, std::int64_t eventId) {
    for (const auto& event : init["Catalog"]["ActiveEvents"]) {
      if (event["UniqueId"] == eventId) return event;
    }
    return nullptr;
  }

  // Moves add up, because the host takes the total offset: 24h + 1min followed by 48h leaves it at
  // 72h + 1min. A test that sets the host's offset directly bypasses this sum and should not mix
  // the two.
  void MoveClock(std::chrono::seconds by) {
    offset += by;
    bed.Host().SetClockOffset(offset);
  }

  // A successful reply carries 0, so the -1 for a reply without the field cannot be mistaken for
  // success.
  static int Code(const Json& reply) { return reply.value("ErrorCode", -1); }

  // Members are destroyed in reverse order, so the client goes before the loop that drives it and
  // the host goes last. Keep the declarations in this order.
  LocalServicesTestBed bed;
  Engine::TestLoop loop;
  Engine::HttpClient client;
  int devices = 0;
  int tokens = 0;
  std::chrono::nanoseconds offset{0};
};

// Checks the first reply of a new player: an unregistered participant with no states or boards,
// and the complete catalogue. The references below point into init, which must stay alive as long
// as they are used.
TEST_F(EventRouteTest, TheInitialReplyCarriesTheParticipantAndTheCatalogueInWireForm) {
  const Player a = NewPlayer();
  const Json init = EventInit(a);
  const Json& me = init["MyEventState"];
  EXPECT_EQ(me["PlayerId"], a.Id);
  // Just the sign is checked here; that the id is stable and differs between players is checked at
  // the end.
  EXPECT_GE(me["ParticipantId"].get<std::int64_t>(), 0);
  EXPECT_EQ(me["Registered"], false);
  EXPECT_EQ(me["ActiveEventState"], Json::array());
  EXPECT_EQ(init["Leaderboards"], Json::array());
  EXPECT_EQ(init["TeamLeaderboards"], Json::array());

  // Every seed is listed, the recurring ones with their neighbouring occurrences.
  std::set<std::string> names;
  // A set, because a recurring seed appears once for each listed occurrence under the same
  // template name.
  for (const auto& event : init["Catalog"]["ActiveEvents"]) names.insert(event["TemplateName"].get<std::string>());
  // Compared as a whole, so a seed added, removed or renamed has to be reflected in this list.
  EXPECT_EQ(names, (std::set<std::string>{"HighScoreSprint", "WeekendTotals", "LanternJourney", "MilestoneRun",
                                          "DailyHighScoreBoard", "DailyTotalScoreBoard", "DailyWinsBoard",
                                          "WeeklyWinsBoard", "WeeklyTotalScoreBoard", "RankingChallengeWeek",
                                          "RankingChallengeDay", "WinterLeaderboard", "TeamTotalsWeek"}));
  const Json highScore = EventOf(init, kHighScore);
  const Json totals = EventOf(init, kTotalScore);
  EXPECT_EQ(highScore["TemplateName"], "HighScoreSprint");
  // Windows count from the host's start: one begun an hour ago, one a day ahead.
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(bed.Host().Now().time_since_epoch()).count();
  EXPECT_LE(highScore["StartsOn"].get<std::int64_t>(), now);
  EXPECT_GT(highScore["EndsOn"].get<std::int64_t>(), now);
  // The first starts 3600 seconds before the host's start and the second 86400 seconds after it,
  // so they lie 90000 seconds apart. The difference holds however long the host has been running.
  EXPECT_EQ(totals["StartsOn"].get<std::int64_t>() - highScore["StartsOn"].get<std::int64_t>(), 86400 + 3600);
  // Texts that travel as JSON text are strings holding it.
  const Json journey = EventOf(init, kJourney);
  const Json& configuration = journey["Configuration"];
  const Json& generation = configuration["Scope"]["Journey"]["GenerationConfig"];
  // Must be fatal: the next line reads the value as a string and would throw on an object.
  ASSERT_TRUE(generation.is_string());
  EXPECT_EQ(Json::parse(generation.get<std::string>())["SeedSource"], "EventId");
  ASSERT_TRUE(configuration["Registration"]["Ruleset"].is_string());
  EXPECT_EQ(Json::parse(configuration["Scoring"]["Ruleset"].get<std::string>())["Actions"][0], "JourneyCompleted");

  // The participant id stays the player's own.
  EXPECT_EQ(EventInit(a)["MyEventState"]["ParticipantId"], me["ParticipantId"]);
  // A second player rules out that the equality above holds just because the same id is handed to
  // everyone.
  EXPECT_NE(EventInit(NewPlayer())["MyEventState"]["ParticipantId"], me["ParticipantId"]);
}

// The mark has to show in a later initial reply and not just in the answer to the action, and
// registering a second time must succeed as well.
TEST_F(EventRouteTest, GlobalRegistrationMarksTheParticipant) {
  const Player a = NewPlayer();
  EventInit(a);
  const Json reply = Event(a, "GlobalRegister");
  EXPECT_TRUE(reply["Successful"].get<bool>()) << reply.dump();
  EXPECT_EQ(EventInit(a)["MyEventState"]["Registered"], true);
  EXPECT_TRUE(Event(a, "GlobalRegister")["Successful"].get<bool>());
}

// Follows one event through its life with two players. The steps depend on each other: the scores
// sent while it runs decide the ranks claimed after the end.
TEST_F(EventRouteTest, AnEventRunsFromUpcomingToClaimedOnce) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  // The event is listed but has not begun, so the refusal is "not running" and not "unknown".
  EXPECT_EQ(Code(Register(a, kTotalScore)), EventRoute::EventNotRunning);

  // The event begins a day after the host's start; the additional minute puts the clock clearly
  // inside its window.
  MoveClock(24h + 1min);
  const Json registered = Register(a, kTotalScore);
  ASSERT_TRUE(registered["Successful"].get<bool>()) << registered.dump();
  const auto state = StateOf(registered["UpdatedState"], kTotalScore);
  ASSERT_TRUE(state.has_value()) << registered.dump();
  EXPECT_EQ((*state)["HighestThresholdClaimed"], 0);
  // No score is stored until the first increment, yet the board below already lists the player
  // with 0.
  EXPECT_EQ((*state)["Scores"], Json::object());
  EXPECT_EQ((*state)["Matches"], Json::array());
  const Json& board = registered["UpdatedLeaderboard"];
  EXPECT_EQ(board["EventId"], kTotalScore);
  EXPECT_EQ(Rows(board), (RowList{{a.Id, 0}}));
  EXPECT_EQ(board["MyPosition"], 0);

  ASSERT_TRUE(Register(b, kTotalScore)["Successful"].get<bool>());
  // The two increments add up to 120, which leaves a behind b's single 300.
  EXPECT_TRUE(Increment(a, kTotalScore, "Total", 70)["Successful"].get<bool>());
  EXPECT_TRUE(Increment(a, kTotalScore, "Total", 50)["Successful"].get<bool>());
  EXPECT_TRUE(Increment(b, kTotalScore, "Total", 300)["Successful"].get<bool>());
  // Another score name is kept beside the primary one and does not rank.
  EXPECT_TRUE(Increment(a, kTotalScore, "Bonus", 999)["Successful"].get<bool>());
  const Json standings = Board(a, kTotalScore);
  EXPECT_EQ(Rows(standings), (RowList{{b.Id, 300}, {a.Id, 120}}));
  // Positions count from 0, so the second of two rows is 1.
  EXPECT_EQ(standings["MyPosition"], 1);
  // Registering again keeps the scores.
  const auto again = StateOf(Register(a, kTotalScore)["UpdatedState"], kTotalScore);
  ASSERT_TRUE(again.has_value());
  // Ordered JSON compares key order too: Bonus has to come before Total by name, although Total
  // was scored first.
  EXPECT_EQ((*again)["Scores"], (Json{{"Bonus", 999}, {"Total", 120}}));
  // The initial reply of a new player had no boards; joining an event brings its board in.
  EXPECT_EQ(EventInit(a)["Leaderboards"][0]["EventId"], kTotalScore);

  EXPECT_EQ(Code(Event(a, "ClaimRewards", {{"EventId", kTotalScore}})), EventRoute::EventNotEnded);
  // The clock is now 72 hours and one minute past the start, beyond the event's end, so scores and
  // registrations are refused and claims open.
  MoveClock(48h);
  EXPECT_EQ(Code(Increment(a, kTotalScore, "Total", 500)), EventRoute::EventNotRunning);
  EXPECT_EQ(Code(Register(a, kTotalScore)), EventRoute::EventNotRunning);

  const Json claimed = Event(a, "ClaimRewards", {{"EventId", kTotalScore}});
  ASSERT_TRUE(claimed["Successful"].get<bool>()) << claimed.dump();
  // Ranks count from 0 like positions, and tier bounds use the same count: the tier from 1 to 1
  // covers the second place alone.
  EXPECT_EQ(claimed["Rank"], 1);
  EXPECT_EQ(claimed["FullConfiguration"]["UniqueId"], kTotalScore);
  EXPECT_EQ(claimed["FullConfiguration"]["Configuration"]["Scoring"]["PrimaryScoreName"], "Total");
  EXPECT_EQ(claimed["PrizeTier"]["StartThreshold"], 1);
  EXPECT_EQ(claimed["PrizeTier"]["EndThreshold"], 1);
  EXPECT_EQ(claimed["PrizeTier"]["Rewards"]["Grants"][0]["grantAmount"], 250);
  // A repeat, as after a lost reply, answers as the first claim did.
  EXPECT_EQ(Event(a, "ClaimRewards", {{"EventId", kTotalScore}}), claimed);
  // A claimed event stays in the participant record, so the client can claim it again after a crash.
  EXPECT_TRUE(StateOf(EventInit(a)["MyEventState"], kTotalScore).has_value());

  // The winner claims after a has claimed twice, and still gets rank 0: claiming does not disturb
  // the standings.
  const Json first = Event(b, "ClaimRewards", {{"EventId", kTotalScore}});
  EXPECT_EQ(first["Rank"], 0);
  EXPECT_EQ(first["PrizeTier"]["EndThreshold"], 0);
  // The event is known and over, so a player who never joined is refused for that reason and not
  // for the event's state.
  EXPECT_EQ(Code(Event(NewPlayer(), "ClaimRewards", {{"EventId", kTotalScore}})), EventRoute::NotRegistered);
}

// The daily high score board comes back every third day as an event of its
// own: a fresh board, while the one before stays listed to claim.
TEST_F(EventRouteTest, ARecurringBoardRunsAgainUnderAnIdOfItsOwn) {
  constexpr std::int64_t kDailyHighScore = 4105;
  // Three days, 259200 seconds, from one start to the next; an occurrence itself lasts a single
  // day.
  constexpr std::int64_t kEvery = std::int64_t{3} * 86400;
  // An occurrence's id is the seed's id plus its number times the stride, with the seed's own id
  // standing for occurrence 0.
  const std::int64_t second = kDailyHighScore + EventRoute::OccurrenceIdStride;
  const std::int64_t third = kDailyHighScore + 2 * EventRoute::OccurrenceIdStride;
  const Player a = NewPlayer();
  const Json first = EventOf(EventInit(a), kDailyHighScore);
  ASSERT_TRUE(first.is_object());
  ASSERT_TRUE(Register(a, kDailyHighScore)["Successful"].get<bool>());
  ASSERT_TRUE(Increment(a, kDailyHighScore, "Points", 300)["Successful"].get<bool>());
  // The next occurrence is already known by its id, so joining it early is refused as not running
  // rather than as unknown.
  EXPECT_EQ(Code(Register(a, second)), EventRoute::EventNotRunning);

  // Moving by exactly one period puts the clock at the same point of the second occurrence as it
  // was in the first.
  MoveClock(std::chrono::seconds(kEvery));
  const Json init = EventInit(a);
  const Json running = EventOf(init, second);
  ASSERT_TRUE(running.is_object()) << init["Catalog"].dump();
  EXPECT_EQ(running["StartsOn"].get<std::int64_t>(), first["StartsOn"].get<std::int64_t>() + kEvery);
  EXPECT_EQ(running["EndsOn"].get<std::int64_t>() - running["StartsOn"].get<std::int64_t>(), 86400);
  EXPECT_EQ(running["TemplateName"], "DailyHighScoreBoard");
  // Occurrences differ in id and window, while their configuration is the same.
  EXPECT_EQ(running["Configuration"], first["Configuration"]);
  EXPECT_TRUE(EventOf(init, kDailyHighScore).is_object()) << "the one before stays to claim";
  EXPECT_TRUE(EventOf(init, third).is_object()) << "the next is announced";
  // With the second running, the list reaches one occurrence back and one ahead; the fourth is not
  // announced yet.
  EXPECT_TRUE(EventOf(init, kDailyHighScore + 3 * EventRoute::OccurrenceIdStride).is_null());

  ASSERT_TRUE(Register(a, second)["Successful"].get<bool>());
  ASSERT_TRUE(Increment(a, second, "Points", 40)["Successful"].get<bool>());
  // The board starts from nothing: 40 and not 340, since scores are kept by event id.
  EXPECT_EQ(Rows(Board(a, second)), (RowList{{a.Id, 40}}));
  EXPECT_EQ(Code(Increment(a, kDailyHighScore, "Points", 5)), EventRoute::EventNotRunning);
  // The first occurrence is claimed by its own id while the second is running, and the reply has
  // to name the first.
  const Json claimed = Event(a, "ClaimRewards", {{"EventId", kDailyHighScore}});
  ASSERT_TRUE(claimed["Successful"].get<bool>()) << claimed.dump();
  EXPECT_EQ(claimed["FullConfiguration"]["UniqueId"], kDailyHighScore);
  EXPECT_EQ(Code(Event(a, "ClaimRewards", {{"EventId", second}})), EventRoute::EventNotEnded);
  // An occurrence of a seed that does not recur is no event.
  EXPECT_EQ(Code(Register(a, 4101 + EventRoute::OccurrenceIdStride)), EventRoute::UnknownEvent);
}

// A played day of the ranking challenge stays listed, its board and its end
// claim answered by its id, for the claim window after its end, and is
// unknown past it.
TEST_F(EventRouteTest, AnEndedOccurrenceIsListedAndClaimedWithinItsClaimWindowOnly) {
  constexpr std::int64_t kChallengeDay = 4110;
  const Player a = NewPlayer();
  const Json first = EventOf(EventInit(a), kChallengeDay);
  ASSERT_TRUE(first.is_object());
  ASSERT_TRUE(Register(a, kChallengeDay)["Successful"].get<bool>());
  ASSERT_TRUE(Increment(a, kChallengeDay, "Points", 5000)["Successful"].get<bool>());
  const auto now = std::chrono::duration_cast<std::chrono::seconds>(bed.Host().Now().time_since_epoch()).count();
  // Seconds from the present to the end. The clock has not been moved yet, so this is also the
  // offset that brings the host to the end.
  const std::int64_t untilEnd = first["EndsOn"].get<std::int64_t>() - now;

  // One instant after the event's end, and whether the event should still be known then.
  struct Case {
    const char* name;
    std::int64_t afterEnd;  // seconds
    bool known;
  };
  // The window is half open: at exactly its length after the end the event is already unknown. The
  // case just before leaves a full minute, so the time the test itself takes cannot push it over
  // the edge.
  const Case cases[] = {
      {"a minute after the end", 60, true},
      {"two weeks after", std::int64_t{14} * 86400, true},
      {"a minute before the window closes", EventRoute::ClaimWindowSeconds - 60, true},
      {"as it closes", EventRoute::ClaimWindowSeconds, false},
      {"a day past it", EventRoute::ClaimWindowSeconds + 86400, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the offset from scratch for each case, so the cases do not add up: the first puts the
    // host 60 seconds past the end.
    bed.Host().SetClockOffset(std::chrono::seconds(untilEnd + c.afterEnd));
    const Json init = EventInit(a);
    EXPECT_EQ(EventOf(init, kChallengeDay).is_object(), c.known);
    // The player's state leaves the participant record together with the event's entry in the
    // catalogue.
    EXPECT_EQ(StateOf(init["MyEventState"], kChallengeDay).has_value(), c.known);
    // Claimed anew in each case; the claims after the first must give the same rank and grant.
    const Json claimed = Event(a, "ClaimRewards", {{"EventId", kChallengeDay}});
    const Json board = Event(a, "RefreshEventLeaderboard", {{"EventId", kChallengeDay}});
    // Both actions have to agree with the catalogue: answered while the event is listed, unknown
    // once it is not.
    if (c.known) {
      ASSERT_TRUE(claimed["Successful"].get<bool>()) << claimed.dump();
      EXPECT_EQ(claimed["Rank"], 0);
      EXPECT_EQ(claimed["PrizeTier"]["Rewards"]["Grants"][0]["grantAmount"], 150);
      EXPECT_EQ(Rows(board["UpdatedLeaderboard"]).front(), (std::pair<std::int64_t, std::int64_t>{a.Id, 5000}));
    } else {
      EXPECT_EQ(Code(claimed), EventRoute::UnknownEvent);
      EXPECT_EQ(Code(board), EventRoute::UnknownEvent);
    }
    // The running day is listed throughout.
    const std::int64_t at = now + untilEnd + c.afterEnd;
    // Looks for an occurrence whose window contains that time, start included and end excluded, so
    // two adjoining days never both match.
    bool running = false;
    for (const auto& event : init["Catalog"]["ActiveEvents"]) {
      running = running || (event["TemplateName"] == "RankingChallengeDay" &&
                            event["StartsOn"].get<std::int64_t>() <= at && at < event["EndsOn"].get<std::int64_t>());
    }
    EXPECT_TRUE(running);
  }
}

// The seasonal board keeps its calendar date, whenever the services first
// started, and comes back on it each year.
TEST_F(EventRouteTest, TheSeasonalBoardRunsOnItsDateEachYear) {
  const Json init = EventInit(NewPlayer());
  std::vector<std::int64_t> starts;
  for (const auto& event : init["Catalog"]["ActiveEvents"]) {
    // More than one year's board can be listed, so the checks run for each one found.
    if (event["TemplateName"] != "WinterLeaderboard") continue;
    const std::int64_t start = event["StartsOn"];
    starts.push_back(start);
    EXPECT_EQ(event["EndsOn"].get<std::int64_t>() - start, 14 * 86400);
    // The start is rounded down to its day to obtain the UTC calendar date.
    const std::chrono::year_month_day date{
        std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{start}})};
    EXPECT_EQ(date.month(), std::chrono::January);
    EXPECT_EQ(date.day(), std::chrono::day{20});
    // Unix time counts 86400 seconds for each day, so a start without remainder falls on midnight.
    EXPECT_EQ(start % 86400, 0) << "midnight UTC";
  }
  ASSERT_GE(starts.size(), 1U);
  // Needs the starts in ascending order as listed. A year apart means 366 days when a 29 February
  // lies between, as from 20 January 2024 to 20 January 2025, and otherwise 365. With one listed
  // board there is nothing to compare.
  for (std::size_t at = 1; at < starts.size(); ++at) {
    const std::int64_t gap = starts[at] - starts[at - 1];
    EXPECT_TRUE(gap == std::int64_t{365} * 86400 || gap == std::int64_t{366} * 86400) << gap;
  }
}

// A rank without a tier is no error: the claim succeeds and leaves the prize tier out.
TEST_F(EventRouteTest, ARankBeyondEveryTierClaimsWithoutAPrizeTier) {
  std::vector<Player> players;
  MoveClock(24h + 1min);
  // Tiers cover ranks 0 to 49; the fifty-first player has none.
  for (int i = 0; i < 51; ++i) {
    players.push_back(NewPlayer());
    Register(players.back(), kTotalScore);
    // Scores fall from 100 to 50, so players rank in the order they were made and the last one has
    // rank 50, the first past the tiers.
    Increment(players.back(), kTotalScore, "Total", 100 - i);
  }
  MoveClock(48h);
  const Json claimed = Event(players.back(), "ClaimRewards", {{"EventId", kTotalScore}});
  ASSERT_TRUE(claimed["Successful"].get<bool>()) << claimed.dump();
  EXPECT_EQ(claimed["Rank"], 50);
  // The field has to be absent; one holding null would fail this check.
  EXPECT_FALSE(claimed.contains("PrizeTier"));
}

// Covers a client that resends because it never saw the answer: the score was stored the first
// time, so the resend must succeed without adding to it.
TEST_F(EventRouteTest, AScoreSentAgainWithTheSameTokenCountsOnce) {
  struct Case {
    const char* name;
    // Empty for a first reply that arrives whole; otherwise the way in which that reply is
    // spoiled.
    std::optional<FaultKind> fault;
  };
  const Case cases[] = {
      {"sent twice", std::nullopt},
      {"reply cut after the store", FaultKind::CloseMidBody},
      {"error status after the store", FaultKind::Status},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new player for each case, so the scores start from 0 each time.
    const Player a = NewPlayer();
    ASSERT_TRUE(Register(a, kJourney)["Successful"].get<bool>());
    // The one body is used for both sends and so carries the same token.
    const Json body = ScoreBody(kJourney, "Wins", 5, std::string("retried-") + c.name);
    if (c.fault) {
      // The fault is meant for the next request alone, as the resend below has to get through.
      bed.Host().Faults().Add({"/SocialCompressed", "Event", *c.fault});
      const auto lost = Post(a, "Action=Event&EventAction=IncrementScore", body);
      // A cut connection can show as a transport error and a fault status as a code other than
      // 200; either counts as a lost reply. Post is used because Event would report both as test
      // failures.
      EXPECT_TRUE(lost.HasError() || lost.StatusCode != 200);
    } else {
      EXPECT_TRUE(Event(a, "IncrementScore", body)["Successful"].get<bool>());
    }
    // Answered as a success although the token has been used, so the client stops retrying.
    EXPECT_TRUE(Event(a, "IncrementScore", body)["Successful"].get<bool>());
    // 5 and not 10: the second send was accepted but not counted.
    EXPECT_EQ(MyScore(Board(a, kJourney)), 5);
    // A fresh token counts again.
    EXPECT_TRUE(Increment(a, kJourney, "Wins", 2)["Successful"].get<bool>());
    EXPECT_EQ(MyScore(Board(a, kJourney)), 7);
  }
}

TEST_F(EventRouteTest, ThresholdClaimsFollowTheScoreAndTheTierOrder) {
  const Player a = NewPlayer();
  ASSERT_TRUE(Register(a, kThresholds)["Successful"].get<bool>());
  // The seeded tiers are earned at 100, 300 and 600 points.
  struct Step {
    const char* name;
    std::int64_t add;
    std::int64_t threshold;
    int code;
  };
  // The points run 0, 150, 150, 150, 150, 300, 1300, 1300. In the second step both the order and
  // the score are wrong, and the code shows that order is judged first. Tier 4 is refused despite
  // 1300 points because there are three tiers, and tier 3 can still be claimed afterwards.
  const Step steps[] = {
      {"first tier before its score", 0, 1, EventRoute::ThresholdNotReached},
      {"second tier before the first", 150, 2, EventRoute::RequestParseError},
      {"first tier once reached", 0, 1, 0},
      {"first tier again, as after a lost reply", 0, 1, 0},
      {"second tier below its score", 0, 2, EventRoute::ThresholdNotReached},
      {"second tier once reached", 150, 2, 0},
      {"a tier past the last", 1000, 4, EventRoute::RequestParseError},
      {"last tier", 0, 3, 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    // An add of 0 means that no score is sent at all.
    if (step.add > 0) {
      ASSERT_TRUE(Increment(a, kThresholds, "Points", step.add)["Successful"].get<bool>());
    }
    EXPECT_EQ(Code(ClaimThreshold(a, kThresholds, step.threshold)), step.code);
  }
  const auto state = StateOf(Register(a, kThresholds)["UpdatedState"], kThresholds);
  ASSERT_TRUE(state.has_value());
  // The repeated claim and the refused ones in between have not disturbed the count.
  EXPECT_EQ((*state)["HighestThresholdClaimed"], 3);

  // Ranked events and players outside the event have no threshold claims.
  ASSERT_TRUE(Register(a, kHighScore)["Successful"].get<bool>());
  // The player has joined this event, so the refusal is due to the kind of event and not to a
  // missing registration.
  EXPECT_EQ(Code(ClaimThreshold(a, kHighScore, 1)), EventRoute::RequestParseError);
  EXPECT_EQ(Code(ClaimThreshold(NewPlayer(), kThresholds, 1)), EventRoute::NotRegistered);

  // Its end claim answers the rank alone: thresholds are no ranks.
  MoveClock(7 * 24h);
  const Json ended = Event(a, "ClaimRewards", {{"EventId", kThresholds}});
  ASSERT_TRUE(ended["Successful"].get<bool>()) << ended.dump();
  // The only player has rank 0 whatever the points were.
  EXPECT_EQ(ended["Rank"], 0);
  EXPECT_FALSE(ended.contains("PrizeTier"));
}

TEST_F(EventRouteTest, BotsFillAThinBoardAndRankWithThePlayers) {
  const Player a = NewPlayer();
  // The player has no points and therefore stands behind the four bots.
  const Json board = Register(a, kHighScore)["UpdatedLeaderboard"];
  // Five rows: four seeded bots with the seed's scores and the player.
  EXPECT_EQ(Rows(board),
            (RowList{{kFirstBot, 2400}, {kFirstBot + 1, 1600}, {kFirstBot + 2, 950}, {kFirstBot + 3, 420}, {a.Id, 0}}));
  EXPECT_EQ(board["MyPosition"], 4);

  // The same score as the third bot, so that the tie is put to the test.
  Increment(a, kHighScore, "Points", 950);
  const Json raised = Board(a, kHighScore);
  // A player ranks ahead of a bot with the same score.
  EXPECT_EQ(
      Rows(raised),
      (RowList{{kFirstBot, 2400}, {kFirstBot + 1, 1600}, {a.Id, 950}, {kFirstBot + 2, 950}, {kFirstBot + 3, 420}}));
  EXPECT_EQ(raised["MyPosition"], 2);

  // A second player takes a bot's place: the board stays at five rows and the weakest bot, with
  // 420, drops out.
  const Player b = NewPlayer();
  EXPECT_EQ(Rows(Register(b, kHighScore)["UpdatedLeaderboard"]),
            (RowList{{kFirstBot, 2400}, {kFirstBot + 1, 1600}, {a.Id, 950}, {kFirstBot + 2, 950}, {b.Id, 0}}));

  MoveClock(72h);
  const Json claimed = Event(a, "ClaimRewards", {{"EventId", kHighScore}});
  // The final rank follows the board with its bots: two of them are ahead, so the tier is the one
  // starting at 2.
  EXPECT_EQ(claimed["Rank"], 2);
  EXPECT_EQ(claimed["PrizeTier"]["StartThreshold"], 2);
}

// What the explorer reads of a player's ends: each place ranked and tiered as its end claim answers it, and how
// long the catalogue lists it to claim.
TEST_F(EventRouteTest, APlayersPlacesStandAsTheirEndClaimsAnswer) {
  constexpr std::int64_t kDailyHighScore = 4105;
  const Player a = NewPlayer();
  Register(a, kHighScore);
  Increment(a, kHighScore, "Points", 950);
  Register(a, kDailyHighScore);
  Increment(a, kDailyHighScore, "Points", 300);
  // Both events are over by now, so both places are final and claimable.
  MoveClock(72h);
  std::vector<EventRoute::Place> places;
  const std::int64_t now = std::chrono::system_clock::to_time_t(bed.Host().Now());
  // The places are read inside a transaction on the host's own database and copied out for the
  // checks. It comes before any claim, so they do not depend on one having been made.
  bed.Host().Store().Transact([&](sqlite3* db) {
    places = bed.Host().Events().PlacesOf({db, a.Id, now, bed.Host().Social().Bots()});
  });
  // Fatal, because the next lines index both entries.
  ASSERT_EQ(places.size(), 2U);
  // Tells the two places apart by event id, so no order of the result is assumed.
  const auto& sprint = places[0].EventId == kHighScore ? places[0] : places[1];
  const auto& daily = places[0].EventId == kHighScore ? places[1] : places[0];
  const Json claimed = Event(a, "ClaimRewards", {{"EventId", kHighScore}});
  EXPECT_EQ(sprint.ScopeType, "HighScore");
  EXPECT_EQ(sprint.Score, 950);
  // Compared with the claim's answer and not with a fixed number, since the two have to agree
  // whatever the rule is.
  EXPECT_EQ(sprint.Rank, claimed["Rank"]);
  ASSERT_TRUE(sprint.PrizeTier.has_value());
  EXPECT_EQ(*sprint.PrizeTier, claimed["PrizeTier"]);
  EXPECT_EQ(sprint.ListedUntil, std::numeric_limits<std::int64_t>::max()) << "a seed that never recurs stays listed";
  EXPECT_EQ(daily.ScopeType, "DailyHighScore");
  EXPECT_EQ(daily.Score, 300);
  EXPECT_EQ(daily.TemplateName, "DailyHighScoreBoard");
  // Listed, and claimable, through its claim window after its end.
  EXPECT_EQ(daily.ListedUntil, daily.EndsOn + EventRoute::ClaimWindowSeconds);
}

TEST_F(EventRouteTest, BadRequestsAreRefusedAndChangeNothing) {
  const Player a = NewPlayer();
  // Joins the journey alone; the cases on the threshold event count on the player being outside
  // it.
  ASSERT_TRUE(Register(a, kJourney)["Successful"].get<bool>());
  struct Case {
    const char* name;
    const char* action;
    Json body;
    int code;
  };
  // The last case names an event the player has not joined and still expects a parse error, so the
  // body is checked before the registration. The 32-bit case sends 4294967296.
  const Case cases[] = {
      {"registration without an event id", "EventRegister", Json::object(), EventRoute::RequestParseError},
      {"registration for an unknown event", "EventRegister", {{"EventId", 999}}, EventRoute::UnknownEvent},
      {"event id as text", "RefreshEventLeaderboard", {{"EventId", "4103"}}, EventRoute::RequestParseError},
      {"score without a token", "IncrementScore", ScoreBody(kJourney, "Wins", 3, ""), EventRoute::RequestParseError},
      {"score without a name", "IncrementScore", ScoreBody(kJourney, "", 3, "t-1"), EventRoute::RequestParseError},
      {"negative score", "IncrementScore", ScoreBody(kJourney, "Wins", -3, "t-2"), EventRoute::RequestParseError},
      {"score past 32 bits", "IncrementScore", ScoreBody(kJourney, "Wins", 1LL << 32, "t-3"),
       EventRoute::RequestParseError},
      {"score in an event not joined", "IncrementScore", ScoreBody(kThresholds, "Points", 3, "t-4"),
       EventRoute::NotRegistered},
      {"threshold without its number",
       "ClaimThresholdRewards",
       {{"EventId", kThresholds}},
       EventRoute::RequestParseError},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json reply = Event(a, c.action, c.body);
    EXPECT_EQ(reply["Successful"], false);
    EXPECT_EQ(Code(reply), c.code);
  }
  // The refused scores were aimed at this board and must have left it at 0.
  EXPECT_EQ(Rows(Board(a, kJourney)), (RowList{{a.Id, 0}}));
  // A token of a refused score is still free.
  EXPECT_TRUE(Event(a, "IncrementScore", ScoreBody(kJourney, "Wins", 3, "t-1"))["Successful"].get<bool>());
  EXPECT_EQ(MyScore(Board(a, kJourney)), 3);
  // An unheard-of action is refused by status and not by an error code, hence Post and not Event.
  EXPECT_EQ(Post(a, "Action=Event&EventAction=Unheard", Json::object()).StatusCode, 404);
}

// Every template id of the content authoring tree.
std::set<std::string> ContentTemplateNames() {
  std::set<std::string> names;
  // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
  const auto collect = [&names](const auto& self, const Json& value) -> void {
    if (value.is_object()) {
      if (const auto id = value.find("entityTemplateId"); id != value.end() && id->is_string()) names.insert(*id);
    }
    // Objects and arrays are both walked through their values, so an id is found at any depth.
    if (value.is_structured()) {
      for (const auto& item : value) self(self, item);
    }
  };
  // The content tree is looked up next to the seeds directory, under the same parent.
  const auto content = std::filesystem::path(VEVIDU_SERVICE_SEEDS).parent_path() / "content";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // A file that does not parse gives a discarded value, which is neither object nor array and so
    // adds no names.
    collect(collect, Json::parse(in, nullptr, false));
  }
  return names;
}

// The template names an event seed refers to, also inside texts that hold JSON.
void CollectReferences(const Json& value, std::vector<std::string>& names) {
  if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      if (item.is_string() && (key == "grantSubjectId" || key == "checkSubject")) names.push_back(item);
      if (item.is_string() && key == "BotDifficultyEtid") {
        const std::string name = item;
        // Bot difficulties may be written without the "e_" that content ids carry: "Easy" is
        // looked up as "e_Easy", while "e_Easy" stays as it is.
        names.push_back(name.starts_with("e_") ? name : "e_" + name);
      }
      // These fields can hold JSON as text, which is parsed and searched in the same way. Where
      // one is a real object instead, the loop below reaches it.
      if (item.is_string() && (key == "Ruleset" || key == "GenerationConfig" || key == "Rewards")) {
        CollectReferences(Json::parse(item.get<std::string>(), nullptr, false), names);
      }
    }
  }
  if (value.is_structured()) {
    // Plain values end the recursion. A name found more than once is kept more than once, which
    // merely repeats a check.
    for (const auto& item : value) CollectReferences(item, names);
  }
}

TEST(EventSeedsTest, EveryTemplateTheSeedsNameIsPartOfOurContent) {
  std::ifstream in(std::filesystem::path(VEVIDU_SERVICE_SEEDS) / "events.json");
  const Json seeds = Json::parse(in, nullptr, false);
  // Also catches a seed file that is missing or malformed, as parsing then gives a discarded
  // value.
  ASSERT_TRUE(seeds.is_object());
  std::vector<std::string> referenced;
  CollectReferences(seeds, referenced);
  // Without this, a change of the seeds' field names would leave nothing to check and the test
  // would pass.
  ASSERT_FALSE(referenced.empty());
  const auto known = ContentTemplateNames();
  // Shows that the content tree was really read, so that a wrong path fails here once and not for
  // each name below.
  ASSERT_TRUE(known.contains("e_Coins"));
  // Not fatal, so one run lists each missing name.
  for (const auto& name : referenced) EXPECT_TRUE(known.contains(name)) << name;
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
