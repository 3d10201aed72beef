/*
 * Tests how a player is loaded, chosen, saved and uploaded, from the files on the device to the
 * fake cloud storage. A typical test puts copies on the device or in the cloud, starts the manager
 * with Init, runs commands and then reads back what was stored. Device writes happen on a worker,
 * so a test must call Settle, or LocalCopy which does so, before it looks at the disk or at upload
 * counts. Saves are spaced by the loop's time, moved with Loop.Frame, and SaveWorld holds the
 * directory, the bed and the helpers that the tests share.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/CryptUtil.h"
#include "common/GameFile.h"
#include "common/hub/GameState.h"
#include "common/testing/TempDirectory.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/LocalSimulationManager.h"
#include "player/pipeline/PlayerPayload.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/SamplePlayerRecords.h"
#include "player/testing/ScriptedCommands.h"
#include "schema/game/player/Player.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Services::Storage::SaveState;

constexpr std::int64_t kId = PlayerTestBed::PlayerId;
// The cloud key ends in 11, as the save directory does, while the device file is named after the
// player's id, 4242.
constexpr const char* kBlob = "PlayerState-11";

// Read in binary mode, so that comparisons are byte for byte. A file that cannot be opened gives
// an empty string.
std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A simulation over its own directory and cloud storage, with what the tests
// need to make copies of a player and to read what was saved. The device's
// time zone is pinned to Berlin.
class SaveWorld {
 public:
  // The local time zone is a setting of the whole process. It is pinned before a test calls Init,
  // which stamps the zone's offset into the record.
  SaveWorld() : bed(dir.Path()) {
    Common::TimeZoneInfo::SetLocal(Common::TimeZoneInfo::FindSystemTimeZoneById("Europe/Berlin"));
  }
  // Puts the process-wide settings back. The write behaviour is reset here because the test that
  // simulates a full disk leaves it set, and later tests would fail to save.
  ~SaveWorld() {
    Common::TimeZoneInfo::ResetLocal();
    Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::Normal);
  }

  // Built from the same passphrase and salt as the bed's environment, so that the manager can read
  // what the tests write and the other way round.
  Common::CryptUtil Crypt() const {
    return Common::CryptUtil(bed.Environment.VediVaraSessionId, bed.Environment.SaveCipherSalt);
  }

  // A save state around `record` as a device or the cloud would hold it.
  SaveState Copy(game::Player record, Common::DateTime lastModified, const std::string& appVersion = "1.2.5") const {
    SaveState state;
    state.set_application_version(appVersion);
    *state.mutable_last_modified() = game::ToTimestamp(lastModified);
    const auto payload = PlayerPayload::Encode(record, Crypt());
    state.set_pay_load(std::string(payload.begin(), payload.end()));
    return state;
  }
  // A record marked with where it came from.
  static game::Player Marked(const std::string& origin, std::int64_t id = kId) {
    // The mark travels inside the record, so it survives encryption and loading, and Origin can
    // tell which copy was chosen.
    game::Player record = SamplePlayerRecords::Typical(id);
    (*record.mutable_foreign_game_state()->mutable_map())["origin"] = origin;
    return record;
  }
  void WriteLocal(const SaveState& state) const { bed.Manager().SaveFiles().WriteSaveState(kId, state); }
  // A device file of exactly these bytes, whether or not they are a save state.
  void WriteLocalBytes(const std::string& bytes) const {
    // Opening a file for writing does not create its directory; without this call nothing would be
    // written and no error would show.
    bed.Manager().SaveFiles().CreateDataDirectory();
    std::ofstream(LocalPath(), std::ios::binary) << bytes;
  }
  std::filesystem::path LocalPath() const { return bed.Manager().SaveFiles().SavePath(kId); }
  // Where a damaged device copy is set aside: beside the save, the first name free.
  std::filesystem::path AsidePath(const std::string& suffix = ".damaged") const {
    return LocalPath().string() + suffix;
  }
  // The names of the files in the device's save directory.
  std::set<std::string> SaveDirectoryNames() const {
    std::set<std::string> names;
    // Iterating over a missing directory throws, and before the first save there may be none, so
    // that counts as no files.
    if (!std::filesystem::exists(bed.Manager().SaveFiles().DataPath())) return names;
    for (const auto& entry : std::filesystem::directory_iterator(bed.Manager().SaveFiles().DataPath())) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // The saves handed to the worker are written and their outcomes delivered.
  void Settle() const { bed.Manager().WaitForSaves(); }
  // The device copy once every save handed over is written.
  std::optional<SaveState> LocalCopy() const {
    // Without the wait, the read could return the save before the last one.
    Settle();
    return bed.Manager().SaveFiles().ReadSaveState(kId);
  }
  game::Player Decode(const SaveState& state) const {
    return PlayerPayload::Decode(
        std::span(reinterpret_cast<const std::uint8_t*>(state.pay_load().data()), state.pay_load().size()), Crypt());
  }
  // Throws when the record has no mark, as is the case for a newly created player.
  std::string Origin() { return bed.Player().Record().foreign_game_state().map().at("origin"); }
  // The version in memory, not the one on disk. It is raised before the worker writes, so it can
  // be ahead of the file.
  std::int32_t SaveVersion() { return bed.Player().Record().save_version(); }

  // The time at which the bed's clock starts, so a copy dated Noon is as old as the moment of
  // Init.
  Common::DateTime Noon() const { return Common::DateTime(2024, 6, 1, 12, 0, 0, Common::DateTimeKind::Utc); }

  Common::TempDirectory dir;
  // Declared after `dir`, whose path it needs. It is mutable so that the const helpers can reach
  // the manager and its files.
  mutable PlayerTestBed bed;
};

// The fixture for tests that need a single world. Tests that go through a table of cases build
// their own SaveWorld for each row instead, so that no file or blob is carried from one row to the
// next.
class PlayerPersistenceTest : public ::testing::Test, public SaveWorld {
 protected:
  Engine::TestLogSink log;
};

TEST_F(PlayerPersistenceTest, AFirstStartCreatesThePlayerSavesItAndUploadsItWithItsArchive) {
  const auto result = bed.Init();

  ASSERT_TRUE(result.Successful) << result.ErrorMessage;
  EXPECT_TRUE(result.DidCreateNewPlayer);
  ASSERT_EQ(result.PlayerState, bed.Manager().ActivePlayer());
  const game::Player& record = bed.Player().Record();
  EXPECT_EQ(record.id(), kId);
  // One save has been made, so the version is 1, and the record in memory equals the one on disk
  // down to that number.
  EXPECT_EQ(record.save_version(), 1);
  EXPECT_EQ(record.utc_offset_seconds(), 7200) << "Berlin in June";
  EXPECT_EQ(game::ToDateTime(record.install_date()), Noon());

  const auto local = LocalCopy();
  ASSERT_TRUE(local);
  EXPECT_EQ(local->application_version(), "1.2.5");
  EXPECT_EQ(game::ToDateTime(local->last_modified()), Noon());
  EXPECT_TRUE(game::Equals(Decode(*local), record));
  EXPECT_EQ(ReadText(bed.Manager().SaveFiles().ActivePlayerPath()), "4242");
  EXPECT_EQ(bed.Manager().SaveFiles().DataPath(), dir.Path() / "SaveData-11");

  // An upload begins by validating the session, so one upload means one validation and one save.
  EXPECT_EQ(bed.Storage.Validations, 1);
  EXPECT_EQ(bed.Storage.Saves, 1);
  EXPECT_EQ(bed.Storage.ArchiveCalls, 1);
  ASSERT_EQ(bed.Storage.Blobs.count(kBlob), 1u);
  // The cloud gets the same encrypted bytes as the device, so the payloads can be compared without
  // decoding them.
  EXPECT_EQ(bed.Storage.Blobs[kBlob].pay_load(), local->pay_load());
  EXPECT_EQ(bed.Storage.Archives[kBlob].size(), 1u);
  EXPECT_EQ(log.Matching("Created a new player a new player id 4242").size(), 1u);
}

TEST_F(PlayerPersistenceTest, APopulatedPlayerSurvivesASaveAndAReloadInTheSavesJsonForm) {
  const game::Player typical = SamplePlayerRecords::Typical(kId);
  // The copy exists on the device alone, so Init has to load that one.
  WriteLocal(Copy(typical, Noon()));
  ASSERT_TRUE(bed.Init().Successful);
  bed.Player().BeginSession();
  bed.Manager().ForceSave();
  // Copied after the forced save, so that it includes the version and dates stamped by it.
  const game::Player saved = bed.Player().Record();

  const auto local = LocalCopy();
  ASSERT_TRUE(local);
  // Decrypted by hand, because the test needs the JSON text itself and not the record parsed from
  // it.
  const std::string json = Crypt().Decrypt(
      std::span(reinterpret_cast<const std::uint8_t*>(local->pay_load().data()), local->pay_load().size()));
  EXPECT_TRUE(game::Equals(game::PlayerFromJson(json), saved));
  // The names are looked for in the text, since parsing it back with the same code need not reveal
  // a change in how fields are spelled.
  for (const char* name : {"\"resolvedMatches\"", "\"achievementStates\"", "\"foreignGameState\"", "\"saveVersion\""}) {
    EXPECT_NE(json.find(name), std::string::npos) << name;
  }

  bed.Restart();
  ASSERT_TRUE(bed.Init().Successful);
  game::Player reloaded = bed.Player().Record();
  EXPECT_EQ(reloaded.save_version(), saved.save_version() + 1) << "Init saves the loaded record at once";
  // The version is the one field put back before the comparison, so nothing else may have changed
  // in the reload.
  reloaded.set_save_version(saved.save_version());
  EXPECT_TRUE(game::Equals(reloaded, saved));

  // Apart from what loading and saving stamp, it is the record that was written first.
  game::Player stamped = typical;
  // From here the first record is given the values that starting, saving and beginning a session
  // add to it. If loading starts to stamp another field, it has to be added here as well.
  stamped.set_save_version(saved.save_version());
  *stamped.mutable_last_save_date() = saved.last_save_date();
  *stamped.mutable_last_seen_date() = saved.last_seen_date();
  stamped.set_utc_offset_seconds(7200);
  // Called for its side effect: it creates an empty subscriptions message, which counts as present
  // when records are compared.
  stamped.mutable_subscriptions();
  stamped.set_login_count(typical.login_count() + 1);
  stamped.mutable_player_history()->set_session_count(typical.player_history().session_count() + 1);
  EXPECT_TRUE(game::Equals(reloaded, stamped));
}

TEST(PlayerPersistenceChoiceTest, TheNewerOfTheDeviceCopyAndTheCloudCopyWins) {
  struct Case {
    std::string name;
    std::optional<std::pair<int, std::string>> local;   // seconds after noon, app version
    std::optional<std::pair<int, std::string>> remote;  // the same
    std::string expected;                               // "local", "remote" or "upgrade"
  };
  // The newer date decides, and a tie goes to the cloud. The app version matters only for the copy
  // that was chosen: in the first row the cloud copy comes from 9.9.9 but is a second older, so it
  // is passed over and no upgrade is asked for.
  const std::vector<Case> cases = {
      {"local a second newer, from a newer app", {{1, "1.2.5"}}, {{0, "9.9.9"}}, "local"},
      {"equal times", {{0, "1.2.5"}}, {{0, "1.2.5"}}, "remote"},
      {"remote newer", {{0, "1.2.5"}}, {{5, "1.2.0"}}, "remote"},
      {"no remote copy", {{0, "1.2.5"}}, std::nullopt, "local"},
      {"no local copy", std::nullopt, {{0, "1.2.5"}}, "remote"},
      {"remote newer from a newer app", {{0, "1.2.5"}}, {{5, "1.3.0"}}, "upgrade"},
      {"equal times from a newer build", {{0, "1.2.5"}}, {{0, "1.2.6"}}, "upgrade"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SaveWorld world;
    auto& caseBed = world.bed;
    const auto copy = [&](const std::string& origin, const std::pair<int, std::string>& when) {
      return world.Copy(SaveWorld::Marked(origin), world.Noon() + Common::TimeSpan::FromSeconds(when.first),
                        when.second);
    };
    if (testCase.local) caseBed.Manager().SaveFiles().WriteSaveState(kId, copy("local", *testCase.local));
    if (testCase.remote) caseBed.Storage.Blobs[kBlob] = copy("remote", *testCase.remote);
    // Kept to show that a start which ends in an upgrade request leaves the device copy as it was.
    const auto localBefore = caseBed.Manager().SaveFiles().ReadSaveState(kId);

    const auto result = caseBed.Init();

    if (testCase.expected == "upgrade") {
      EXPECT_FALSE(result.Successful);
      EXPECT_TRUE(result.UpgradeRequired);
      EXPECT_EQ(caseBed.Manager().ActivePlayer(), nullptr);
      EXPECT_EQ(caseBed.Storage.Saves, 0);
      EXPECT_EQ(caseBed.Manager().SaveFiles().ReadSaveState(kId)->SerializeAsString(),
                localBefore->SerializeAsString());
      // There is no active player after a refusal, so the checks below cannot be made.
      continue;
    }
    ASSERT_TRUE(result.Successful) << result.ErrorMessage;
    EXPECT_FALSE(result.DidCreateNewPlayer);
    EXPECT_EQ(caseBed.Player().Record().foreign_game_state().map().at("origin"), testCase.expected);
    // Loading is followed by one save, which raises the version of the chosen copy by one.
    EXPECT_EQ(caseBed.Player().Record().save_version(), SamplePlayerRecords::Typical(kId).save_version() + 1);
  }
}

TEST_F(PlayerPersistenceTest, ACopyWithoutADateIsLoggedAndLosesToOneWithADate) {
  SaveState undated = Copy(Marked("remote"), Noon());
  undated.clear_last_modified();
  bed.Storage.Blobs[kBlob] = undated;
  // The dated copy is 300 days old and still wins, so a missing date ranks below even a very old
  // one.
  WriteLocal(Copy(Marked("local"), Noon() - Common::TimeSpan::FromDays(300)));

  ASSERT_TRUE(bed.Init().Successful);

  EXPECT_EQ(Origin(), "local");
  EXPECT_EQ(log.Matching("Remote save state had empty last modified version").size(), 1u);
}

TEST(PlayerPersistenceRefusalTest, InitRefusesCopiesItCannotUse) {
  struct Case {
    std::string name;
    std::function<void(SaveWorld&)> arrange;
    std::string error;
  };
  // Each row arranges one obstacle, except the last, which has two. There the damaged device file
  // decides the message, not the failed fetch.
  const std::vector<Case> cases = {
      {"another player's record",
       [](SaveWorld& t) { t.bed.Storage.Blobs[kBlob] = t.Copy(SaveWorld::Marked("remote", 777), t.Noon()); },
       "Id Mismatch"},
      {"a device file that is no save state",
       [](SaveWorld& t) {
         t.bed.Manager().SaveFiles().CreateDataDirectory();
         std::ofstream(t.bed.Manager().SaveFiles().SavePath(kId), std::ios::binary) << "\x0a\xff\xff garbage";
       },
       "Failed to parse local player data"},
      {"cloud storage that cannot be read", [](SaveWorld& t) { t.bed.Storage.FetchSucceeds = false; },
       "Failed to fetch remote player data"},
      {"a device file that is no save state while the cloud cannot be read",
       [](SaveWorld& t) {
         t.WriteLocalBytes("\x0a\xff\xff garbage");
         t.bed.Storage.FetchSucceeds = false;
       },
       "Failed to parse local player data"},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SaveWorld fresh;
    testCase.arrange(fresh);
    // The cloud, the names in the save directory and the bytes of the device file are noted before
    // the starts, so that a refusal can be shown to change none of them.
    const auto before = fresh.bed.Storage.Blobs;
    const auto namesBefore = fresh.SaveDirectoryNames();
    const auto deviceBefore = std::filesystem::exists(fresh.LocalPath()) ? ReadText(fresh.LocalPath()) : std::string();

    // Started twice, because a refusal that left something behind might let the second start
    // through or change its error.
    for (int start = 0; start < 2; ++start) {
      fresh.bed.Restart();
      const auto result = fresh.bed.Init();
      EXPECT_FALSE(result.Successful);
      EXPECT_EQ(result.ErrorMessage, testCase.error);
      EXPECT_EQ(fresh.bed.Manager().ActivePlayer(), nullptr);
    }
    EXPECT_EQ(fresh.bed.Storage.Saves, 0) << "nothing is uploaded";
    EXPECT_EQ(fresh.bed.Storage.Blobs.size(), before.size());
    EXPECT_EQ(fresh.SaveDirectoryNames(), namesBefore) << "nothing is set aside";
    EXPECT_EQ(std::filesystem::exists(fresh.LocalPath()) ? ReadText(fresh.LocalPath()) : std::string(), deviceBefore);
  }
}

// A copy that reads as a save state but whose payload does not decode ends
// Init; it is neither replaced by a new player nor overwritten, on the device
// or in the cloud, however often the game starts. A device copy with no cloud
// copy to fall back on is refused as a damaged file is; a cloud copy ends Init
// with the error.
TEST(PlayerPersistenceRefusalTest, APayloadThatDoesNotDecodeEndsInitAndKeepsTheCopy) {
  // The payload is a function and not a string because encrypting it takes the cipher of the world
  // that the row is run in.
  struct Case {
    std::string name;
    std::function<std::string(const SaveWorld&)> payload;
    bool inTheCloud;
  };
  const auto encrypted = [](const std::string& text) {
    // The text is captured by value: the argument is gone by the time the function is called.
    return [text](const SaveWorld& world) {
      const auto bytes = world.Crypt().Encrypt(text);
      return std::string(bytes.begin(), bytes.end());
    };
  };
  const std::vector<Case> cases = {
      {"bytes that do not decrypt", [](const SaveWorld&) { return std::string(64, '\x5a'); }, false},
      {"a text that is no record", encrypted("not a player"), false},
      {"a record with a field the schema lacks", encrypted(R"({"id":"11","noSuchField":1})"), false},
      {"a cloud copy that does not decrypt", [](const SaveWorld&) { return std::string(64, '\x5a'); }, true},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SaveWorld world;
    // Everything but the payload is valid, so the file parses as a save state and the failure
    // comes later, when the payload is decoded.
    SaveState damaged = world.Copy(SaveWorld::Marked("damaged"), world.Noon());
    damaged.set_pay_load(testCase.payload(world));
    if (testCase.inTheCloud) {
      world.bed.Storage.Blobs[kBlob] = damaged;
    } else {
      world.WriteLocal(damaged);
    }
    const auto path = world.bed.Manager().SaveFiles().SavePath(kId);
    const auto deviceBefore = std::filesystem::exists(path) ? ReadText(path) : std::string();

    for (int start = 0; start < 2; ++start) {
      world.bed.Restart();
      // The two places fail in different ways: a damaged cloud copy makes Init throw, while a
      // damaged device copy gives an ordinary unsuccessful result.
      if (testCase.inTheCloud) {
        EXPECT_ANY_THROW(world.bed.Init());
      } else {
        SimulationInitializationResult result;
        EXPECT_NO_THROW(result = world.bed.Init());
        EXPECT_FALSE(result.Successful);
        EXPECT_EQ(result.ErrorMessage, "Failed to parse local player data");
      }
      EXPECT_EQ(world.bed.Manager().ActivePlayer(), nullptr);
    }
    // Any save wrongly handed to the worker is on disk after this, so the comparison below would
    // show it.
    world.Settle();
    EXPECT_EQ(std::filesystem::exists(path) ? ReadText(path) : std::string(), deviceBefore);
    EXPECT_FALSE(std::filesystem::exists(world.AsidePath()))
        << "with no cloud copy to start from, nothing is set aside";
    EXPECT_EQ(world.bed.Storage.Saves, 0) << "nothing is uploaded";
    if (testCase.inTheCloud) {
      EXPECT_EQ(world.bed.Storage.Blobs.at(kBlob).SerializeAsString(), damaged.SerializeAsString());
    }
  }
}

// A device copy that cannot be read is set aside beside the save, never
// deleted, and the start goes on from the cloud copy, even an older one.
TEST(PlayerPersistenceDamageTest, ADeviceCopyThatCannotBeReadIsSetAsideAndTheCloudCopyLoads) {
  struct Case {
    std::string name;
    std::function<std::string(const SaveWorld&)> deviceBytes;
  };
  // A device copy an hour newer than the cloud's, so that it would be chosen, with this payload.
  const auto newerWithPayload = [](std::function<std::string(const SaveWorld&)> payload) {
    // The inner function is copied into the new one, which outlives the call that made it.
    return [payload](const SaveWorld& world) {
      SaveState damaged = world.Copy(SaveWorld::Marked("damaged"), world.Noon() + Common::TimeSpan::FromHours(1));
      damaged.set_pay_load(payload(world));
      return damaged.SerializeAsString();
    };
  };
  const std::vector<Case> cases = {
      {"bytes that are no save state", [](const SaveWorld&) { return std::string("\x0a\xff\xff garbage"); }},
      {"a payload that does not decrypt", newerWithPayload([](const SaveWorld&) { return std::string(64, '\x5a'); })},
      {"a payload that is no record", newerWithPayload([](const SaveWorld& world) {
         const auto bytes = world.Crypt().Encrypt("not a player");
         return std::string(bytes.begin(), bytes.end());
       })},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    SaveWorld world;
    // A new log for each row, so that the count of one at the end belongs to this row alone.
    Engine::TestLogSink log;
    world.bed.Storage.Blobs[kBlob] = world.Copy(SaveWorld::Marked("remote"), world.Noon());
    // Kept in a variable, so that the file set aside can be compared with the exact bytes that
    // were written.
    const std::string damaged = testCase.deviceBytes(world);
    world.WriteLocalBytes(damaged);

    const auto result = world.bed.Init();

    ASSERT_TRUE(result.Successful) << result.ErrorMessage;
    EXPECT_FALSE(result.DidCreateNewPlayer);
    EXPECT_EQ(world.Origin(), "remote");
    ASSERT_TRUE(std::filesystem::exists(world.AsidePath()));
    EXPECT_EQ(ReadText(world.AsidePath()), damaged) << "set aside as it was";
    // The damaged file has left the usual path, and the save that follows loading puts a readable
    // one there.
    const auto local = world.LocalCopy();
    ASSERT_TRUE(local);
    EXPECT_EQ(world.Decode(*local).foreign_game_state().map().at("origin"), "remote")
        << "the save holds the cloud copy";
    EXPECT_EQ(log.Matching("Set the unreadable local save aside as 4242.bytes.damaged").size(), 1u);
  }
}

TEST_F(PlayerPersistenceTest, ACopySetAsideEarlierStaysWhenAnotherIsSetAside) {
  bed.Storage.Blobs[kBlob] = Copy(Marked("remote"), Noon());
  WriteLocalBytes("first damage");
  ASSERT_TRUE(bed.Init().Successful);
  // The first start's save must be on disk before the second damage is written; a write still
  // waiting on the worker could replace it.
  Settle();
  bed.Restart();
  WriteLocalBytes("second damage");

  ASSERT_TRUE(bed.Init().Successful);

  EXPECT_EQ(Origin(), "remote");
  EXPECT_EQ(ReadText(AsidePath()), "first damage");
  // The plain name is taken, so the next one gets a number, starting at 2.
  EXPECT_EQ(ReadText(AsidePath(".damaged-2")), "second damage");
}

// Nothing is set aside before the cloud copy is certain to be used: a player
// told to upgrade finds the damaged copy where it was.
TEST_F(PlayerPersistenceTest, ADamagedDeviceCopyStaysInPlaceWhenTheCloudCopyNeedsANewerApp) {
  // The app runs as 1.2.5, so a cloud copy written by 1.3.0 asks for an upgrade even though it is
  // the one readable copy.
  bed.Storage.Blobs[kBlob] = Copy(Marked("remote"), Noon(), "1.3.0");
  WriteLocalBytes("damaged");

  const auto result = bed.Init();

  EXPECT_FALSE(result.Successful);
  EXPECT_TRUE(result.UpgradeRequired);
  EXPECT_EQ(ReadText(LocalPath()), "damaged");
  EXPECT_EQ(SaveDirectoryNames(), std::set<std::string>{"4242.bytes"});
}

// The save writes its payload beside the other fields rather than through a
// copy into the state: the file must hold the state's own serialized bytes.
TEST(PlayerSaveFilesTest, AStateWrittenBesideItsPayloadHasTheBytesOfTheWholeState) {
  const Common::TempDirectory dir;
  const PlayerSaveFiles files(dir.Path());
  SaveState fields;
  fields.set_application_version("1.2.5");
  fields.mutable_last_modified()->set_seconds(1'700'000'000);
  // Lengths around the one- and two-byte length prefixes, and a save's size.
  for (const std::size_t size : {0u, 1u, 127u, 128u, 16'383u, 16'384u, 40'000u}) {
    // The extra field checks that the payload is placed correctly among its neighbours, not just
    // after the fields set above.
    for (const bool withMetaData : {false, true}) {
      SCOPED_TRACE(std::to_string(size) + (withMetaData ? " with meta data" : ""));
      if (withMetaData) fields.set_meta_data("meta");
      // A length prefix holds seven bits a byte: 127 is the last length that fits in one byte and
      // 16,383 the last that fits in two. At size 0 the file must treat an empty payload as the
      // message's own serializer does.
      std::vector<std::uint8_t> payload(size);
      // The bytes run 0, 7, 14 up to 252 and then wrap to 3. The pattern repeats after 256 bytes,
      // so a shifted or cut payload shows up in the comparison.
      for (std::size_t i = 0; i < size; ++i) payload[i] = static_cast<std::uint8_t>(i * 7);
      files.WriteSaveState(1, fields, payload);
      SaveState whole = fields;
      whole.set_pay_load(std::string(payload.begin(), payload.end()));
      std::ifstream in(files.SavePath(1), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                whole.SerializeAsString());
      // Cleared, so that the next size begins without meta data again.
      fields.clear_meta_data();
    }
  }
}

TEST(PlayerSaveFilesTest, AWriteMakesTheSaveDirectoryWhenItIsMissing) {
  const Common::TempDirectory dir;
  const PlayerSaveFiles files(dir.Path() / "not-yet");
  SaveState state;
  state.set_application_version("1.2.5");
  files.WriteSaveState(7, state);
  EXPECT_EQ(files.ReadSaveState(7)->application_version(), "1.2.5");
  // Removed before each of the next two writes, so that all three ways of writing have to create
  // the directory themselves.
  std::filesystem::remove_all(files.DataPath());
  files.WriteActivePlayer(7);
  EXPECT_TRUE(std::filesystem::exists(files.ActivePlayerPath()));
  std::filesystem::remove_all(files.DataPath());
  files.WriteSaveState(7, state, std::vector<std::uint8_t>{1, 2, 3});
  EXPECT_EQ(files.ReadSaveState(7)->pay_load(), "\x01\x02\x03");
}

TEST_F(PlayerPersistenceTest, AnEmptyDeviceFileCountsAsNoCopy) {
  bed.Manager().SaveFiles().CreateDataDirectory();
  // Opening and closing the stream leaves a file of zero bytes.
  std::ofstream(bed.Manager().SaveFiles().SavePath(kId), std::ios::binary).close();

  const auto result = bed.Init();

  ASSERT_TRUE(result.Successful);
  // An empty file is treated as if it were absent, so a new player is made. A file with unreadable
  // bytes and no cloud copy would end Init instead.
  EXPECT_TRUE(result.DidCreateNewPlayer);
}

TEST_F(PlayerPersistenceTest, AFailedFetchIsLoggedByTheLoadAndByInit) {
  bed.Storage.FetchSucceeds = false;
  bed.Init();
  // The load and Init both log the failure, so one failed fetch gives two lines.
  EXPECT_EQ(log.Matching("Failed to fetch remote data").size(), 2u);
}

// A restart lets the manager go while its start waits on the cloud copy: the
// fetch's late answer, whatever it is, must not resume into the gone manager.
TEST_F(PlayerPersistenceTest, AManagerThatGoesWhileItsCloudCopyIsFetchedIsLeftAloneByTheLateAnswer) {
  for (const bool fetchSucceeds : {false, true}) {
    SCOPED_TRACE(fetchSucceeds ? "the fetch succeeds" : "the fetch fails");
    bed.Storage.Deferred = true;
    bed.Storage.FetchSucceeds = fetchSucceeds;
    // The manager's own Init is called and not the bed's, because the test has to hold the task
    // while it is still waiting.
    auto init = bed.Manager().Init(kId, PlayerTestBed::AppVersion, &bed.Storage);
    ASSERT_EQ(bed.Storage.PendingCount(), 1u);
    bed.Restart();
    bed.Storage.CompleteNext();
    // Gives a continuation that was queued by the late answer several chances to run and reach the
    // old manager.
    for (int i = 0; i < 10; ++i) bed.Loop.Pump();
    // Either outcome is accepted: the task may stay unfinished, or it may finish without a player.
    EXPECT_TRUE(!init.IsCompleted() || init.Result().PlayerState == nullptr);
    bed.Storage.Deferred = false;
    bed.Storage.FetchSucceeds = true;
    EXPECT_TRUE(bed.Init().Successful);
    // Leaves a new manager for the second pass of the loop.
    bed.Restart();
  }
}

TEST_F(PlayerPersistenceTest, LocalSavesAreTenSecondsApartAndUploadsThreeHundred) {
  ASSERT_TRUE(bed.Init().Successful);
  ASSERT_EQ(bed.Storage.Saves, 1) << "Init's own upload";
  const auto enqueueFlag = [&](const std::string& name) {
    bed.Manager().EnqueueCommand(SetFlagCommand::Create(name, 1));
  };

  enqueueFlag("a");  // the first check of a run is always due locally
  Settle();
  // Init's save made version 1, so this one makes version 2.
  EXPECT_EQ(SaveVersion(), 2);
  EXPECT_EQ(bed.Storage.Saves, 1) << "Init's upload succeeded a moment ago";

  bed.Loop.Frame(20);
  enqueueFlag("b");
  Settle();
  EXPECT_EQ(SaveVersion(), 3) << "20 s since the last local save";
  EXPECT_EQ(bed.Storage.Saves, 1) << "but not 300 s since the last upload";

  bed.Loop.Frame(3);
  enqueueFlag("c");
  EXPECT_EQ(SaveVersion(), 3) << "3 s are not enough";
  EXPECT_TRUE(bed.Manager().IsDirty());

  // Together with the 3 seconds before, this is exactly 10, so the spacing is reached at 10 and
  // not just beyond it.
  bed.Loop.Frame(7);
  // No command is sent here: Update makes the check too, and saves what command c left behind.
  bed.Manager().Update();
  EXPECT_EQ(SaveVersion(), 4) << "10 s after the last one, the check saves what was left";
  EXPECT_FALSE(bed.Manager().IsDirty());

  // 20, 3, 7 and 269 make 299 seconds since Init's upload, one short of the spacing.
  bed.Loop.Frame(269);  // 299 s since the last upload
  enqueueFlag("d");
  Settle();
  EXPECT_EQ(SaveVersion(), 5);
  EXPECT_EQ(bed.Storage.Saves, 1);
  // Now 309 seconds have passed since the last upload and 10 since the last local save, so both
  // are due.
  bed.Loop.Frame(10);
  enqueueFlag("e");
  Settle();
  EXPECT_EQ(SaveVersion(), 6);
  EXPECT_EQ(bed.Storage.Saves, 2);
  EXPECT_EQ(bed.Storage.ArchiveCalls, 1) << "the dated archive is written once a run";
  EXPECT_EQ(log.Matching("Saved back player blob at version 6").size(), 1u);

  const auto local = LocalCopy();
  EXPECT_EQ(bed.Storage.Blobs[kBlob].pay_load(), local->pay_load()) << "the upload carries the last local save";
}

TEST_F(PlayerPersistenceTest, AnUrgentCommandSavesAndUploadsAtOnce) {
  // The second argument marks the scripted commands as urgent.
  ScriptedCommands urgent(bed.Registry, true);
  urgent.AddSync("buy", [](Player& player) { (*player.Record().mutable_wallet())[105191] = 500; });
  ASSERT_TRUE(bed.Init().Successful);
  // Uses up the first check of the run, which would save in any case. After it, a save must have
  // another reason.
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("warm", 1));
  Settle();
  const int version = SaveVersion();
  const int uploads = bed.Storage.Saves;

  // One second is too short for a local save and for an upload, so both can only come from the
  // urgent mark.
  bed.Loop.Frame(1);
  bed.Manager().EnqueueCommand(ScriptedCommands::Make("buy"));
  Settle();

  EXPECT_EQ(SaveVersion(), version + 1);
  EXPECT_EQ(bed.Storage.Saves, uploads + 1);
  EXPECT_EQ(log.Matching("Admin was urgent, so we are forcing an immediate save").size(), 1u);
  EXPECT_EQ(Decode(*LocalCopy()).wallet().at(105191), 500);
}

TEST_F(PlayerPersistenceTest, SuspendWithNothingToSaveKeepsTheForcedSaveForTheNextCheck) {
  ASSERT_TRUE(bed.Init().Successful);
  // Saved at once as the first check of the run, so the record is clean when Suspend is called.
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("warm", 1));
  const int version = SaveVersion();
  const int uploads = bed.Storage.Saves;

  bed.Manager().Suspend();
  EXPECT_EQ(SaveVersion(), version) << "the record was not dirty";
  EXPECT_EQ(log.Matching("Application is pausing or quitting, forcing save back False").size(), 1u);

  // One second after the last save nothing is due by time, so the save and the upload below come
  // from the force that Suspend left.
  bed.Loop.Frame(1);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("after", 1));
  Settle();
  EXPECT_EQ(SaveVersion(), version + 1) << "the forced save waited for the next check";
  EXPECT_EQ(bed.Storage.Saves, uploads + 1);
}

TEST_F(PlayerPersistenceTest, WithPersistenceOffNothingIsSavedUntilItIsOnAndAChecksRuns) {
  ScriptedCommands urgent(bed.Registry, true);
  urgent.AddSync("buy", [](Player&) {});
  ASSERT_TRUE(bed.Init().Successful);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("warm", 1));
  const int version = SaveVersion();

  bed.Manager().SetPersistenceEnabled(false);
  // Long enough for a local save to be due, so it is the switch and not the spacing that holds the
  // save back.
  bed.Loop.Frame(30);
  // An urgent command, a forced save and a suspend are the three ways to save at once, and all of
  // them have to respect the switch.
  bed.Manager().EnqueueCommand(ScriptedCommands::Make("buy"));
  bed.Manager().ForceSave();
  bed.Manager().Suspend();
  EXPECT_EQ(SaveVersion(), version);

  bed.Manager().SetPersistenceEnabled(true);
  EXPECT_EQ(SaveVersion(), version) << "turning it on saves nothing by itself";
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("after", 1));
  EXPECT_EQ(SaveVersion(), version + 1);
}

TEST_F(PlayerPersistenceTest, AnInvalidSessionStopsThatUploadOnly) {
  ASSERT_TRUE(bed.Init().Successful);
  bed.Storage.SessionValid = false;
  bed.Manager().ForceSave();
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("x", 1));
  Settle();
  // Counted after the first refused upload, so the comparison covers the forced save that follows.
  const int uploads = bed.Storage.Saves;
  bed.Manager().ForceSave();
  Settle();
  EXPECT_EQ(bed.Storage.Saves, uploads);
  EXPECT_EQ(log.Matching("Session became invalid. Preventing save back").size(), 2u) << "once per forced save";

  bed.Storage.SessionValid = true;
  // Past the 300-second spacing, so an upload is due without being forced.
  bed.Loop.Frame(301);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("y", 1));
  Settle();
  // One upload and not more: those refused earlier are not made up for.
  EXPECT_EQ(bed.Storage.Saves, uploads + 1) << "the next due upload starts normally";
}

TEST_F(PlayerPersistenceTest, AFailedUploadIsTriedAgainWithTheNextLocalSave) {
  // Set before Init, so that the new player's upload fails as well and there is no successful
  // upload to count 300 seconds from.
  bed.Storage.SaveSucceeds = false;
  ASSERT_TRUE(bed.Init().Successful);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("x", 1));
  Settle();
  const int uploads = bed.Storage.Saves;
  bed.Storage.SaveSucceeds = true;

  // Enough for a local save. The retry comes with that save and does not wait for the upload
  // spacing.
  bed.Loop.Frame(10);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("y", 1));
  Settle();
  EXPECT_EQ(bed.Storage.Saves, uploads + 1) << "no upload has succeeded yet, so one is due";
  bed.Loop.Frame(10);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("z", 1));
  Settle();
  // With one upload stored, the 300-second spacing applies again, and 10 seconds bring a local
  // save only.
  EXPECT_EQ(bed.Storage.Saves, uploads + 1);
}

TEST_F(PlayerPersistenceTest, OneUnforcedUploadAtATimeAndEachSendsTheBytesOfItsMoment) {
  ASSERT_TRUE(bed.Init().Successful);
  // Switched on after Init, so that the new player's upload is already finished. From here the
  // storage's answers wait until the test releases them.
  bed.Storage.Deferred = true;
  bed.Loop.Frame(301);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("first", 1));  // starts an upload that waits
  Settle();
  ASSERT_EQ(bed.Storage.PendingCount(), 1u);
  bed.Storage.CompleteNext();  // the session is valid; the upload of the first save now waits
  const auto firstSave = LocalCopy()->pay_load();

  bed.Loop.Frame(301);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("second", 1));
  Settle();
  // The two are Init's and the first save's. An upload starts with a validation, so this number
  // counts the uploads begun.
  EXPECT_EQ(bed.Storage.Validations, 2) << "no second unforced upload while one is in flight";
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("third", 1));
  bed.Manager().ForceSave();
  Settle();
  EXPECT_EQ(bed.Storage.Validations, 2) << "a forced save's upload waits for the one in flight";
  // Answers the upload of the first save, which makes room for the one that was held back.
  bed.Storage.CompleteNext();
  EXPECT_EQ(bed.Storage.Validations, 3) << "and follows it at once";

  bed.Storage.Deferred = false;
  while (bed.Storage.PendingCount() > 0) bed.Storage.CompleteNext();
  EXPECT_EQ(bed.Storage.Blobs[kBlob].pay_load(), LocalCopy()->pay_load());
  // The last save differs from the first, so the match above cannot be the first upload's bytes
  // left in place.
  EXPECT_NE(firstSave, LocalCopy()->pay_load());
}

// The network may answer two uploads in either order; the cloud must still end with the last save.
TEST_F(PlayerPersistenceTest, UploadsLandInTheOrderOfTheirSavesWhateverOrderTheNetworkAnswersIn) {
  ASSERT_TRUE(bed.Init().Successful);
  bed.Storage.Deferred = true;
  bed.Loop.Frame(301);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("first", 1));
  Settle();
  bed.Storage.CompleteNext();  // the session is valid; the first save's bytes are on their way
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("second", 1));
  bed.Manager().ForceSave();
  Settle();
  // The newest call is answered first, the reverse of the order they were made in. If two uploads
  // were on their way together, the older bytes would land last. The limit of ten keeps the test
  // from running forever if calls keep coming.
  for (int answered = 0; answered < 10 && bed.Storage.PendingCount() > 0; ++answered) bed.Storage.CompleteLast();
  ASSERT_EQ(bed.Storage.PendingCount(), 0u);
  // Compared inside EXPECT_TRUE, so that a failure does not print the encrypted payloads.
  EXPECT_TRUE(bed.Storage.Blobs[kBlob].pay_load() == LocalCopy()->pay_load()) << "the cloud holds the second save";
  EXPECT_EQ(bed.Manager().RemoteSavesStored(), 3) << "the new player's, the first's and the second's";
}

// An upload that waits on the network sends the bytes it finds when it goes on; a
// save made on the device after that must still win the next start.
TEST_F(PlayerPersistenceTest, AnUploadThatWaitedNeverOutdatesALaterSaveOnTheDevice) {
  ASSERT_TRUE(bed.Init().Successful);
  bed.Storage.Deferred = true;
  bed.Loop.Frame(301);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("first", 1));  // saved, and its upload waits
  Settle();
  ASSERT_EQ(bed.Storage.PendingCount(), 1u);

  // Both clocks are moved: the loop's, so that the next local save is due, and the game time, so
  // that this save is dated later than the first.
  bed.Time.Advance(Common::TimeSpan::FromSeconds(10));
  bed.Loop.Frame(10);
  bed.Storage.CompleteNext();  // the session is valid: the first save's bytes go up now
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("second", 1));  // a local save only
  Settle();
  bed.Storage.Deferred = false;
  while (bed.Storage.PendingCount() > 0) bed.Storage.CompleteNext();
  // The rest of the test means something only if the two copies differ, so it stops here if they
  // do not.
  ASSERT_NE(bed.Storage.Blobs[kBlob].pay_load(), LocalCopy()->pay_load()) << "the cloud holds the first save";

  bed.Restart();
  ASSERT_TRUE(bed.Init().Successful);
  EXPECT_EQ(bed.Player().GetFlag("second", 0), 1) << "the later save on the device was kept";
  EXPECT_EQ(log.Matching("Using local state since we have a newer version").size(), 1u);
}

TEST_F(PlayerPersistenceTest, AFailedDeviceWritePanicsAndKeepsTheRecordDirty) {
  ASSERT_TRUE(bed.Init().Successful);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("warm", 1));
  // Taken once the worker is done, so it is the last good save.
  const auto before = LocalCopy()->SerializeAsString();
  const int version = SaveVersion();
  // Set after that save, so that only writes from here on fail. It stays set until the SaveWorld
  // destructor puts it back.
  Common::GameFile::SetDefaultWriteBehaviour(Common::GameFile::WriteBehaviour::OutOfDiskSpace);

  bed.Loop.Frame(10);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("lost", 1));
  ASSERT_TRUE(bed.Game.Panics.empty()) << "the write fails on the worker";
  // The worker's failure is delivered during this wait, which is when the panic is raised.
  Settle();

  EXPECT_EQ(SaveVersion(), version + 1) << "the version was raised before the write failed";
  EXPECT_TRUE(bed.Manager().IsDirty());
  // The failed write must not cut or replace the file that was there.
  EXPECT_EQ(LocalCopy()->SerializeAsString(), before) << "the previous save is whole";
  EXPECT_EQ(log.Matching("Caught error saving blob to disk").size(), 1u);
  ASSERT_EQ(bed.Game.Panics.size(), 1u);
  // Finding the text at position 0 means that the message starts with it.
  EXPECT_EQ(bed.Game.Panics[0].Message.rfind("Save failure ", 0), 0u) << bed.Game.Panics[0].Message;
  EXPECT_NE(bed.Game.Panics[0].Message.find("Disk full"), std::string::npos);
}

TEST_F(PlayerPersistenceTest, PauseWaitsForTheWorkerAndLeavesTheLastChangeOnDisk) {
  ASSERT_TRUE(bed.Init().Successful);
  bed.Loop.Frame(10);
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("handed-over", 1));  // a save due: handed to the worker
  // No time has passed since the save just handed over, so this change is not due and stays in
  // memory until Suspend.
  bed.Manager().EnqueueCommand(SetFlagCommand::Create("paused", 1));

  bed.Manager().Suspend();

  // Read straight from the disk, with no task pump and no wait in between.
  const auto onDisk = bed.Manager().SaveFiles().ReadSaveState(kId);
  ASSERT_TRUE(onDisk);
  const game::Player saved = Decode(*onDisk);
  EXPECT_EQ(saved.flags().at("handed-over"), 1);
  EXPECT_EQ(saved.flags().at("paused"), 1);
  // The version on disk is the newest one, so the pause's save was written after the one handed
  // over before it.
  EXPECT_EQ(saved.save_version(), SaveVersion());
  EXPECT_EQ(log.Matching("Saved back player blob at version " + std::to_string(SaveVersion())).size(), 1u)
      << "its outcome is delivered before the pause returns";
  EXPECT_TRUE(bed.Game.Panics.empty());
}

TEST_F(PlayerPersistenceTest, ResetReplacesThePlayerWithANewOneAndSavesIt) {
  WriteLocal(Copy(Marked("local"), Noon()));
  ASSERT_TRUE(bed.Init().Successful);
  // The address is kept to compare and to read from later, which relies on Reset not destroying
  // the old player.
  Player* old = &bed.Player();
  const int uploads = bed.Storage.Saves;

  auto reset = bed.Manager().Reset();

  ASSERT_TRUE(reset.IsCompletedSuccessfully());
  EXPECT_TRUE(reset.Result());
  ASSERT_NE(&bed.Player(), old);
  EXPECT_EQ(GameState::Player(), old) << "the game state keeps the old player until the restart";
  EXPECT_EQ(old->Record().foreign_game_state().map().at("origin"), "local") << "and it is still there to read";
  // The loaded record carried the origin mark in its foreign game state; a new player has none, so
  // nothing was taken over.
  EXPECT_FALSE(bed.Player().Record().has_foreign_game_state());
  EXPECT_EQ(bed.Player().Record().save_version(), 1);
  // The new player has also replaced the old one on disk.
  EXPECT_FALSE(Decode(*LocalCopy()).has_foreign_game_state());
  EXPECT_EQ(bed.Storage.Saves, uploads + 1);
}

TEST_F(PlayerPersistenceTest, WithoutThePassphraseSettingInitFails) {
  bed.Environment.VediVaraSessionId.clear();
  // The manager is called directly, so that the test can look at the failed task itself.
  auto init = bed.Manager().Init(kId, "1.2.5", &bed.Storage);
  ASSERT_TRUE(init.IsFaulted());
  EXPECT_THROW(init.Result(), std::logic_error);
  // The failure comes before anything is written, so no save made without the passphrase is left
  // behind.
  EXPECT_FALSE(std::filesystem::exists(bed.Manager().SaveFiles().SavePath(kId)));
}

}  // namespace
}  // namespace Vevidu::Game
