/*
 * Sends lines through the appender's default poster and the engine's HTTP client to a server on
 * this machine, then checks what it recorded. The fixture points the process environment and the
 * shared client at that server and undoes both afterwards. Tests queue with HandleLog and await
 * FlushNow directly, so the flush interval plays no part.
 */
#include "app/logging/LogglyAppender.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/hub/testing/HubScope.h"
#include "engine/core/TestLoop.h"
#include "engine/device/App.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Game {
namespace {

using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Type = Engine::ConsoleMessageType;

// Must keep the 8-4-4-4-12 hexadecimal form, or EndpointUrl returns an empty text and no request
// is made.
const char* const kToken = "7c9e6679-7425-40de-944b-e07fc1f90ae7";
// The host records the path with the token replaced by this placeholder, and the fault rules below
// are given the same form.
const std::string kRecordedPath = "/inputs/<token>/tag/pellmora/";

// The collector appender posting with the engine's client to the local
// services' collector input, named by the run settings.
class LogglyAgainstServicesTest : public ::testing::Test {
 protected:
  LogglyAgainstServicesTest() {
    Engine::HttpClientSettings settings;
    // EndpointUrl builds an https address, so the client needs the authority behind the local
    // host's certificate.
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    settings.StallTimeout = std::chrono::seconds(5);
    Engine::HttpClient::Main().SetSettings(settings);
    setenv("PELLMORA_LOGGLY_HOST", ("127.0.0.1:" + std::to_string(bed.Host().Port())).c_str(), 1);
    setenv("PELLMORA_LOGGLY_TOKEN", kToken, 1);
  }
  ~LogglyAgainstServicesTest() override {
    unsetenv("PELLMORA_LOGGLY_HOST");
    unsetenv("PELLMORA_LOGGLY_TOKEN");
    Engine::HttpClient::Main().SetSettings({});
  }

  std::vector<std::string> ArrivedMessages() {
    std::vector<std::string> messages;
    for (const auto& arrival : bed.Host().CollectorArrivals()) messages.push_back(arrival.Field("Message"));
    return messages;
  }

  Engine::TestLoop loop;
  HubScope hubs;
  Tools::LocalServices::LocalServicesTestBed bed;
  // Built before the constructor body sets the variables, which works because the default poster
  // asks for the endpoint at each post.
  LogglyAppender loggly;
};

TEST_F(LogglyAgainstServicesTest, ABatchArrivesAsFormsInOrderWithoutTheTokenInTheLog) {
  loggly.HandleLog("first failure", "at Game.Step()", Type::Error);
  loggly.HandleLog("a warning", "", Type::Warning);
  Engine::AwaitNetwork(loop, loggly.FlushNow());

  const auto arrivals = bed.Host().CollectorArrivals();
  ASSERT_EQ(arrivals.size(), 2U);
  EXPECT_EQ(arrivals[0].Tag, "pellmora");
  EXPECT_EQ(arrivals[0].Field("LEVEL"), "Error");
  EXPECT_EQ(arrivals[0].Field("Message"), "first failure");
  EXPECT_EQ(arrivals[0].Field("Stack_Trace"), "at Game.Step()");
  EXPECT_EQ(arrivals[0].Field("Device_IDFA"), Engine::App::DeviceUniqueId());
  EXPECT_EQ(arrivals[1].Field("LEVEL"), "Warning");
  for (const auto& request : bed.Host().RecordedRequests()) {
    EXPECT_EQ(request.Path, kRecordedPath);
    EXPECT_EQ(request.Method, "POST");
  }
}

TEST_F(LogglyAgainstServicesTest, AFailingCollectorDoesNotStopLaterBatches) {
  bed.Host().Faults().Add({kRecordedPath, "", FaultKind::Status, 500});
  bed.Host().Faults().Add({kRecordedPath, "", FaultKind::CloseBeforeReply, 0, {}, 1});
  loggly.HandleLog("answered 500", "", Type::Error);
  loggly.HandleLog("connection dropped", "", Type::Error);
  // This line shares a batch with the two faulty posts. Its arrival shows that neither a 500 nor a
  // dropped connection throws out of the send, since an exception would have cleared the rest of
  // the batch.
  loggly.HandleLog("after the faults", "", Type::Error);
  Engine::AwaitNetwork(loop, loggly.FlushNow());
  EXPECT_FALSE(loggly.IsFlushing());
  EXPECT_EQ(loggly.BatchCount(), 0U);

  loggly.HandleLog("next batch", "", Type::Exception);
  Engine::AwaitNetwork(loop, loggly.FlushNow());
  // The dropped connection never reached the route; nothing is resent.
  EXPECT_EQ(ArrivedMessages(), (std::vector<std::string>{"answered 500", "after the faults", "next batch"}));
  const auto requests = bed.Host().RecordedRequests();
  ASSERT_EQ(requests.size(), 4U);
  EXPECT_EQ(requests[0].Status, 500);
  EXPECT_EQ(requests[1].Status, 0);
}

TEST_F(LogglyAgainstServicesTest, WithoutTheSettingsNothingIsSentAndTheBatchIsReleased) {
  unsetenv("PELLMORA_LOGGLY_TOKEN");
  loggly.HandleLog("goes nowhere", "", Type::Error);
  // The empty endpoint makes the poster finish without a request, so the flush runs to its normal
  // end and clears the batch.
  Engine::AwaitNetwork(loop, loggly.FlushNow());
  EXPECT_TRUE(bed.Host().RecordedRequests().empty());
  EXPECT_EQ(loggly.BatchCount(), 0U);
  EXPECT_EQ(loggly.QueuedCount(), 0U);
}

}  // namespace
}  // namespace Vevidu::Game
