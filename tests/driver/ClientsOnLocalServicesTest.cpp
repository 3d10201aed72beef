/*
 * Runs real client processes against services living in the test process and checks both sides:
 * the events a client prints, and the requests and blobs the services hold. The fixture prepares
 * the content pack and settings, and its helpers send a command and wait for the event that
 * answers it. One test boots the same account on two devices and follows the older one after it
 * loses its session. The other makes account creation fail and checks that the client still
 * answers commands.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/testing/TempDirectory.h"
#include "player/pipeline/PlayerSaveFiles.h"
#include "services/accounts/PersistentDataPathStorageDriver.h"
#include "services/storage/storage.pb.h"
#include "tests/driver/DriverProcess.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

#ifndef VEVIDU_DRIVER_PROGRAM
#error "VEVIDU_DRIVER_PROGRAM must name the test client"
#endif
#ifndef VEVIDU_SAMPLE_PACK
#error "VEVIDU_SAMPLE_PACK must name the sample content pack"
#endif

namespace Vevidu::Game::Testing {
namespace {

using Services::Accounts::PersistentDataPathStorageDriver;
using Tools::LocalServices::LocalServicesTestBed;

// Two test client processes (the shell's hubs are process-wide) against the
// local services of this test, each in a data directory of its own.
class ClientsOnLocalServicesTest : public ::testing::Test {
 protected:
  // The members below are already initialised when this body runs, so bed and settings can be
  // used. The stream is a temporary, closed at the end of its statement, so the settings file is
  // complete before a test starts a client.
  ClientsOnLocalServicesTest() {
    std::filesystem::copy_file(VEVIDU_SAMPLE_PACK, bed.SeedsDirectory().parent_path() / "GameData.bin",
                               std::filesystem::copy_options::overwrite_existing);
    // Test values only; the game's own come from its settings. The session id
    // is the services' integrity salt, as the social service checks its tag.
    std::ofstream(settings) << "services_url=" << bed.Host().BaseUrl() << "\n"
                            << "ca_file=" << bed.Host().CaFile().string() << "\n"
                            << "env_name=local\napp_id=7001\n"
                            << "session_id=" << bed.Host().Social().IntegritySalt() << "\n"
                            << "save_cipher_salt=0102030405060708090a0b0c0d\n"
                            << "ad_mediation_key=0123456789abcdef0123456789abcdef\n";
  }

  // Boots a client and waits until it is home; its game account, or 0.
  std::int64_t BootHome(DriverProcess& client) {
    const auto identified = client.WaitFor("identified");
    const auto booted = client.WaitFor("booted");
    // An expectation and not an assertion, since a fatal assertion cannot be used in a function
    // that returns a value. Callers check the returned account themselves.
    EXPECT_TRUE(identified && booted) << "see " << client.LogFile();
    return identified ? (*identified)["game_account"].get<std::int64_t>() : 0;
  }
  // Changes the record and saves it; whether the cloud took it.
  static bool SetAndSave(DriverProcess& client, const std::string& origin) {
    // The change comes first because the client answers a save of an unchanged record with
    // "uploaded" false and no upload. Waiting for "set" makes sure the record has changed before
    // the save is asked for.
    client.Send("set origin " + origin);
    const auto set = client.WaitFor("set");
    EXPECT_TRUE(set && (*set)["successful"].get<bool>()) << "see " << client.LogFile();
    client.Send("save");
    const auto saved = client.WaitFor("saved");
    EXPECT_TRUE(saved) << "see " << client.LogFile();
    // A missing answer counts as not uploaded and is never dereferenced.
    return saved && (*saved)["uploaded"].get<bool>();
  }
  // Reads the blob straight from the services' store, so the check does not depend on what a
  // client claims. Empty when the account has no such blob.
  std::optional<std::string> CloudPayload(std::int64_t account) {
    const auto bytes = bed.Host().Blobs().Stored(account, "GameSave", "PlayerState-11");
    if (!bytes) return std::nullopt;
    Services::Storage::SaveState state;
    EXPECT_TRUE(state.ParseFromString(*bytes));
    return state.pay_load();
  }
  // Counts the posts of all clients since the services started, whatever their outcome. A single
  // number says little; the test compares two of them.
  std::size_t Uploads() {
    std::size_t count = 0;
    for (const auto& request : bed.Host().RecordedRequests())
      count += request.Path == "/Blob" && request.Action == "Post" ? 1 : 0;
    return count;
  }

  LocalServicesTestBed bed;
  Common::TempDirectory work;
  // Built from work, so it must stay declared after it.
  std::filesystem::path settings = work.Path() / "environment.settings";
  std::filesystem::path program = VEVIDU_DRIVER_PROGRAM;
};

TEST_F(ClientsOnLocalServicesTest,
       InASecondSessionTheOlderClientFindsItsSessionInvalidShowsThePopupOnceAndUploadsNothingMore) {
  DriverProcess older(program, work.Path() / "older", "device-older", settings);
  const std::int64_t account = BootHome(older);
  // Stops here on 0, or two clients that both failed to identify would pass the comparison of
  // accounts further down.
  ASSERT_NE(account, 0);
  // Shows that the older client can upload while it is alone, so that the later refusal comes from
  // the second session.
  ASSERT_TRUE(SetAndSave(older, "older"));

  // The same account on a second device: the identity file taken along, no local save.
  const auto newerData = work.Path() / "newer";
  // The newer client has not run yet, so its directory must be made before the identity file can
  // be copied in. The file has to be there before the process starts, or the boot would not find
  // the account.
  std::filesystem::create_directories(newerData);
  std::filesystem::copy_file(work.Path() / "older" / PersistentDataPathStorageDriver::IdentityFileName,
                             newerData / PersistentDataPathStorageDriver::IdentityFileName);
  DriverProcess newer(program, newerData, "device-newer", settings);
  ASSERT_EQ(BootHome(newer), account);
  ASSERT_TRUE(SetAndSave(newer, "newer"));
  // The newer device's own file is the reference: the cloud must match it now and still match it
  // at the end.
  const auto newerSave = PlayerSaveFiles(newerData).ReadSaveState(account);
  ASSERT_TRUE(newerSave);
  ASSERT_TRUE(CloudPayload(account) == newerSave->pay_load());
  // Taken after the newer client's upload, so that one more post from either client changes the
  // final comparison.
  const std::size_t uploads = Uploads();

  // The change itself must still succeed, as SetAndSave expects it; what fails is the upload.
  EXPECT_FALSE(SetAndSave(older, "older-again"));
  const auto popup = older.WaitFor("panicked");
  ASSERT_TRUE(popup) << "see " << older.LogFile();
  EXPECT_TRUE((*popup)["second_session"].get<bool>());
  // The next save finds the session invalid again and shows nothing more.
  EXPECT_FALSE(SetAndSave(older, "older-once-more"));
  // Leaves time for a second popup event to arrive, since the count below covers just what has
  // been received.
  older.Drain(std::chrono::milliseconds(300));
  EXPECT_EQ(older.Count("panicked"), 1u);
  EXPECT_EQ(Uploads(), uploads) << "the older client uploads nothing more";
  EXPECT_TRUE(CloudPayload(account) == newerSave->pay_load()) << "the blob holds the newer client's state";
  // Losing the session must show on the older client alone.
  EXPECT_EQ(newer.Count("panicked"), 0u);
  EXPECT_EQ(older.Quit(), 0);
  EXPECT_EQ(newer.Quit(), 0);
}

TEST_F(ClientsOnLocalServicesTest, AClientWhoseBootPanicsReportsItsMessageAndStillQuits) {
  using Tools::LocalServices::FaultKind;
  using Tools::LocalServices::FaultRule;
  // Set before the client starts, because the account is created during its boot. The rule always
  // applies, so a repeated request fails as well.
  bed.Host().Faults().Add({"/Identity", "CreateAccount", FaultKind::Status, 500, {}, FaultRule::Always});
  DriverProcess client(program, work.Path() / "client", "device-client", settings);
  const auto panicked = client.WaitFor("panicked");
  ASSERT_TRUE(panicked) << "see " << client.LogFile();
  EXPECT_FALSE((*panicked)["second_session"].get<bool>());
  EXPECT_EQ((*panicked)["message"],
            "An error occurred connecting you to your account, please try again soon. Error code 1001");
  // With no player after the failed boot, Save answers with an error. That answer also shows that
  // the client still runs its frames and reads its input after the panic.
  client.Send("save");
  const auto error = client.WaitFor("error");
  ASSERT_TRUE(error);
  EXPECT_EQ((*error)["message"], "no player to save before the identify step");
  EXPECT_EQ(client.Count("booted"), 0u);
  // Exit code 0 means the client left its loop and shut down normally in spite of the panic.
  EXPECT_EQ(client.Quit(), 0);
}

}  // namespace
}  // namespace Vevidu::Game::Testing
