/*
 * Drives a WebSocket against a local test server and checks its states, task results, messages and
 * closes. The fixture subscribes to both signals before any connection exists and records what
 * they raise. The signals arrive through the main thread's pump, so tests wait on a condition with
 * PumpUntil or AwaitNetwork before they read the records. Checks made without pumping cover what
 * Connect, Send and Close settle before they return.
 */
#include "engine/net/WebSocket.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/net/TestHttpServer.h"
#include "engine/net/TestWebSocketServer.h"

namespace Engine {
namespace {

// One raising of the Closed signal. The reason is an owned string because the signal hands over
// only a view.
struct Closing {
  int code;
  std::string reason;
  bool onMainThread;
};

// A socket under watch: what it heard, and on which thread.
class WebSocketTest : public ::testing::Test {
 protected:
  WebSocketTest() {
    onMessage = socket.MessageReceived().Subscribe([this](std::string_view text) {
      messages.emplace_back(text);
      // Once one message arrives off the main thread this stays false, so a single check at the
      // end covers every message before it.
      allOnMainThread = allOnMainThread && IsMainThread();
    });
    onClosed = socket.Closed().Subscribe([this](int code, std::string_view reason) {
      closings.push_back({code, std::string(reason), IsMainThread()});
    });
  }

  bool Connect(const std::string& url, HttpHeaderList headers = {}) {
    return AwaitNetwork(loop, socket.Connect(url, std::move(headers)));
  }
  // Counts everything recorded since `messages` was last cleared, greetings included, not just
  // what arrives after the call.
  void WaitForMessages(std::size_t count) {
    PumpUntil(loop, [&] { return messages.size() >= count; });
  }
  // Returns at once if a close is already recorded, so a test that closes repeatedly must clear
  // `closings` between rounds.
  void WaitForClose() {
    PumpUntil(loop, [&] { return !closings.empty(); });
  }

  TestLoop loop;
  TestWebSocketServer server;
  WebSocket socket;
  std::vector<std::string> messages;
  std::vector<Closing> closings;
  bool allOnMainThread = true;
  // Declared after the records and the socket, so the subscriptions are destroyed before the
  // things their callbacks write to.
  Subscription onMessage;
  Subscription onClosed;
};

TEST_F(WebSocketTest, TextGoesBothWaysAndAServerCloseArrivesWithItsCodeOnTheMainThread) {
  EXPECT_TRUE(Connect(server.Url("/ws?token=abc"), {{"X-Client", "pellmora"}}));
  EXPECT_EQ(socket.State(), WebSocket::SocketState::Open);
  const auto upgrades = server.Upgrades();
  ASSERT_EQ(upgrades.size(), 1u);
  EXPECT_EQ(upgrades[0].target, "/ws?token=abc");
  EXPECT_EQ(upgrades[0].headers.at("X-Client"), "pellmora");

  // The server greets each connection with "hello", which therefore comes before any echo.
  WaitForMessages(1);
  EXPECT_EQ(messages[0], "hello");
  EXPECT_TRUE(socket.Send("one"));
  EXPECT_TRUE(socket.Send("two"));
  WaitForMessages(3);
  EXPECT_EQ(messages, (std::vector<std::string>{"hello", "echo:one", "echo:two"}));
  EXPECT_TRUE(allOnMainThread);
  EXPECT_TRUE(closings.empty());

  // The server takes this text as an order to close with that code and reason; it still records it
  // as a message, as the last check shows.
  EXPECT_TRUE(socket.Send("close 4001 going away"));
  WaitForClose();
  ASSERT_EQ(closings.size(), 1u);
  EXPECT_EQ(closings[0].code, 4001);
  EXPECT_EQ(closings[0].reason, "going away");
  EXPECT_TRUE(closings[0].onMainThread);
  EXPECT_EQ(socket.State(), WebSocket::SocketState::Closed);
  EXPECT_FALSE(socket.Send("too late"));
  EXPECT_EQ(server.Messages(), (std::vector<std::string>{"one", "two", "close 4001 going away"}));
}

TEST_F(WebSocketTest, OurCloseEndsWithThePeersAnswerAndTheSocketCanConnectAgain) {
  ASSERT_TRUE(Connect(server.Url()));
  WaitForMessages(1);  // a greeting still on its way when we close is dropped
  socket.Close(1000, "done");
  // The state changes inside Close itself, before any pump, so Send is refused from this point on.
  EXPECT_EQ(socket.State(), WebSocket::SocketState::Closing);
  EXPECT_FALSE(socket.Send("while closing"));
  WaitForClose();
  // The peer's answer repeats the code and gives no reason of its own.
  EXPECT_EQ(closings[0].code, 1000);
  EXPECT_EQ(closings[0].reason, "");
  PumpUntil(loop, [&] { return server.Ended() == 1; });

  ASSERT_TRUE(Connect(server.Url()));
  EXPECT_TRUE(socket.Send("again"));
  // Three in total: the greeting of each of the two connections, then the echo.
  WaitForMessages(3);
  EXPECT_EQ(messages.back(), "echo:again");
  // Still only the first connection's close, as the second is open.
  EXPECT_EQ(closings.size(), 1u);
}

TEST_F(WebSocketTest, ACloseCodeNoFrameMayCarryGoesOutAsANormalClose) {
  struct Case {
    int sent;
    int answered;
  };
  // 4002 passes through unchanged. 1006 is only ever reported locally, and 0 and 5000 lie outside
  // the usable range, so these three go out as 1000 and the peer's answer repeats that.
  for (const Case c : {Case{4002, 4002}, Case{1006, 1000}, Case{0, 1000}, Case{5000, 1000}}) {
    SCOPED_TRACE(c.sent);
    closings.clear();
    messages.clear();
    ASSERT_TRUE(Connect(server.Url()));
    WaitForMessages(1);
    socket.Close(c.sent);
    WaitForClose();
    EXPECT_EQ(closings[0].code, c.answered);
  }
}

TEST_F(WebSocketTest, ARefusedConnectionCompletesTheConnectTaskWithFalse) {
  // A port that was just free: nothing listens there.
  int port = 0;
  {
    // Port 0 lets the system choose a free port. The acceptor closes at the end of this block, so
    // the later connect finds no listener.
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    port = probe.local_endpoint().port();
  }
  // Must exist before the attempt in order to catch its warning.
  TestLogSink sink;
  EXPECT_FALSE(Connect("ws://127.0.0.1:" + std::to_string(port) + "/ws?token=secret"));
  EXPECT_EQ(socket.State(), WebSocket::SocketState::Closed);
  EXPECT_TRUE(closings.empty()) << "a connection that never opened raises no close";
  const auto warnings = sink.Matching("Could not open a WebSocket to 127.0.0.1");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].message.find("secret"), std::string::npos) << "the address may carry a token";
}

TEST_F(WebSocketTest, UnusableAddressesAndHeadersCompleteWithFalseAtOnce) {
  struct Case {
    std::string url;
    HttpHeaderList headers;
  };
  // In order: wrong scheme, no host, a port that is not a number, a port above 65535, user
  // information, an unclosed bracket and a space in the path. The last three use the working
  // server's address, so only the header can be the cause of the refusal.
  const std::vector<Case> cases = {
      {"http://127.0.0.1/ws", {}},         {"ws://", {}},
      {"ws://127.0.0.1:port/", {}},        {"ws://127.0.0.1:70000/", {}},
      {"ws://user@127.0.0.1/", {}},        {"ws://[::1/", {}},
      {"ws://127.0.0.1/a b", {}},          {server.Url(), {{"X-Bad", "a\r\nInjected: 1"}}},
      {server.Url(), {{"Bad:Name", "v"}}}, {server.Url(), {{"", "v"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    const auto task = socket.Connect(c.url, c.headers);
    // Nothing has pumped the loop since Connect, so the refusal was settled within the call.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(socket.State(), WebSocket::SocketState::Closed);
  }
  EXPECT_TRUE(server.Upgrades().empty());
}

TEST_F(WebSocketTest, SendingOrConnectingOutOfTurnIsRefused) {
  EXPECT_FALSE(socket.Send("not yet"));
  const auto first = socket.Connect(server.Url());
  EXPECT_EQ(socket.State(), WebSocket::SocketState::Connecting);
  EXPECT_FALSE(socket.Send("still not"));
  // The second attempt fails by itself and leaves the first one running, which still opens below.
  const auto second = socket.Connect(server.Url());
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result());
  EXPECT_TRUE(AwaitNetwork(loop, first));
}

TEST_F(WebSocketTest, ClosingBeforeTheConnectionOpensAbandonsTheAttempt) {
  const auto task = socket.Connect(server.Url());
  socket.Close();
  EXPECT_FALSE(AwaitNetwork(loop, task));
  EXPECT_EQ(socket.State(), WebSocket::SocketState::Closed);
  EXPECT_TRUE(closings.empty());
}

TEST_F(WebSocketTest, ASocketDestroyedWhileOpenRaisesNothingAfterwards) {
  auto doomed = std::make_unique<WebSocket>();
  int heard = 0;
  auto subscription = doomed->Closed().Subscribe([&](int, std::string_view) { ++heard; });
  ASSERT_TRUE(AwaitNetwork(loop, doomed->Connect(server.Url())));
  doomed.reset();
  // Only `doomed` ever connected, so one ended connection means the server has seen the drop. The
  // extra pump then delivers anything still queued before the count is read.
  PumpUntil(loop, [&] { return server.Ended() == 1; });
  loop.Pump();
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace Engine
