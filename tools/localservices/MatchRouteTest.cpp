/*
 * Exercises the "Match" actions of a local services host over its HTTP interface and checks the
 * JSON replies. Each test first makes its accounts with NewPlayer, then goes through Match or one
 * of the wrappers over it, which all end in Social, where the session tokens and the integrity tag
 * are added, and in Send. Calls build on each other: match ids, invitation ids and bot schedules
 * are read from earlier replies, and turns must be passed in the order the match expects. Time is
 * moved on the host's clock instead of waited for. A refusal is read from the reply body, and
 * several tests then fetch the state again to show that nothing changed.
 */
#include "tools/localservices/MatchRoute.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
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

// Used both to create accounts and in the social requests, so a player's session and later calls
// name the same app.
constexpr std::int64_t kAppId = 7001;
// The tests expect the first bot match to go to this id. The scheduling test names the id after
// it, and the simulated invitation only asks for an id that is not lower.
constexpr std::int64_t kFirstBot = 9000000001;

// What a test needs to act as one account. Id is the game account's id, the same number that match
// records use in Players, ActivePlayer and WinningPlayers.
struct Player {
  std::int64_t Id = 0;
  // Comes from the entry in gameAccounts, while UserToken comes from the account around it. Social
  // sends both, under different keys.
  std::string GameToken;
  std::string UserToken;
};

// A game state as the client sends it: the state's JSON text written once more as a JSON string.
std::string StateOf(const std::string& matchId, int score = 0) {
  // The score lets a caller make a different text for the same match: Complete uses 99 where a
  // turn uses 0.
  const Json state{{"matchId", matchId}, {"mode", "classic"}, {"players", {{{"playerId", "1"}, {"score", score}}}}};
  // The second dump adds the outer quotes and escapes the inner ones, so {"matchId":"m1"} would
  // become "{\"matchId\":\"m1\"}". A text dumped only once is refused with RequestParseError, as a
  // later test shows.
  return Json(state.dump()).dump();
}

// The "Match" actions of one local services host, called with raw requests
// as the game's social client sends them.
class MatchRouteTest : public ::testing::Test {
 protected:
  // Gives the client the bed's own certificate authority file here, so that it is in place before
  // a test sends its first request.
  MatchRouteTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    client.SetSettings(settings);
  }

  // Waits for the reply on the test loop, so a request reads like a blocking call. The HTTP status
  // is left to the caller, which lets the same helper serve requests that should answer 401.
  Engine::HttpResult Send(const std::string& method, const std::string& url, const std::string& body,
                          Engine::HttpHeaderList headers = {}) {
    Engine::HttpRequest request;
    request.Method = method;
    request.Url = url;
    request.Headers = std::move(headers);
    request.Body.assign(body.begin(), body.end());
    request.UploadContentType = "application/json";
    return Engine::AwaitNetwork(loop, client.Send(request));
  }

  // Creates an account and then sends the social service's Init for it, so a player handed to a
  // test has been through both steps.
  Player NewPlayer() {
    // The counter goes up before it is used, giving "device-1", "device-2" and so on. A key used
    // twice in one test would no longer stand for two separate devices.
    const Json body{
        {"appId", kAppId},
        {"credentials", {{{"credentialType", 1}, {"credentialKey", "device-" + std::to_string(++devices)}}}}};
    const Json reply =
        Json::parse(Send("POST", bed.Host().BaseUrl() + "/Identity?Action=CreateAccount", body.dump()).Text());
    const Json& game = reply["Account"]["gameAccounts"][0];
    Player player{game["GameAccountId"].get<std::int64_t>(), game["sessionToken"].get<std::string>(),
                  reply["Account"]["sessionToken"].get<std::string>()};
    Social(player, "Action=Init", {{"ClientMeta", "{}"}, {"Level", 1}});
    return player;
  }

  // Sends one social request and returns its parsed reply. The shared fields are written first and
  // the action's own after them. The body must be final before the tag is computed, because the
  // tag covers the exact text.
  Json Social(const Player& player, const std::string& query, const Json& own) {
    Json body{{"DeviceId", "device-of-" + std::to_string(player.Id)},
              {"Platform", "Android"},
              {"AppId", kAppId},
              {"GameSessionToken", player.GameToken},
              {"UserSessionToken", player.UserToken},
              {"AppVersion", "0.1.0"},
              {"Language", "EN"}};
    // Assignment by key replaces a shared field of the same name, so a test can override one as
    // well as add its own.
    for (const auto& [key, value] : own.items()) body[key] = value;
    const std::string text = body.dump(-1, ' ', true);
    // The tag is the MD5 of the body, a colon and the salt, which is read from the running host so
    // that both sides use the same one.
    const std::string tag = Common::HashUtils::CreateMD5(text + ":" + bed.Host().Social().IntegritySalt());
    const auto reply =
        Send("POST", bed.Host().BaseUrl() + "/SocialCompressed?" + query + "&t=1", text, {{"Session-Id", tag}});
    // Refused actions also come back with status 200 and carry their reason in ErrorCode, so this
    // expectation holds for the refusal tests too.
    EXPECT_EQ(reply.StatusCode, 200) << query << ": " << reply.Text();
    return Json::parse(reply.Text());
  }

  // The action travels in the query and its fields in the body. The default is an empty object,
  // which adds nothing to the shared fields.
  Json Match(const Player& player, const std::string& action, const Json& own = Json::object()) {
    return Social(player, "Action=Match&MatchAction=" + action, own);
  }

  // Asks for a match against another person. The same call either opens a new match or joins a
  // waiting one, so callers compare UniqueId to learn which happened.
  Json Find(const Player& player, const std::string& queue = "classic", const std::string& format = "Default") {
    return Match(player, "FindMatch",
                 {{"ScoreName", "ELO"},
                  {"GameMeta", "meta"},
                  {"QueueName", queue},
                  {"IsBotMatch", false},
                  {"BotMoveFirst", false},
                  {"Difficulty", "Medium"},
                  {"Format", format},
                  {"IsActiveMatch", true},
                  {"Stakes", 0},
                  {"Locale", "en-US"}});
  }

  // Passes a turn with a state that names the same match. By default a pass out of turn counts as
  // success, which is what the retry tests rely on.
  Json Pass(const Player& player, const std::string& matchId, const Json& extra = Json::object()) {
    Json own{{"MatchId", matchId},     {"TurnDescription", "scored"}, {"SerializedGameState", StateOf(matchId)},
             {"BotTurnData", nullptr}, {"IsBotTurn", false},          {"NotYourTurnIsSuccess", true}};
    // Merged last, so {"NotYourTurnIsSuccess", false} replaces the default above and {"IsBotTurn",
    // true} turns the call into the bot's turn.
    for (const auto& [key, value] : extra.items()) own[key] = value;
    return Match(player, "PassTurn", own);
  }

  // The caller names the winner, who need not be the player sending the request. The repeat test
  // uses this to claim a different winner.
  Json Complete(const Player& player, const std::string& matchId, std::int64_t winner) {
    return Match(player, "CompleteMatch",
                 {{"MatchId", matchId},
                  {"WinningPlayer", winner},
                  {"CompleteDescription", "won"},
                  {"SerializedGameState", StateOf(matchId, 99)}});
  }

  // Asks for a match with a given opponent. Extra fields replace the defaults: a rematch passes
  // opponent 0 with a RematchId, and a staked match replaces Stakes 0 with 60.
  Json Custom(const Player& player, std::int64_t opponent, const Json& extra = Json::object()) {
    Json own{{"OpponentPlayerId", opponent},
             {"RematchId", nullptr},
             {"IsBotMatch", false},
             {"Format", "Default"},
             {"Stakes", 0}};
    for (const auto& [key, value] : extra.items()) own[key] = value;
    return Match(player, "CreateCustomMatch", own);
  }

  // Makes a new request each time, so it shows what the service holds now and not what an earlier
  // reply said. The timeout tests see a match end through this call.
  Json State(const Player& player) { return Match(player, "RefreshMatches")["MatchState"]; }

  // Two players in one match, B to move after A's first turn.
  std::string Paired(const Player& a, const Player& b) {
    // B must land in the match A just opened. Tests call this before opening anything else in the
    // classic queue, since another waiting match there could be the one B joins. Afterwards
    // Players is A then B and TurnCount is 1.
    std::string id = Find(a)["NewMatch"]["UniqueId"].get<std::string>();
    EXPECT_TRUE(Pass(a, id)["Successful"].get<bool>());
    EXPECT_EQ(Find(b)["NewMatch"]["UniqueId"], id);
    return id;
  }

  // Steps add up, because the host is given the whole offset each time. Moving by expiry + 5 and
  // then by grace leaves the clock expiry + grace + 5 ahead.
  void MoveClock(std::chrono::seconds by) {
    offset += by;
    bed.Host().SetClockOffset(offset);
  }

  // A reply without ErrorCode gives -1, which is none of the codes the tests compare with, so a
  // success cannot pass as an expected refusal.
  static int Code(const Json& reply) { return reply.value("ErrorCode", -1); }

  // Declared first, so it exists before the constructor body asks for its CA file, and is
  // destroyed last, after the client and the loop.
  LocalServicesTestBed bed;
  Engine::TestLoop loop;
  Engine::HttpClient client;
  // GoogleTest builds a new fixture for each test, so this count, the clock offset and the bed all
  // start afresh.
  int devices = 0;
  std::chrono::nanoseconds offset{0};
};

// Follows one match through its life: Init with only A, open to whoever joins after A's pass,
// InProgress once B joins, and Complete for both. The active player goes A, 0, B, then alternates.
TEST_F(MatchRouteTest, TwoPlayersPairAndTurnsAlternateUntilTheCompletionReachesBoth) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const Json opened = Find(a);
  ASSERT_TRUE(opened["Successful"].get<bool>()) << opened.dump();
  // While nobody has joined, the key is left out of the reply, not sent as null.
  EXPECT_FALSE(opened.contains("Opponent"));
  const Json& first = opened["NewMatch"];
  const std::string id = first["UniqueId"].get<std::string>();
  EXPECT_EQ(first["Status"], "Init");
  EXPECT_EQ(first["Players"], Json::array({a.Id}));
  EXPECT_EQ(first["ActivePlayer"], a.Id);
  EXPECT_EQ(first["CreatedBy"], a.Id);
  EXPECT_TRUE(first["HasQueuedForPartner"].get<bool>());

  const Json started =
      Match(a, "StartMatch", {{"MatchId", id}, {"StoreGameStateOnMatch", true}, {"SerializedGameState", StateOf(id)}});
  // Compares the escaped string exactly as it was sent, so a service that parsed the state and
  // wrote it out again could fail here.
  EXPECT_EQ(started["NewMatch"]["SerializedGameState"], StateOf(id));
  // Alone in the match, the opener's pass leaves it to whoever joins.
  EXPECT_EQ(Pass(a, id)["NewMatch"]["ActivePlayer"], 0);

  const Json joined = Find(b);
  ASSERT_TRUE(joined["Successful"].get<bool>()) << joined.dump();
  // B's search returns A's match instead of opening another. Joining moves the status from Init to
  // InProgress and gives B the turn that A's pass had left at 0.
  EXPECT_EQ(joined["NewMatch"]["UniqueId"], id);
  EXPECT_EQ(joined["NewMatch"]["Status"], "InProgress");
  EXPECT_EQ(joined["NewMatch"]["Players"], Json::array({a.Id, b.Id}));
  EXPECT_EQ(joined["NewMatch"]["ActivePlayer"], b.Id);
  EXPECT_EQ(joined["Opponent"]["PlayerId"], a.Id);
  // The opponent is a public profile. The block list appears only in a player's own MyState, as
  // the block test shows.
  EXPECT_FALSE(joined["Opponent"].contains("BlockList"));

  // Each row is a mover and the player who must be active afterwards. The movers are references to
  // a and b, which outlive the table.
  const struct {
    const Player& mover;
    std::int64_t next;
  } turns[] = {{b, a.Id}, {a, b.Id}, {b, a.Id}};
  // Starts at 1 because A's pass before B joined was already a counted turn. The three passes
  // below must then report 2, 3 and 4.
  int count = 1;
  for (const auto& turn : turns) {
    const Json passed = Pass(turn.mover, id);
    ASSERT_TRUE(passed["Successful"].get<bool>()) << passed.dump();
    EXPECT_EQ(passed["NewMatch"]["ActivePlayer"], turn.next);
    EXPECT_EQ(passed["NewMatch"]["TurnCount"], ++count);
  }
  const Json completed = Complete(a, id, a.Id);
  ASSERT_TRUE(completed["Successful"].get<bool>());
  EXPECT_EQ(completed["NewMatch"]["Status"], "Complete");
  EXPECT_EQ(completed["NewMatch"]["WinningPlayers"], Json::array({a.Id}));
  // The completing reply already shows the match gone from the active list, with no refresh
  // needed.
  EXPECT_EQ(completed["MyState"]["ActiveMatches"], Json::array());
  // Both players ask for themselves. The match has left ActiveMatches but stays in MatchData with
  // its result, which is how the player who did not complete it learns the outcome.
  for (const Player* player : {&a, &b}) {
    const Json state = State(*player);
    EXPECT_EQ(state["MatchParticipant"]["PlayerId"], player->Id);
    EXPECT_EQ(state["MatchParticipant"]["ActiveMatches"], Json::array());
    EXPECT_EQ(state["MatchData"][id]["Status"], "Complete");
    EXPECT_EQ(state["MatchData"][id]["GameEndDescription"], "won");
  }
}

// Uses the URLs as a client would, instead of only checking their shape. A's write URL and B's
// read URL must reach the same blob, while each player's room signature is their own.
TEST_F(MatchRouteTest, EveryRecordCarriesWorkingSignedUrlsAndARoomOfItsReader) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string id = Paired(a, b);
  const Json mine = State(a)["MatchData"][id];
  const Json theirs = State(b)["MatchData"][id];
  EXPECT_EQ(mine["ReadStorageURL"]["Action"], "Get");
  EXPECT_EQ(mine["WriteStorageURL"]["Action"], "Post");
  EXPECT_EQ(mine["ReadStorageURL"]["BlobName"], "MatchData");
  EXPECT_EQ(mine["ReadStorageURL"]["BlobId"], id);
  EXPECT_GT(mine["ReadStorageURL"]["ExpiresOn"].get<std::int64_t>(), 0);

  // One player writes the match blob, the other reads it.
  const auto written = Send("PUT", mine["WriteStorageURL"]["FullUrl"].get<std::string>(), "shared bytes");
  EXPECT_EQ(written.StatusCode, 200) << written.Text();
  // B reads with the URL from their own record, so this also shows that URLs handed to different
  // players lead to one shared blob.
  const auto read = Send("GET", theirs["ReadStorageURL"]["FullUrl"].get<std::string>(), "");
  EXPECT_EQ(read.StatusCode, 200);
  EXPECT_EQ(read.Text(), "shared bytes");
  std::string forged = theirs["ReadStorageURL"]["FullUrl"].get<std::string>();
  // Turns a final 0 into 1 and anything else into 0, so the URL always differs from the one that
  // just answered 200. The changed URL must answer 401.
  forged.back() = forged.back() == '0' ? '1' : '0';
  EXPECT_EQ(Send("GET", forged, "").StatusCode, 401);

  const Json& room = mine["ChatRoomConfiguration"];
  EXPECT_EQ(room["RoomType"], "GameRoom");
  EXPECT_EQ(room["GameMetaData"], id);
  // This is the Locale that Find sends, not the "EN" in the Language field of the shared request
  // body.
  EXPECT_EQ(room["Language"], "en-US");
  EXPECT_GE(room["MaxHistory"].get<int>(), 0);
  // Both members must get the same room id, or they would not be in one conversation.
  EXPECT_EQ(room["RoomId"], theirs["ChatRoomConfiguration"]["RoomId"]);
  // Each member holds a signature of their own.
  EXPECT_FALSE(room["Signature"].get<std::string>().empty());
  EXPECT_NE(room["Signature"], theirs["ChatRoomConfiguration"]["Signature"]);
}

// Covers a client that sends its turn again after losing the reply. The repeat must look like
// success and return the match as the first pass left it.
TEST_F(MatchRouteTest, ATurnSentAgainByThePlayerWhoPassedIsSuccessAndHeldOnce) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string id = Paired(a, b);
  const Json passed = Pass(b, id);
  ASSERT_EQ(passed["NewMatch"]["ActivePlayer"], a.Id);
  // Moves the clock so that a repeat which stamped a new LastMoveOn would be noticed. Without this
  // step both passes could fall in the same second and the comparison would prove little.
  MoveClock(20s);
  const Json again = Pass(b, id);
  EXPECT_TRUE(again["Successful"].get<bool>()) << again.dump();
  EXPECT_EQ(again["NewMatch"]["ActivePlayer"], a.Id);
  EXPECT_EQ(again["NewMatch"]["TurnCount"], passed["NewMatch"]["TurnCount"]);
  EXPECT_EQ(again["NewMatch"]["LastMoveOn"], passed["NewMatch"]["LastMoveOn"]);
  // Without the flag the stale turn is refused, and still changes nothing.
  EXPECT_EQ(Code(Pass(b, id, {{"NotYourTurnIsSuccess", false}})), MatchRoute::RequestParseError);
  // Read from A's side, so it checks the stored match and not just the replies B received.
  EXPECT_EQ(State(a)["MatchData"][id]["TurnCount"], passed["NewMatch"]["TurnCount"]);
}

// The first completion decides the result. A later completion naming another winner, a concession
// and a turn are answered as successes but return the stored outcome.
TEST_F(MatchRouteTest, ACompletedMatchCompletedOrConcededAgainChangesNothing) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string id = Paired(a, b);
  const Json done = Complete(b, id, b.Id);
  ASSERT_EQ(done["NewMatch"]["Status"], "Complete");
  // Puts a minute between the first completion and the repeats, so a rewritten FinishedOn would
  // show.
  MoveClock(60s);
  // All three requests are sent, in this order, before the first reply is checked. A's completion
  // names A as the winner, yet B must stay the only one in WinningPlayers.
  for (const Json& again : {Complete(a, id, a.Id), Match(a, "ConcedeMatch", {{"MatchId", id}}), Pass(a, id)}) {
    EXPECT_TRUE(again["Successful"].get<bool>()) << again.dump();
    EXPECT_EQ(again["NewMatch"]["WinningPlayers"], Json::array({b.Id}));
    EXPECT_EQ(again["NewMatch"]["FinishedOn"], done["NewMatch"]["FinishedOn"]);
    // Holds for the reply to ConcedeMatch as well: a concession after the end does not mark the
    // match as conceded.
    EXPECT_FALSE(again["NewMatch"]["Conceded"].get<bool>());
  }
}

TEST_F(MatchRouteTest, AConcessionHandsTheWinToTheOthers) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string id = Paired(a, b);
  // No winner is sent. The service gives the win to the players who did not concede, here only A.
  const Json conceded = Match(b, "ConcedeMatch", {{"MatchId", id}, {"IsEarlyConcede", true}});
  EXPECT_EQ(conceded["NewMatch"]["Status"], "Complete");
  EXPECT_TRUE(conceded["NewMatch"]["Conceded"].get<bool>());
  EXPECT_EQ(conceded["NewMatch"]["ConcededBy"], b.Id);
  EXPECT_EQ(conceded["NewMatch"]["WinningPlayers"], Json::array({a.Id}));
}

// Separates two refusals: a readable state that names another match gives WrongMatchId, and text
// that cannot be read as a state gives RequestParseError. Neither may touch the stored match.
TEST_F(MatchRouteTest, AStateOfAnotherMatchOrNoStateIsRefusedAndChangesNothing) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string id = Paired(a, b);
  // A real match in another queue, so the cases below name an id that exists and differ only in
  // belonging to a different match.
  const std::string other = Find(a, "elsewhere")["NewMatch"]["UniqueId"].get<std::string>();
  // The URLs and their expiry are made anew with every reply; these keys are the match's own.
  const auto kept = [&] {
    const Json record = State(b)["MatchData"][id];
    Json keys;
    // Only keys that stay the same between two reads can be compared, so the signed URLs are left
    // out.
    for (const char* key : {"Status", "ActivePlayer", "TurnCount", "LastMoveOn", "SerializedGameState"}) {
      keys[key] = record[key];
    }
    return keys;
  };
  // Taken once before all the cases and compared once after them, so a change made by any of them
  // would show.
  const Json before = kept();
  const struct {
    const char* action;
    std::string state;
    int code;
  } cases[] = {
      {"PassTurn", StateOf(other), MatchRoute::WrongMatchId},
      {"CompleteMatch", StateOf(other), MatchRoute::WrongMatchId},
      {"UpdateMatchState", StateOf(other), MatchRoute::WrongMatchId},
      {"StartMatch", StateOf(other), MatchRoute::WrongMatchId},
      // The state's text itself rather than the text written as a string.
      {"PassTurn", Json{{"matchId", id}}.dump(), MatchRoute::RequestParseError},
      {"UpdateMatchState", Json("not a state").dump(), MatchRoute::RequestParseError},
  };
  // One body serves every action in the table. B is the player to move after Paired, so a refused
  // PassTurn cannot be put down to the turn order.
  for (const auto& c : cases) {
    const Json reply = Match(b, c.action,
                             {{"MatchId", id},
                              {"SerializedGameState", c.state},
                              {"StoreGameStateOnMatch", true},
                              {"WinningPlayer", b.Id},
                              {"NotYourTurnIsSuccess", true}});
    EXPECT_FALSE(reply["Successful"].get<bool>()) << c.action;
    EXPECT_EQ(Code(reply), c.code) << c.action << " " << c.state;
  }
  EXPECT_EQ(kept(), before);
  // A state that names no match yet is taken as this match's.
  const Json updated = Match(b, "UpdateMatchState", {{"MatchId", id}, {"SerializedGameState", StateOf("")}});
  EXPECT_TRUE(updated["Successful"].get<bool>()) << updated.dump();
}

// A block works in one direction for a direct request and in both directions for random pairing,
// and removing it makes the refused request possible again.
TEST_F(MatchRouteTest, BlocksKeepPlayersApartAndAMatchAskedOfABlockerAnswers16017) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const Json blocked = Match(b, "UpdateBlockList", {{"TargetPlayer", a.Id}, {"IsAdd", true}});
  ASSERT_TRUE(blocked["Successful"].get<bool>()) << blocked.dump();
  // The block list is an object keyed by player id written as text, so lookups need to_string.
  EXPECT_TRUE(blocked["MyState"]["BlockList"].contains(std::to_string(a.Id)));

  const Json refused = Custom(a, b.Id);
  EXPECT_FALSE(refused["Successful"].get<bool>());
  EXPECT_EQ(Code(refused), MatchRoute::BlockedByPlayer);
  // The blocker may still ask: the block guards the blocker.
  EXPECT_TRUE(Custom(b, a.Id)["Successful"].get<bool>());

  // Random pairing passes over a block either way.
  const std::string opened = Find(a)["NewMatch"]["UniqueId"].get<std::string>();
  // B's search must pass over A's waiting match even though it was B, not A, who made the block.
  EXPECT_NE(Find(b)["NewMatch"]["UniqueId"], opened);
  const Player c = NewPlayer();
  // A match of B's now waits in the queue too, and C is expected in A's, the earlier one. A has
  // not passed a turn yet, so joining does not depend on that.
  EXPECT_EQ(Find(c)["NewMatch"]["UniqueId"], opened);

  const Json unblocked = Match(b, "UpdateBlockList", {{"TargetPlayer", a.Id}, {"IsAdd", false}});
  // An empty list is still sent, as an empty object.
  EXPECT_EQ(unblocked["MyState"]["BlockList"], Json::object());
  EXPECT_TRUE(Custom(a, b.Id)["Successful"].get<bool>());
  // Blocking oneself is refused.
  EXPECT_EQ(Code(Match(a, "UpdateBlockList", {{"TargetPlayer", a.Id}, {"IsAdd", true}})),
            MatchRoute::RequestParseError);
}

// The limit is checked for both players of a new match. Only A's is lowered, so each refusal below
// comes from A's limit, including the one where B does the asking.
TEST_F(MatchRouteTest, AMatchBeyondEitherPlayersLimitAnswers16001) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const Json limited = Match(a, "SetMatchLimit", {{"NewMatchLimit", 1}});
  ASSERT_TRUE(limited["Successful"].get<bool>());
  EXPECT_EQ(limited["MyState"]["MatchLimit"], 1);
  // A match that still waits for an opponent already counts, so this one fills A's limit of 1.
  const std::string first = Find(a, "q1")["NewMatch"]["UniqueId"].get<std::string>();
  EXPECT_EQ(Code(Find(a, "q2")), MatchRoute::TooManyActiveMatches);
  EXPECT_EQ(Code(Custom(a, b.Id)), MatchRoute::TooManyActiveMatches);
  // B has room for more matches, but the match would also be A's second, so B's request is
  // refused.
  EXPECT_EQ(Code(Custom(b, a.Id)), MatchRoute::TooManyActiveMatches);
  // A finished match frees its place.
  ASSERT_TRUE(Match(a, "ConcedeMatch", {{"MatchId", first}})["Successful"].get<bool>());
  EXPECT_TRUE(Custom(a, b.Id)["Successful"].get<bool>());
  // A negative limit is refused as a bad request and is not read as "no limit".
  EXPECT_EQ(Code(Match(a, "SetMatchLimit", {{"NewMatchLimit", -1}})), MatchRoute::RequestParseError);
}

TEST_F(MatchRouteTest, PairingKeepsToOneQueueFormatAndStake) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string opened = Find(a, "classic", "Default")["NewMatch"]["UniqueId"].get<std::string>();
  // This search differs from A's open match only in its format, and the next only in its queue.
  // Pairing that ignored either one would return A's match.
  EXPECT_NE(Find(b, "classic", "Fast")["NewMatch"]["UniqueId"], opened);
  EXPECT_NE(Find(b, "other", "Default")["NewMatch"]["UniqueId"], opened);
  // The player's own open match is never theirs to join.
  EXPECT_NE(Find(a, "classic", "Default")["NewMatch"]["UniqueId"], opened);
  // A format the service does not know is refused; it does not fall back to a default.
  EXPECT_EQ(Code(Find(a, "classic", "NoSuchFormat")), MatchRoute::RequestParseError);
}

// The social service's Init reply carries the same block that RefreshMatches returns, so a client
// has its matches without a second request.
TEST_F(MatchRouteTest, TheInitialReplyCarriesTheMatchState) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string id = Paired(a, b);
  const Json init = Social(a, "Action=Init", {{"ClientMeta", "{}"}, {"Level", 2}});
  // Checked before use because indexing a const Json with a key it does not hold is not allowed by
  // the library. The dump in the message shows the whole reply on failure.
  ASSERT_TRUE(init.contains("MatchState")) << init.dump();
  const Json& block = init["MatchState"];
  std::vector<std::string> formats;
  for (const auto& [key, format] : block["Formats"].items()) {
    EXPECT_EQ(format["FormatName"], key);
    formats.push_back(key);
  }
  // The Json type keeps keys in the order they were received, so this checks the order of the
  // formats as well as their names.
  EXPECT_EQ(formats, (std::vector<std::string>{"Default", "Fast", "Duel"}));
  EXPECT_TRUE(block["ExpiryEnabled"].get<bool>());
  EXPECT_GT(block["ExpirySeconds"].get<int>(), 0);
  EXPECT_TRUE(block["ExpiryReminders"].is_array());
  EXPECT_EQ(block["MatchParticipant"]["PlayerId"], a.Id);
  EXPECT_EQ(block["MatchParticipant"]["ActiveMatches"], Json::array({id}));
  EXPECT_EQ(block["MatchParticipant"]["RecentPlayerActivity"], Json::array({b.Id}));
  EXPECT_EQ(block["MatchData"][id]["Players"], Json::array({a.Id, b.Id}));
  ASSERT_TRUE(block["PlayerProfiles"].contains(std::to_string(b.Id)));
  EXPECT_EQ(block["PlayerProfiles"][std::to_string(b.Id)]["PlayerId"], b.Id);
  // Profiles are sent for the other players only; the asking player's data is in MatchParticipant.
  EXPECT_FALSE(block["PlayerProfiles"].contains(std::to_string(a.Id)));
}

TEST_F(MatchRouteTest, ClearingHidesOnlyTheFinishedMatchesOfThePlayerWhoClears) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string done = Paired(a, b);
  ASSERT_TRUE(Complete(a, done, a.Id)["Successful"].get<bool>());
  // A second match, still open, shows that clearing picks out finished matches and does not empty
  // the list.
  const std::string open = Custom(a, b.Id)["NewMatch"]["UniqueId"].get<std::string>();
  const Json cleared = Match(a, "ClearRecentMatches");
  EXPECT_TRUE(cleared["Successful"].get<bool>());
  EXPECT_EQ(cleared["MyState"]["ActiveMatches"], Json::array({open}));
  const Json mine = State(a)["MatchData"];
  EXPECT_FALSE(mine.contains(done));
  EXPECT_TRUE(mine.contains(open));
  // Clearing is a choice of one player's view. The match itself is kept, and B still sees it.
  EXPECT_TRUE(State(b)["MatchData"].contains(done));
}

// A match with an idle player ends only once both the format's expiry and its grace have passed
// since the last move. The loser is the player whose turn it was.
TEST_F(MatchRouteTest, AnIdleMatchTimesOutOnTheServiceClockAfterItsGrace) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string id = Find(a, "fast", "Fast")["NewMatch"]["UniqueId"].get<std::string>();
  Pass(a, id);
  const Json joined = Find(b, "fast", "Fast")["NewMatch"];
  ASSERT_EQ(joined["UniqueId"], id);
  // The limits are read from the running host, so the test keeps working when the seeded times
  // change.
  const Json& fast = bed.Host().Matches().Formats()["Fast"];
  const std::int64_t expiry = fast["ExpirySeconds"].get<std::int64_t>();
  const std::int64_t grace = fast["GracePeriod"].get<std::int64_t>();
  EXPECT_TRUE(joined["CanBeExpired"].get<bool>());
  // The forfeit time leaves out the grace. With a last move at 1000 and an expiry of 300 it would
  // be 1300, and the match would go on waiting through the grace after that.
  EXPECT_EQ(joined["PlayerForfeitsOn"].get<std::int64_t>(), joined["LastMoveOn"].get<std::int64_t>() + expiry);

  // Past the forfeit time but inside the grace the match still waits.
  MoveClock(std::chrono::seconds(expiry + 5));
  // Holds only while the grace is longer than these 5 seconds plus the time the requests take.
  EXPECT_EQ(State(a)["MatchData"][id]["Status"], "InProgress");
  // The offsets add up to expiry + grace + 5, just past the point where the match may end.
  MoveClock(std::chrono::seconds(grace));
  const Json expired = State(a)["MatchData"][id];
  EXPECT_EQ(expired["Status"], "Complete");
  EXPECT_TRUE(expired["TimedOut"].get<bool>());
  // B, whose turn it was, loses.
  EXPECT_EQ(expired["WinningPlayers"], Json::array({a.Id}));
}

// An extension changes the rules carried by this one match: its FormatRules get a longer expiry
// while the format name stays the same.
TEST_F(MatchRouteTest, AnExtensionPushesTheTimeOutAndTravelsInTheRecordsOwnRules) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string id = Find(a, "fast", "Fast")["NewMatch"]["UniqueId"].get<std::string>();
  Pass(a, id);
  Find(b, "fast", "Fast");
  const Json& fast = bed.Host().Matches().Formats()["Fast"];
  const std::int64_t expiry = fast["ExpirySeconds"].get<std::int64_t>();
  const std::int64_t grace = fast["GracePeriod"].get<std::int64_t>();
  const Json extended = Match(b, "ExtendMatch", {{"MatchId", id}, {"ExtendBy", 600}, {"ExtendReason", "video"}});
  ASSERT_TRUE(extended["Successful"].get<bool>()) << extended.dump();
  EXPECT_EQ(extended["NewMatch"]["FormatRules"]["ExpirySeconds"], expiry + 600);
  EXPECT_EQ(extended["NewMatch"]["FormatRules"]["FormatName"], "Fast");
  // Without the extension the match would have ended 5 seconds before this point.
  MoveClock(std::chrono::seconds(expiry + grace + 5));
  EXPECT_EQ(State(a)["MatchData"][id]["Status"], "InProgress");
  // The clock is now expiry + grace + 605 ahead, 5 seconds past the extended limit of expiry + 600
  // + grace.
  MoveClock(600s);
  EXPECT_EQ(State(a)["MatchData"][id]["Status"], "Complete");
  // An extension must add time; zero is refused.
  EXPECT_EQ(Code(Match(b, "ExtendMatch", {{"MatchId", id}, {"ExtendBy", 0}})), MatchRoute::RequestParseError);
}

// Deposits are kept per player under the player's id, and a retry must not add up: 60 sent twice
// stays 60, not 120.
TEST_F(MatchRouteTest, DepositsAreRecordedPerPlayerAndARepeatChangesNothing) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const Json created = Custom(a, b.Id, {{"Stakes", 60}});
  ASSERT_TRUE(created["Successful"].get<bool>()) << created.dump();
  const std::string id = created["NewMatch"]["UniqueId"].get<std::string>();
  EXPECT_EQ(created["NewMatch"]["Stakes"], 60);
  EXPECT_EQ(created["NewMatch"]["DepositedStakes"], Json::object());

  const std::string ka = std::to_string(a.Id);
  const std::string kb = std::to_string(b.Id);
  const Json first = Match(a, "DepositStakes", {{"MatchId", id}, {"StakeDepositAmount", 60}});
  // The extra parentheses are needed because the preprocessor would otherwise split the macro's
  // arguments at the comma inside the braces.
  EXPECT_EQ(first["NewMatch"]["DepositedStakes"], (Json{{ka, 60}}));
  const Json again = Match(a, "DepositStakes", {{"MatchId", id}, {"StakeDepositAmount", 60}});
  EXPECT_TRUE(again["Successful"].get<bool>());
  EXPECT_EQ(again["NewMatch"]["DepositedStakes"], (Json{{ka, 60}}));
  // A deposit retried after the match ended still counts.
  ASSERT_TRUE(Complete(a, id, a.Id)["Successful"].get<bool>());
  const Json late = Match(b, "DepositStakes", {{"MatchId", id}, {"StakeDepositAmount", 60}});
  // This Json type compares objects in key order, so A's entry must come before B's.
  EXPECT_EQ(late["NewMatch"]["DepositedStakes"], (Json{{ka, 60}, {kb, 60}}));

  const std::string plain = Custom(a, b.Id)["NewMatch"]["UniqueId"].get<std::string>();
  // Three ways to be refused: an amount that is not the match's stake, a deposit on a match with
  // no stake, and an unknown match. The 59 is refused even though B's 60 is already held.
  const struct {
    std::string match;
    int amount;
  } refused[] = {{id, 59}, {plain, 60}, {"no-such-match", 60}};
  for (const auto& c : refused) {
    EXPECT_EQ(Code(Match(b, "DepositStakes", {{"MatchId", c.match}, {"StakeDepositAmount", c.amount}})),
              MatchRoute::RequestParseError)
        << c.match << " " << c.amount;
  }
}

// A staked match lists in advance how ratings would move for each result. Keys are the winner's id
// as text, and "0" is the result that names neither player.
TEST_F(MatchRouteTest, StakesHoldAnOutcomePerPossibleWinnerThatMovesRatingsBothWays) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  Match(a, "AdminSetELO", {{"NewELOAmount", 1500}});
  const Json stakes = Custom(b, a.Id, {{"Stakes", 60}})["NewMatch"]["MatchStakes"];
  const std::string ka = std::to_string(a.Id);
  const std::string kb = std::to_string(b.Id);
  ASSERT_TRUE(stakes.contains(ka) && stakes.contains(kb) && stakes.contains("0")) << stakes.dump();
  for (const auto& [winner, outcome] : stakes.items()) {
    const Json& results = outcome["Results"];
    EXPECT_EQ(results[ka]["BaseScore"], 1500);
    // B never set a rating, so this is the value new players start with. It must match the default
    // in the seed.
    EXPECT_EQ(results[kb]["BaseScore"], 1200);
    // What one player gains the other loses, whatever the result.
    EXPECT_EQ(results[ka]["Delta"].get<int>() + results[kb]["Delta"].get<int>(), 0) << winner;
  }
  // The stronger player gains little by winning and loses much by losing.
  EXPECT_GT(stakes[ka]["Results"][ka]["Delta"].get<int>(), 0);
  // Compares A's gain from winning with the size of A's loss from losing. A gain of 5 against a
  // change of -27 would pass, since 5 is less than 27.
  EXPECT_LT(stakes[ka]["Results"][ka]["Delta"].get<int>(), -stakes[kb]["Results"][ka]["Delta"].get<int>());
  // When neither player wins, the higher rated one still gives up points.
  EXPECT_LT(stakes["0"]["Results"][ka]["Delta"].get<int>(), 0);
}

// The client plans the bot's turn and sends it along with its own. The service keeps the plan in
// the match and never plays it; the client later passes the bot's turn itself.
TEST_F(MatchRouteTest, ABotMatchKeepsTheBotsPlannedMoveUntilItIsPlayed) {
  const Player a = NewPlayer();
  const Json found = Match(a, "FindMatch", {{"QueueName", "bots"}, {"IsBotMatch", true}, {"Format", "Default"}});
  ASSERT_TRUE(found["Successful"].get<bool>()) << found.dump();
  const Json& match = found["NewMatch"];
  const std::string id = match["UniqueId"].get<std::string>();
  EXPECT_TRUE(match["IsBotMatch"].get<bool>());
  // A bot match starts at once, with no wait for somebody to join.
  EXPECT_EQ(match["Status"], "InProgress");
  EXPECT_EQ(match["Players"][1], kFirstBot);
  EXPECT_EQ(found["Opponent"]["PlayerId"], kFirstBot);
  // A second bot match goes to another bot.
  EXPECT_NE(Match(a, "FindMatch", {{"IsBotMatch", true}})["NewMatch"]["Players"][1], kFirstBot);

  // The plan is plain JSON text, dumped once, unlike the game state that StateOf writes as a
  // string. It must come back exactly as sent.
  const std::string plan = Json{{"matchId", id}, {"mode", "classic"}}.dump();
  const Json passed = Pass(a, id,
                           {{"BotTurnData", plan},
                            {"BotTurnDelay", 30},
                            {"BotNewMoveDescription", "bot scored"},
                            {"BotChatMessagePendingText", "Nice one"},
                            {"BotChatMessageSendDelay", 5}});
  ASSERT_TRUE(passed["Successful"].get<bool>()) << passed.dump();
  const Json& waiting = passed["NewMatch"];
  EXPECT_EQ(waiting["ActivePlayer"], kFirstBot);
  EXPECT_EQ(waiting["BotNextMoveRaw"], plan);
  // The bot's time counts from A's move: a turn passed at 1000 with a delay of 30 gives 1030.
  EXPECT_EQ(waiting["BotActsOn"].get<std::int64_t>(), waiting["LastMoveOn"].get<std::int64_t>() + 30);
  EXPECT_EQ(waiting["BotNewMoveDescription"], "bot scored");
  EXPECT_EQ(waiting["BotMatchChatText"], "Nice one");
  EXPECT_EQ(State(a)["MatchData"][id]["BotNextMoveRaw"], plan);
  // The bot's turn waits for its player's client, however long that takes.
  EXPECT_EQ(waiting["PlayerForfeitsOn"], 0);
  // Four days pass with the bot to move. A forfeit time of 0 means none is set, so the match must
  // still be in progress.
  MoveClock(std::chrono::hours(24 * 4));
  EXPECT_EQ(State(a)["MatchData"][id]["Status"], "InProgress");

  // A's client sends this on the bot's behalf. The turn returns to A, and the plan and its time
  // are cleared to an empty string and 0.
  const Json botTurn = Pass(a, id, {{"IsBotTurn", true}});
  ASSERT_TRUE(botTurn["Successful"].get<bool>());
  EXPECT_EQ(botTurn["NewMatch"]["ActivePlayer"], a.Id);
  EXPECT_EQ(botTurn["NewMatch"]["BotNextMoveRaw"], "");
  EXPECT_EQ(botTurn["NewMatch"]["BotActsOn"], 0);
  EXPECT_GT(botTurn["NewMatch"]["LastBotMoveOn"].get<std::int64_t>(), 0);
  // The bot's turn applied twice is held once.
  EXPECT_EQ(Pass(a, id, {{"IsBotTurn", true}})["NewMatch"]["TurnCount"], botTurn["NewMatch"]["TurnCount"]);

  const Json said = Match(a, "PostMessage", {{"MatchId", id}, {"PostASBot", true}, {"MessageContents", "Nice one"}});
  EXPECT_EQ(said["NewMatch"]["ChatMessages"][0]["SentBy"], kFirstBot);
  EXPECT_EQ(said["NewMatch"]["MessageCount"], 1);
  // Posting the bot's message clears the pending text, so a client reading the match again would
  // not find it still waiting.
  EXPECT_EQ(said["NewMatch"]["BotMatchChatText"], "");
  // A bot plan of another match is refused like a state of another match.
  EXPECT_EQ(Code(Pass(a, id, {{"BotTurnData", Json{{"matchId", "other"}}.dump()}})), MatchRoute::WrongMatchId);
}

// With a RematchId the opponent comes from the earlier match, so the 0 passed as opponent is not
// used as an id. The player who asks is listed first.
TEST_F(MatchRouteTest, ARematchRepeatsTheOpponentOfTheMatchItNames) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const Player c = NewPlayer();
  const std::string id = Paired(a, b);
  ASSERT_TRUE(Complete(b, id, b.Id)["Successful"].get<bool>());
  const Json rematch = Custom(a, 0, {{"RematchId", id}});
  ASSERT_TRUE(rematch["Successful"].get<bool>()) << rematch.dump();
  EXPECT_TRUE(rematch["NewMatch"]["IsRematch"].get<bool>());
  EXPECT_EQ(rematch["NewMatch"]["Players"], Json::array({a.Id, b.Id}));
  EXPECT_EQ(rematch["Opponent"]["PlayerId"], b.Id);
  EXPECT_EQ(rematch["MyState"]["PlayerId"], a.Id);
  // Only a player of that match may repeat it; an opponent must exist and be someone else.
  EXPECT_EQ(Code(Custom(c, 0, {{"RematchId", id}})), MatchRoute::RequestParseError);
  // Asking for oneself is refused, and so is an id that belongs to nobody.
  EXPECT_EQ(Code(Custom(a, a.Id)), MatchRoute::RequestParseError);
  EXPECT_EQ(Code(Custom(a, 424242)), MatchRoute::RequestParseError);
  // A bot opponent makes a bot match; a player asked for as a bot is refused.
  EXPECT_TRUE(Custom(a, kFirstBot)["NewMatch"]["IsBotMatch"].get<bool>());
  // A flag cannot turn a person into a bot. The reverse works: a bot's id makes a bot match
  // although Custom sends IsBotMatch as false.
  EXPECT_EQ(Code(Custom(a, b.Id, {{"IsBotMatch", true}})), MatchRoute::RequestParseError);
}

TEST_F(MatchRouteTest, ChatAndRatingActionsAnswerTheirOwnBlocks) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const std::string id = Paired(a, b);
  const Json posted = Match(b, "PostMessage", {{"MatchId", id}, {"MessageContents", "gl hf"}, {"PostTime", 1234}});
  // SentOn is the PostTime from the request, 1234, and not the service clock. The order of the
  // keys counts in this comparison.
  EXPECT_EQ(posted["NewMatch"]["ChatMessages"],
            (Json::array({{{"Body", "gl hf"}, {"SentBy", b.Id}, {"SentOn", 1234}}})));
  // Both players here are people, so there is no bot to speak for.
  EXPECT_EQ(Code(Match(b, "PostMessage", {{"MatchId", id}, {"MessageContents", "x"}, {"PostASBot", true}})),
            MatchRoute::RequestParseError);

  const Json registered = Match(a, "Register", {{"ScoreName", "Weekly"}, {"QueueName", "classic"}});
  EXPECT_TRUE(registered["Successful"].get<bool>());
  const Json rated = Match(a, "AdminSetELO", {{"NewELOAmount", 1777}});
  // Weekly was registered while A still had the starting rating, yet it shows 1777 as well, so it
  // follows the rating that is set later.
  EXPECT_EQ(rated["MyState"]["Scores"], (Json{{"ELO", 1777}, {"Weekly", 1777}}));
  // Registering without a ScoreName is refused; the queue name alone is not enough.
  EXPECT_EQ(Code(Match(a, "Register", {{"QueueName", "classic"}})), MatchRoute::RequestParseError);
  EXPECT_EQ(Code(Match(a, "StartMatch", {{"MatchId", "no-such-match"}})), MatchRoute::RequestParseError);
}

// A schedule is an entry in the player's own state and becomes a match only when that player
// activates it, once. Until then it still takes up room under the match limit.
TEST_F(MatchRouteTest, AScheduledBotMatchFiresAfterItsDelayAndActivatesOnceIntoAMatchInInit) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  // The default of -1 asks for no particular bot.
  const auto schedule = [&](std::int64_t delay, std::int64_t bot = -1) {
    return Match(a, "ScheduleBotMatch", {{"SecondDelay", delay}, {"RequireNotCanned", false}, {"RequiredBotId", bot}});
  };
  const Json later = schedule(3600);
  ASSERT_TRUE(later["Successful"].get<bool>()) << later.dump();
  // A negative delay is accepted and puts the firing time 10 seconds in the past.
  const Json due = schedule(-10, kFirstBot + 1);
  ASSERT_TRUE(due["Successful"].get<bool>()) << due.dump();
  const Json& scheduled = due["MyState"]["ScheduledBotMatches"];
  ASSERT_EQ(scheduled.size(), 2U) << due.dump();
  // Both delays count from the service's now, which may have ticked a second between them.
  EXPECT_NEAR(scheduled[0]["FiresOn"].get<double>() - scheduled[1]["FiresOn"].get<double>(), 3610.0, 5.0);
  EXPECT_NE(scheduled[0]["Opponent"], kFirstBot + 1) << "the seeded bot is one not already scheduled";
  EXPECT_EQ(scheduled[1]["Opponent"], kFirstBot + 1);

  const std::string id = scheduled[1]["UniqueId"].get<std::string>();
  const Json activated =
      Match(a, "ActivateBotMatch", {{"PendingBotMatchId", id}, {"QueueName", "MainQueue"}, {"BotGreeting", "hi!"}});
  ASSERT_TRUE(activated["Successful"].get<bool>()) << activated.dump();
  const Json& match = activated["NewMatch"];
  // Unlike a bot match from FindMatch, which starts InProgress, an activated one waits in Init.
  EXPECT_EQ(match["Status"], "Init");
  EXPECT_TRUE(match["IsBotMatch"].get<bool>());
  EXPECT_EQ(match["Players"], Json::array({a.Id, kFirstBot + 1}));
  EXPECT_EQ(match["ChatMessages"][0]["Body"], "hi!");
  EXPECT_EQ(match["ChatMessages"][0]["SentBy"], kFirstBot + 1);
  EXPECT_EQ(activated["Opponent"]["PlayerId"], kFirstBot + 1);
  ASSERT_EQ(activated["MyState"]["ScheduledBotMatches"].size(), 1U);
  // Only the activated entry leaves the list; the one still to come keeps its id.
  EXPECT_EQ(activated["MyState"]["ScheduledBotMatches"][0]["UniqueId"], scheduled[0]["UniqueId"]);
  // The service plays no move by itself: the match waits for its player's start.
  MoveClock(std::chrono::hours(2));
  EXPECT_EQ(State(a)["MatchData"][match["UniqueId"].get<std::string>()]["Status"], "Init");

  struct Case {
    std::string name;
    const Player& player;
    std::string action;
    Json body;
    int code;
  };
  // Each case changes one thing about a valid request. The second uses a real, still pending id,
  // so it can only fail because the schedule belongs to A and not to B.
  const Case refusals[] = {
      {"activated twice", a, "ActivateBotMatch", {{"PendingBotMatchId", id}}, MatchRoute::RequestParseError},
      {"another player's schedule",
       b,
       "ActivateBotMatch",
       {{"PendingBotMatchId", scheduled[0]["UniqueId"]}},
       MatchRoute::RequestParseError},
      {"no scheduled id", a, "ActivateBotMatch", {{"QueueName", "MainQueue"}}, MatchRoute::RequestParseError},
      {"an id that is no text", a, "ActivateBotMatch", {{"PendingBotMatchId", 7}}, MatchRoute::RequestParseError},
      {"a person as the bot",
       a,
       "ScheduleBotMatch",
       {{"SecondDelay", 60}, {"RequiredBotId", b.Id}},
       MatchRoute::RequestParseError},
  };
  for (const auto& c : refusals) {
    const Json reply = Match(c.player, c.action, c.body);
    // The fallback is true, so a reply that lacks the key fails the check and does not pass as a
    // refusal.
    EXPECT_FALSE(reply.value("Successful", true)) << c.name;
    EXPECT_EQ(Code(reply), c.code) << c.name << ": " << reply.dump();
  }
  EXPECT_EQ(State(a)["MatchParticipant"]["ScheduledBotMatches"].size(), 1U) << "a refusal changes nothing";

  // Active plus scheduled matches may not pass the limit.
  ASSERT_TRUE(Match(a, "SetMatchLimit", {{"NewMatchLimit", 2}})["Successful"].get<bool>());
  // A has one active match and one scheduled, which fills the limit of 2, so a third is refused.
  const Json full = schedule(60);
  EXPECT_EQ(Code(full), MatchRoute::TooManyActiveMatches) << full.dump();
  EXPECT_EQ(State(a)["MatchParticipant"]["ScheduledBotMatches"].size(), 1U);
}

// Follows an invitation from the queue to the match it makes. Sending adds strikes on both sides,
// accepting takes one off the sender, and the invitation can be used once.
TEST_F(MatchRouteTest, AnInvitationReachesAQueuedPlayerWithStrikesAndIsConsumedByTheMatchItMakes) {
  const Player sender = NewPlayer();
  const Player early = NewPlayer();
  const Player late = NewPlayer();
  const auto registered = Match(early, "RegisterForInvitations", {{"DelaySeconds", 0}});
  ASSERT_TRUE(registered["Successful"].get<bool>()) << registered.dump();
  EXPECT_GT(registered["MyState"]["LastQueuedForInvites"].get<std::int64_t>(), 0);
  // Queued only once its delay has passed.
  ASSERT_TRUE(Match(late, "RegisterForInvitations", {{"DelaySeconds", 600}})["Successful"].get<bool>());

  const auto send = [&](std::int64_t batch) {
    return Match(sender, "SendInvitations",
                 {{"BatchSize", batch}, {"PushNotifTitle", "Sender wants a game"}, {"PushNotifText", "Play now"}});
  };
  const Json sent = send(5);
  ASSERT_TRUE(sent["Successful"].get<bool>()) << sent.dump();
  // The batch size is an upper bound: five are asked for, but only one player is in the queue.
  ASSERT_EQ(sent["SentInvitations"].size(), 1U) << sent.dump();
  EXPECT_EQ(sent["SentInvitations"][0]["ToPlayer"], early.Id);
  EXPECT_EQ(sent["MyState"]["InviteAcceptStrikes"], 1);
  EXPECT_GT(sent["MyState"]["LastInviteSent"].get<std::int64_t>(), 0);
  const std::string invitation = sent["SentInvitations"][0]["UniqueId"].get<std::string>();
  const Json invited = State(early)["MatchParticipant"];
  ASSERT_EQ(invited["PendingInvitations"].size(), 1U);
  EXPECT_EQ(invited["PendingInvitations"][0]["UniqueId"], invitation);
  EXPECT_EQ(invited["PendingInvitations"][0]["FromPlayer"], sender.Id);
  EXPECT_EQ(invited["InviteStrikes"], 1);
  EXPECT_GT(invited["LastInviteReceived"].get<std::int64_t>(), 0);
  // Pushes are read from the host object directly, as they are recorded there and not sent to the
  // player.
  const auto pushes = bed.Host().Matches().PushesTo(early.Id);
  ASSERT_EQ(pushes.size(), 1U);
  EXPECT_EQ(pushes[0].Title, "Sender wants a game");
  EXPECT_EQ(pushes[0].Body, "Play now");
  // An invited player left the queue; the late one joins it once its delay is over.
  EXPECT_TRUE(send(5)["SentInvitations"].empty());
  // One second more than the late player's delay of 600, so that player is now in the queue.
  MoveClock(std::chrono::seconds(601));
  EXPECT_EQ(send(5)["SentInvitations"][0]["ToPlayer"], late.Id);
  // Three batches were sent, but the one that reached nobody added no strike: 1, still 1, then 2.
  EXPECT_EQ(State(sender)["MatchParticipant"]["InviteAcceptStrikes"], 2);

  struct Case {
    std::string name;
    const Player& player;
    Json body;
  };
  // A missing batch size is refused like a size of 0; the service does not fill in a default.
  const Case refusals[] = {
      {"no batch size", sender, {{"PushNotifTitle", "t"}}},
      {"a batch of none", sender, {{"BatchSize", 0}}},
  };
  for (const auto& c : refusals)
    EXPECT_EQ(Code(Match(c.player, "SendInvitations", c.body)), MatchRoute::RequestParseError) << c.name;
  // Only the invitation's own sender is the opponent it makes a match with; an unknown id is refused.
  EXPECT_EQ(Code(Custom(early, late.Id, {{"InvitationId", invitation}})), MatchRoute::RequestParseError);
  EXPECT_EQ(Code(Custom(early, sender.Id, {{"InvitationId", "no-such-invitation"}})), MatchRoute::RequestParseError);
  // The refused attempts above must not use up the invitation, since the valid one below still
  // needs it.
  EXPECT_EQ(State(early)["MatchParticipant"]["PendingInvitations"].size(), 1U) << "a refusal keeps the invitation";

  const Json accepted = Custom(early, sender.Id, {{"InvitationId", invitation}});
  ASSERT_TRUE(accepted["Successful"].get<bool>()) << accepted.dump();
  EXPECT_TRUE(accepted["NewMatch"]["WasSilentInvite"].get<bool>());
  // The player who accepts asks for the match and so comes first, before the sender.
  EXPECT_EQ(accepted["NewMatch"]["Players"], Json::array({early.Id, sender.Id}));
  EXPECT_TRUE(accepted["MyState"]["PendingInvitations"].empty());
  // The acceptance takes one strike off the sender, and the invitation is gone.
  EXPECT_EQ(State(sender)["MatchParticipant"]["InviteAcceptStrikes"], 1);
  // The same request that just succeeded now fails, because the invitation was consumed by the
  // match it made.
  EXPECT_EQ(Code(Custom(early, sender.Id, {{"InvitationId", invitation}})), MatchRoute::RequestParseError);
}

// Gives a player an invitation without a second person. From there it is accepted like a real one,
// but the sender is a bot and no push is recorded.
TEST_F(MatchRouteTest, ASimulatedInvitationComesFromASeededBotAndMakesABotMatch) {
  const Player a = NewPlayer();
  const Json simulated = Match(a, "SimulateInvitation");
  ASSERT_TRUE(simulated["Successful"].get<bool>()) << simulated.dump();
  const Json& pending = simulated["MyState"]["PendingInvitations"];
  ASSERT_EQ(pending.size(), 1U);
  // Which bot is chosen is left open; the test takes the id from the reply and uses it as the
  // opponent.
  const std::int64_t bot = pending[0]["FromPlayer"].get<std::int64_t>();
  EXPECT_GE(bot, kFirstBot);
  EXPECT_GT(simulated["MyState"]["LastInviteReceived"].get<std::int64_t>(), 0);
  EXPECT_TRUE(bed.Host().Matches().PushesTo(a.Id).empty()) << "a simulated invitation sends no push";
  const Json accepted = Custom(a, bot, {{"InvitationId", pending[0]["UniqueId"]}});
  ASSERT_TRUE(accepted["Successful"].get<bool>()) << accepted.dump();
  // Custom sends IsBotMatch as false, so the bot match follows from the opponent's id.
  EXPECT_TRUE(accepted["NewMatch"]["IsBotMatch"].get<bool>());
  EXPECT_TRUE(accepted["NewMatch"]["WasSilentInvite"].get<bool>());
  EXPECT_TRUE(accepted["MyState"]["PendingInvitations"].empty());
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
