#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Task.h"
#include "services/storage/storage.pb.h"

namespace Vevidu::Game {

class ITimeManager;

// One read of a stored blob. Successful without a state when the storage holds
// no save.
struct SaveStateFetchResult {
  bool Successful = false;
  std::optional<Vevidu::Services::Storage::SaveState> State;
};

// The storage service's save-state manager, as far as the player's
// persistence uses it. The storage client implements it; every call completes
// on the main thread and reports failure in its result, never by a fault.
class ISaveStateManager {
 public:
  virtual ~ISaveStateManager() = default;

  // Reads the blob; not successful when no signed URL is known, the request
  // fails or the body does not parse.
  virtual Engine::Task<SaveStateFetchResult> Fetch(const std::string& blobName) = 0;
  // Wraps the bytes into a save state (the manager's application version, the
  // time the bytes were saved at on the device, the bytes) and uploads it;
  // false on failure.
  virtual Engine::Task<bool> Save(const std::string& blobName, std::span<const std::uint8_t> data,
                                  const google::protobuf::Timestamp& savedAt) = 0;
  // The same upload to the blob's dated archive copy.
  virtual Engine::Task<bool> Archive(const std::string& blobName, std::span<const std::uint8_t> data) = 0;
  // True when there is no storage session or the service confirms it; false
  // when the service calls it invalid (the storage manager then handles the
  // lost session) or the request fails.
  virtual Engine::Task<bool> ValidateSession() = 0;
  // The game clock that stamps the save states.
  virtual const ITimeManager& TimeProvider() const = 0;
};

}  // namespace Vevidu::Game
