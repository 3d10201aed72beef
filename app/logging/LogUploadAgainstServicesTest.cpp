/*
 * Runs log uploads against a storage host in the test bed and compares what it stored with what
 * was logged. Lines enter through LogSpooler, SpooledDebugLogs loads a link and sends, and Stored
 * reads the result from the host. Tests that need a link first run storage.Init with the token
 * that the fixture granted to the account.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "app/logging/LogSpooler.h"
#include "app/logging/SpooledDebugLogs.h"
#include "common/hub/testing/HubScope.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/Clock.h"
#include "engine/core/TestLoop.h"
#include "engine/device/Files.h"
#include "engine/device/Prefs.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "features/devtools/DebugLogDialog.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Game {
namespace {

constexpr std::int64_t kAccount = 42;
constexpr const char* kToken = "game-session-token";

// The developer log upload through the run's storage client to the local
// services' storage host, over a log file in its own directory.
class LogUploadAgainstServicesTest : public ::testing::Test {
 protected:
  LogUploadAgainstServicesTest() : previousData(Engine::Files::PersistentDataPath()) {
    Engine::Files::SetPersistentDataPath(data.Path());
    Engine::Prefs::Device().SetInt(LogSpooler::MaxLogLevelKey, -1);
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = bed.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    bed.Host().Storage().GrantGameSession(kToken, kAccount);
    // The link is shared by the process; one left from an earlier test would defeat the check of
    // an upload without a link.
    LogSpooler::ClearLogFileUrl();
    // Comes after the path change, as it opens the file under the path set by then.
    LogSpooler::Init();
  }
  ~LogUploadAgainstServicesTest() override {
    LogSpooler::CloseStreamIfOpen();
    LogSpooler::ClearLogFileUrl();
    Engine::HttpClient::Main().SetSettings({});
    Engine::Files::SetPersistentDataPath(previousData);
  }

  bool Upload(SpooledDebugLogs& logs, const std::string& blobId) {
    if (!Engine::AwaitNetwork(loop, logs.LoadStorageLink(blobId))) return false;
    return Engine::AwaitNetwork(loop, logs.UploadLogs());
  }
  // The kind "LogFile" has to match the one that LogSpooler::LoadStorageLink passes to
  // GetSignedUrl.
  std::optional<std::string> Stored(const std::string& blobId) {
    return bed.Host().Blobs().Stored(kAccount, "LogFile", blobId);
  }

  // Destroyed from the bottom up: requests and bed go before the loop, and the log directory after
  // them.
  std::filesystem::path previousData;
  Common::TempDirectory data;
  Engine::TestLoop loop;
  HubScope hubs;
  Tools::LocalServices::LocalServicesTestBed bed;
  Common::HttpRequestManager requests;
};

// The debug log dialog reads the link as soon as its load ends: that read
// once waited for ever on the lock the load still held.
TEST_F(LogUploadAgainstServicesTest, AWaiterReadingTheLinkAsItsLoadEndsFindsIt) {
  Services::Storage::StorageManager storage(requests, bed.Host().BaseUrl());
  ASSERT_TRUE(Engine::AwaitNetwork(loop, storage.Init(122, kToken, "user-token", "1.0.0", "device-1", true)));
  SpooledDebugLogs logs(storage, requests);
  // Kept in a named local because the coroutine reaches `logs` through the lambda's capture, so
  // the lambda must outlive the task.
  const auto loadThenRead = [&logs]() -> Engine::Task<bool> {
    const bool loaded = co_await logs.LoadStorageLink("today");
    co_return loaded && !logs.GetLogFileUrl().empty();
  };
  EXPECT_TRUE(Engine::AwaitNetwork(loop, loadThenRead()));
}

TEST_F(LogUploadAgainstServicesTest, TheLastThousandLinesArriveAndTwoUploadsOfOneDayKeepBoth) {
  for (int i = 0; i < 1200; ++i) LogSpooler::Log("Any.Logger", Engine::LogLevel::Error, "line " + std::to_string(i));
  Services::Storage::StorageManager storage(requests, bed.Host().BaseUrl());
  ASSERT_TRUE(Engine::AwaitNetwork(loop, storage.Init(122, kToken, "user-token", "1.0.0", "device-1", true)));
  SpooledDebugLogs logs(storage, requests);

  using Common::DateTime;
  // The two times differ by exactly twelve hours, so ids built from a twelve-hour clock alone
  // would coincide.
  const std::string morning = DebugLogDialog::BlobIdFor(DateTime(2026, 12, 20, 3, 4, 5, Common::DateTimeKind::Utc));
  const std::string afternoon = DebugLogDialog::BlobIdFor(DateTime(2026, 12, 20, 15, 4, 5, Common::DateTimeKind::Utc));
  ASSERT_TRUE(Upload(logs, morning));
  LogSpooler::Log("Any.Logger", Engine::LogLevel::Error, "after the first upload");
  ASSERT_TRUE(Upload(logs, afternoon));

  const auto first = Stored(morning);
  const auto second = Stored(afternoon);
  ASSERT_TRUE(first.has_value());
  ASSERT_TRUE(second.has_value());
  // The tail after the 1000th line break from the end.
  EXPECT_EQ(first->find("line 200\n"), std::string::npos);
  EXPECT_LT(first->find(" - Error - line 201\n"), 40U);
  EXPECT_NE(first->find("line 1199\n"), std::string::npos);
  // Both texts were fetched after the second upload, so this check and the next could not both
  // pass if the two ids named one stored file.
  EXPECT_EQ(first->find("after the first upload"), std::string::npos);
  EXPECT_NE(second->find("after the first upload\n"), std::string::npos);
  EXPECT_EQ(logs.GetLogFileUrl().find('?'), std::string::npos);
}

TEST_F(LogUploadAgainstServicesTest, AnUploadWithoutALinkFailsWhetherOrNotTheLogHoldsLines) {
  Services::Storage::StorageManager storage(requests, bed.Host().BaseUrl());
  SpooledDebugLogs logs(storage, requests);
  LogSpooler::Log("Any.Logger", Engine::LogLevel::Error, "kept");
  EXPECT_FALSE(Engine::AwaitNetwork(loop, logs.UploadLogs()));
  LogSpooler::ClearLogs();
  // Pins the order in LogSpooler::UploadLogs: the link is tested before the text, as an empty text
  // with a link returns true.
  EXPECT_FALSE(Engine::AwaitNetwork(loop, logs.UploadLogs())) << "an empty log";
}

TEST_F(LogUploadAgainstServicesTest, AnEmptyLogWithALinkSendsNothingAndSucceeds) {
  Services::Storage::StorageManager storage(requests, bed.Host().BaseUrl());
  ASSERT_TRUE(Engine::AwaitNetwork(loop, storage.Init(122, kToken, "user-token", "1.0.0", "device-1", true)));
  SpooledDebugLogs logs(storage, requests);
  // Leaves only the byte order mark, which GrabLogs strips, so the joined text is empty and
  // nothing is sent.
  LogSpooler::ClearLogs();
  EXPECT_TRUE(Upload(logs, "today"));
  EXPECT_FALSE(Stored("today").has_value());
}

}  // namespace
}  // namespace Vevidu::Game
