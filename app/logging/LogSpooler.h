#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ILocalLogSpool.h"
#include "common/net/StorageUrl.h"
#include "engine/core/Logger.h"
#include "engine/core/Task.h"

namespace Vevidu::Common {
class HttpRequestManager;
}

namespace Vevidu::Services::Storage {
class StorageManager;
}

namespace Vevidu::Game {

// The device's recent serious log lines in "RecentLogs.txt" under the data
// directory, for the developer log, the panic popup's upload and support.
// The file starts afresh on the first start of each UTC day; lines below the
// preferred level ("MaxLogLevel", Error unless changed) are not written. A
// failed write stops all writing until the next Init. Lines may come from
// any thread.
class LogSpooler {
 public:
  static constexpr const char* FileName = "RecentLogs.txt";
  static constexpr const char* LogDayIndexKey = "LogDayIndex";
  static constexpr const char* MaxLogLevelKey = "MaxLogLevel";
  // The console's message types.
  enum class ConsoleType { Error, Assert, Warning, Log, Exception };

  // Opens the file for this run, deleting the file of an earlier UTC day.
  static void Init();
  // One line of the logging facility, at or above the preferred level.
  static void Log(std::string_view logger, Engine::LogLevel level, std::string_view message);
  // One console message with its stack trace; warnings and plain logs are not kept.
  static void Log(std::string_view condition, std::string_view stacktrace, ConsoleType type);

  static Engine::LogLevel MaxLogLevel();
  static void SetMaxLogLevel(Engine::LogLevel level);
  static std::filesystem::path LogPath();
  static void CloseStreamIfOpen();
  // The last lines of the file (after the 1000th line break from its end).
  static std::vector<std::string> GrabLogs();
  static void ClearLogs();
  // The file's tail after `numberOfTokens` separators counted from its end;
  // the whole file when it has fewer. The first byte is never examined.
  static std::string ReadEndTokens(const std::filesystem::path& path, int numberOfTokens, char tokenSeparator);

  // Asks the storage service for the file's upload link, under today's UTC
  // date in the device culture's short form ("/" made "_") unless an id is
  // given. False keeps the earlier link.
  static Engine::Task<bool> LoadStorageLink(Services::Storage::StorageManager& storage, std::string overrideBlobId);
  static std::optional<Common::StorageUrl> LogFileUrl();
  // Sends the last lines as UTF-8 text to the loaded link; an empty file
  // sends nothing and counts as done. False without a link or on a failed send.
  static Engine::Task<bool> UploadLogs(const Common::HttpRequestManager& requests);
  static void ClearLogFileUrl();

  // The spool as the main game feeds it and the panic popup reads it.
  static ILocalLogSpool& Spool();
};

}  // namespace Vevidu::Game
