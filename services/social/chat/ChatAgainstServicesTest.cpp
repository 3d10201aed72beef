// The chat client against the local services' chat socket: two players
// started by the social client in one match room, the socket under the
// service's faults, and the "Match" updates it pushes. Time waits run on the
// virtual clock; the network is waited for without letting it pass.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Json.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/chat/ChatRoom.h"
#include "services/social/chat/ChatWebSocket.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/MatchCommandResponses.h"
#include "services/social/matches/MatchManager.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAppId = 7001;
// Used both to aim the faults and to pick the socket's upgrades out of the recorded requests.
constexpr const char* kSocketPath = "/Chat/ws";
// The public room of the players' language in the seed chat.json.
constexpr const char* kPublicRoom = "public-en";

// One player's game: storage and a social client started online, so chat connects.
struct Player {
  std::int64_t Id = 0;
  std::string GameToken;
  // Comes before Social, which holds a raw pointer to it, so it is destroyed after it.
  std::unique_ptr<Storage::StorageManager> Storage;
  std::unique_ptr<SocialManager> Social;
  // Kept because a test starts a second ChatManager from the same result.
  InitSocialResult Started;

  // Both accessors dereference what the manager returns, so they are for a player whose start-up
  // has succeeded.
  ChatManager& Chat() const { return *Social->Chat(); }
  MatchManager& Matches() const { return *Social->Matches(); }
};

// How often a message id is in a room.
std::size_t Copies(const ChatRoom& room, const std::string& uniqueId) {
  // Counts instead of searching, so a message delivered twice is noticed.
  return static_cast<std::size_t>(std::ranges::count_if(
      room.LoadedMessages(), [&](const ChatMessage& message) { return message.UniqueId == uniqueId; }));
}

// Keeps two kinds of waiting apart: Until and Await pump for the network without running frames
// themselves, and a test moves the virtual clock with Frame or Advance. Pings, time-outs and
// retries therefore happen at moments the test picks.
class ChatAgainstServicesTest : public ::testing::Test {
 protected:
  ChatAgainstServicesTest() {
    Engine::Files::SetPersistentDataPath(data_.Path());
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
  }
  ~ChatAgainstServicesTest() override { Engine::HttpClient::Main().SetSettings({}); }

  // Waits for the network on the virtual clock standing still.
  void Until(const std::function<bool()>& done) { Engine::PumpUntil(loop, done); }
  // Runs no frame of its own, so a request that waits for its time-out would never finish here;
  // such a test has to step the clock.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Until([&] { return task.IsCompleted(); });
    return task.Result();
  }
  void Await(const Engine::Task<void>& task) {
    Until([&] { return task.IsCompleted(); });
  }

  // A new account whose social client has started and whose chat is connected,
  // in its public room and pinged.
  Player Start() {
    // Raised once per player and kept in a local, so the account, the storage and the social
    // client share one device id.
    const std::string device = "device-" + std::to_string(++devices_);
    const Common::JsonValue body = {{"appId", kAppId},
                                    {"credentials", {{{"credentialType", 1}, {"credentialKey", device}}}}};
    const auto reply = Await(requests.Post(services.Host().BaseUrl() + "/Identity", body.dump(),
                                           {{"Action", "CreateAccount"}}, true, {}, false));
    const auto account = Common::Json::Deserialize(reply.RawText.value_or("{}"))["Account"];
    Player player;
    player.Id = account["gameAccounts"][0]["GameAccountId"].get<std::int64_t>();
    player.GameToken = account["gameAccounts"][0]["sessionToken"].get<std::string>();
    const std::string userToken = account["sessionToken"].get<std::string>();
    // Makes the game token known to the storage service before Init presents it.
    services.Host().Storage().GrantGameSession(player.GameToken, player.Id);
    player.Storage = std::make_unique<Storage::StorageManager>(requests, services.Host().BaseUrl());
    (void)Await(player.Storage->Init(kAppId, player.GameToken, userToken, "1.0.0", device, false));
    player.Social = std::make_unique<SocialManager>(
        requests, player.Storage.get(),
        SocialEndpoint{services.Host().BaseUrl(), services.Host().Social().IntegritySalt()});
    player.Started = Await(player.Social->Init(kAppId, player.GameToken, userToken, "1.0.0", device, "{}", 1, false,
                                               "EN", nullptr, false, {}, nullptr, false));
    // The fatal ASSERT macros need a void function, and this one returns the player, so a failure
    // is noted and the method goes on.
    EXPECT_TRUE(player.Started.Successful) << player.Started.ErrorCode;
    EXPECT_TRUE(player.Chat().IsEnabled());
    // Its first ping answered too, so a fault added next cannot be taken by that ping.
    Until([&] {
      return player.Chat().LoadedRoom(kPublicRoom) != nullptr && player.Chat().LastLatencyReading().has_value();
    });
    return player;
  }

  // A match of the two, both in its room; `first` is to move.
  std::string MatchRoomOf(Player& first, Player& second) {
    const auto created =
        Await(first.Matches().CreateCustomMatch(second.Id, "", false, "", "Default", {}, 0, "", "", ""));
    EXPECT_TRUE(created && created->Successful && created->NewMatch);
    std::string matchId = created->NewMatch->UniqueId;
    // The second client did not create the match, so it fetches its matches before FindMatch is
    // asked.
    Await(second.Matches().RefreshMatches(false));
    for (Player* player : {&first, &second}) {
      const Match* match = player->Matches().FindMatch(matchId);
      EXPECT_NE(match, nullptr);
      // Stops before the null match is used; roomId then stays as it was.
      if (match == nullptr) return matchId;
      Await(player->Chat().BeginJoinRoomIfRequired(match->ChatRoom));
    }
    // Left in the fixture for the tests, which use it to look up the room in both clients.
    roomId = first.Matches().FindMatch(matchId)->ChatRoom.RoomId;
    return matchId;
  }

  // Status 101 stands for a socket that opened, and any other for a refused attempt.
  std::size_t Upgrades(int status) {
    std::size_t count = 0;
    for (const auto& request : services.Host().RecordedRequests()) {
      count += request.Path == kSocketPath && request.Status == status ? 1 : 0;
    }
    return count;
  }

  void Fault(const std::string& action, FaultKind kind, int status = 500) {
    // Times keeps its default, under which one rule is used once: the reconnection test counts a
    // single 503 to the end.
    services.Host().Faults().Add({.Path = kSocketPath, .Action = action, .Kind = kind, .Status = status});
  }

  Game::HubScope hubs;
  Common::TempDirectory data_;
  LocalServicesTestBed services;
  Engine::TestLoop loop;
  Common::HttpRequestManager requests;
  std::string roomId;

 private:
  int devices_ = 0;
};

TEST_F(ChatAgainstServicesTest, EachMessageReachesBothPlayersOfTheMatchRoomOnceAndCensored) {
  Player a = Start();
  Player b = Start();
  const std::string matchId = MatchRoomOf(a, b);
  const auto roomA = a.Chat().LoadedRoom(roomId);
  const auto roomB = b.Chat().LoadedRoom(roomId);
  ASSERT_TRUE(roomA && roomB);
  EXPECT_EQ(roomA->RoomType(), ChatRoomType::GameRoom);
  EXPECT_TRUE(roomB->IsPlayerOnline(a.Id)) << "the first in the room is listed to the second";
  // The second to join is told of the first at once, while the first learns of the second through
  // a later update, so this one is waited for.
  Until([&] { return roomA->IsPlayerOnline(b.Id); });
  int newOnB = 0;
  const auto counted = roomB->OnNewMessageReceived.Subscribe([&](const ChatMessage&) { ++newOnB; });

  const std::string sent = a.Chat().SendUserMessage("good luck, idiot", roomId, "", true, true, "");
  Until([&] { return Copies(*roomA, sent) > 0 && Copies(*roomB, sent) > 0; });
  EXPECT_EQ(Copies(*roomA, sent), 1U) << "the sender gets it from the service, not from sending";
  EXPECT_EQ(Copies(*roomB, sent), 1U);
  EXPECT_EQ(newOnB, 1);
  const ChatMessage& received = roomB->LoadedMessages().back();
  EXPECT_EQ(received.SentBy, a.Id);
  // The five letters of the last word become five asterisks, and the rest of the text is
  // untouched.
  EXPECT_EQ(received.Text, "good luck, *****");

  // The next ping, 90 s on, answers the count of connected users.
  loop.Frame(90);
  // Start already waited for a latency reading, so the count of two is what this really waits for.
  Until([&] { return a.Chat().LastLatencyReading().has_value() && a.Chat().LastCCUCount() == 2; });

  // Joining again answers the history, which holds the message already received live.
  roomA->LeaveChatRoom();
  // The service must have handled the leaving before the room is joined again, and B's view shows
  // that it has.
  Until([&] { return !roomB->IsPlayerOnline(a.Id); });
  Await(a.Chat().BeginJoinRoomIfRequired(a.Matches().FindMatch(matchId)->ChatRoom));
  // Joining again gives a new room object, while roomA still points to the detached one.
  const auto again = a.Chat().LoadedRoom(roomId);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Copies(*again, sent), 1U);
  EXPECT_FALSE(roomA->IsAttached()) << "the room left stays valid for its holders and inert";
}

TEST_F(ChatAgainstServicesTest, ASocketClosedByTheServiceReconnectsRejoinsAndCatchesUpFromTheHistory) {
  Player a = Start();
  Player b = Start();
  MatchRoomOf(a, b);
  // Kept to tell the old room from the one that replaces it after the reconnection.
  const auto roomA = a.Chat().LoadedRoom(roomId);
  const auto roomB = b.Chat().LoadedRoom(roomId);
  ASSERT_TRUE(roomA && roomB);
  const std::string before = a.Chat().SendUserMessage("before", roomId, "", true, false, "");
  Until([&] { return Copies(*roomB, before) > 0; });
  std::vector<std::pair<std::int64_t, bool>> seenByB;
  const auto presence = roomB->OnPresenceChanged.Subscribe(
      [&](const TeamPresenceUpdate& update) { seenByB.emplace_back(update.Player, update.Joined); });

  // The service cuts A's socket at its next frame and refuses A's first retry.
  Fault("RegisterForPresence", FaultKind::CloseBeforeReply);
  // Both faults are in place before the subscription is sent, because the first retry follows the
  // cut without the clock moving: the wait for the 503 below runs no frame.
  Fault("Upgrade", FaultKind::Status, 503);
  const auto subscribed = a.Chat().DoPresenceSubscribe(b.Id);
  // The two sides learn of the cut separately, so both are waited for.
  Until([&] { return !a.Chat().IsConnected() && !seenByB.empty(); });
  EXPECT_EQ(seenByB.back(), std::make_pair(a.Id, false)) << "B sees A leave";
  EXPECT_FALSE(roomB->IsPlayerOnline(a.Id));
  Until([&] { return Upgrades(503) == 1; });

  const std::string meanwhile = b.Chat().SendUserMessage("are you there?", roomId, "", true, false, "");
  Until([&] { return Copies(*roomB, meanwhile) > 0; });
  // The old room object gets nothing while the socket is down; the message has to come from the
  // history later.
  EXPECT_EQ(Copies(*roomA, meanwhile), 0U);
  EXPECT_FALSE(subscribed.IsCompleted()) << "the cut request waits for its time-out";

  // The next attempt, more than ten seconds after the refused one, opens and joins again.
  loop.Frame(10.5);
  Until([&] {
    const auto now = a.Chat().LoadedRoom(roomId);
    // A different object than roomA means the join is complete; the two presence entries are A's
    // leaving and its return.
    return now && now != roomA && Copies(*now, meanwhile) > 0 && seenByB.size() >= 2;
  });
  const auto rejoined = a.Chat().LoadedRoom(roomId);
  // The history repeats a message that the old room had already received, and the new room must
  // hold it once.
  EXPECT_EQ(Copies(*rejoined, before), 1U);
  EXPECT_EQ(Copies(*rejoined, meanwhile), 1U);
  EXPECT_FALSE(roomA->IsAttached());
  EXPECT_EQ(seenByB.back(), std::make_pair(a.Id, true)) << "B sees A return";
  EXPECT_TRUE(roomB->IsPlayerOnline(a.Id));
  EXPECT_NE(a.Chat().LoadedRoom(kPublicRoom), nullptr);
  ASSERT_TRUE(subscribed.IsCompleted());
  // The caller gets no value for the cut request, even though the subscription itself is renewed
  // below.
  EXPECT_FALSE(subscribed.Result().has_value());
  EXPECT_EQ(Upgrades(503), 1U);
  // The cut subscription goes out again on the new socket, which the service answers.
  Until([&] { return a.Chat().IsPlayerOnline(b.Id); });
}

TEST_F(ChatAgainstServicesTest, APassedTurnReachesTheOtherThroughThePushedMatchUpdateWithoutPolling) {
  Player a = Start();
  Player b = Start();
  std::vector<std::string> updatedOnB;
  const auto updates =
      b.Matches().OnMatchUpdated.Subscribe([&](const std::string& matchId) { updatedOnB.push_back(matchId); });
  const auto created = Await(a.Matches().CreateCustomMatch(b.Id, "", false, "", "Default", {}, 0, "", "", ""));
  ASSERT_TRUE(created && created->Successful && created->NewMatch);
  const std::string matchId = created->NewMatch->UniqueId;
  // Waits for the first push, so the request count taken next has no part of the match's creation
  // in it.
  Until([&] { return updatedOnB.size() == 1; });
  EXPECT_EQ(updatedOnB[0], matchId) << "the new match is pushed to the opponent";

  const std::size_t requestsBefore = services.Host().RecordedRequests().size();
  const auto passed =
      Await(a.Matches().PassTurn(matchId, "", "scored", "", "", "", "", 0, "", "", "", false, false, "", "", 0, {}));
  ASSERT_TRUE(passed.Successful) << passed.ErrorCode;
  Until([&] { return updatedOnB.size() == 2; });
  EXPECT_EQ(updatedOnB[1], matchId);
  // With N requests before the turn there must be N + 1 after it. A fetch by B would make it N +
  // 2, so the update must have come over the open socket.
  EXPECT_EQ(services.Host().RecordedRequests().size(), requestsBefore + 1) << "only A's turn reached the service";
}

TEST_F(ChatAgainstServicesTest, GarbageFramesFromTheServiceAreDroppedAndTheConnectionKeepsWorking) {
  Player a = Start();
  // The sockets opened so far are the baseline; a connection dropped and opened again would raise
  // it.
  const std::size_t opened = Upgrades(101);
  for (const FaultKind kind : {FaultKind::NotJson, FaultKind::PayloadObject, FaultKind::UnknownMessageType}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The garbage goes out just before the answer, with the request's id where it has one.
    Fault("RegisterForPresence", kind);
    // The request has to be answered in spite of the garbage ahead of it. The id belongs to
    // neither the player nor an opponent, so the answer is a plain false.
    const auto presence = Await(a.Chat().DoPresenceSubscribe(424242));
    ASSERT_TRUE(presence.has_value());
    EXPECT_EQ(presence->at(424242), false);
    EXPECT_TRUE(a.Chat().IsConnected());
  }
  EXPECT_EQ(Upgrades(101), opened) << "no reconnection";
}

// A socket that counts the pings its client writes.
class PingCountingSocket : public IChatSocket {
 public:
  PingCountingSocket(std::unique_ptr<IChatSocket> inner, int& pings) : inner_(std::move(inner)), pings_(pings) {}
  void SetCallbacks(Callbacks callbacks) override { inner_->SetCallbacks(std::move(callbacks)); }
  Engine::Task<void> Connect() override { return inner_->Connect(); }
  Engine::Task<void> SendText(std::string text) override {
    // Has to read the text before the next line moves it away. A frame without CommandType gives
    // an empty string and is not counted.
    if (Common::Json::Deserialize(text).value("CommandType", "") == "Ping") ++pings_;
    return inner_->SendText(std::move(text));
  }
  Engine::Task<void> Close() override { return inner_->Close(); }
  State GetState() const override { return inner_->GetState(); }

 private:
  std::unique_ptr<IChatSocket> inner_;
  // A reference to the test's counter, which must outlive the socket.
  int& pings_;
};

TEST_F(ChatAgainstServicesTest, AStalledServiceLetsRequestsTimeOutWithOnePingInFlight) {
  Player a = Start();
  // Declared before the chat, whose sockets write to it until they are destroyed.
  int pings = 0;
  // A second chat client for the same player, because the one made by Start has an ordinary
  // socket. The captured factory makes the real sockets to be wrapped.
  ChatManager chat([&pings, make = ChatWebSocket::Factory()](const std::string& url) -> std::unique_ptr<IChatSocket> {
    return std::make_unique<PingCountingSocket>(make(url), pings);
  });
  // The first ping, on the frame after the open, stalls the connection.
  Fault("Ping", FaultKind::Stall);
  const auto connection = chat.Init(*a.Social, a.GameToken, a.Started, nullptr);
  Until([&] { return chat.LoadedRoom(kPublicRoom) != nullptr && pings == 1; });

  const auto presence = chat.DoPresenceSubscribe(a.Id);
  // The steps enclose the time-out: open at 9.5 s, over at 10.5 s.
  loop.Frame(9.5);
  EXPECT_FALSE(presence.IsCompleted());
  loop.Frame(1);
  ASSERT_TRUE(presence.IsCompleted());
  EXPECT_FALSE(presence.Result().has_value()) << "timed out";
  EXPECT_FALSE(chat.LastLatencyReading().has_value()) << "the unanswered ping reads nothing";

  // The clock stands at 10.5 s, so 78 more make 88.5 s, just short of the next ping. Two more
  // reach 90.5 s and send it; the last 20 end at 110.5 s, long before a third is due.
  loop.Advance(78, 1);
  EXPECT_EQ(pings, 1) << "the next ping is due 90 s after the last";
  loop.Advance(2, 1);
  EXPECT_EQ(pings, 2);
  loop.Advance(20, 1);
  EXPECT_EQ(pings, 2);
  EXPECT_TRUE(chat.IsConnected()) << "a silent service is not a closed one";
  // The task of Init lasts as long as the connection, so a finished one would mean the client had
  // given up.
  EXPECT_FALSE(connection.IsCompleted());
}

TEST_F(ChatAgainstServicesTest, AKickedRoomIsNotJoinedAgainOnTheNextOpen) {
  Player a = Start();
  Player b = Start();
  MatchRoomOf(a, b);
  // Kept to recognise the new room object after the reconnection.
  const auto matchRoom = a.Chat().LoadedRoom(roomId);
  std::vector<std::string> left;
  const auto leaving =
      a.Chat().OnChatRoomLeft.Subscribe([&](const std::shared_ptr<ChatRoom>& room) { left.push_back(room->RoomId()); });
  services.Host().Chat().Kick(a.Id, kPublicRoom);
  Until([&] { return !left.empty(); });
  EXPECT_EQ(left, std::vector<std::string>{kPublicRoom});
  // A kick takes the room off the list of wanted rooms, which is what the next open goes by.
  EXPECT_FALSE(a.Chat().IsDesired(kPublicRoom));

  // Cuts the socket to force that next open; the result is ignored because the request is lost
  // with the connection.
  Fault("RegisterForPresence", FaultKind::CloseBeforeReply);
  (void)a.Chat().DoPresenceSubscribe(b.Id);
  Until([&] { return !a.Chat().IsConnected(); });
  // The match room, which was not kicked, is joined again on the open.
  Until([&] { return a.Chat().LoadedRoom(roomId) != matchRoom && a.Chat().LoadedRoom(roomId) != nullptr; });
  // A round trip after the open's joins: any join would have been answered by now.
  ASSERT_TRUE(Await(a.Chat().DoPresenceSubscribe(b.Id)).has_value());
  EXPECT_EQ(a.Chat().LoadedRoom(kPublicRoom), nullptr);
  // Still just the kick: losing the socket does not report the match room as left.
  EXPECT_EQ(left.size(), 1U);
}

}  // namespace
}  // namespace Vevidu::Services::Social
