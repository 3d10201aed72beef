/*
 * Runs the HTTP/2 downloader against a local test server and checks both what the server received
 * and what the caller got back. Each test starts a task, pumps the fixture's loop until it ends,
 * then compares the response, the recorded exchange or the captured log lines. The cases cover a
 * download, a refused action, plain statuses and a connection that yields no answer.
 */
#include "common/net/HTTP2Helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TestLogSink.h"
#include "engine/net/TestHttpServer.h"

namespace Vevidu::Common {
namespace {

class HTTP2HelperTest : public ::testing::Test {
 protected:
  // Declared first, so it is destroyed last, after the sink and the server.
  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  Engine::TestLogSink sink;
};

TEST_F(HTTP2HelperTest, ExecuteDownloadsAGetUrlWithItsMetadataAndFillsOnlyTheBody) {
  server.Respond([](const httplib::Request&, httplib::Response& response) {
    response.set_header("X-Server", "s");
    response.set_content("blob bytes", "application/binary");
  });
  StorageUrl url;
  url.Action = SignedUrlAction::Get;
  url.FullUrl = server.Url("/blob?sig=1");
  url.MetaData = std::map<std::string, std::string>{{"x-meta", "m"}};

  const auto response = Engine::AwaitNetwork(loop, HTTP2Helper::Execute(url));

  ASSERT_TRUE(response.has_value());
  EXPECT_TRUE(response->Success);
  EXPECT_EQ(response->StatusCode, 200);
  EXPECT_EQ(std::string(response->Bytes.begin(), response->Bytes.end()), "blob bytes");
  // The fields the helper does not copy must keep their defaults, even though the server did send
  // headers and a body of ten bytes.
  EXPECT_FALSE(response->RawText.has_value());
  EXPECT_FALSE(response->ResponseHeaders.has_value());
  EXPECT_TRUE(response->Url.empty());
  EXPECT_EQ(response->Length, 0u);
  const auto exchange = server.Received().back();
  EXPECT_EQ(exchange.method, "GET");
  EXPECT_EQ(exchange.target, "/blob?sig=1");
  EXPECT_EQ(exchange.Header("x-meta"), "m");
}

TEST_F(HTTP2HelperTest, ExecuteOfAnUploadUrlGivesNothingAndLogsAnError) {
  StorageUrl url;
  url.Action = SignedUrlAction::Post;
  url.FullUrl = server.Url("/blob");
  const auto response = Engine::AwaitNetwork(loop, HTTP2Helper::Execute(url, std::vector<std::uint8_t>{1, 2}));
  EXPECT_FALSE(response.has_value());
  // The refusal comes before any traffic: the server must not have seen a request.
  EXPECT_EQ(server.Count(), 0u);
  const auto errors = sink.LinesAt(Engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].logger, "Vevidu.Common.HTTP2Helper");
  EXPECT_EQ(errors[0].message, "Unsupported HTTP2 Action Post");
}

TEST_F(HTTP2HelperTest, AnyTwoHundredSucceedsOnceAndNothingIsRetried) {
  struct Case {
    int status;
    bool success;
  };
  for (const auto& c : std::vector<Case>{{200, true}, {204, true}, {404, false}, {500, false}}) {
    SCOPED_TRACE(c.status);
    server.RespondWith(c.status);
    // The count runs on through all cases, so each one measures from its own start. A difference
    // of 1 for 404 and 500 shows that a failure is not sent again.
    const size_t before = server.Count();
    const auto response = Engine::AwaitNetwork(loop, HTTP2Helper::Get(server.Url("/s")));
    EXPECT_EQ(response.StatusCode, c.status);
    EXPECT_EQ(response.Success, c.success);
    EXPECT_EQ(server.Count() - before, 1u);
  }
}

TEST_F(HTTP2HelperTest, NoResponseAtAllFaultsTheTask) {
  int closedPort = 0;
  {
    // This server lives only for the block. Its port number is kept, and nothing should be
    // listening there afterwards.
    Engine::TestHttpServer gone;
    closedPort = gone.Port();
  }
  const auto task = HTTP2Helper::Get("http://127.0.0.1:" + std::to_string(closedPort) + "/");
  // Waits for completion only; the fault is then read from the task without asking for its result.
  Engine::PumpUntil(loop, [&] { return task.IsCompleted(); });
  EXPECT_TRUE(task.IsFaulted());
}

}  // namespace
}  // namespace Vevidu::Common
