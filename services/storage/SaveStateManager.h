#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/net/StorageUrl.h"
#include "engine/core/FlowScope.h"
#include "player/ports/ISaveStateManager.h"

namespace Vevidu::Services::Storage {

class StorageManager;

// Moves the player's save state between the device and cloud storage through
// the run's signed URLs: one read, one write and one dated archive URL per
// blob name, all obtained in one request by `Init` and kept for the run. An
// upload wraps the caller's bytes in a save state stamped with the
// application version and the game clock. A read URL past its expiry on the
// services' clock (the developer's offset left out) is refused before any
// request: a host that answers 403 for it must not pass for one that holds
// nothing. A read whose body is not a save state is made
// again, up to `ReadAttempts` in all (the request manager already retries
// one that fails): a body the network garbled would otherwise stop the boot,
// which cannot go on without the cloud copy.
class SaveStateManager : public Game::ISaveStateManager {
 public:
  static constexpr int ReadAttempts = 3;

  Engine::Task<bool> Init(StorageManager& storageManager, std::string applicationVersion,
                          const Game::ITimeManager& timeProvider, std::vector<std::string> blobNames);

  Engine::Task<Game::SaveStateFetchResult> Fetch(const std::string& blobName) override;
  Engine::Task<bool> Save(const std::string& blobName, std::span<const std::uint8_t> data,
                          const google::protobuf::Timestamp& savedAt) override;
  Engine::Task<bool> Archive(const std::string& blobName, std::span<const std::uint8_t> data) override;
  Engine::Task<bool> ValidateSession() override;
  const Game::ITimeManager& TimeProvider() const override { return *timeProvider_; }

  // "Archive-2024-3-7" for 7 March 2024.
  static std::string ArchiveSuffix(Common::DateTime day);

 private:
  Engine::Task<bool> Upload(const std::map<std::string, Common::StorageUrl>& urls, std::string verb,
                            std::string blobName, std::vector<std::uint8_t> data, google::protobuf::Timestamp stamp,
                            bool countFailure);

  std::map<std::string, Common::StorageUrl> readUrls_;
  std::map<std::string, Common::StorageUrl> writeUrls_;
  std::map<std::string, Common::StorageUrl> archiveUrls_;
  StorageManager* storageManager_ = nullptr;
  std::string applicationVersion_;
  const Game::ITimeManager* timeProvider_ = nullptr;
  std::vector<std::string> blobNames_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Storage
