// The chat socket over the engine's websocket, and the chat client on it,
// against real loopback servers: a websocket peer that greets and echoes, an
// HTTP server that refuses every upgrade, and the local services' TLS host.

#include "services/social/chat/ChatWebSocket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "engine/net/TestWebSocketServer.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatClient.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/testing/SocialLoopbackBed.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social {
namespace {

// What a socket reported, in order, and whether all of it came on the main thread.
struct Recorder {
  IChatSocket::Callbacks Callbacks() {
    return {
        .Open = [this] { Note("open"); },
        .Message = [this](std::string_view text) { Note("message " + std::string(text)); },
        .Error = [this](std::string_view) { Note("error"); },
        .Close = [this](int code) { Note("close " + std::to_string(code)); },
    };
  }
  void Note(std::string event) {
    events.push_back(std::move(event));
    // Sticky: one event off the main thread leaves the flag false for good.
    onMainThread = onMainThread && Engine::IsMainThread();
  }
  std::vector<std::string> events;
  bool onMainThread = true;
};

// Counts the client's reports so that a test can tell a kept connection from a dropped one; pong
// readings go uncounted.
class CountingOwner : public IChatClientOwner {
 public:
  void OnConnected() override { ++connected; }
  void OnDisconnected() override { ++disconnected; }
  void OnMessageReceived(const std::shared_ptr<BaseChatSocketMessage>&) override { ++received; }
  void ProcessPongReply(const PongChatMessage&, std::chrono::system_clock::duration) override {}
  int connected = 0;
  int disconnected = 0;
  int received = 0;
};

// Walks one connection from built to closed: the connect task has to stay pending through open and
// greeting and complete only after the peer's close code 4001 came through.
TEST(ChatWebSocketTest, TheConnectLastsAsLongAsTheConnectionAndTheCallbacksComeOnTheMainThread) {
  Engine::TestLoop loop;
  Engine::TestWebSocketServer server;
  Recorder recorder;
  ChatWebSocket socket(server.Url("/ws?token=abc"), {});
  socket.SetCallbacks(recorder.Callbacks());
  EXPECT_EQ(socket.GetState(), IChatSocket::State::Closed) << "built without connecting";
  EXPECT_TRUE(server.Upgrades().empty());
  const auto connection = socket.Connect();
  // Two events are the open and the peer's greeting; waiting for both fixes the order checked
  // below.
  Engine::PumpUntil(loop, [&] { return recorder.events.size() >= 2; });
  EXPECT_EQ(socket.GetState(), IChatSocket::State::Open);
  (void)socket.SendText("close 4001 bye");
  // The text sent above makes the peer close with 4001, which ends the connection and so the
  // connect task.
  Engine::PumpUntil(loop, [&] { return connection.IsCompleted(); });
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"open", "message hello", "close 4001"}));
  EXPECT_TRUE(recorder.onMainThread);
  EXPECT_EQ(socket.GetState(), IChatSocket::State::Closed);
  EXPECT_EQ(server.Upgrades().at(0).target, "/ws?token=abc");
}

// An HTTP 403 in place of the upgrade never opens the socket, so no "open" is recorded and the
// close code is the local 1006, not the HTTP status.
TEST(ChatWebSocketTest, ARefusedUpgradeRaisesErrorAndCloseAndEndsTheConnect) {
  Engine::TestLoop loop;
  Engine::TestHttpServer refusing;
  refusing.RespondWith(403, "no");
  Recorder recorder;
  ChatWebSocket socket("ws://127.0.0.1:" + std::to_string(refusing.Port()) + "/ws", {});
  socket.SetCallbacks(recorder.Callbacks());
  Engine::AwaitNetwork(loop, socket.Connect());
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close 1006"}));
  EXPECT_EQ(socket.GetState(), IChatSocket::State::Closed);
}

// Both cases end in the same two events, so the log has to tell them apart: without the authority
// the TLS handshake fails on the certificate, with it the handshake passes and only the upgrade is
// refused.
TEST(ChatWebSocketTest, ASecureSocketTrustsTheAuthorityThatHttpIsToldToTrust) {
  Tools::LocalServices::LocalServicesTestBed services;
  const std::string url = "wss://127.0.0.1:" + std::to_string(services.Host().Port()) + "/no-socket-here";
  struct Case {
    const char* name;
    bool trusted;
  } cases[] = {{"the system's store only", false}, {"the local authority", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::TestLoop loop;
    Engine::HttpClientSettings settings;
    if (c.trusted) settings.CertificateAuthorityFile = services.Host().CaFile().string();
    // Set before the factory is called, because each call reads the main client's settings at that
    // moment.
    Engine::HttpClient::Main().SetSettings(settings);
    Engine::TestLogSink log;
    auto socket = ChatWebSocket::Factory()(url);
    Recorder recorder;
    socket->SetCallbacks(recorder.Callbacks());
    Engine::AwaitNetwork(loop, socket->Connect());
    // The host serves no socket here: a trusted handshake gets as far as the refused upgrade.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"error", "close 1006"}));
    // Untrusted: the line is found, so empty() is false and equals `trusted`. Trusted: no such
    // line, true on both sides.
    EXPECT_EQ(log.Matching("certificate verify failed").empty(), c.trusted);
    EXPECT_EQ(log.Matching("Could not open a WebSocket").size(), 1u);
  }
  // The main client is shared by the whole process, so the authority must not leak into later
  // tests.
  Engine::HttpClient::Main().SetSettings({});
}

// Text that is not JSON fails in the envelope, one log line per frame, and must neither reach the
// owner nor end the connection. The log count therefore serves as the count of frames handled.
TEST(ChatWebSocketTest, TheClientDropsGarbageFramesAndKeepsItsConnection) {
  Engine::TestLoop loop;
  Engine::TestWebSocketServer server;
  Engine::TestLogSink log;
  CountingOwner owner;
  ChatClient client(server.Url("/ws"), owner, ChatWebSocket::Factory());
  const auto connection = client.Connect();
  // The peer greets with "hello" and echoes the first ping prefixed: neither is JSON.
  Engine::PumpUntil(loop, [&] { return log.Matching("Caught parse exception for message").size() >= 2; });
  EXPECT_EQ(server.Messages().size(), 1u);
  // A third parse line proves the round trip: the command went out and its echo came back.
  client.PostCommand(std::make_shared<LeaveChatRoomCommand>());
  Engine::PumpUntil(loop, [&] { return log.Matching("Caught parse exception for message").size() >= 3; });
  EXPECT_EQ(server.Messages().size(), 2u) << "the connection still carries commands";
  EXPECT_EQ(owner.received, 0);
  EXPECT_EQ(client.SocketStatus(), "Open");
  EXPECT_FALSE(connection.IsCompleted());
  EXPECT_EQ(owner.connected, 1);
  EXPECT_EQ(owner.disconnected, 0);
}

// Real loopback answers under a virtual clock: `settled` waits for the network, Frame moves the
// time. Six attempts come out: the first connect, a retry on the next frame, then four rounds of
// the ten-second wait.
TEST(ChatWebSocketTest, ARefusedUpgradeIsRetriedEveryTenSecondsForAsLongAsTheClientLives) {
  Engine::TestLoop loop;
  Engine::TestHttpServer refusing;
  refusing.RespondWith(503);
  CountingOwner owner;
  int attempts = 0;
  ChatSocketFactory counting = [&attempts, make = ChatWebSocket::Factory()](const std::string& url) {
    ++attempts;
    return make(url);
  };
  ChatClient client("ws://127.0.0.1:" + std::to_string(refusing.Port()) + "/ws", owner, counting);
  const auto first = client.Connect();
  const auto settled = [&] {
    // The attempt's network side has answered and the client is idle again.
    Engine::PumpUntil(loop, [&] { return client.SocketStatus() == "Disconnected"; });
  };
  settled();
  // The first task ends with its own attempt; it does not wait for the retries.
  EXPECT_TRUE(first.IsCompleted());
  loop.Frame(0);
  EXPECT_EQ(attempts, 2) << "the first retry on the next frame";
  settled();
  for (int round = 3; round <= 6; ++round) {
    SCOPED_TRACE(round);
    // At 9.9 seconds the wait still holds; 0.2 more makes 10.1 and the next attempt starts. In
    // round 3 the count stays at 2, then becomes 3.
    loop.Frame(9.9);
    EXPECT_EQ(attempts, round - 1);
    loop.Frame(0.2);
    EXPECT_EQ(attempts, round);
    settled();
  }
  EXPECT_EQ(owner.connected, 0);
  EXPECT_EQ(owner.disconnected, 6) << "each attempt ends with a close";
  EXPECT_EQ(refusing.Received().size(), 6u);
}

// Runs the whole path from the social start's reply to an open socket, with no call to connect
// chat in the test itself.
TEST(ChatWebSocketTest, TheOnlineSocialStartConnectsChatToTheAddressOfItsChatBlock) {
  Game::HubScope hubs;
  Common::TempDirectory data;
  Engine::Files::SetPersistentDataPath(data.Path());
  Engine::TestWebSocketServer server;
  SocialLoopbackBed bed;
  const Common::JsonValue reply = {
      {"Successful", true},
      {"ErrorCode", 0},
      {"CurrentPlayer", {{"PlayerId", 41}, {"AppId", 5}, {"ScreenName", "Me#41"}, {"AvatarUrl", "Avatar:Cat"}}},
      {"Chat", {{"ChatUrl", server.Url("/chat/")}, {"Enabled", true}}},
  };
  bed.Reply({reply.dump()});
  const auto result = bed.Await(bed.social.Init(5, "game-token", "user", "1.0.0", "device", "{}", 1, false, "EN",
                                                nullptr, false, {}, nullptr, false));
  ASSERT_TRUE(result.Successful);
  ChatManager* chat = bed.social.Chat();
  ASSERT_NE(chat, nullptr);
  EXPECT_TRUE(chat->IsEnabled());
  // Init may return while the socket is still opening.
  Engine::PumpUntil(bed.loop, [&] { return chat->IsConnected(); });
  EXPECT_EQ(chat->SocketStatus(), "Open");
  ASSERT_EQ(server.Upgrades().size(), 1u);
  // The block's "/chat/" gains "ws" and, as a query, the token given to Init.
  EXPECT_EQ(server.Upgrades()[0].target, "/chat/ws?token=game-token");
}

}  // namespace
}  // namespace Vevidu::Services::Social
