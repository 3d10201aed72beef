#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/core/Task.h"

namespace Vevidu::Game {

// The device's local log file as the developer's log dialog reads, clears
// and uploads it; the shell installs the one over its log spooler.
class IDebugLogs {
 public:
  virtual ~IDebugLogs() = default;
  // The last 1000 lines.
  virtual std::vector<std::string> GrabLogs() = 0;
  virtual void ClearLogs() = 0;
  virtual Engine::LogLevel MaxLogLevel() = 0;
  virtual void SetMaxLogLevel(Engine::LogLevel level) = 0;
  // Asks the storage service for the signed upload address of that blob id.
  virtual Engine::Task<bool> LoadStorageLink(std::string blobId) = 0;
  // Sends the last lines to the loaded address.
  virtual Engine::Task<bool> UploadLogs() = 0;
  virtual std::string GetLogFileUrl() = 0;
  virtual std::int64_t AppId() const = 0;

  static IDebugLogs* Installed();
  static void Install(IDebugLogs* logs);
};

}  // namespace Vevidu::Game
