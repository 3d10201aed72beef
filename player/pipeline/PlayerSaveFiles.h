#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "services/storage/storage.pb.h"

namespace Vevidu::Game {

// Bytes of a local save that do not parse as a save state.
class SaveStateParseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The device copy of the player: the save directory "SaveData-" plus the game
// data version under the persistent data directory, one save state per player
// id ("<id>.bytes", protobuf binary) and "active_player.txt", the id of the
// last newly created player. A file is replaced by writing a temporary file
// beside it, flushing it to the disk and renaming it into place, so a crash
// mid-write leaves the previous file whole.
class PlayerSaveFiles {
 public:
  explicit PlayerSaveFiles(std::filesystem::path persistentDataPath);

  const std::filesystem::path& DataPath() const { return dataPath_; }
  const std::filesystem::path& ActivePlayerPath() const { return activePlayerPath_; }
  std::filesystem::path SavePath(std::int64_t playerId) const;

  void CreateDataDirectory() const;
  // None when there is no file or it has no bytes; SaveStateParseError when
  // its bytes are no save state; file system errors as they come.
  std::optional<Services::Storage::SaveState> ReadSaveState(std::int64_t playerId) const;
  // Replaces the player's save; a full disk raises Common::IOException, other
  // failures std::filesystem::filesystem_error.
  void WriteSaveState(std::int64_t playerId, const Services::Storage::SaveState& state) const;
  // The same for `fields` with `payload` as its pay_load (which `fields`
  // leaves empty): the same bytes, without copying the payload into it.
  void WriteSaveState(std::int64_t playerId, const Services::Storage::SaveState& fields,
                      std::span<const std::uint8_t> payload) const;
  // Renames the player's save beside itself, to the first of "<id>.bytes.damaged",
  // "<id>.bytes.damaged-2", ... that no file holds, so that a copy set aside
  // earlier stays too; returns the new path. File system errors as they come.
  std::filesystem::path SetDamagedSaveAside(std::int64_t playerId) const;
  // The id as decimal text without a line end.
  void WriteActivePlayer(std::int64_t playerId) const;

 private:
  void Replace(const std::filesystem::path& path, std::initializer_list<std::string_view> pieces) const;

  std::filesystem::path dataPath_;
  std::filesystem::path activePlayerPath_;
};

}  // namespace Vevidu::Game
