// The chat client on the virtual clock over hand-driven sockets: the send
// queue, requests and their time-outs, the ping cadence and the reconnects.

#include "services/social/chat/ChatClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "services/social/chat/testing/FakeChatSocket.h"

namespace Vevidu::Services::Social {
namespace {

using Common::JsonValue;

// Records what the client reports; on open it sends what `onOpen` gives, as the chat manager sends its joins.
class RecordingOwner : public IChatClientOwner {
 public:
  void OnConnected() override {
    ++connected;
    if (onOpen) onOpen();
  }
  void OnDisconnected() override { ++disconnected; }
  void OnMessageReceived(const std::shared_ptr<BaseChatSocketMessage>& message) override {
    received.push_back(message);
  }
  void ProcessPongReply(const PongChatMessage& pong, std::chrono::system_clock::duration) override {
    ccu.push_back(pong.CCU);
  }

  std::function<void()> onOpen;
  int connected = 0;
  int disconnected = 0;
  std::vector<std::shared_ptr<BaseChatSocketMessage>> received;
  std::vector<int> ccu;
};

// Builds a server frame whose payload is JSON text inside JSON: the inner dump turns the object
// into a string before the envelope is dumped. An empty request id makes a push that answers no
// request.
std::string Reply(const std::string& type, const JsonValue& payload, const std::string& requestId) {
  return JsonValue{{"RequestId", requestId}, {"MessageType", type}, {"SentOn", 1}, {"Payload", payload.dump()}}.dump();
}

class ChatClientTest : public ::testing::Test {
 protected:
  // Connects before any frame runs, so the first Update finds an attempt under way and keeps this
  // socket instead of building a second one.
  ChatClientTest() : client(std::make_unique<ChatClient>("ws://chat/ws?token=t", owner, network.Factory())) {
    connection = client->Connect();
  }

  // Opens the current socket on the next frame.
  void Open() {
    loop.Frame();
    // A fatal assertion in a helper ends only the helper, so the calling test would go on.
    ASSERT_NE(network.Current(), nullptr);
    network.Current()->Open();
  }
  std::vector<JsonValue> Sent(const std::string& commandType) const {
    std::vector<JsonValue> found;
    for (auto& frame : network.SentFrames()) {
      if (frame["CommandType"] == commandType) found.push_back(frame);
    }
    return found;
  }
  // Also answers pings that were answered before. Their ids have left the client's map, so the
  // repeats reach the owner as plain messages and add nothing to its user counts.
  void AnswerPings(int ccu) {
    for (const auto& ping : Sent("Ping")) {
      network.Current()->Deliver(Reply("Pong", {{"CCU", ccu}}, ping["RequestId"].get<std::string>()));
    }
  }

  // The network outlives the loop, which may still hold a retired socket.
  FakeChatNetwork network;
  // Members are destroyed from the last to the first, so the client goes before the owner it
  // refers to and the loop that runs its updates.
  Engine::TestLoop loop;
  RecordingOwner owner;
  std::unique_ptr<ChatClient> client;
  Engine::Task<bool> connection;
};

// The seconds add up from step to step. Counting from the first ping, 89 s is one short of the
// cadence and 1.05 s more makes 90.05 s, so the second ping is out; the third follows in the same
// way. The extra 0.05 s leaves room for whole frames.
TEST_F(ChatClientTest, TheFirstPingGoesOutOnTheFirstFrameAfterTheOpenAndTheNextNinetySecondsLater) {
  EXPECT_EQ(network.Current()->url, "ws://chat/ws?token=t");
  Open();
  EXPECT_TRUE(client->IsConnected());
  EXPECT_EQ(client->SocketStatus(), "Open");
  struct Step {
    const char* when;
    double seconds;
    std::size_t pings;
  } steps[] = {
      {"at the open", 0, 0},          {"the first frame after it", 1.0 / 60, 1},
      {"89 s after the ping", 89, 1}, {"90 s after the ping", 1.05, 2},
      {"another 89 s", 89, 2},        {"180 s after the first", 1.05, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.when);
    // No frame may run for the step at the open, since the next Update would already send the
    // ping.
    if (step.seconds > 0) loop.Advance(step.seconds);
    EXPECT_EQ(Sent("Ping").size(), step.pings);
    AnswerPings(17);
  }
  EXPECT_FALSE(owner.ccu.empty());
  EXPECT_EQ(owner.ccu.back(), 17) << "the answered ping reports the user count";
}

TEST_F(ChatClientTest, APeerThatStopsAnsweringKeepsOnePingInFlightAndItsReadingsUnchanged) {
  Open();
  // Ends at 300 s, after the ping of 270 s timed out at 280 s and before the next one at 360 s.
  loop.Advance(300);
  const auto pings = Sent("Ping");
  // 0, 90, 180 and 270 s: each times out after 10 s before the next is due.
  EXPECT_EQ(pings.size(), 4u);
  EXPECT_TRUE(owner.ccu.empty());
  // A pong for a ping that timed out reaches the owner like a push and reads nothing.
  network.Current()->Deliver(Reply("Pong", {{"CCU", 3}}, pings[0]["RequestId"].get<std::string>()));
  EXPECT_TRUE(owner.ccu.empty());
  ASSERT_EQ(owner.received.size(), 1u);
}

// Each case waits 9.9 s and then 0.2 s more, so the 10 s time-out falls between the two checks.
// The queued case shows that time spent in the queue counts as waiting.
TEST_F(ChatClientTest, ARequestWithNoReplyEndsAfterTenSecondsTimedOut) {
  struct Case {
    const char* name;
    bool openFirst;
  } cases[] = {{"sent on an open socket", true}, {"queued while disconnected", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeChatNetwork net;
    Engine::TestLoop fresh;
    RecordingOwner recorder;
    ChatClient chat("ws://chat/ws", recorder, net.Factory());
    const auto connecting = chat.Connect();
    fresh.Frame();
    if (c.openFirst) net.Current()->Open();
    auto command = std::make_shared<LeaveChatRoomCommand>();
    const std::string requestId = command->RequestId;
    const auto request = chat.PostRequest(command);
    fresh.Advance(9.9);
    EXPECT_FALSE(request.IsCompleted());
    fresh.Advance(0.2);
    ASSERT_TRUE(request.IsCompleted());
    EXPECT_TRUE(request.Result()->TimedOut);
    const BaseChatSocketMessage& answer = *request.Result();
    // Applied to a reference, typeid looks at the object's real type, so a derived message would
    // fail here.
    EXPECT_EQ(typeid(answer), typeid(BaseChatSocketMessage)) << "a bare message, no reply";
    if (!c.openFirst) {
      // Still sent, with its first request id, when the socket opens.
      EXPECT_EQ(chat.QueuedCommandCount(), 1u);
      net.Current()->Open();
      const auto frames = net.SentFrames();
      // No ping joins it: pings go out from Update, and no frame has run since the open.
      ASSERT_EQ(frames.size(), 1u);
      EXPECT_EQ(frames[0]["RequestId"], requestId);
    }
    // The late reply goes to the owner only.
    net.Current()->Deliver(Reply("LeaveRoomResult", {{"RoomId", "r"}}, requestId));
    EXPECT_EQ(recorder.received.size(), 1u);
  }
}

TEST_F(ChatClientTest, ARepliedRequestCompletesWithItsMessageAndTheOwnerSeesItToo) {
  Open();
  auto command = std::make_shared<SubscribeForPresenceCommand>();
  const auto request = client->PostRequest(command);
  // A reply that fails to parse, and one of an unknown type, complete nothing.
  network.Current()->Deliver(Reply("PresenceResponse", {{"OnlineUsers", {1}}}, command->RequestId));
  network.Current()->Deliver(Reply("Presence", {{"OnlineUsers", {1}}, {"OfflineUsers", {}}}, command->RequestId));
  EXPECT_FALSE(request.IsCompleted());
  network.Current()->Deliver(
      Reply("PresenceResponse", {{"OnlineUsers", {1}}, {"OfflineUsers", JsonValue::array()}}, command->RequestId));
  ASSERT_TRUE(request.IsCompleted());
  const auto response = std::dynamic_pointer_cast<PresenceResponseChatMessage>(request.Result());
  ASSERT_NE(response, nullptr);
  EXPECT_TRUE(response->PresenceMap.at(1));
  ASSERT_EQ(owner.received.size(), 1u);
  // Compares pointers: the requester and the owner share one message object.
  EXPECT_EQ(owner.received[0], request.Result());
}

TEST_F(ChatClientTest, GarbageFramesAreDroppedAndTheConnectionKeepsWorking) {
  Open();
  for (const std::string garbage : {"hello", "", "[]", "{\"MessageType\":\"Pong\",\"Payload\":{\"CCU\":1}}",
                                    "{\"MessageType\":\"Gossip\",\"Payload\":\"{}\"}", "\xff\xfe",
                                    "{\"MessageType\":\"NewMessage\",\"Payload\":\"[1]\"}"}) {
    network.Current()->Deliver(garbage);
  }
  EXPECT_TRUE(owner.received.empty());
  EXPECT_EQ(client->SocketStatus(), "Open");
  // With an empty request id the lookup is skipped, and the message still goes to the owner.
  network.Current()->Deliver(Reply("KickedFromRoom", {{"RoomId", "r"}}, ""));
  EXPECT_EQ(owner.received.size(), 1u);
}

// Only attempts made by Update are timed, so the fixture's own Connect does not delay the second
// socket. That attempt then starts the wait: 9.9 s later is too soon, 10.1 s brings the third
// socket, and 5 s plus 5.2 s after that brings the fourth.
TEST_F(ChatClientTest, TheFirstReconnectAfterADropStartsOnTheNextFrameTheNextOnlyAfterTenSeconds) {
  Open();
  network.Current()->End();
  EXPECT_FALSE(client->IsConnected());
  EXPECT_EQ(owner.disconnected, 1);
  EXPECT_TRUE(connection.IsCompleted()) << "the first connection has ended";
  EXPECT_EQ(client->SocketStatus(), "Disconnected");
  struct Step {
    const char* when;
    double seconds;
    int sockets;
    bool refuse;  // the attempt made in this step is refused at once
  } steps[] = {
      {"the next frame", 1.0 / 60, 2, true},
      {"9.9 s after that attempt", 9.9, 2, false},
      {"just over 10 s", 0.2, 3, true},
      {"5 s later", 5, 3, false},
      {"over 10 s after the third", 5.2, 4, false},
      {"while that attempt still runs", 60, 4, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.when);
    loop.Advance(step.seconds);
    EXPECT_EQ(network.Made(), step.sockets);
    // Refused only after the count, so that the attempt is over before the next step; a running
    // attempt would hold back the reconnect.
    if (step.refuse) network.Current()->End();
  }
  EXPECT_EQ(client->SocketStatus(), "Connecting");
  network.Current()->Open();
  // The second and third sockets were refused without opening, so only the first and the fourth
  // count.
  EXPECT_EQ(owner.connected, 2);
}

TEST_F(ChatClientTest, OnAnOpenTheJoinsAreWrittenBeforeTheQueuedCommands) {
  owner.onOpen = [this] {
    auto join = std::make_shared<JoinChatRoomCommand>();
    join->RoomId = "r";
    // The socket is already open when this hook runs, so the join is written at once and skips the
    // queue.
    client->PostCommand(join);
  };
  auto first = std::make_shared<LeaveChatRoomCommand>();
  auto second = std::make_shared<PingChatCommand>();
  client->PostCommand(first);
  client->PostCommand(second);
  EXPECT_EQ(client->QueuedCommandCount(), 2u);
  // Set after both commands were posted, so the 5000 checked below can only come from the write.
  Engine::Clock::Main().SetUtcSource([] { return std::chrono::system_clock::time_point(std::chrono::seconds(5000)); });
  Open();
  const auto frames = network.SentFrames();
  ASSERT_GE(frames.size(), 3u);
  EXPECT_EQ(frames[0]["CommandType"], "JoinRoom");
  EXPECT_EQ(frames[1]["RequestId"], first->RequestId);
  EXPECT_EQ(frames[2]["RequestId"], second->RequestId);
  EXPECT_EQ(frames[1]["SentOn"], 5000) << "the time it was finally written";
  EXPECT_EQ(client->QueuedCommandCount(), 0u);
}

TEST_F(ChatClientTest, ALongDisconnectionKeepsTheQueueWithinItsBound) {
  Engine::TestLogSink log;
  std::vector<std::string> ids;
  // Posts 296 commands to a queue of 256, so the ids at 0 to 39 are dropped, each with a warning,
  // and the one at 40 becomes the first in line.
  for (std::size_t i = 0; i < ChatClient::MaxQueuedCommands + 40; ++i) {
    auto command = std::make_shared<LeaveChatRoomCommand>();
    ids.push_back(command->RequestId);
    client->PostCommand(command);
  }
  EXPECT_EQ(client->QueuedCommandCount(), ChatClient::MaxQueuedCommands);
  EXPECT_EQ(log.Matching("The chat send queue is full").size(), 40u);
  Open();
  const auto frames = network.SentFrames();
  // Exactly the queue: the owner sends no joins here, and no frame has passed to send a ping.
  ASSERT_EQ(frames.size(), ChatClient::MaxQueuedCommands);
  EXPECT_EQ(frames.front()["RequestId"], ids[40]) << "the oldest went first";
  EXPECT_EQ(frames.back()["RequestId"], ids.back());
}

TEST_F(ChatClientTest, DestroyingTheClientClosesOnlyASocketThatIsOpenOrOpening) {
  Open();
  ASSERT_NE(network.Current(), nullptr);
  client.reset();
  EXPECT_EQ(network.Closes(), 1);
  EXPECT_EQ(network.Current(), nullptr) << "the closed socket is let go at once";
  // Runs the frame update that the client had scheduled, which must see that the client is gone.
  loop.Advance(2);
  EXPECT_EQ(owner.disconnected, 0) << "nothing reaches the owner once the client is gone";

  RecordingOwner other;
  // Building a client makes a socket but does not connect it, and no frame runs before the reset
  // to let Update do so.
  auto never = std::make_unique<ChatClient>("ws://chat/ws", other, network.Factory());
  never.reset();
  EXPECT_EQ(network.Closes(), 1) << "a socket that never connected is not closed";
  EXPECT_EQ(network.Current(), nullptr);
}

}  // namespace
}  // namespace Vevidu::Services::Social
