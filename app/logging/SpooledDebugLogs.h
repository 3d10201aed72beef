#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/devtools/IDebugLogs.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::Storage {
class StorageManager;
}

namespace Vevidu::Game {

// The developer log dialog's view of the local log file: the log spooler,
// uploading through the run's storage client.
class SpooledDebugLogs : public IDebugLogs {
 public:
  SpooledDebugLogs(Services::Storage::StorageManager& storage, const Common::HttpRequestManager& requests)
      : storage_(storage), requests_(requests) {}

  std::vector<std::string> GrabLogs() override;
  void ClearLogs() override;
  Engine::LogLevel MaxLogLevel() override;
  void SetMaxLogLevel(Engine::LogLevel level) override;
  Engine::Task<bool> LoadStorageLink(std::string blobId) override;
  Engine::Task<bool> UploadLogs() override;
  std::string GetLogFileUrl() override;
  std::int64_t AppId() const override;

 private:
  Services::Storage::StorageManager& storage_;
  const Common::HttpRequestManager& requests_;
};

}  // namespace Vevidu::Game
