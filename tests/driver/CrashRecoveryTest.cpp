#include <gtest/gtest.h>

#include <google/protobuf/util/message_differencer.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/player/player.pb.h"
#include "game/player/player_history.pb.h"
#include "player/pipeline/PlayerSaveFiles.h"
#include "services/storage/storage.pb.h"
#include "tests/driver/ClientsOnLocalServices.h"
#include "tests/driver/DriverProcess.h"

namespace Vevidu::Game::Testing {
namespace {

using nlohmann::json;

// A test client killed after it went to the background, and booted again on
// the same device.
class CrashRecoveryTest : public ClientsOnLocalServices {
 protected:
  // The event that answered `command`; a failed one fails the test.
  static json Answer(DriverProcess& client, const std::string& command, const std::string& event) {
    client.Send(command);
    const auto answer = client.WaitFor(event);
    if (!answer) {
      ADD_FAILURE() << "no answer to " << command << ", see " << client.LogFile();
      return json::object();
    }
    if (answer->contains("error")) ADD_FAILURE() << command << ": " << (*answer)["error"];
    return *answer;
  }
  static game::Player Record(DriverProcess& client) {
    const std::string hex = Answer(client, "record", "record").value("bytes", "");
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    game::Player record;
    EXPECT_TRUE(record.ParseFromString(bytes));
    return record;
  }
  std::optional<std::string> CloudPayload(std::int64_t account) {
    const auto bytes = bed.Host().Blobs().Stored(account, "GameSave", "PlayerState-11");
    if (!bytes) return std::nullopt;
    Services::Storage::SaveState state;
    EXPECT_TRUE(state.ParseFromString(*bytes));
    return state.pay_load();
  }
  std::optional<std::string> DevicePayload(std::int64_t account) const {
    const auto state = PlayerSaveFiles(data).ReadSaveState(account);
    return state ? std::optional<std::string>(state->pay_load()) : std::nullopt;
  }

  std::filesystem::path data = work.Path() / "client";
};

TEST_F(CrashRecoveryTest, AClientKilledAfterItsPauseBootsTheRecordItSavedAndTheCloudCatchesUpAtTheNextSave) {
  std::int64_t account = 0;
  game::Player saved;
  std::string serviceMatch;
  std::string localMatch;
  DriverProcess opponent(program, work.Path() / "opponent", "device-opponent", settings, {"--seed", "8"});
  ASSERT_NE(BootHome(opponent), 0);
  {
    DriverProcess client(program, data, "device-client", settings, {"--seed", "7"});
    account = BootHome(client);
    ASSERT_NE(account, 0);
    // A match on the service against another client with the player's first
    // turn sent, a local match dealt, and a change of the record's own.
    const json opened = Answer(client, "match find Default classic human", "match");
    ASSERT_TRUE(opened.contains("match")) << opened.dump();
    serviceMatch = opened["match"]["id"];
    ASSERT_EQ(Answer(opponent, "match find Default classic human", "match").value("match", json::object())["id"],
              serviceMatch);
    Answer(client, "match refresh", "match");
    const json played = Answer(client, "match turn " + serviceMatch, "match");
    ASSERT_TRUE(played.contains("match")) << played.dump();
    EXPECT_EQ(played["match"].value("turns_filed", 0), 1) << played.dump();
    localMatch = Answer(client, "local", "local").value("match_id", "");
    ASSERT_FALSE(localMatch.empty());
    EXPECT_TRUE(Answer(client, "set origin before-the-crash", "set")["successful"].get<bool>());

    // The pause saves on the device; then the process is gone at once.
    Answer(client, "pause", "paused");
    saved = Record(client);
    client.Kill();
  }
  ASSERT_TRUE(saved.local_matches().contains(localMatch));
  ASSERT_TRUE(saved.player_turn_states().contains(localMatch));
  ASSERT_TRUE(saved.player_turn_states().contains(serviceMatch));
  ASSERT_TRUE(DevicePayload(account));

  DriverProcess again(program, data, "device-client", settings, {"--seed", "7"});
  ASSERT_EQ(BootHome(again), account) << "the same account after the crash";
  const game::Player loaded = Record(again);
  // Field for field, but for what the new boot writes itself: its login and
  // session, its clock marks and the save count.
  EXPECT_EQ(loaded.login_count(), saved.login_count() + 1);
  EXPECT_EQ(loaded.player_history().session_count(), saved.player_history().session_count() + 1);
  std::string differences;
  google::protobuf::util::MessageDifferencer compare;
  compare.ReportDifferencesToString(&differences);
  const auto* fields = game::Player::descriptor();
  for (const char* name : {"login_count", "last_seen_date", "last_save_date", "save_version", "session_time"})
    compare.IgnoreField(fields->FindFieldByName(name));
  compare.IgnoreField(game::PlayerHistory::descriptor()->FindFieldByName("session_count"));
  EXPECT_TRUE(compare.Compare(saved, loaded)) << differences;

  // The next remote save carries the device's copy to the cloud.
  EXPECT_TRUE(Answer(again, "set origin after-the-crash", "set")["successful"].get<bool>());
  EXPECT_TRUE(Answer(again, "save", "saved")["uploaded"].get<bool>());
  const auto device = DevicePayload(account);
  ASSERT_TRUE(device);
  EXPECT_TRUE(CloudPayload(account) == device);
  EXPECT_EQ(again.Quit(), 0);
  EXPECT_EQ(opponent.Quit(), 0);
}

}  // namespace
}  // namespace Vevidu::Game::Testing
