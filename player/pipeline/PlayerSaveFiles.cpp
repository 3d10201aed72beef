/*
 * Turns player ids into paths below a directory named after the game data version, and reads,
 * writes and sets aside the save states stored there. Every write, of a save or of the active
 * player id, goes through Replace, which hands its pieces to GameFile as one file. Reading
 * separates a missing or empty file from bytes that fail to parse, so a caller can move the latter
 * away with SetDamagedSaveAside. The object holds only the two paths and caches nothing.
 */
#include "player/pipeline/PlayerSaveFiles.h"

#include <fstream>
#include <iterator>
#include <string>

#include "common/GameFile.h"
#include "player/rules/BuildConstants.h"

namespace Vevidu::Game {

namespace fs = std::filesystem;

PlayerSaveFiles::PlayerSaveFiles(fs::path persistentDataPath)
    : dataPath_(persistentDataPath / ("SaveData-" + std::to_string(BuildConstants::GameDataVersion))),
      activePlayerPath_(dataPath_ / "active_player.txt") {}

fs::path PlayerSaveFiles::SavePath(std::int64_t playerId) const {
  return dataPath_ / (std::to_string(playerId) + ".bytes");
}

void PlayerSaveFiles::CreateDataDirectory() const { fs::create_directories(dataPath_); }

std::optional<Services::Storage::SaveState> PlayerSaveFiles::ReadSaveState(std::int64_t playerId) const {
  const auto path = SavePath(playerId);
  // Zero bytes are a valid protobuf encoding of a message with no fields set, so without this
  // check an emptied file could come back as a blank save instead of none.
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
  Replace(SavePath(playerId), {state.SerializeAsString()});
}

void PlayerSaveFiles::WriteSaveState(std::int64_t playerId, const Services::Storage::SaveState& fields,
                                     std::span<const std::uint8_t> payload) const {
  // The bytes SerializeAsString gives with the payload set: the fields in
  // number order, the payload (3) between application_version and
  // last_modified (1, 2) and meta_data (4), written from where it is.
  Services::Storage::SaveState before = fields;
  before.clear_pay_load();
  before.clear_meta_data();
  Services::Storage::SaveState after;
  after.set_meta_data(fields.meta_data());
  std::string payloadHead;
  if (!payload.empty()) {
    constexpr char kPayloadTag = (3 << 3) | 2;  // field 3, length-delimited
    payloadHead.push_back(kPayloadTag);
    // Base-128 varint, low seven bits first, with the high bit set on each byte but the last: a
    // length of 300 gives 0xAC (0x2C | 0x80), then 300 >> 7 = 2 gives 0x02 and ends the loop.
    for (std::uint64_t length = payload.size();; length >>= 7) {
      const auto low = static_cast<char>(length & 0x7f);
      if (length < 0x80) {
        payloadHead.push_back(low);
        break;
      }
      payloadHead.push_back(static_cast<char>(low | 0x80));
    }
  }
  const std::string_view payloadBytes(reinterpret_cast<const char*>(payload.data()), payload.size());
  // The string temporaries live until this full expression ends, so the views in the list stay
  // valid through Replace, its retry included.
  Replace(SavePath(playerId), {before.SerializeAsString(), payloadHead, payloadBytes, after.SerializeAsString()});
}

fs::path PlayerSaveFiles::SetDamagedSaveAside(std::int64_t playerId) const {
  const fs::path save = SavePath(playerId);
  fs::path aside = save.string() + ".damaged";
  for (int copy = 2; fs::exists(aside); ++copy) aside = save.string() + ".damaged-" + std::to_string(copy);
  // Renaming onto an existing file replaces it silently on POSIX, which is why a free name had to
  // be found first.
  fs::rename(save, aside);
  return aside;
}

void PlayerSaveFiles::WriteActivePlayer(std::int64_t playerId) const {
  Replace(activePlayerPath_, {std::to_string(playerId)});
}

// The directory is made when a write finds it missing, not looked for before every save.
void PlayerSaveFiles::Replace(const fs::path& path, std::initializer_list<std::string_view> pieces) const {
  try {
    Common::GameFile::WriteAllPieces(path, pieces);
  } catch (const fs::filesystem_error& error) {
    if (error.code() != std::errc::no_such_file_or_directory) throw;
    CreateDataDirectory();
    Common::GameFile::WriteAllPieces(path, pieces);
  }
}

}  // namespace Vevidu::Game
