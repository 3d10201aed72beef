#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/net/StorageUrl.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "services/storage/BaseStorageCommand.h"
#include "services/storage/DesiredUrl.h"
#include "services/storage/StorageResults.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Game {
class ITimeManager;
}

namespace Vevidu::Services::Storage {

class SaveStateManager;

// The client of the storage service: opens the run's storage session, checks
// on request that the service still holds it valid (raising
// `OnStorageSessionInvalidated` each time it does not), and hands out signed
// URLs, several in one request. The tokens and ids it sends are those of its
// last `Init`. Owns the save-state manager once it is made.
class StorageManager {
 public:
  // `servicesBaseUrl`: the one host of the maker's services, without a path.
  StorageManager(const Common::HttpRequestManager& requests, std::string servicesBaseUrl);
  ~StorageManager();
  StorageManager(const StorageManager&) = delete;
  StorageManager& operator=(const StorageManager&) = delete;

  // Keeps the values every command sends; with a storage session, the
  // outcome of creating one.
  Engine::Task<bool> Init(std::int64_t appId, std::string gameSessionToken, std::string userAccountSessionToken,
                          std::string appVersion, std::string deviceId, bool useStorageSession);
  Engine::Task<bool> CreateStorageSession();
  // True while the kept session is valid, and without a request while there is none.
  Engine::Task<bool> ValidateSession();
  // Makes and keeps a new save-state manager and gives the outcome of its `Init`.
  Engine::Task<bool> InitializeSaveStateManager(const Game::ITimeManager& timeProvider,
                                                std::vector<std::string> blobNames);
  // Null before `InitializeSaveStateManager`.
  Storage::SaveStateManager* SaveStateManager() const { return saveStateManager_.get(); }

  Engine::Task<SingleSignedUrlResult> GetSignedUrl(std::string blobName, Common::SignedUrlAction action,
                                                   std::string blobId, std::string subjectId, std::int64_t playerId);
  // The requests must stay where they are until the task completes: the
  // result's map points at them.
  Engine::Task<GetSignedUrlResult> GetSignedUrls(std::vector<DesiredUrl>& urls);

  // Fills the command's common fields and posts it to "/Storage".
  Engine::Task<StorageCommandResult> PostCommand(BaseStorageCommand& command);

  const std::string& StorageSessionId() const { return storageSessionId_; }

  Engine::Signal<> OnStorageSessionInvalidated;

 private:
  const Common::HttpRequestManager& requests_;
  std::string servicesBaseUrl_;
  std::int64_t appId_ = 0;
  std::string gameSessionToken_;
  std::string userSessionToken_;
  std::string appVersion_;
  std::string deviceId_;
  std::string storageSessionId_;
  std::unique_ptr<Storage::SaveStateManager> saveStateManager_;
  // False once the manager is gone: a request still out when a restart frees
  // it ends its flow without touching the manager.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Storage
