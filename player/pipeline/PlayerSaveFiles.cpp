#include "player/pipeline/PlayerSaveFiles.h"

#include <fstream>
#include <iterator>
#include <string>

#include "common/GameFile.h"
#include "player/rules/GameConstants.h"

namespace Vevidu::Game {

namespace fs = std::filesystem;

PlayerSaveFiles::PlayerSaveFiles(fs::path persistentDataPath)
    : dataPath_(persistentDataPath / ("SaveData-" + std::to_string(GameConstants::GameDataVersion))),
      activePlayerPath_(dataPath_ / "active_player.txt") {}

fs::path PlayerSaveFiles::SavePath(std::int64_t playerId) const {
  return dataPath_ / (std::to_string(playerId) + ".bytes");
}

void PlayerSaveFiles::CreateDataDirectory() const { fs::create_directories(dataPath_); }

std::optional<Services::Storage::SaveState> PlayerSaveFiles::ReadSaveState(std::int64_t playerId) const {
  const auto path = SavePath(playerId);
  if (!Common::GameFile::ExistsWithLength(path)) return std::nullopt;
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw fs::filesystem_error("Could not open the local save", path, std::make_error_code(std::errc::io_error));
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad())
    throw fs::filesystem_error("Could not read the local save", path, std::make_error_code(std::errc::io_error));
  Services::Storage::SaveState state;
  if (!state.ParseFromString(bytes)) {
    throw SaveStateParseError("The " + std::to_string(bytes.size()) + " bytes of " + path.filename().string() +
                              " are no save state");
  }
  return state;
}

void PlayerSaveFiles::WriteSaveState(std::int64_t playerId, const Services::Storage::SaveState& state) const {
  CreateDataDirectory();
  Common::GameFile::WriteAllText(SavePath(playerId), state.SerializeAsString());
}

void PlayerSaveFiles::WriteActivePlayer(std::int64_t playerId) const {
  CreateDataDirectory();
  Common::GameFile::WriteAllText(activePlayerPath_, std::to_string(playerId));
}

}  // namespace Vevidu::Game
