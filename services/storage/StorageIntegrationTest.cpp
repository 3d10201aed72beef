/*
 * Runs the storage client over real HTTP against local services, and against a bare test server
 * where the reply itself must be wrong. A shared world starts the host, grants a game session, and
 * offers helpers that drive the event loop, look into the host's blobs and count its requests. The
 * tests cover saves, archives, expiry, faults on the wire and rival sessions, then the player
 * model's choice between the device copy and the cloud copy. Most of them follow one path: start a
 * manager, act through it, then compare the host's own record with what the client reported.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/CryptUtil.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/net/HttpRequestManager.h"
#include "common/testing/TempDirectory.h"
#include "common/time/ITimeManager.h"
#include "common/time/TimeSpan.h"
#include "engine/core/TestLogSink.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "player/Player.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerPayload.h"
#include "player/ports/ISaveStateManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/SamplePlayerRecords.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/storage/SaveStateManager.h"
#include "services/storage/StorageErrorCodes.h"
#include "services/storage/StorageManager.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Storage {
namespace {

// An upload stamped, as the game's own are, with its manager's clock.
Engine::Task<bool> SaveNow(Game::ISaveStateManager& states, const std::string& blob,
                           std::span<const std::uint8_t> bytes) {
  return states.Save(blob, bytes, game::ToTimestamp(states.TimeProvider().GameTime()));
}

using Game::PlayerTestBed;
using Tools::LocalServices::FaultKind;
using Tools::LocalServices::FaultRule;
using Tools::LocalServices::LocalServicesTestBed;

constexpr std::int64_t kAccount = PlayerTestBed::PlayerId;
// The player model must use this same name for kAccount, because the save-path tests store a blob
// here and then let that model load it.
constexpr const char* kBlob = "PlayerState-11";
constexpr const char* kToken = "game-session-token";

// The storage client against the local services, beside a player model over
// its own directory whose game clock (2024-06-01 noon) stamps the saves.
class StorageWorld {
 public:
  StorageWorld() : bed(dir.Path()) {
    Engine::HttpClientSettings settings;
    // The local host has its own certificate authority, so the client has to be told of it before
    // the first request.
    settings.CertificateAuthorityFile = services.Host().CaFile().string();
    Engine::HttpClient::Main().SetSettings(settings);
    // The save-state manager takes its HTTP worker from this slot and throws when the slot is
    // empty.
    Game::ServiceLocator::SetRequests(&requests);
    // The host accepts only tokens it was given; an unknown one makes Init fail with 1004, as a
    // later test shows.
    services.Host().Storage().GrantGameSession(kToken, kAccount);
  }
  // The main client is shared beyond this object, so its settings go back to the defaults and no
  // later test inherits this host's certificate file.
  ~StorageWorld() { Engine::HttpClient::Main().SetSettings({}); }
  StorageWorld(const StorageWorld&) = delete;
  StorageWorld& operator=(const StorageWorld&) = delete;

  // Runs frames until the task has ended, then returns its result. Tests cannot simply block on a
  // task, because the loop that carries it forward runs on this same thread. A task passed as a
  // temporary lives until the call returns.
  template <class T>
  T Await(const Engine::Task<T>& task) {
    Engine::PumpUntil(bed.Loop, [&] {
      bed.Loop.Frame(0.05);
      return task.IsCompleted();
    });
    return task.Result();
  }

  // A storage manager of a run with its session and its save-state manager.
  std::unique_ptr<StorageManager> Started(const Game::ITimeManager& clock, const std::string& version = "1.2.5") {
    auto manager = std::make_unique<StorageManager>(requests, services.Host().BaseUrl());
    // The last argument makes Init open a storage session. EXPECT is used because the ASSERT
    // macros need a function that returns void.
    EXPECT_TRUE(Await(manager->Init(7001, kToken, "user-token", version, "device-1", true)));
    EXPECT_TRUE(Await(manager->InitializeSaveStateManager(clock, {kBlob})));
    return manager;
  }

  // Reads the host's store directly, so a fault in the client's own read path cannot hide what was
  // really uploaded. No blob gives nullopt, while bytes that are not a save state fail the test.
  std::optional<SaveState> Stored(const std::string& blobId) {
    const auto bytes = services.Host().Blobs().Stored(kAccount, "GameSave", blobId);
    if (!bytes) return std::nullopt;
    SaveState state;
    EXPECT_TRUE(state.ParseFromString(*bytes));
    return state;
  }
  // Counts what reached the host. Comparing the count before and after a step shows whether the
  // step sent anything.
  std::size_t Requests(const std::string& path, const std::string& action) {
    std::size_t count = 0;
    for (const auto& request : services.Host().RecordedRequests()) {
      count += request.Path == path && request.Action == action ? 1 : 0;
    }
    return count;
  }

  std::size_t SaveFailures() const {
    std::size_t count = 0;
    for (const auto& call : bed.Stats.Counts) count += call.Action == Game::StatsAction::save_state_failed ? 1 : 0;
    return count;
  }

  // Uses the session id and salt of the player bed, so the model under test can decrypt the
  // payloads made here.
  Common::CryptUtil Crypt() const {
    return Common::CryptUtil(bed.Environment.VediVaraSessionId, bed.Environment.SaveCipherSalt);
  }
  // The origin is written into the player record itself, so after a load the record tells which
  // copy it came from.
  std::vector<std::uint8_t> Payload(const std::string& origin) const {
    game::Player record = Game::SamplePlayerRecords::Typical(kAccount);
    (*record.mutable_foreign_game_state()->mutable_map())["origin"] = origin;
    return Game::PlayerPayload::Encode(record, Crypt());
  }
  Common::DateTime Noon() const { return Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc); }

  // The order matters: the directory must exist before the bed that is built on its path, and
  // since members are destroyed in reverse, the host outlives the worker that talks to it.
  LocalServicesTestBed services;
  Common::TempDirectory dir;
  PlayerTestBed bed;
  Common::HttpRequestManager requests;
};

// The world is a separate base class so that the table tests further down can build a new one for
// each row.
class StorageIntegrationTest : public ::testing::Test, public StorageWorld {
 protected:
  Engine::TestLogSink log;
};

TEST_F(StorageIntegrationTest, OneRequestGivesTheThreeUrlsAndASaveComesBackByteForByte) {
  const auto manager = Started(bed.Time);
  EXPECT_EQ(Requests("/Storage", "GenerateSignedUrl"), 1u);
  EXPECT_EQ(Requests("/Storage", "StorageSession"), 1u);
  SaveStateManager& states = *manager->SaveStateManager();

  // Read before anything is saved, so the host's 403 must come back as success without a state.
  const auto empty = Await(states.Fetch(kBlob));
  EXPECT_TRUE(empty.Successful) << "403: nothing stored yet";
  EXPECT_FALSE(empty.State);

  const std::vector<std::uint8_t> payload = Payload("first");
  EXPECT_TRUE(Await(SaveNow(states, kBlob, payload)));
  EXPECT_TRUE(Await(states.Archive(kBlob, payload)));
  const auto fetched = Await(states.Fetch(kBlob));
  ASSERT_TRUE(fetched.Successful);
  ASSERT_TRUE(fetched.State);
  // The comparison is made inside EXPECT_TRUE, so a failure does not print the binary payload.
  EXPECT_TRUE(fetched.State->pay_load() == std::string(payload.begin(), payload.end())) << "byte for byte";
  EXPECT_EQ(fetched.State->application_version(), "1.2.5");
  // The stamp must be the game clock's noon, not the real time of the upload.
  EXPECT_EQ(game::ToDateTime(fetched.State->last_modified()), Noon());

  // The archive has a blob of its own, named after the game day.
  const auto archived = Stored("PlayerState-11-Archive-2024-6-1");
  ASSERT_TRUE(archived);
  EXPECT_TRUE(archived->pay_load() == std::string(payload.begin(), payload.end()));
  EXPECT_EQ(Requests("/Storage", "GenerateSignedUrl"), 1u) << "the URLs serve the whole run";
}

TEST_F(StorageIntegrationTest, AnArchiveOnALaterDayStillGoesToTheStartDaysBlob) {
  const auto manager = Started(bed.Time);
  // The clock passes midnight after Init, when the archive URL for 1 June has already been
  // obtained; no blob for 2 June may appear.
  bed.Time.Advance(Common::TimeSpan::FromDays(1));
  EXPECT_TRUE(Await(manager->SaveStateManager()->Archive(kBlob, Payload("later"))));
  EXPECT_TRUE(Stored("PlayerState-11-Archive-2024-6-1"));
  EXPECT_FALSE(Stored("PlayerState-11-Archive-2024-6-2"));
}

TEST_F(StorageIntegrationTest, AReadUrlPastItsExpiryIsRefusedBeforeAnyRequest) {
  // The game clock stands at the real time, so the host's expiry is the one that counts.
  Game::FakeTimeManager clock(Common::DateTime::FromUtcTimePoint(std::chrono::system_clock::now()));
  const auto manager = Started(clock);
  ASSERT_TRUE(Await(SaveNow(*manager->SaveStateManager(), kBlob, Payload("cloud"))));
  // Taken after the save and before the fetch, so any read the fetch sends would raise the count.
  const std::size_t reads = Requests("/Blob", "Get");

  // Eleven days is longer than the host's URLs live, so the kept read URL is now expired.
  clock.Advance(Common::TimeSpan::FromDays(11));
  const auto result = Await(manager->SaveStateManager()->Fetch(kBlob));
  EXPECT_FALSE(result.Successful) << "an expired address is a failed read, never an empty save";
  EXPECT_FALSE(result.State);
  // An unchanged count shows that the refusal came from the client and not from the host.
  EXPECT_EQ(Requests("/Blob", "Get"), reads);
  EXPECT_EQ(log.Matching("through a signed url that expired").size(), 1u);
}

// The developer's offset moves the game clock, not the host's: a game clock
// set days past the URL's lifetime still reads the save it stored.
TEST_F(StorageIntegrationTest, AGameClockOffsetByDaysStillReadsTheSave) {
  Game::FakeTimeManager clock(Common::DateTime::FromUtcTimePoint(std::chrono::system_clock::now()));
  // Set before the start, so Init and the save both run under the shifted game clock while the
  // services' clock stays at the real time.
  clock.DeveloperOffset = Common::TimeSpan::FromDays(14);
  const auto manager = Started(clock);
  ASSERT_TRUE(Await(SaveNow(*manager->SaveStateManager(), kBlob, Payload("cloud"))));

  const auto result = Await(manager->SaveStateManager()->Fetch(kBlob));
  ASSERT_TRUE(result.Successful);
  ASSERT_TRUE(result.State) << "the stored save, never a refusal or an empty one";
  // Compared with the host's copy, so a successful but different state would be noticed.
  EXPECT_EQ(result.State->pay_load(), Stored(kBlob)->pay_load());
  EXPECT_EQ(log.Matching("through a signed url that expired").size(), 0u);
}

TEST_F(StorageIntegrationTest, ReadsAndUploadsThatFailLeaveTheCloudCopyAlone) {
  const auto manager = Started(bed.Time);
  SaveStateManager& states = *manager->SaveStateManager();
  ASSERT_TRUE(Await(SaveNow(states, kBlob, Payload("first"))));
  // The whole blob is kept, stamp included, so even a save that changed only the time would be
  // noticed.
  const std::string before = Stored(kBlob)->SerializeAsString();

  // The fault has to last, because the request manager repeats a failed request by itself and a
  // fault that ran out would let a later try succeed.
  services.Host().Faults().Add({"/Blob", "Get", FaultKind::Status, 500, {}, FaultRule::Always});
  const auto failed = Await(states.Fetch(kBlob));
  EXPECT_FALSE(failed.Successful);
  EXPECT_EQ(log.Matching("Request failed fetching PlayerState-11").size(), 1u);
  EXPECT_EQ(log.Matching("Signature=").size(), 0u) << "a signed address's credential stays out of the log";
  services.Host().Faults().Clear();

  const auto payload = Payload("second");
  // The connection breaks while the body is being sent, so the host never gets a whole upload.
  services.Host().Faults().Add({"/Blob", "Post", FaultKind::CloseMidRequest, 0, {}, FaultRule::Always});
  bed.Time.Advance(Common::TimeSpan::FromMinutes(5));
  EXPECT_FALSE(Await(SaveNow(states, kBlob, payload)));
  EXPECT_TRUE(Stored(kBlob)->SerializeAsString() == before) << "a cut upload changes nothing";
  // One failed save is one count, however many times the request was tried underneath.
  ASSERT_EQ(SaveFailures(), 1u);
  EXPECT_EQ(bed.Stats.Counts.back().Properties.count(Game::StatsProp::error), 1u);
  EXPECT_EQ(bed.Stats.Counts.back().Properties.count(Game::StatsProp::error_details), 1u);
  // The same fault hits the archive, but the number of counted failures stays at one.
  EXPECT_FALSE(Await(states.Archive(kBlob, payload)));
  EXPECT_EQ(SaveFailures(), 1u) << "archives are not counted";
  services.Host().Faults().Clear();

  // After the fault is lifted the same URL still works, so a failed upload does not use it up.
  EXPECT_TRUE(Await(SaveNow(states, kBlob, payload)));
  EXPECT_TRUE(Stored(kBlob)->pay_load() == std::string(payload.begin(), payload.end())) << "a later save uploads";

  // This name was not given at the start, so neither a read URL nor a write URL exists for it.
  EXPECT_FALSE(Await(states.Fetch("PlayerState-12")).Successful);
  EXPECT_FALSE(Await(SaveNow(states, "PlayerState-12", payload)));
  EXPECT_EQ(log.Matching("Wanted to save PlayerState-12 but had no signed url available").size(), 1u);
}

// A read whose body the network spoiled (cut short, not a save state) is read
// again, and the stored state arrives as if nothing had happened; one that
// stays spoiled fails the fetch after the last attempt.
TEST_F(StorageIntegrationTest, ASpoiledReadIsReadAgain) {
  const auto manager = Started(bed.Time);
  SaveStateManager& states = *manager->SaveStateManager();
  const std::vector<std::uint8_t> payload = Payload("kept");
  ASSERT_TRUE(Await(SaveNow(states, kBlob, payload)));
  // Both faults answer with status 200, so the request itself succeeds and only parsing the body
  // can reveal the damage.
  for (const FaultKind kind : {FaultKind::Truncated, FaultKind::NotJson}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // With three attempts in all, the first two get a spoiled body and the third gets the stored
    // one.
    services.Host().Faults().Add({"/Blob", "Get", kind, 200, {}, SaveStateManager::ReadAttempts - 1});
    const auto fetched = Await(states.Fetch(kBlob));
    ASSERT_TRUE(fetched.Successful);
    ASSERT_TRUE(fetched.State.has_value());
    EXPECT_TRUE(fetched.State->pay_load() == std::string(payload.begin(), payload.end()));
  }
  // Now all three attempts are spoiled, so the fetch has to fail.
  services.Host().Faults().Add({"/Blob", "Get", FaultKind::NotJson, 200, {}, SaveStateManager::ReadAttempts});
  const auto reads = Requests("/Blob", "Get");
  EXPECT_FALSE(Await(states.Fetch(kBlob)).Successful);
  // The difference is exactly three, which shows that the loop neither stops early nor goes on
  // past its limit.
  EXPECT_EQ(Requests("/Blob", "Get") - reads, static_cast<std::size_t>(SaveStateManager::ReadAttempts));
}

TEST_F(StorageIntegrationTest, ANewSessionOfTheSameAccountInvalidatesTheOlderClientsSession) {
  const auto older = Started(bed.Time);
  int raised = 0;
  const auto subscription = older->OnStorageSessionInvalidated.Subscribe([&] { ++raised; });
  EXPECT_TRUE(Await(older->SaveStateManager()->ValidateSession()));
  EXPECT_EQ(raised, 0);

  // Starting a second manager for the same account opens a new session on the host, which ends the
  // first one.
  const auto newer = Started(bed.Time);
  EXPECT_FALSE(Await(older->SaveStateManager()->ValidateSession()));
  EXPECT_EQ(raised, 1);
  // Asked through the storage manager this time; the save-state manager above only passes the
  // question on to it.
  EXPECT_FALSE(Await(older->ValidateSession()));
  EXPECT_EQ(raised, 2) << "raised on every validation that finds it invalid";
  EXPECT_TRUE(Await(newer->ValidateSession()));
  EXPECT_EQ(log.Matching("Storage session became invalid!").size(), 2u);

  services.Host().Faults().Add({"/Storage", "StorageSession", FaultKind::Status, 500, {}, FaultRule::Always});
  EXPECT_FALSE(Await(newer->ValidateSession())) << "a failed request is not a valid session";
  services.Host().Faults().Clear();

  // This token was never granted, so the session is refused and the manager is left without one.
  StorageManager unknown(requests, services.Host().BaseUrl());
  EXPECT_FALSE(Await(unknown.Init(7001, "forged", "user-token", "1.2.5", "device-1", true)));
  EXPECT_EQ(log.Matching("Failed to create a storage session 1004").size(), 1u);
  EXPECT_TRUE(Await(unknown.ValidateSession())) << "no session: nothing to validate";
}

// A restart frees the manager while its validation is still on the wire: the
// reply ends the flow with false and touches nothing that is gone (the
// sanitizers check the second half).
TEST_F(StorageIntegrationTest, AValidationWhoseManagerWentEndsWithoutIt) {
  auto manager = Started(bed.Time);
  // The delay keeps the reply away long enough for the manager to be destroyed first.
  services.Host().Faults().Add({"/Storage", "StorageSession", FaultKind::Delay, 0, std::chrono::milliseconds(300)});
  const auto validating = manager->ValidateSession();
  // The loop has not run since the validation began, so the flow meets its reply only after the
  // manager is gone.
  manager.reset();
  EXPECT_FALSE(Await(validating));
}

TEST(StorageSignedUrlReplyTest, AReplyMissingOneUrlFailsTheSaveStateManager) {
  Engine::TestLoop loop;
  // A bare server is used because the reply has to leave out a URL that the local services would
  // supply.
  Engine::TestHttpServer server;
  server.Respond([](const httplib::Request& request, httplib::Response& response) {
    // Answers the first two requests only.
    const auto body = nlohmann::json::parse(request.body);
    nlohmann::json urls = nlohmann::json::object();
    // The third request, the one for the archive, gets no answer.
    for (std::size_t i = 0; i < 2; ++i) {
      const auto& entry = body["RequestedUrls"][i];
      // The ids are echoed from the request, since the client pairs by them; the two entries are
      // valid and only the count is short.
      urls[std::to_string(i)] = {{"Action", entry["Action"]}, {"UrlRequestId", entry["UrlRequestId"]},
                                 {"FullUrl", "http://h/b"},   {"BlobName", "GameSave"},
                                 {"BlobId", entry["BlobId"]}, {"ExpiresOn", 1'900'000'000}};
    }
    response.set_content(nlohmann::json{{"Successful", true}, {"ErrorCode", 0}, {"Urls", urls}}.dump(),
                         "application/json");
  });
  Engine::TestLogSink log;
  Common::HttpRequestManager requests;
  Game::FakeTimeManager clock(Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc));
  StorageManager manager(requests, server.BaseUrl());
  // With false no session is opened, so the single request counted below is the one for the URLs.
  const auto init = manager.Init(7001, kToken, "user-token", "1.2.5", "device-1", false);
  ASSERT_TRUE(Engine::AwaitNetwork(loop, init));
  const auto task = manager.InitializeSaveStateManager(clock, {kBlob});
  EXPECT_FALSE(Engine::AwaitNetwork(loop, task));
  EXPECT_EQ(server.Received().size(), 1u);
  // The command reports the shortfall, and the save-state manager then reports the code 2002 it
  // received.
  EXPECT_EQ(log.Matching("Missing one or more signed urls. Requested 3 but only got 2").size(), 1u);
  EXPECT_EQ(log.Matching("Failed to fetch a storage url 2002").size(), 1u);
  // The save-state manager is still there after the failed start. Its read must fail and not pass
  // for an empty save, although the read URL was among those the server sent.
  const auto fetched = Engine::AwaitNetwork(loop, manager.SaveStateManager()->Fetch(kBlob));
  EXPECT_FALSE(fetched.Successful) << "a failed start keeps no URL at all";
}

// A create reply that names no session would switch the second-session check
// off for the whole run: the start fails instead.
TEST(StorageSessionReplyTest, ASuccessfulCreateWithoutASessionIdFailsTheStart) {
  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  server.Respond([](const httplib::Request& /*request*/, httplib::Response& response) {
    // The reply reports success and code 0 and lacks nothing but the session id.
    response.set_content(nlohmann::json{{"Successful", true}, {"ErrorCode", 0}}.dump(), "application/json");
  });
  Engine::TestLogSink log;
  Common::HttpRequestManager requests;
  StorageManager manager(requests, server.BaseUrl());
  EXPECT_FALSE(Engine::AwaitNetwork(loop, manager.Init(7001, kToken, "user-token", "1.2.5", "device-1", true)));
  EXPECT_EQ(log.Matching("The storage session reply carries no session id").size(), 1u);
}

// The player model's load and save-back on the real save-state manager.
TEST(StorageSavePathTest, TheNewerOfTheDeviceCopyAndTheCloudCopyWins) {
  struct Case {
    std::string name;
    int localSeconds;   // after noon
    int remoteSeconds;  // after noon
    std::string remoteVersion;
    std::string expected;  // "local", "remote" or "upgrade"
  };
  // Equal times go to the cloud copy, so the local one must be strictly newer to win. In the last
  // row the cloud copy is newer but was written by 1.3.0, which the 1.2.5 app must not load.
  const std::vector<Case> cases = {
      {"local newer", 5, 0, "1.2.5", "local"},
      {"remote newer", 0, 5, "1.2.5", "remote"},
      {"equal times", 0, 0, "1.2.5", "remote"},
      {"remote newer from a newer app", 0, 5, "1.3.0", "upgrade"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each row, so no blob, session or device file is left from the row before.
    StorageWorld world;
    // The upload is stamped with the writer's clock, so this offset decides how old the cloud copy
    // looks.
    Game::FakeTimeManager remoteClock(world.Noon() + Common::TimeSpan::FromSeconds(c.remoteSeconds));
    const auto writer = world.Started(remoteClock, c.remoteVersion);
    ASSERT_TRUE(world.Await(SaveNow(*writer->SaveStateManager(), kBlob, world.Payload("remote"))));
    // The device copy is built by hand and written straight to disk, which sets its time without
    // any upload.
    SaveState local;
    local.set_application_version("1.2.5");
    *local.mutable_last_modified() = game::ToTimestamp(world.Noon() + Common::TimeSpan::FromSeconds(c.localSeconds));
    const auto localPayload = world.Payload("local");
    local.set_pay_load(std::string(localPayload.begin(), localPayload.end()));
    world.bed.Manager().SaveFiles().WriteSaveState(kAccount, local);
    const std::string cloudBefore = world.Stored(kBlob)->SerializeAsString();
    // Counted after the writer's upload, so only posts made by the load itself can raise it.
    const std::size_t uploadsBefore = world.Requests("/Blob", "Post");

    const auto reader = world.Started(world.bed.Time);
    const auto result =
        world.Await(world.bed.Manager().Init(kAccount, PlayerTestBed::AppVersion, reader->SaveStateManager()));

    // The load stops before any save-back, so the newer app's blob stays byte for byte as it was.
    if (c.expected == "upgrade") {
      EXPECT_FALSE(result.Successful);
      EXPECT_TRUE(result.UpgradeRequired);
      EXPECT_EQ(world.Requests("/Blob", "Post"), uploadsBefore) << "nothing is saved";
      EXPECT_TRUE(world.Stored(kBlob)->SerializeAsString() == cloudBefore);
      continue;
    }
    ASSERT_TRUE(result.Successful) << result.ErrorMessage;
    EXPECT_EQ(world.bed.Manager().ActivePlayer()->Record().foreign_game_state().map().at("origin"), c.expected);
    world.bed.Manager().WaitForSaves();
    // The save-back goes on in the background after the load has returned. The archive blob serves
    // as the sign that uploading has got that far; comparing earlier could find the old cloud
    // copy.
    Engine::PumpUntil(world.bed.Loop, [&] {
      world.bed.Loop.Frame(0.05);
      return world.Stored("PlayerState-11-Archive-2024-6-1").has_value();
    });
    const auto uploaded = world.Stored(kBlob);
    const auto onDevice = world.bed.Manager().SaveFiles().ReadSaveState(kAccount);
    ASSERT_TRUE(uploaded && onDevice);
    // Only the payloads are compared. Whichever copy won, device and cloud must now hold the same
    // bytes.
    EXPECT_TRUE(uploaded->pay_load() == onDevice->pay_load()) << "the save-back uploads the device's bytes";
  }
}

TEST(StorageSavePathTest, AFetchAnswered500EndsTheLoadAndLeavesTheCloudBlob) {
  StorageWorld world;
  const auto writer = world.Started(world.bed.Time);
  ASSERT_TRUE(world.Await(SaveNow(*writer->SaveStateManager(), kBlob, world.Payload("remote"))));
  const std::string before = world.Stored(kBlob)->SerializeAsString();
  // The fault touches reads alone, so an upload by mistake would get through and show up in the
  // checks below.
  world.services.Host().Faults().Add({"/Blob", "Get", FaultKind::Status, 500, {}, FaultRule::Always});

  const auto result =
      world.Await(world.bed.Manager().Init(kAccount, PlayerTestBed::AppVersion, writer->SaveStateManager()));
  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.ErrorMessage, "Failed to fetch remote player data");
  // The one post is the writer's own save from the start of the test; the failed load added none.
  EXPECT_EQ(world.Requests("/Blob", "Post"), 1u);
  EXPECT_TRUE(world.Stored(kBlob)->SerializeAsString() == before);
}

}  // namespace
}  // namespace Vevidu::Services::Storage
