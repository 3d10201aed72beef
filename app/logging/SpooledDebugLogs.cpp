/*
 * Passes the log dialog's calls to the static functions of LogSpooler, lending the storage manager
 * to the link step and the request manager to the upload, so the object holds no log state of its
 * own.
 */
#include "app/logging/SpooledDebugLogs.h"

#include <utility>

#include "app/core/GameConstants.h"
#include "app/logging/LogSpooler.h"

namespace Vevidu::Game {

std::vector<std::string> SpooledDebugLogs::GrabLogs() { return LogSpooler::GrabLogs(); }
void SpooledDebugLogs::ClearLogs() { LogSpooler::ClearLogs(); }
Engine::LogLevel SpooledDebugLogs::MaxLogLevel() { return LogSpooler::MaxLogLevel(); }
void SpooledDebugLogs::SetMaxLogLevel(Engine::LogLevel level) { LogSpooler::SetMaxLogLevel(level); }

Engine::Task<bool> SpooledDebugLogs::LoadStorageLink(std::string blobId) {
  return LogSpooler::LoadStorageLink(storage_, std::move(blobId));
}

Engine::Task<bool> SpooledDebugLogs::UploadLogs() { return LogSpooler::UploadLogs(requests_); }

// The address without its signature.
std::string SpooledDebugLogs::GetLogFileUrl() {
  const auto link = LogSpooler::LogFileUrl();
  if (!link) return "";
  // Without a '?' find gives npos and substr keeps the whole address; "logs/a.txt?sig=1" becomes
  // "logs/a.txt".
  return link->FullUrl.substr(0, link->FullUrl.find('?'));
}

std::int64_t SpooledDebugLogs::AppId() const { return GameConstants::AppId; }

}  // namespace Vevidu::Game
