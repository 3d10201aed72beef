/*
 * Drives the request manager through real exchanges with a local test server, with the UTC clock
 * pinned so that cache-busting keys can be compared as text. The fixture starts a call, steps
 * engine time until the task ends, and then looks at three records: the response, the requests the
 * server received and the lines the logger wrote. Together the tests fix how URLs and bodies are
 * formed, which statuses are retried and when, what is logged, and how broken connections,
 * rejected URLs and signed URLs come out.
 */
#include "common/net/HttpRequestManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/net/TestHttpServer.h"

namespace Vevidu::Common {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// 2024-01-02 03:04:05 UTC, and the same instant in 100-ns ticks since 0001-01-01.
constexpr std::int64_t kUnixSeconds = 1704164645;
// 621355968000000000 + 1704164645 x 10000000 = 638397614450000000. Kept as text because it is
// joined into expected URLs.
const std::string kTicks = "638397614450000000";

// A literal passed here ends at its first zero byte, as with any std::string made from a plain
// literal.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class HttpRequestManagerTest : public ::testing::Test {
 protected:
  HttpRequestManagerTest() {
    // Members are constructed before this body runs, so the loop already exists when the clock is
    // pinned.
    Engine::Clock::Main().SetUtcSource(
        [] { return std::chrono::system_clock::time_point(std::chrono::seconds(kUnixSeconds)); });
  }

  // Runs a call to its end; frames pass 50 ms of engine time, so retry waits elapse quickly.
  HttpResponse Finish(const Engine::Task<HttpResponse>& task) {
    // A 200 ms wait takes about four of these rounds, and a call that fails to the end about
    // twelve, besides the rounds spent on the network.
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    // Throws when the task has faulted, so this helper suits calls that are expected to deliver a
    // response.
    return task.Result();
  }

  // Every request answers with `status` and the body "reply <n>", n counting from 1.
  void RespondAlways(int status) {
    // The handler outlives this function and runs on the server's threads, hence a shared counter
    // that is atomic. Each call of RespondAlways starts again at 1.
    auto count = std::make_shared<std::atomic<int>>(0);
    server.Respond([status, count](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content("reply " + std::to_string(++*count), "text/plain");
    });
  }

  // The sink can also hold lines of other loggers; counts of the manager's own lines need this
  // filter.
  std::vector<Engine::TestLogSink::Line> ManagerLines() const {
    std::vector<Engine::TestLogSink::Line> lines;
    for (const auto& line : sink.Lines())
      if (line.logger == "Vevidu.Common.HttpRequestManager") lines.push_back(line);
    return lines;
  }

  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  Engine::TestLogSink sink;
  HttpRequestManager requests;
};

TEST_F(HttpRequestManagerTest, FinalUrlsCarryTheEscapedQueryAndTheCacheBustingTicks) {
  struct Case {
    std::string path;
    HttpFields query;
    bool cacheBust;
    std::string expectedTarget;
  };
  // The last row shows that key and value are escaped separately: a space becomes %20, the
  // separators & and = inside a value become %26 and %3D, and the two UTF-8 bytes of one letter
  // become %C3%A4.
  const std::vector<Case> cases = {
      {"/svc", {}, false, "/svc"},
      {"/svc", {}, true, "/svc?__cb=" + kTicks},
      {"/svc", {{"Action", "StorageSession"}}, true, "/svc?Action=StorageSession&__cb=" + kTicks},
      {"/svc", {{"b", "2"}, {"a", "1"}}, false, "/svc?b=2&a=1"},
      {"/svc", {{"a key", "x&y=z/\xc3\xa4"}}, false, "/svc?a%20key=x%26y%3Dz%2F%C3%A4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expectedTarget);
    const auto response = Finish(requests.Get(server.Url(c.path), c.query, c.cacheBust));
    EXPECT_TRUE(response.Success);
    // Url is the address that was sent, with query and key, not the one passed in.
    EXPECT_EQ(response.Url, server.Url(c.expectedTarget));
    EXPECT_EQ(server.Received().back().target, c.expectedTarget);
  }

  // The base URL is not looked into: its own query still gets a "?". (The
  // test server refuses such a target, so only the URL is checked.)
  const auto ownQuery = Finish(requests.Get(server.Url("/svc?own=1"), {{"k", "v"}}, true, {}, false));
  // Retry is off for this call, so the refused target costs a single exchange. Url is filled from
  // the request, which is why it can be checked whatever the server answers.
  EXPECT_EQ(ownQuery.Url, server.Url("/svc?own=1?k=v&__cb=" + kTicks));
}

TEST_F(HttpRequestManagerTest, TheBodyChoosesMethodAndContentType) {
  struct Case {
    std::string name;
    std::function<Engine::Task<HttpResponse>()> call;
    std::string method;
    std::string contentType;
    std::string body;
  };
  const std::string url = server.Url("/x");
  // The lower-case name must replace the manager's own "Content-Type", since header names ignore
  // case.
  const HttpFields mine = {{"X-Mine", "1"}, {"content-type", "text/custom"}};
  // An empty text and an empty byte body part ways here: the first falls back to GET, the second
  // still posts with its content type.
  const std::vector<Case> cases = {
      {"plain get", [&] { return requests.Get(url); }, "GET", "", ""},
      {"empty text post is a get", [&] { return requests.Post(url, std::string()); }, "GET", "", ""},
      {"text post", [&] { return requests.Post(url, std::string("{\"a\":1}")); }, "POST", "application/json",
       "{\"a\":1}"},
      {"byte post", [&] { return requests.Post(url, Bytes("\x01\x02")); }, "POST", "application/binary", "\x01\x02"},
      {"empty byte post still posts", [&] { return requests.Post(url, Bytes("")); }, "POST", "application/binary", ""},
      {"put", [&] { return requests.Put(url, Bytes("blob")); }, "PUT", "application/binary", "blob"},
      {"caller's content type wins", [&] { return requests.Post(url, std::string("t"), {}, true, mine); }, "POST",
       "text/custom", "t"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Finish(c.call()).Success);
    const auto exchange = server.Received().back();
    EXPECT_EQ(exchange.method, c.method);
    EXPECT_EQ(exchange.Header("Content-Type"), c.contentType);
    EXPECT_EQ(exchange.body, c.body);
    // Each case succeeds on its first attempt, the one for which the manager turns the expectation
    // off.
    EXPECT_FALSE(exchange.HasHeader("Expect"));
  }
  // Reads the last exchange, so the case that passes `mine` must stay at the end of the table.
  EXPECT_EQ(server.Received().back().Header("X-Mine"), "1");
}

TEST_F(HttpRequestManagerTest, OnlyStatus200SucceedsAndEveryOtherStatusIsRetried) {
  struct Case {
    int status;
    bool fourOhThreeIsFine;
    bool success;
    size_t requests;
  };
  // Four requests are the first one plus three retries. The allowance covers 403 alone, as the row
  // with 500 and true shows: it still fails after four.
  const std::vector<Case> cases = {
      {200, false, true, 1},  {201, false, false, 4}, {204, false, false, 4}, {500, false, false, 4},
      {404, false, false, 4}, {403, false, false, 4}, {403, true, true, 1},   {500, true, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + (c.fourOhThreeIsFine ? " with 403 allowed" : ""));
    RespondAlways(c.status);
    // Clears the lines of the case before, or a success following a failure would seem to have
    // logged something.
    sink.Clear();
    const size_t before = server.Count();
    const auto response =
        Finish(requests.Get(server.Url("/s"), {}, true, {}, true, "", std::nullopt, false, false, c.fourOhThreeIsFine));
    EXPECT_EQ(response.Success, c.success);
    EXPECT_EQ(response.StatusCode, c.status);
    EXPECT_EQ(server.Count() - before, c.requests);
    // Lines and success exclude each other: a first-attempt success logs nothing, a final failure
    // logs its warnings and an error.
    EXPECT_EQ(ManagerLines().empty(), c.success);
  }
}

TEST_F(HttpRequestManagerTest, ACallThatAlwaysFailsSendsFourRequests200MsApartWithOneCacheBuster) {
  RespondAlways(500);
  const auto task = requests.Get(server.Url("/flaky"), {{"q", "1"}});
  const std::string finalUrl = server.Url("/flaky?q=1&__cb=" + kTicks);

  // The call is waiting out its retry delay once attempt `n` has been answered
  // and nothing but a timer is left on the dispatcher.
  auto waitingAfterAttempt = [&](size_t n) {
    Engine::PumpUntil(loop, [&] {
      if (server.Count() < n) return false;
      // Frames of zero length let finished work run without using up any of the retry delay. Both
      // must leave the dispatcher idle; otherwise the pump goes on and the check starts over.
      for (int settle = 0; settle < 2; ++settle) {
        loop.Frame(0);
        if (!Engine::Dispatcher::Main().HasPendingWork()) return false;
      }
      return true;
    });
  };
  for (size_t attempt = 1; attempt <= 3; ++attempt) {
    waitingAfterAttempt(attempt);
    // Stops 10 ms short of the 200 ms delay; the 11 ms step below takes the total to 201 ms, just
    // past it.
    loop.Frame(0.19);
    EXPECT_EQ(server.Count(), attempt) << "retry " << attempt << " came early";
    // The warning is written after the wait, so before the delay ends only those of earlier
    // retries exist.
    EXPECT_EQ(sink.LinesAt(Engine::LogLevel::Warn).size(), attempt - 1);
    loop.Frame(0.011);
    const auto warnings = sink.LinesAt(Engine::LogLevel::Warn);
    ASSERT_EQ(warnings.size(), attempt);
    // The two numbers differ by one: the retry index counts from 0 and the replies from 1, so the
    // first warning ends in "- 0 500 reply 1".
    EXPECT_EQ(warnings.back().message,
              "Retrying " + finalUrl + " - " + std::to_string(attempt - 1) + " 500 reply " + std::to_string(attempt));
  }
  const auto response = AwaitNetwork(loop, task);

  EXPECT_FALSE(response.Success);
  EXPECT_EQ(response.StatusCode, 500);
  // The caller gets the reply of the last attempt, not of the first.
  EXPECT_EQ(response.RawText, "reply 4");
  const auto errors = sink.LinesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].message, "Failed to load " + finalUrl + " after 3 attempts: 500 - reply 4");
  // Three warnings and one error.
  EXPECT_EQ(ManagerLines().size(), 4u);
  const auto received = server.Received();
  ASSERT_EQ(received.size(), 4u);
  for (const auto& exchange : received) EXPECT_EQ(exchange.target, "/flaky?q=1&__cb=" + kTicks);
}

// A reply's body goes into the retry and failure lines only as text a person can read: a text body as it is
// (French included), one cut in its last character with that byte written out, a gzip or binary one by its size.
TEST_F(HttpRequestManagerTest, TheLogLinesWriteAReplyBodyOnlyAsReadableText) {
  struct Case {
    std::string body;
    std::string logged;
  };
  // The two binary bodies are given with explicit lengths because they contain zero bytes, at
  // which a plain literal would end. In the last row, \xc3 opens a two-byte UTF-8 character whose
  // second byte never comes.
  const Case cases[] = {
      {"Équipes pour vous\n\tindisponible", "Équipes pour vous\n\tindisponible"},
      {std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00\x8b\x8b", 10), "<10 bytes>"},
      {std::string("ok\x00\x01", 4), "<4 bytes>"},
      {"caf\xc3", "caf\\xc3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Empties the sink, so that the count of four below belongs to this case alone.
    sink.Take();
    server.Respond([body = c.body](const httplib::Request&, httplib::Response& response) {
      response.status = 500;
      response.set_content(body, "application/octet-stream");
    });
    const auto response = Finish(requests.Get(server.Url("/body"), {}, false));
    EXPECT_EQ(response.RawText, c.body) << "the caller still gets the body as it came";
    std::vector<std::string> logged;
    for (const auto& line : sink.Take()) logged.push_back(line.message);
    ASSERT_EQ(logged.size(), 4U) << "three retries and the failure";
    // Index 2 holds the third and last retry warning, and index 3 the failure line that follows
    // it.
    EXPECT_EQ(logged[2], "Retrying " + server.Url("/body") + " - 2 500 " + c.logged);
    EXPECT_EQ(logged[3], "Failed to load " + server.Url("/body") + " after 3 attempts: 500 - " + c.logged);
  }
}

TEST_F(HttpRequestManagerTest, RetriesStopAtTheFirstSuccess) {
  auto count = std::make_shared<std::atomic<int>>(0);
  server.Respond([count](const httplib::Request&, httplib::Response& response) {
    // Requests 1 and 2 get 503 and request 3 gets 200. They arrive one after another, so the
    // body's second reading of the counter gives the same number.
    response.status = ++*count < 3 ? 503 : 200;
    response.set_content("n" + std::to_string(count->load()), "text/plain");
  });
  const auto response = Finish(requests.Get(server.Url("/later")));
  EXPECT_TRUE(response.Success);
  EXPECT_EQ(response.RawText, "n3");
  EXPECT_EQ(server.Count(), 3u);
  EXPECT_EQ(sink.LinesAt(Engine::LogLevel::Warn).size(), 2u);
  // The error line belongs to a call that ends in failure; a late success leaves just its two
  // warnings.
  EXPECT_TRUE(sink.LinesAt(Engine::LogLevel::Error).empty());
}

TEST_F(HttpRequestManagerTest, WithoutRetryOneAttemptIsMadeAndNothingLogged) {
  RespondAlways(500);
  const auto response = Finish(requests.Get(server.Url("/once"), {}, true, {}, false));
  EXPECT_FALSE(response.Success);
  EXPECT_EQ(server.Count(), 1u);
  // The early return comes before the loop and the final error line, so the caller's response is
  // the one sign of the failure.
  EXPECT_TRUE(ManagerLines().empty());
}

TEST_F(HttpRequestManagerTest, TheResponseCopiesTheExchange) {
  server.Respond([](const httplib::Request&, httplib::Response& response) {
    response.status = 404;
    response.set_header("X-Trace", "t1");
    response.set_content("gone", "text/plain");
  });
  // Retry is off, so one 404 is fetched and its fields are looked at directly.
  const auto text = Finish(requests.Get(server.Url("/r"), {}, false, {}, false));
  EXPECT_EQ(text.RawText, "gone");
  EXPECT_EQ(text.Bytes, Bytes("gone"));
  EXPECT_EQ(text.Length, 4u);
  EXPECT_EQ(text.StatusCode, 404);
  // A complete exchange with a failing status is no transport error: Error stays empty and Success
  // alone tells.
  EXPECT_FALSE(text.Error.has_value());
  ASSERT_TRUE(text.ResponseHeaders.has_value());
  EXPECT_THAT(text.ErrorDetails(), HasSubstr("Status - 404,Downloaded Bytes - 4,Headers: "));
  EXPECT_THAT(text.ErrorDetails(), HasSubstr("X-Trace: t1,"));

  // Binary mode drops just the text; the bytes arrive as before.
  const auto binary = Finish(requests.Get(server.Url("/r"), {}, false, {}, false, "", std::nullopt, true));
  EXPECT_FALSE(binary.RawText.has_value());
  EXPECT_EQ(binary.Bytes, Bytes("gone"));
}

TEST(HttpResponseTest, ErrorDetailsListsEveryHeaderInOrder) {
  HttpResponse response;
  response.StatusCode = 500;
  response.Length = 12;
  // Without headers the text ends right after "Headers: ".
  EXPECT_EQ(response.ErrorDetails(), "Status - 500,Downloaded Bytes - 12,Headers: ");
  response.ResponseHeaders = HttpFields{{"B", "2"}, {"A", "1"}};
  // The order is that of insertion, not of the alphabet, and the last entry also ends with a
  // comma.
  EXPECT_EQ(response.ErrorDetails(), "Status - 500,Downloaded Bytes - 12,Headers: B: 2,A: 1,");
}

TEST_F(HttpRequestManagerTest, TransportFailuresAreResponsesAndCutTransfersAreNoSuccess) {
  int closedPort = 0;
  {
    // Destroyed at the end of the block, which leaves a port number where a connection should be
    // refused.
    Engine::TestHttpServer gone;
    closedPort = gone.Port();
  }
  const auto refused =
      Finish(requests.Get("http://127.0.0.1:" + std::to_string(closedPort) + "/", {}, false, {}, false));
  EXPECT_FALSE(refused.Success);
  // Status 0 stands for no answer. This manager hands it back as a response, where
  // HTTP2Helper::Get throws for the same outcome.
  EXPECT_EQ(refused.StatusCode, 0);
  EXPECT_TRUE(refused.Error.has_value());
  EXPECT_FALSE(refused.ResponseHeaders.has_value());

  // A 200 whose body stops short of its announced length.
  server.Respond([](const httplib::Request&, httplib::Response& response) {
    // Announces 100 bytes, writes 7 and ends the transfer by returning false.
    response.set_content_provider(100, "application/binary", [](size_t, size_t, httplib::DataSink& sink) {
      sink.write("partial", 7);
      return false;
    });
  });
  const auto cut = Finish(requests.Get(server.Url("/cut"), {}, false, {}, false));
  // The status arrives ahead of the body, so it reads 200 although the transfer broke. That is why
  // Success also depends on Error.
  EXPECT_EQ(cut.StatusCode, 200);
  EXPECT_TRUE(cut.Error.has_value());
  EXPECT_FALSE(cut.Success);
}

TEST_F(HttpRequestManagerTest, AUrlTheClientRejectsFaultsTheCall) {
  const auto task = requests.Get("not a url");
  // No frame has run yet: the call starts at once, and the rejected URL faults it before it ever
  // waits.
  ASSERT_TRUE(task.IsFaulted());
  EXPECT_THROW(task.Result(), std::invalid_argument);
}

TEST_F(HttpRequestManagerTest, ExecuteSendsTheSignedUrlUnchangedWithItsMetadata) {
  StorageUrl get;
  get.Action = SignedUrlAction::Get;
  // The signature already holds an escape. Escaping it again would turn %2F into %252F, so the
  // target must arrive character for character.
  get.FullUrl = server.Url("/blob/save?sig=abc%2Fdef&exp=99");
  get.MetaData = std::map<std::string, std::string>{{"x-meta-one", "1"}, {"x-meta-two", "2"}};
  EXPECT_TRUE(Finish(requests.Execute(get)).Success);
  auto exchange = server.Received().back();
  EXPECT_EQ(exchange.method, "GET");
  EXPECT_EQ(exchange.target, "/blob/save?sig=abc%2Fdef&exp=99");
  EXPECT_EQ(exchange.Header("x-meta-one"), "1");
  EXPECT_EQ(exchange.Header("x-meta-two"), "2");

  StorageUrl post = get;
  post.Action = SignedUrlAction::Post;
  // An empty map, as opposed to none, must also work and add no headers.
  post.MetaData = std::map<std::string, std::string>{};
  EXPECT_TRUE(Finish(requests.Execute(post, Bytes("state"))).Success);
  exchange = server.Received().back();
  // The action is called Post, but the upload goes out as PUT.
  EXPECT_EQ(exchange.method, "PUT");
  EXPECT_EQ(exchange.target, "/blob/save?sig=abc%2Fdef&exp=99");
  EXPECT_EQ(exchange.body, "state");
  EXPECT_EQ(exchange.Header("Content-Type"), "application/binary");
  EXPECT_FALSE(exchange.HasHeader("x-meta-one"));
}

TEST_F(HttpRequestManagerTest, ExecuteLogsRetriesWithoutTheSignature) {
  RespondAlways(500);
  StorageUrl url;
  // Action keeps its default here, and four requests show that this default is one Execute
  // supports.
  url.FullUrl = server.Url("/blob?signature=SECRET");
  Finish(requests.Execute(url));
  EXPECT_EQ(server.Count(), 4u);
  const auto lines = ManagerLines();
  ASSERT_EQ(lines.size(), 4u);
  for (const auto& line : lines) {
    EXPECT_THAT(line.message, Not(HasSubstr("SECRET")));
    // The path stays in the line so that a failure can still be placed; what follows the "?" is
    // replaced.
    EXPECT_THAT(line.message, HasSubstr(server.Url("/blob?")));
  }
}

TEST_F(HttpRequestManagerTest, ExecuteFaultsForAnUnsupportedAction) {
  StorageUrl url;
  // A value outside the named actions, which passes through the switch without matching a case.
  url.Action = static_cast<SignedUrlAction>(7);
  url.FullUrl = server.Url("/blob");
  const auto task = requests.Execute(url, Bytes("x"));
  ASSERT_TRUE(task.IsFaulted());
  // Caught by hand because the text is checked too: an action without a name appears in it as its
  // number.
  try {
    task.Result();
    FAIL() << "no fault";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Unsupported signed url action 7");
  }
  // The fault is raised before a request is built, so the server sees nothing.
  EXPECT_EQ(server.Count(), 0u);
}

}  // namespace
}  // namespace Vevidu::Common
