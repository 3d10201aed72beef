#include "tools/localservices/ChatSocket.h"

#include <gtest/gtest.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "common/HashUtils.h"
#include "engine/core/TestLoop.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Tools::LocalServices {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

constexpr std::int64_t kAppId = 7001;
constexpr const char* kPath = "/Chat/ws";

// One chat connection as a test drives it: a websocket over TLS that trusts
// the host's authority; a read waits a short while at most.
class ChatConnection {
 public:
  explicit ChatConnection(const ServiceHost& host) : host_(host), tls_(asio::ssl::context::tls_client) {
    tls_.load_verify_file(host.CaFile().string());
    tls_.set_verify_mode(asio::ssl::verify_peer);
    ws_ = std::make_unique<websocket::stream<asio::ssl::stream<tcp::socket>>>(io_, tls_);
  }
  ~ChatConnection() {
    beast::error_code ignored;
    beast::get_lowest_layer(*ws_).close(ignored);
  }
  ChatConnection(const ChatConnection&) = delete;
  ChatConnection& operator=(const ChatConnection&) = delete;

  // Whether the upgrade was answered with 101. A small receive buffer makes a reader that falls behind soon.
  bool Open(const std::string& target, std::optional<int> receiveBuffer = std::nullopt) {
    if (receiveBuffer) {
      beast::get_lowest_layer(*ws_).open(tcp::v4());
      beast::get_lowest_layer(*ws_).set_option(asio::socket_base::receive_buffer_size(*receiveBuffer));
    }
    beast::get_lowest_layer(*ws_).connect({asio::ip::make_address("127.0.0.1"), host_.Port()});
    beast::get_lowest_layer(*ws_).set_option(tcp::no_delay(true));
    ws_->next_layer().set_verify_callback(asio::ssl::host_name_verification("127.0.0.1"));
    ws_->next_layer().handshake(asio::ssl::stream_base::client);
    beast::error_code error;
    ws_->handshake("127.0.0.1:" + std::to_string(host_.Port()), target, error);
    return !error;
  }

  // The status of the answer to one upgrade request, written by hand: the
  // websocket handshake keeps the answer of a refused one to itself.
  static int UpgradeStatus(const ServiceHost& host, const std::string& target) {
    asio::io_context io;
    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(host.CaFile().string());
    tls.set_verify_mode(asio::ssl::verify_peer);
    asio::ssl::stream<tcp::socket> stream(io, tls);
    stream.next_layer().connect({asio::ip::make_address("127.0.0.1"), host.Port()});
    stream.handshake(asio::ssl::stream_base::client);
    http::request<http::empty_body> request{http::verb::get, target, 11};
    request.set(http::field::host, "127.0.0.1");
    request.set(http::field::upgrade, "websocket");
    request.set(http::field::connection, "Upgrade");
    request.set(http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    request.set(http::field::sec_websocket_version, "13");
    http::write(stream, request);
    beast::flat_buffer buffer;
    http::response_parser<http::string_body> parser;
    beast::error_code error;
    http::read_header(stream, buffer, parser, error);
    return error ? 0 : static_cast<int>(parser.get().result_int());
  }

  void SendText(const std::string& text) {
    bool written = false;
    ws_->text(true);
    ws_->async_write(asio::buffer(text), [&](beast::error_code, std::size_t) { written = true; });
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!written && std::chrono::steady_clock::now() < deadline) {
      io_.restart();
      io_.run_one_for(100ms);
    }
  }

  // Sends one command; answers its request id.
  std::string Send(const std::string& commandType, const Json& payload, const std::string& target = "",
                   const std::string& scope = "Region") {
    std::string requestId = "request-" + std::to_string(++requests_);
    const Json command{{"RequestId", requestId},    {"Scope", scope}, {"Target", target}, {"CommandType", commandType},
                       {"Payload", payload.dump()}, {"SentOn", 0}};
    SendText(command.dump());
    return requestId;
  }

  // The next frame's text; none when nothing came in time or the connection ended.
  std::optional<std::string> NextText(std::chrono::milliseconds wait = 3s) {
    if (!reading_) {
      reading_ = true;
      ws_->async_read(buffer_, [this](beast::error_code error, std::size_t) {
        reading_ = false;
        arrived_ = true;
        error_ = error;
      });
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!arrived_ && std::chrono::steady_clock::now() < deadline) {
      io_.restart();
      io_.run_one_for(20ms);
    }
    if (!arrived_) return std::nullopt;
    arrived_ = false;
    if (error_) {
      ended_ = true;
      return std::nullopt;
    }
    std::string text = beast::buffers_to_string(buffer_.data());
    buffer_.consume(buffer_.size());
    return text;
  }

  // The next frame as its envelope, the payload decoded under "Body".
  std::optional<Json> Next(std::chrono::milliseconds wait = 3s) {
    const auto text = NextText(wait);
    if (!text) return std::nullopt;
    Json frame = Json::parse(*text);
    if (frame["Payload"].is_string()) frame["Body"] = Json::parse(frame["Payload"].get<std::string>());
    return frame;
  }

  // The answer of a request; the frames before it are kept in `Pushes`.
  Json Answer(const std::string& requestId) {
    while (const auto frame = Next()) {
      if ((*frame)["RequestId"] == requestId) return *frame;
      Pushes.push_back(*frame);
    }
    ADD_FAILURE() << "No answer to " << requestId;
    return Json::object();
  }

  Json Request(const std::string& commandType, const Json& payload) {
    return Answer(Send(commandType, payload, "", commandType == "Ping" ? "Self" : "Region"));
  }

  // What was pushed to this connection so far: frames are answered in order,
  // so whatever comes before the pong of a ping sent now is all there was.
  std::vector<Json> Drain() {
    Request("Ping", Json::object());
    std::vector<Json> pushed;
    pushed.swap(Pushes);
    return pushed;
  }

  bool Ended() const { return ended_; }

  std::vector<Json> Pushes;

 private:
  const ServiceHost& host_;
  asio::io_context io_;
  asio::ssl::context tls_;
  std::unique_ptr<websocket::stream<asio::ssl::stream<tcp::socket>>> ws_;
  beast::flat_buffer buffer_;
  bool reading_ = false;
  bool arrived_ = false;
  bool ended_ = false;
  beast::error_code error_;
  int requests_ = 0;
};

struct Player {
  std::int64_t Id = 0;
  std::string GameToken;
  std::string UserToken;
  Json Chat;
};

// The chat socket of one local services host, driven as the game's chat client drives it.
class ChatSocketTest : public ::testing::Test {
 protected:
  ChatSocketTest() {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    client.SetSettings(settings);
  }

  Engine::HttpResult Send(const std::string& url, const std::string& body, Engine::HttpHeaderList headers = {}) {
    Engine::HttpRequest request;
    request.Method = "POST";
    request.Url = url;
    request.Headers = std::move(headers);
    request.Body.assign(body.begin(), body.end());
    request.UploadContentType = "application/json";
    return Engine::AwaitNetwork(loop, client.Send(request));
  }

  Json Social(const Player& player, const std::string& query, const Json& own, const std::string& language = "EN") {
    Json body{{"DeviceId", "device-of-" + std::to_string(player.Id)},
              {"Platform", "Android"},
              {"AppId", kAppId},
              {"GameSessionToken", player.GameToken},
              {"UserSessionToken", player.UserToken},
              {"AppVersion", "0.1.0"},
              {"Language", language}};
    for (const auto& [key, value] : own.items()) body[key] = value;
    const std::string text = body.dump();
    const std::string tag = Common::HashUtils::CreateMD5(text + ":" + bed.Host().Social().IntegritySalt());
    const auto reply = Send(bed.Host().BaseUrl() + "/Social?" + query, text, {{"Session-Id", tag}});
    EXPECT_EQ(reply.StatusCode, 200) << query << ": " << reply.Text();
    return Json::parse(reply.Text());
  }

  Player NewPlayer(const std::string& language = "EN") {
    const Json body{
        {"appId", kAppId},
        {"credentials", {{{"credentialType", 1}, {"credentialKey", "device-" + std::to_string(++devices)}}}}};
    const Json reply = Json::parse(Send(bed.Host().BaseUrl() + "/Identity?Action=CreateAccount", body.dump()).Text());
    const Json& game = reply["Account"]["gameAccounts"][0];
    Player player{game["GameAccountId"].get<std::int64_t>(), game["sessionToken"].get<std::string>(),
                  reply["Account"]["sessionToken"].get<std::string>(), Json()};
    player.Chat = Social(player, "Action=Init", {{"ClientMeta", "{}"}, {"Level", 1}}, language)["Chat"];
    return player;
  }

  std::unique_ptr<ChatConnection> Connect(const Player& player) {
    auto connection = std::make_unique<ChatConnection>(bed.Host());
    EXPECT_TRUE(connection->Open(std::string(kPath) + "?token=" + player.GameToken));
    return connection;
  }

  // The join command's payload for a membership, as the client writes it.
  static Json JoinPayload(const Json& membership) {
    Json payload = membership;
    payload.erase("GameMetaData");
    payload["GameMeta"] = membership.value("GameMetaData", "");
    return payload;
  }

  static Json Join(ChatConnection& connection, const Json& membership) {
    return connection.Request("JoinRoom", JoinPayload(membership))["Body"];
  }

  static void Post(ChatConnection& connection, const std::string& roomId, const std::string& text,
                   const std::string& uniqueId, bool persist = true, bool censor = false) {
    connection.Send("PostUserMessage",
                    {{"UniqueId", uniqueId},
                     {"Text", text},
                     {"Room", roomId},
                     {"Language", "en-US"},
                     {"UserMetaData", nullptr},
                     {"Subject", nullptr},
                     {"Format", ""},
                     {"Persist", persist},
                     {"ShouldCensor", censor},
                     {"MessageSubType", ""}},
                    roomId, "Room");
  }

  // Two players in one match, B to move after A's first turn; answers the match records of A and B.
  std::pair<Json, Json> Paired(const Player& a, const Player& b) {
    const auto find = [&](const Player& player) {
      return Social(player, "Action=Match&MatchAction=FindMatch",
                    {{"ScoreName", "ELO"},
                     {"GameMeta", "meta"},
                     {"QueueName", "classic"},
                     {"IsBotMatch", false},
                     {"BotMoveFirst", false},
                     {"Difficulty", "Medium"},
                     {"Format", "Default"},
                     {"IsActiveMatch", true},
                     {"Stakes", 0},
                     {"Locale", "en-US"}})["NewMatch"];
    };
    const Json opened = find(a);
    Pass(a, opened["UniqueId"].get<std::string>());
    const Json joined = find(b);
    EXPECT_EQ(joined["UniqueId"], opened["UniqueId"]);
    return {opened, joined};
  }

  Json Pass(const Player& player, const std::string& matchId) {
    const Json state{{"matchId", matchId}, {"players", Json::array()}};
    return Social(player, "Action=Match&MatchAction=PassTurn",
                  {{"MatchId", matchId},
                   {"TurnDescription", "scored"},
                   {"SerializedGameState", Json(state.dump()).dump()},
                   {"BotTurnData", nullptr},
                   {"IsBotTurn", false},
                   {"NotYourTurnIsSuccess", true}});
  }

  static std::vector<std::string> TypesOf(const std::vector<Json>& frames) {
    std::vector<std::string> types;
    for (const auto& frame : frames) types.push_back(frame["MessageType"].get<std::string>());
    return types;
  }

  void AddFault(FaultKind kind, const std::string& action, std::chrono::milliseconds delay = 0ms, int status = 500) {
    FaultRule rule;
    rule.Path = kPath;
    rule.Action = action;
    rule.Kind = kind;
    rule.Status = status;
    rule.DelayTime = delay;
    bed.Host().Faults().Add(rule);
  }

  LocalServicesTestBed bed{LocalServicesTestBed::Control::On};
  Engine::TestLoop loop;
  Engine::HttpClient client;
  int devices = 0;
};

TEST_F(ChatSocketTest, TheInitialReplyNamesTheSocketAndThePublicRoomOfThePlayersLanguage) {
  const struct {
    const char* language;
    const char* room;
  } cases[] = {{"EN", "public-en"}, {"de-DE", "public-de"}, {"fr_FR", "public-fr"}, {"fi", "public-en"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    const Player player = NewPlayer(c.language);
    const Json& chat = player.Chat;
    EXPECT_EQ(chat["ChatUrl"], "wss://127.0.0.1:" + std::to_string(bed.Host().Port()) + "/Chat/");
    EXPECT_TRUE(chat["Enabled"].get<bool>());
    ASSERT_EQ(chat["Rooms"].size(), 1U) << chat.dump();
    const Json& room = chat["Rooms"][0];
    EXPECT_EQ(room["RoomId"], c.room);
    EXPECT_EQ(room["RoomType"], "Public");
    EXPECT_EQ(room["MaxHistory"], 50);
    EXPECT_FALSE(room["Signature"].get<std::string>().empty());
    EXPECT_FALSE(room["Language"].get<std::string>().empty());
  }
}

TEST_F(ChatSocketTest, TheUpgradeNeedsALiveGameSessionTokenThatNoLogKeeps) {
  const Player player = NewPlayer();
  const struct {
    std::string target;
    int status;
  } cases[] = {
      {std::string(kPath), 401},
      {std::string(kPath) + "?token=", 401},
      {std::string(kPath) + "?token=not-a-token", 401},
      {std::string(kPath) + "?token=" + player.UserToken, 401},
      {std::string(kPath) + "?token=" + player.GameToken, 101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(ChatConnection::UpgradeStatus(bed.Host(), c.target), c.status);
  }
  int recorded = 0;
  for (const auto& request : bed.Host().RecordedRequests()) {
    const std::string text = request.Path + request.Action;
    EXPECT_EQ(text.find(player.GameToken), std::string::npos);
    for (const auto& key : request.QueryKeys) EXPECT_EQ(key.find(player.GameToken), std::string::npos);
    if (request.Path == kPath) ++recorded;
  }
  EXPECT_EQ(recorded, 5);
}

TEST_F(ChatSocketTest, AJoinNeedsAMembershipSignedForThePlayer) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const Json valid = a.Chat["Rooms"][0];
  Json forged = valid;
  forged["Signature"] = std::string(valid["Signature"].get<std::string>().size(), '0');
  Json otherRoom = valid;
  otherRoom["RoomId"] = "public-de";
  Json noType = valid;
  noType.erase("RoomType");
  const struct {
    const char* name;
    const Json& membership;
    bool successful;
  } cases[] = {
      {"signed for the player", valid, true},
      {"forged signature", forged, false},
      {"signed for another room", otherRoom, false},
      {"no room type", noType, false},
  };
  auto mine = Connect(a);
  auto theirs = Connect(b);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Json result = Join(*mine, c.membership);
    EXPECT_EQ(result["Successful"], c.successful) << result.dump();
    EXPECT_EQ(result["ErrorCode"], c.successful ? 0 : ChatRooms::MembershipRefused);
    EXPECT_TRUE(result["RoomType"].is_string());
  }
  // A's membership is A's alone.
  EXPECT_FALSE(Join(*theirs, valid)["Successful"].get<bool>());
}

TEST_F(ChatSocketTest, HistoryKeepsTheLastMaxHistoryMessagesOldestFirst) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  auto poster = Connect(a);
  const Json room = a.Chat["Rooms"][0];
  ASSERT_TRUE(Join(*poster, room)["Successful"].get<bool>());
  for (int i = 1; i <= 53; ++i) Post(*poster, "public-en", "line " + std::to_string(i), "id-" + std::to_string(i));
  Post(*poster, "public-en", "not kept", "id-unkept", false);
  poster->Drain();

  auto reader = Connect(b);
  const Json all = Join(*reader, b.Chat["Rooms"][0]);
  ASSERT_EQ(all["History"].size(), 50U);
  EXPECT_EQ(all["History"][0]["Text"], "line 4");
  EXPECT_EQ(all["History"][49]["Text"], "line 53");
  EXPECT_EQ(all["History"][49]["SentBy"], a.Id);
  EXPECT_EQ(all["History"][49]["MessageType"], "UserMessage");

  // A membership may ask for less.
  Json fewer = b.Chat["Rooms"][0];
  fewer["MaxHistory"] = 2;
  auto second = Connect(b);
  const Json two = Join(*second, fewer);
  ASSERT_EQ(two["History"].size(), 2U);
  EXPECT_EQ(two["History"][0]["Text"], "line 52");
  EXPECT_EQ(two["History"][1]["Text"], "line 53");
}

TEST_F(ChatSocketTest, AMessageReachesEveryMemberOnceAndOnlyMembers) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const Player outsider = NewPlayer();
  const auto [recordOfA, recordOfB] = Paired(a, b);
  auto mine = Connect(a);
  auto theirs = Connect(b);
  auto stranger = Connect(outsider);
  ASSERT_TRUE(Join(*mine, recordOfA["ChatRoomConfiguration"])["Successful"].get<bool>());
  ASSERT_TRUE(Join(*theirs, recordOfB["ChatRoomConfiguration"])["Successful"].get<bool>());
  const std::string roomId = recordOfA["ChatRoomConfiguration"]["RoomId"].get<std::string>();
  mine->Drain();

  Post(*mine, roomId, "good luck", "message-1");
  // Sent again, as a client does with what it queued while disconnected.
  Post(*mine, roomId, "good luck", "message-1");
  Post(*stranger, roomId, "let me in", "message-2");
  for (auto* connection : {mine.get(), theirs.get()}) {
    const auto pushed = connection->Drain();
    ASSERT_EQ(pushed.size(), 1U) << Json(pushed).dump();
    EXPECT_EQ(pushed[0]["MessageType"], "NewMessage");
    EXPECT_EQ(pushed[0]["RequestId"], "");
    EXPECT_EQ(pushed[0]["Body"]["UniqueId"], "message-1");
    EXPECT_EQ(pushed[0]["Body"]["RoomId"], roomId);
    EXPECT_EQ(pushed[0]["Body"]["SentBy"], a.Id);
  }
  EXPECT_TRUE(stranger->Drain().empty());
}

TEST_F(ChatSocketTest, PresenceShowsLeavesAndReturnsInTheRoomAndToSubscribers) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const Player watcher = NewPlayer();
  auto mine = Connect(a);
  ASSERT_TRUE(Join(*mine, a.Chat["Rooms"][0])["Successful"].get<bool>());
  auto watching = Connect(watcher);
  const Json response = watching->Request("RegisterForPresence", {{"PersonsOfInterest", {a.Id, b.Id}}})["Body"];
  EXPECT_EQ(response["OnlineUsers"], Json::array({a.Id}));
  EXPECT_EQ(response["OfflineUsers"], Json::array({b.Id}));

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    auto theirs = Connect(b);
    const Json joined = Join(*theirs, b.Chat["Rooms"][0]);
    ASSERT_EQ(joined["OtherPlayers"].size(), 1U);
    EXPECT_EQ(joined["OtherPlayers"][0]["PlayerId"], a.Id);
    auto inRoom = mine->Drain();
    ASSERT_EQ(TypesOf(inRoom), std::vector<std::string>{"PresenceUpdate"});
    EXPECT_EQ(inRoom[0]["Body"],
              Json({{"PlayerId", b.Id}, {"Joined", true}, {"RoomId", "public-en"}, {"GameMeta", ""}}));
    auto subscribed = watching->Drain();
    ASSERT_EQ(TypesOf(subscribed), std::vector<std::string>{"PresenceUpdate"});
    EXPECT_EQ(subscribed[0]["Body"]["RoomId"], "");
    EXPECT_TRUE(subscribed[0]["Body"]["Joined"].get<bool>());

    // The end of b's connection reaches the socket in its own time.
    theirs.reset();
    const auto left = mine->Next();
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ((*left)["MessageType"], "PresenceUpdate");
    EXPECT_EQ((*left)["Body"]["PlayerId"], b.Id);
    EXPECT_EQ((*left)["Body"]["RoomId"], "public-en");
    EXPECT_FALSE((*left)["Body"]["Joined"].get<bool>());
    const auto offline = watching->Next();
    ASSERT_TRUE(offline.has_value());
    EXPECT_EQ((*offline)["Body"]["RoomId"], "");
    EXPECT_FALSE((*offline)["Body"]["Joined"].get<bool>());
    EXPECT_TRUE(mine->Drain().empty());
  }
}

TEST_F(ChatSocketTest, ThePongCountsThePlayersConnected) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  auto first = Connect(a);
  EXPECT_EQ(first->Request("Ping", Json::object())["Body"]["CCU"], 1);
  auto second = Connect(a);
  EXPECT_EQ(first->Request("Ping", Json::object())["Body"]["CCU"], 1);
  auto other = Connect(b);
  const Json pong = other->Request("Ping", Json::object());
  EXPECT_EQ(pong["MessageType"], "Pong");
  EXPECT_EQ(pong["Body"]["CCU"], 2);
  EXPECT_TRUE(pong["SentOn"].is_number_integer());
}

TEST_F(ChatSocketTest, CensoringStarsOutTheListedWordsWhenAsked) {
  const Player a = NewPlayer();
  auto mine = Connect(a);
  ASSERT_TRUE(Join(*mine, a.Chat["Rooms"][0])["Successful"].get<bool>());
  const struct {
    const char* text;
    bool censor;
    const char* expected;
  } cases[] = {
      {"you idiot", true, "you *****"},
      {"IDIOT, stupid!", true, "*****, ******!"},
      {"idiotic and stupidity", true, "idiotic and stupidity"},
      {"you idiot", false, "you idiot"},
  };
  int id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Post(*mine, "public-en", c.text, "censor-" + std::to_string(++id), true, c.censor);
    const auto pushed = mine->Drain();
    ASSERT_EQ(pushed.size(), 1U);
    EXPECT_EQ(pushed[0]["Body"]["Text"], c.expected);
  }
}

TEST_F(ChatSocketTest, APassedTurnPushesTheMatchToTheOtherPlayerOnly) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  const auto [recordOfA, recordOfB] = Paired(a, b);
  const std::string matchId = recordOfA["UniqueId"].get<std::string>();
  auto mine = Connect(a);
  auto theirs = Connect(b);
  ASSERT_TRUE(Pass(b, matchId)["Successful"].get<bool>());
  // Pushed with no request of A's.
  const auto pushed = mine->Next();
  ASSERT_TRUE(pushed.has_value());
  EXPECT_EQ((*pushed)["MessageType"], "NewMessage");
  EXPECT_EQ((*pushed)["RequestId"], "");
  const Json& update = (*pushed)["Body"];
  EXPECT_EQ(update["MessageType"], "DataUpdate");
  EXPECT_EQ(update["Subject"], "Match");
  EXPECT_EQ(update["GameMetaData"], matchId);
  EXPECT_GT(update["SentOn"].get<std::int64_t>(), 0);
  EXPECT_FALSE(update["UniqueId"].get<std::string>().empty());
  EXPECT_TRUE(mine->Drain().empty());
  EXPECT_TRUE(theirs->Drain().empty());
}

TEST_F(ChatSocketTest, ALeaveIsAnsweredAndEndsThePresenceAndTheMessagesOfTheRoom) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  auto mine = Connect(a);
  auto theirs = Connect(b);
  ASSERT_TRUE(Join(*mine, a.Chat["Rooms"][0])["Successful"].get<bool>());
  ASSERT_TRUE(Join(*theirs, b.Chat["Rooms"][0])["Successful"].get<bool>());
  mine->Drain();
  const Json left = theirs->Request("LeaveRoom", {{"RoomId", "public-en"}});
  EXPECT_EQ(left["MessageType"], "LeaveRoomResult");
  EXPECT_EQ(left["Body"]["RoomId"], "public-en");
  const auto presence = mine->Drain();
  ASSERT_EQ(TypesOf(presence), std::vector<std::string>{"PresenceUpdate"});
  EXPECT_FALSE(presence[0]["Body"]["Joined"].get<bool>());
  Post(*mine, "public-en", "bye", "after-leave");
  EXPECT_TRUE(theirs->Drain().empty());
  EXPECT_EQ(mine->Drain().size(), 1U);
}

TEST_F(ChatSocketTest, AKickPutsThePlayerOutOfTheRoom) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  auto mine = Connect(a);
  auto theirs = Connect(b);
  ASSERT_TRUE(Join(*mine, a.Chat["Rooms"][0])["Successful"].get<bool>());
  ASSERT_TRUE(Join(*theirs, b.Chat["Rooms"][0])["Successful"].get<bool>());
  mine->Drain();
  bed.Host().Chat().Kick(b.Id, "public-en");
  auto kicked = theirs->Drain();
  ASSERT_EQ(TypesOf(kicked), std::vector<std::string>{"KickedFromRoom"});
  EXPECT_EQ(kicked[0]["Body"]["RoomId"], "public-en");
  const auto left = mine->Drain();
  ASSERT_EQ(TypesOf(left), std::vector<std::string>{"PresenceUpdate"});
  EXPECT_FALSE(left[0]["Body"]["Joined"].get<bool>());
  Post(*theirs, "public-en", "still here?", "after-kick");
  EXPECT_TRUE(mine->Drain().empty());
}

TEST_F(ChatSocketTest, ARefusedOrDelayedUpgradeAndACutConnection) {
  const Player a = NewPlayer();
  AddFault(FaultKind::Status, "", 0ms, 503);
  EXPECT_EQ(ChatConnection::UpgradeStatus(bed.Host(), std::string(kPath) + "?token=" + a.GameToken), 503);
  AddFault(FaultKind::Delay, "Upgrade", 200ms);
  const auto start = std::chrono::steady_clock::now();
  auto delayed = Connect(a);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 200ms);
  EXPECT_EQ(delayed->Request("Ping", Json::object())["MessageType"], "Pong");

  AddFault(FaultKind::CloseBeforeReply, "Ping");
  delayed->Send("Ping", Json::object(), "", "Self");
  EXPECT_FALSE(delayed->Next().has_value());
  EXPECT_TRUE(delayed->Ended());
  // The next connection is served as usual.
  EXPECT_EQ(Connect(a)->Request("Ping", Json::object())["MessageType"], "Pong");
}

TEST_F(ChatSocketTest, GarbageFramesComeBeforeTheRealAnswer) {
  const Player a = NewPlayer();
  auto connection = Connect(a);
  const struct {
    FaultKind kind;
    const char* name;
  } cases[] = {
      {FaultKind::NotJson, "not JSON"},
      {FaultKind::PayloadObject, "payload object"},
      {FaultKind::UnknownMessageType, "unknown type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddFault(c.kind, "Ping");
    const std::string requestId = connection->Send("Ping", Json::object(), "", "Self");
    const auto garbage = connection->NextText();
    ASSERT_TRUE(garbage.has_value());
    const Json parsed = Json::parse(*garbage, nullptr, false);
    switch (c.kind) {
      case FaultKind::NotJson: EXPECT_TRUE(parsed.is_discarded()); break;
      case FaultKind::PayloadObject:
        EXPECT_EQ(parsed["RequestId"], requestId);
        EXPECT_TRUE(parsed["Payload"].is_object());
        break;
      default:
        EXPECT_EQ(parsed["RequestId"], requestId);
        EXPECT_EQ(parsed["MessageType"], "Unheard");
        break;
    }
    EXPECT_EQ(connection->Answer(requestId)["MessageType"], "Pong");
  }
}

TEST_F(ChatSocketTest, TheControlPortSetsTheSocketsOwnFaults) {
  const Player a = NewPlayer();
  auto connection = Connect(a);
  const std::string control = "https://127.0.0.1:" + std::to_string(bed.Host().ControlPort()) + "/Control/Faults";
  for (const char* kind : {"payload_object", "unknown_message_type"}) {
    SCOPED_TRACE(kind);
    const Json rule{{"path", kPath}, {"action", "Ping"}, {"kind", kind}};
    ASSERT_EQ(Send(control, rule.dump()).StatusCode, 200);
    const std::string requestId = connection->Send("Ping", Json::object(), "", "Self");
    const Json garbage = Json::parse(connection->NextText().value_or("null"));
    EXPECT_EQ(garbage["RequestId"], requestId);
    EXPECT_NE(garbage["Payload"].is_object(), garbage["MessageType"] == "Unheard");
    EXPECT_EQ(connection->Answer(requestId)["MessageType"], "Pong");
  }
  // A rule for one player: another player's frame passes it by.
  const Player b = NewPlayer();
  auto theirs = Connect(b);
  const Json cut{{"path", kPath}, {"action", "Ping"}, {"kind", "close_before_reply"}, {"player", b.Id}};
  ASSERT_EQ(Send(control, cut.dump()).StatusCode, 200);
  EXPECT_EQ(connection->Request("Ping", Json::object())["MessageType"], "Pong");
  theirs->Send("Ping", Json::object(), "", "Self");
  EXPECT_FALSE(theirs->Next().has_value());
  EXPECT_TRUE(theirs->Ended());
}

TEST_F(ChatSocketTest, AStalledSocketAnswersNothingMoreAndADelayedFrameComesLate) {
  const Player a = NewPlayer();
  auto connection = Connect(a);
  AddFault(FaultKind::Delay, "Ping", 300ms);
  const std::string requestId = connection->Send("Ping", Json::object(), "", "Self");
  EXPECT_FALSE(connection->Next(100ms).has_value());
  EXPECT_EQ(connection->Answer(requestId)["MessageType"], "Pong");

  AddFault(FaultKind::Stall, "Ping");
  connection->Send("Ping", Json::object(), "", "Self");
  EXPECT_FALSE(connection->Next(300ms).has_value());
  connection->Send("Ping", Json::object(), "", "Self");
  EXPECT_FALSE(connection->Next(300ms).has_value());
  EXPECT_FALSE(connection->Ended());
  // Another connection of the same player is answered.
  EXPECT_EQ(Connect(a)->Request("Ping", Json::object())["MessageType"], "Pong");
}

TEST_F(ChatSocketTest, AReaderTooSlowForItsSendQueueIsCutOffAndTheOthersGoOn) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  auto poster = Connect(a);
  auto sleeper = std::make_unique<ChatConnection>(bed.Host());
  ASSERT_TRUE(sleeper->Open(std::string(kPath) + "?token=" + b.GameToken, 4096));
  ASSERT_TRUE(Join(*poster, a.Chat["Rooms"][0])["Successful"].get<bool>());
  ASSERT_TRUE(Join(*sleeper, b.Chat["Rooms"][0])["Successful"].get<bool>());
  poster->Drain();
  // The sleeper reads nothing: once the socket buffers are full, its queue fills up.
  // The poster reads its own copies a batch at a time, well within its queue.
  const std::string text(4000, 'x');
  bool cut = false;
  for (int batch = 0; batch < 100 && !cut; ++batch) {
    for (int i = 0; i < 100; ++i) {
      Post(*poster, "public-en", text, "bulk-" + std::to_string(batch) + "-" + std::to_string(i), false);
    }
    for (int i = 0; i < 100; ++i) {
      const auto own = poster->Next();
      ASSERT_TRUE(own.has_value());
      if ((*own)["MessageType"] != "PresenceUpdate") continue;
      EXPECT_FALSE((*own)["Body"]["Joined"].get<bool>());
      cut = true;
      --i;
    }
  }
  EXPECT_TRUE(cut);
  while (sleeper->Next().has_value()) {
  }
  EXPECT_TRUE(sleeper->Ended());
  EXPECT_EQ(poster->Request("Ping", Json::object())["Body"]["CCU"], 1);
}

TEST_F(ChatSocketTest, StoppingTheHostEndsItsOpenSockets) {
  const Player a = NewPlayer();
  auto open = Connect(a);
  AddFault(FaultKind::Stall, "Ping");
  auto stalled = Connect(a);
  stalled->Send("Ping", Json::object(), "", "Self");
  EXPECT_FALSE(stalled->Next(100ms).has_value());
  bed.Host().Stop();
  for (auto* connection : {open.get(), stalled.get()}) {
    EXPECT_FALSE(connection->Next().has_value());
    EXPECT_TRUE(connection->Ended());
  }
}

TEST_F(ChatSocketTest, APushFaultHitsTheConnectionsOfItsPlayerAlone) {
  const Player a = NewPlayer();
  const Player b = NewPlayer();
  auto mine = Connect(a);
  auto theirs = Connect(b);
  // The service files a connection for pushes once its handshake is out: a
  // round trip shows it did before anything is pushed.
  const auto served = [](ChatConnection& connection) {
    EXPECT_EQ(connection.Request("Ping", Json::object())["MessageType"], "Pong");
  };
  served(*mine);
  served(*theirs);
  const auto pushFault = [&](FaultKind kind, std::chrono::milliseconds delay = 0ms) {
    bed.Host().Faults().Add(
        {.Path = std::string(kPath), .Action = "Push", .Kind = kind, .DelayTime = delay, .Player = a.Id});
  };
  const auto push = [&](const std::string& data) { bed.Host().Chat().PushData({a.Id, b.Id}, "Match", data, 0); };
  const auto pushed = [](ChatConnection& connection, std::chrono::milliseconds wait = 3s) -> std::string {
    const auto frame = connection.Next(wait);
    return frame ? (*frame)["Body"].value("GameMetaData", "") : "";
  };

  // A rule without an action is the next frame's, never a push's.
  AddFault(FaultKind::Delay, "", 300ms);
  push("plain");
  EXPECT_EQ(pushed(*mine, 200ms), "plain");
  EXPECT_EQ(pushed(*theirs), "plain");
  const std::string ping = mine->Send("Ping", Json::object(), "", "Self");
  EXPECT_FALSE(mine->Next(100ms).has_value());
  EXPECT_EQ(mine->Answer(ping)["MessageType"], "Pong");

  pushFault(FaultKind::Delay, 300ms);
  push("late");
  EXPECT_EQ(pushed(*theirs), "late");
  EXPECT_FALSE(mine->Next(100ms).has_value());
  EXPECT_EQ(pushed(*mine), "late");

  // Held: the push and everything after it stay unsent; the player's next connection is served.
  pushFault(FaultKind::Stall);
  push("held");
  EXPECT_EQ(pushed(*theirs), "held");
  EXPECT_FALSE(mine->Next(300ms).has_value());
  mine->Send("Ping", Json::object(), "", "Self");
  EXPECT_FALSE(mine->Next(300ms).has_value());
  EXPECT_FALSE(mine->Ended());
  auto again = Connect(a);
  served(*again);
  push("after");
  EXPECT_EQ(pushed(*again), "after");
  EXPECT_EQ(pushed(*theirs), "after");

  // Cut: the connection ends instead of carrying the push.
  pushFault(FaultKind::CloseBeforeReply);
  push("cut");
  EXPECT_EQ(pushed(*theirs), "cut");
  EXPECT_FALSE(again->Next().has_value());
  EXPECT_TRUE(again->Ended());
  EXPECT_TRUE(theirs->Drain().empty());
}

}  // namespace
}  // namespace Vevidu::Tools::LocalServices
