/*
 * Runs the HTTP client against a local test server and checks both what the server received and
 * what the caller gets back. Replies are completed by the main thread's task pump, so the tests
 * turn a `TestLoop` by `AwaitNetwork`, `PumpUntil` or single frames until the awaited thing has
 * happened. The server's handlers sleep to make a reply late, which sets up the tests on
 * destruction, waiting, holding and stalls. Tests that change settings, hold replies or destroy
 * the client make their own instead of using the shared `HttpClient::Main()`.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/asio.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/TestHttpServer.h"

namespace Engine {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Gzip(const std::string& text) {
  z_stream stream{};
  // 15 + 16: a gzip wrapper rather than zlib's.
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // Room for the worst case, so that one `deflate` call with Z_FINISH writes everything; the
  // string is then cut to the bytes produced.
  std::string out(deflateBound(&stream, text.size()), '\0');
  // zlib's input pointer is not const here, though `deflate` only reads from it.
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

class HttpClientTest : public ::testing::Test {
 protected:
  HttpResult Send(HttpRequest request) { return AwaitNetwork(loop, HttpClient::Main().Send(std::move(request))); }

  TestLoop loop;
  TestHttpServer server;
};

TEST_F(HttpClientTest, GetReportsStatusBodyHeadersAndSizeOnTheMainThread) {
  server.Respond([](const httplib::Request&, httplib::Response& response) {
    response.status = 200;
    response.set_header("X-One", "1");
    response.set_header("X-Twice", "a");
    response.set_header("X-Twice", "b");
    response.set_content("hello", "text/plain");
  });
  HttpRequest request;
  request.Url = server.Url("/files/a.txt?x=1");
  request.SetHeader("X-Token", "abc");
  // Differs from the line above only in letter case, so it must replace the value and not add a
  // second header.
  request.SetHeader("x-token", "replaced");

  std::thread::id resumedOn;
  // A named coroutine lambda: its captures live in the closure, which must outlive the flow.
  auto sendAndNote = [&]() -> Task<HttpResult> {
    auto result = co_await HttpClient::Main().Send(request);
    // Noted after the `co_await`, so it shows which thread the flow goes on in once the reply is
    // there.
    resumedOn = std::this_thread::get_id();
    co_return result;
  };
  const HttpResult result = AwaitNetwork(loop, sendAndNote());

  EXPECT_EQ(resumedOn, std::this_thread::get_id());
  EXPECT_EQ(result.StatusCode, 200);
  EXPECT_EQ(result.Text(), "hello");
  EXPECT_EQ(result.DownloadedBytes, 5u);
  EXPECT_FALSE(result.HasError());
  auto header = [&](const std::string& name) {
    for (const auto& [key, value] : result.Headers)
      if (key == name) return value;
    // Lets a missing header be told from one with an empty value.
    return std::string("<none>");
  };
  EXPECT_EQ(header("X-One"), "1");
  EXPECT_EQ(header("X-Twice"), "a, b");
  EXPECT_EQ(header("Content-Type"), "text/plain");

  const auto received = server.Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].method, "GET");
  EXPECT_EQ(received[0].target, "/files/a.txt?x=1");
  EXPECT_EQ(received[0].Header("X-Token"), "replaced");
  EXPECT_TRUE(received[0].body.empty());
}

TEST_F(HttpClientTest, BodiesGoOutExactlyWithTheirContentType) {
  // The length is passed because the first byte is zero; read as a C string this would be empty.
  // The bytes also cover a value above 127 and a line break.
  const std::string binary("\x00\x01\xff\r\n", 5);
  struct Case {
    std::string method;
    std::string uploadType;
    std::string headerType;  // a Content-Type header of the caller's, if any
    std::string body;
    std::string expectedType;
  };
  // Covers the choice of type: a caller's header wins over `uploadType`, which is used only when
  // there is a body. In the last row there is none, so its type is not sent.
  const std::vector<Case> cases = {
      {"POST", "application/json", "", "{\"a\":1}", "application/json"},
      {"PUT", "application/binary", "", binary, "application/binary"},
      {"POST", "application/binary", "text/mine", binary, "text/mine"},
      {"POST", "", "", "raw", ""},  // no type named: none sent, not curl's form type
      {"PUT", "application/binary", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.uploadType + " " + c.headerType);
    HttpRequest request;
    request.Method = c.method;
    request.Url = server.Url("/upload");
    request.Body = Bytes(c.body);
    request.UploadContentType = c.uploadType;
    if (!c.headerType.empty()) request.SetHeader("Content-Type", c.headerType);
    const HttpResult result = Send(request);
    EXPECT_EQ(result.StatusCode, 200);
    const auto exchange = server.Received().back();
    EXPECT_EQ(exchange.method, c.method);
    EXPECT_EQ(exchange.body, c.body);
    EXPECT_EQ(exchange.Header("Content-Type"), c.expectedType);
  }
}

TEST_F(HttpClientTest, TheContinueExpectationCanBeSwitchedOff) {
  // curl asks for "100-continue" before large bodies unless told not to.
  const std::string large(std::size_t{2} * 1024 * 1024, 'x');
  for (const bool useContinue : {true, false}) {
    HttpRequest request;
    request.Method = "POST";
    request.Url = server.Url("/big");
    request.Body = Bytes(large);
    request.UploadContentType = "application/binary";
    request.UseHttpContinue = useContinue;
    // The status must be the final 200 in both rounds; an interim 100 must not show through.
    EXPECT_EQ(Send(request).StatusCode, 200);
    const auto exchange = server.Received().back();
    EXPECT_EQ(exchange.body.size(), large.size());
    EXPECT_EQ(exchange.HasHeader("Expect"), useContinue) << "useContinue " << useContinue;
  }
}

TEST_F(HttpClientTest, ARedirectIsFollowedAndOnlyTheFinalResponsesHeadersAreKept) {
  server.Respond([](const httplib::Request& request, httplib::Response& response) {
    // Both responses set "X-Both" and only the redirect sets "X-Stale". If the header list were
    // not cleared in between, "X-Both" would arrive as "first, second".
    if (request.path == "/old") {
      response.status = 302;
      response.set_header("Location", "/new");
      response.set_header("X-Stale", "from the redirect");
      response.set_header("X-Both", "first");
      return;
    }
    response.set_header("X-Both", "second");
    response.set_content("moved", "text/plain");
  });
  HttpRequest request;
  request.Url = server.Url("/old");
  const HttpResult result = Send(request);

  EXPECT_EQ(result.StatusCode, 200);
  EXPECT_EQ(result.Text(), "moved");
  // The names are collected so that repeats can be counted, which a lookup by name would hide.
  std::vector<std::string> names;
  for (const auto& [name, value] : result.Headers) {
    names.push_back(name);
    if (name == "X-Both") {
      EXPECT_EQ(value, "second");
    }
  }
  EXPECT_EQ(std::count(names.begin(), names.end(), "X-Stale"), 0) << "the redirect's headers are gone";
  EXPECT_EQ(std::count(names.begin(), names.end(), "X-Both"), 1);
  const auto received = server.Received();
  // The redirect costs the server a second request, although the caller sent one.
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].target, "/new");
}

// A client that goes while its exchange runs completes nothing afterwards and
// leaves nothing behind (AddressSanitizer checks the second half).
TEST_F(HttpClientTest, AClientDestroyedDuringAnExchangeCompletesNothing) {
  // Atomic because the handler sets it on a server thread while the test reads it on its own.
  std::atomic<bool> answered = false;
  server.Respond([&](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    response.set_content("late", "text/plain");
    answered = true;
  });
  auto client = std::make_unique<HttpClient>();
  HttpRequest request;
  request.Url = server.Url("/slow");
  bool resumed = false;
  auto flow = [&]() -> Task<void> {
    (void)co_await client->Send(request);
    resumed = true;
  };
  const auto task = flow();
  // Waits until the request has reached the server, so that the client is destroyed in
  // mid-exchange and not before it started.
  PumpUntil(loop, [&] { return server.Count() == 1; });
  client.reset();
  // Lets the handler finish first, so the server has an answer by the time the frames below look
  // for a stray completion.
  PumpUntil(loop, [&] { return answered.load(); });
  // 20 frames with 5 ms between them give a wrongly posted completion at least 100 ms to show up.
  for (int frame = 0; frame < 20; ++frame) {
    loop.Frame(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(resumed);
  // The exchange is dropped, not failed: the flow stays suspended at its `co_await`, without a
  // result or an exception.
  EXPECT_FALSE(task.IsCompleted());
}

// Waiting for the wire ends when the reply is posted, so the very next frame
// delivers it; a bound shorter than the reply ends the wait with false.
TEST_F(HttpClientTest, AwaitingRepliesEndsOnceTheReplyIsPostedOrAtTheBound) {
  server.Respond([](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    response.set_content("late", "text/plain");
  });
  HttpClient client;
  // Nothing has been sent, so even a zero bound reports an idle wire.
  EXPECT_TRUE(client.AwaitReplies(std::chrono::milliseconds(0)));
  HttpRequest request;
  request.Url = server.Url("/slow");
  const auto task = client.Send(request);
  // 20 ms is far less than the handler's 300 ms, so the exchange must still be out.
  EXPECT_FALSE(client.AwaitReplies(std::chrono::milliseconds(20)));
  // The 10 s are only an upper limit; the wait ends as soon as the reply is posted.
  EXPECT_TRUE(client.AwaitReplies(std::chrono::seconds(10)));
  // A single frame has to do: the reply is put in the queue before the count that ends the wait
  // goes down.
  loop.Frame(0);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().Text(), "late");
}

// Held replies reach no flow until released, then all in the order their
// exchanges were sent; the exchanges go out one at a time, so the server
// serves the slow first one before it sees the second.
TEST_F(HttpClientTest, HeldRepliesArriveWhenReleasedInTheOrderSent) {
  // Guards `serving`, which the handlers write on server threads and the test reads at the end.
  std::mutex served;
  std::vector<std::string> serving;
  server.Respond([&](const httplib::Request& request, httplib::Response& response) {
    {
      std::lock_guard lock(served);
      serving.push_back("start " + request.path);
    }
    if (request.path == "/first") std::this_thread::sleep_for(std::chrono::milliseconds(200));
    {
      std::lock_guard lock(served);
      serving.push_back("end " + request.path);
    }
    response.set_content(request.path, "text/plain");
  });
  HttpClient client;
  // Comes before the first `Send`, so that both exchanges go out one at a time.
  client.HoldReplies(true);
  std::vector<std::string> order;
  auto fetch = [&](std::string path) -> Task<void> {
    HttpRequest request;
    request.Url = server.Url(path);
    order.push_back((co_await client.Send(request)).Text());
  };
  const auto first = fetch("/first");
  const auto second = fetch("/second");
  // True although nothing has been delivered, since a held reply no longer counts as being on the
  // wire.
  ASSERT_TRUE(client.AwaitReplies(std::chrono::seconds(10)));
  // Several frames, to show that turning the loop does not let held replies through.
  for (int frame = 0; frame < 3; ++frame) loop.Frame(0);
  EXPECT_TRUE(order.empty()) << "held back";
  client.ReleaseReplies();
  loop.Frame(0);
  EXPECT_EQ(order, (std::vector<std::string>{"/first", "/second"}));
  client.HoldReplies(false);
  std::lock_guard lock(served);
  // With both on the wire together "start /second" could come before "end /first", because the
  // first handler sleeps for 200 ms.
  EXPECT_EQ(serving, (std::vector<std::string>{"start /first", "end /first", "start /second", "end /second"}));
}

TEST_F(HttpClientTest, AnErrorStatusIsAResponseNotAnError) {
  server.RespondWith(404, "missing");
  HttpRequest request;
  request.Url = server.Url("/nothing");
  const HttpResult result = Send(request);
  EXPECT_EQ(result.StatusCode, 404);
  EXPECT_EQ(result.Text(), "missing");
  EXPECT_FALSE(result.HasError());
}

TEST_F(HttpClientTest, Http2RequestsFallBackToHttp11OnPlainHttp) {
  HttpRequest request;
  request.Url = server.Url("/h2");
  // HTTP/2 is negotiated only over TLS and the test server speaks plain HTTP, so the request must
  // still succeed over HTTP/1.1.
  request.Http2 = true;
  const HttpResult result = Send(request);
  EXPECT_EQ(result.StatusCode, 200);
  EXPECT_EQ(result.Text(), "ok");
}

TEST_F(HttpClientTest, AGzipBodyIsAcceptedAndArrivesInflated) {
  // A run of one letter packs to far fewer than 5000 bytes, so a body passed on without inflating
  // could not match.
  const std::string text(5000, 'z');
  server.Respond([&](const httplib::Request&, httplib::Response& response) {
    response.set_header("Content-Encoding", "gzip");
    response.set_content(Gzip(text), "text/plain");
  });
  HttpRequest request;
  request.Url = server.Url("/packed");
  const HttpResult result = Send(request);
  EXPECT_EQ(result.StatusCode, 200);
  EXPECT_EQ(result.Text(), text);
  EXPECT_EQ(server.Received().back().Header("Accept-Encoding"), "gzip");
}

// A sent body counts as bytes moved: curl's own check, which averages over
// five seconds, kept such an exchange alive until the late answer came.
TEST(HttpClientTransportTest, AServerThatNeverAnswersEndsByTheStallTimeOutWithOrWithoutABodySent) {
  TestLoop loop;
  TestHttpServer server;
  server.Respond([](const httplib::Request&, httplib::Response& response) {
    std::this_thread::sleep_for(std::chrono::seconds(3));
    response.set_content("late", "text/plain");
  });
  HttpClient client;
  HttpClientSettings settings;
  // One second against the handler's three, so the time-out has to fire before the late answer can
  // arrive.
  settings.StallTimeout = std::chrono::seconds(1);
  client.SetSettings(settings);
  const struct {
    const char* method;
    std::size_t bodySize;
  } cases[] = {{"GET", 0}, {"POST", 4096}};
  // Both requests are sent before either is awaited, so they stall side by side, each timed by its
  // own transfer.
  std::vector<Task<HttpResult>> sent;
  for (const auto& c : cases) {
    HttpRequest request;
    request.Method = c.method;
    request.Url = server.Url("/stall");
    request.Body.assign(c.bodySize, 'x');
    sent.push_back(client.Send(request));
  }
  for (std::size_t i = 0; i < sent.size(); ++i) {
    const HttpResult result = AwaitNetwork(loop, sent[i]);
    EXPECT_EQ(result.Error, "Nothing received for 1 s") << cases[i].method;
    // The connection stood and the request went out, but no status line came back, so the status
    // stays 0.
    EXPECT_EQ(result.StatusCode, 0) << cases[i].method;
  }
}

TEST(HttpClientTransportTest, AConnectionThatIsNeverAcceptedEndsByTheConnectTimeOut) {
  TestLoop loop;
  // A listener that never accepts, its queue filled, so that a further
  // connection attempt hears nothing back.
  boost::asio::io_context io;
  boost::asio::ip::tcp::acceptor listener(io);
  // Port 0 lets the system pick a free port, which is read back from the listener below.
  const boost::asio::ip::tcp::endpoint loopback(boost::asio::ip::make_address("127.0.0.1"), 0);
  listener.open(loopback.protocol());
  listener.bind(loopback);
  listener.listen(0);
  // Raw non-blocking connects: asio's own would wait for each to finish.
  std::vector<int> fillers;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(listener.local_endpoint().port());
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // More connections than the queue of a listener with backlog 0 takes. They stay open until the
  // result is in, so that it remains full.
  for (int i = 0; i < 4; ++i) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    // Still in progress when it returns; nothing to check.
    (void)::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    fillers.push_back(fd);
  }
  HttpClient client;
  HttpClientSettings settings;
  // Much shorter than the default stall time of 15 s, so it is the connect limit that ends the
  // attempt.
  settings.ConnectTimeout = std::chrono::milliseconds(300);
  client.SetSettings(settings);
  HttpRequest request;
  request.Url = "http://127.0.0.1:" + std::to_string(listener.local_endpoint().port()) + "/";
  const HttpResult result = AwaitNetwork(loop, client.Send(request));
  for (const int fd : fillers) ::close(fd);
  // curl words it a few ways ("Connection timeout after 300 ms", "... Timeout was reached").
  std::string error = result.Error;
  // Lower-cased so that "Timeout" and "timeout" both match the search below.
  std::transform(error.begin(), error.end(), error.begin(), [](unsigned char c) { return std::tolower(c); });
  EXPECT_NE(error.find("timeout"), std::string::npos) << result.Error;
  EXPECT_EQ(result.StatusCode, 0);
}

TEST(HttpClientTransportTest, ARefusedConnectionGivesAnErrorTextAndNoStatus) {
  TestLoop loop;
  int closedPort = 0;
  {
    // Started only to learn a port number; once this scope ends nothing listens there and a
    // connection is refused.
    TestHttpServer gone;
    closedPort = gone.Port();
  }
  HttpRequest request;
  request.Url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
  const HttpResult result = AwaitNetwork(loop, HttpClient::Main().Send(request));
  EXPECT_EQ(result.StatusCode, 0);
  EXPECT_TRUE(result.HasError());
  EXPECT_TRUE(result.Body.empty());
}

TEST(HttpClientTransportTest, RequestsTheClientCannotSendFaultAtOnce) {
  TestLoop loop;
  struct Case {
    std::string url;
    std::string headerName;
    std::string headerValue;
  };
  // The first four rows fail on the URL, by its form or its scheme. The last two have a valid URL
  // and fail on the header, for a line break in the value and a colon in the name.
  const std::vector<Case> cases = {
      {"", "", ""},
      {"not a url", "", ""},
      {"file:///etc/passwd", "", ""},
      {"ftp://127.0.0.1/x", "", ""},
      {"http://127.0.0.1:1/", "X-Bad", "a\r\nInjected: yes"},
      {"http://127.0.0.1:1/", "Bad:Name", "v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url + " " + c.headerName);
    HttpRequest request;
    request.Url = c.url;
    if (!c.headerName.empty()) request.Headers.emplace_back(c.headerName, c.headerValue);
    auto task = HttpClient::Main().Send(request);
    // Checked without turning the loop: the fault must be there when `Send` returns, before the
    // worker is involved.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::invalid_argument);
  }
}

TEST(HttpClientEscapeTest, EscapesEverythingButUnreservedCharacters) {
  // Escaping goes byte by byte, so the one character stored as the two UTF-8 bytes C3 A4 becomes
  // two escapes.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", "plain"},     {"a b", "a%20b"}, {"-._~", "-._~"}, {"&=?/#+", "%26%3D%3F%2F%23%2B"},
      {"\xc3\xa4", "%C3%A4"}, {"", ""},
  };
  for (const auto& [text, escaped] : cases) EXPECT_EQ(HttpClient::Escape(text), escaped) << text;
}

}  // namespace
}  // namespace Engine
