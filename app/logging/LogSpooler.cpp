/*
 * Appends log lines to one text file and hands its tail back to readers and to an upload. Both Log
 * overloads filter and format a line for Write, which drops it unless Init, GrabLogs or ClearLogs
 * has left a stream open and no write has failed. Those three close and reopen the stream under
 * one mutex, so a line lands before or after the swap. The upload link lives apart:
 * LoadStorageLink sets it and UploadLogs needs it. All of this state is shared by the whole
 * process.
 */
#include "app/logging/LogSpooler.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <atomic>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>

#include "common/net/HttpRequestManager.h"
#include "common/text/CultureInfo.h"
#include "common/time/DateTime.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/device/Files.h"
#include "engine/device/Prefs.h"
#include "services/storage/StorageManager.h"

namespace Vevidu::Game {
namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The mutex guards the stream and isPanicked. It is recursive because Init, GrabLogs and ClearLogs
// hold it while calling CloseStreamIfOpen, which locks it again.
struct State {
  std::recursive_mutex mutex;
  std::optional<std::ofstream> stream;
  bool isPanicked = false;
  // Read from the preference at Init and on each set, so other threads need not touch the store.
  std::atomic<Engine::LogLevel> maxLevel{Engine::LogLevel::Error};
};

State& Spooler() {
  static State state;
  return state;
}

// The levels as the preference stores them: On 0, Trace 1 ... Error 5, Fatal 6, Off 7.
int StoredLevel(Engine::LogLevel level) { return static_cast<int>(level) + 1; }

// The names stand in the enum's numeric order, from 0 for Trace, so a new level needs its name at
// the same position.
std::string_view LevelName(Engine::LogLevel level) {
  static constexpr std::array<std::string_view, 7> names{"Trace", "Debug", "Info", "Warn", "Error", "Fatal", "Off"};
  return names.at(static_cast<std::size_t>(level));
}

std::string_view ConsoleName(LogSpooler::ConsoleType type) {
  switch (type) {
    case LogSpooler::ConsoleType::Error: return "Error";
    case LogSpooler::ConsoleType::Assert: return "Assert";
    case LogSpooler::ConsoleType::Exception: return "Exception";
    case LogSpooler::ConsoleType::Warning: return "Warning";
    case LogSpooler::ConsoleType::Log: return "Log";
  }
  return "Log";
}

// "Sun, 20 Dec 2026 13:24:00 GMT".
std::string Rfc1123(const Common::DateTime& utc) {
  static constexpr std::array<std::string_view, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<std::string_view, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // Fixed English tables keep the device culture out of the stamp. DayOfWeek counts from Sunday as
  // 0, while Month counts from 1, so December, 12, takes entry 11.
  return fmt::format("{}, {:02} {} {:04} {:02}:{:02}:{:02} GMT", days.at(static_cast<std::size_t>(utc.DayOfWeek())),
                     utc.Day(), months.at(static_cast<std::size_t>(utc.Month() - 1)), utc.Year(), utc.Hour(),
                     utc.Minute(), utc.Second());
}

// Takes no lock, so the caller must hold the spooler's mutex. Existence is tested before the open,
// which creates the file; afterwards a new file could not be told from an old one that already has
// its mark. A failed open leaves the stream empty and throws.
void OpenForAppending() {
  auto& state = Spooler();
  const bool fresh = !std::filesystem::exists(LogSpooler::LogPath());
  state.stream.emplace(LogSpooler::LogPath(), std::ios::binary | std::ios::app);
  if (!*state.stream) {
    state.stream.reset();
    throw std::runtime_error("cannot open " + LogSpooler::LogPath().string());
  }
  if (fresh) *state.stream << Utf8Bom;
}

void Write(const std::string& text) {
  auto& state = Spooler();
  const std::lock_guard lock(state.mutex);
  if (state.isPanicked || !state.stream) return;
  *state.stream << text;
  // Flushed at each line, so that a crash of the process loses none already written and a failure
  // shows at once in the check below.
  state.stream->flush();
  if (!*state.stream) state.isPanicked = true;
}

class SpoolView final : public ILocalLogSpool {
 public:
  void Init() override { LogSpooler::Init(); }
  void Log(std::string_view logger, Engine::LogLevel level, std::string_view message) override {
    LogSpooler::Log(logger, level, message);
  }
  std::vector<std::string> GrabLogs() override { return LogSpooler::GrabLogs(); }
};

// Separate from the file's mutex, so reading the link does not wait while GrabLogs reads the file.
// It is not recursive: code holding it must not call LogFileUrl or ClearLogFileUrl.
std::mutex& LinkMutex() {
  static std::mutex mutex;
  return mutex;
}

std::optional<Common::StorageUrl>& Link() {
  static std::optional<Common::StorageUrl> link;
  return link;
}

}  // namespace

Engine::Task<bool> LogSpooler::LoadStorageLink(Services::Storage::StorageManager& storage, std::string overrideBlobId) {
  std::string blobId = std::move(overrideBlobId);
  if (blobId.empty()) {
    blobId = Common::CultureInfo::CurrentCulture().FormatShortDate(Common::DateTime::UtcNow());
    // A short date such as 12/20/2026 becomes the id 12_20_2026.
    std::replace(blobId.begin(), blobId.end(), '/', '_');
  }
  const auto result = co_await storage.GetSignedUrl("LogFile", Common::SignedUrlAction::Post, blobId, "", 0);
  if (!result.Successful) co_return false;
  {
    // Released before the return, which resumes the waiter at once: one that
    // reads the link would otherwise wait on this lock for ever.
    const std::scoped_lock lock(LinkMutex());
    Link() = result.StorageUrl;
  }
  co_return true;
}

std::optional<Common::StorageUrl> LogSpooler::LogFileUrl() {
  const std::scoped_lock lock(LinkMutex());
  return Link();
}

// Without a link nothing is read: the file stays untouched, even when empty.
Engine::Task<bool> LogSpooler::UploadLogs(const Common::HttpRequestManager& requests) {
  const std::optional<Common::StorageUrl> link = LogFileUrl();
  if (!link) co_return false;
  const std::vector<std::string> lines = GrabLogs();
  std::string text;
  // GrabLogs split the text at its line breaks, so joining restores it: "a", "b" and "" become
  // "a\nb\n". A cleared file gives a single empty string and so an empty text.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  if (text.empty()) co_return true;
  Common::HttpRequestManager::Bytes body(text.begin(), text.end());
  const Common::HttpResponse response = co_await requests.Execute(*link, std::move(body));
  co_return response.Success;
}

void LogSpooler::ClearLogFileUrl() {
  const std::scoped_lock lock(LinkMutex());
  Link().reset();
}

std::filesystem::path LogSpooler::LogPath() { return Engine::Files::PersistentDataPath() / FileName; }

void LogSpooler::Init() {
  auto& state = Spooler();
  const std::lock_guard lock(state.mutex);
  state.isPanicked = false;
  CloseStreamIfOpen();
  try {
    const int day = Common::DateTimeExtensions::DayIndex(Common::DateTime::UtcNow());
    auto& prefs = Engine::Prefs::Device();
    if (day != prefs.GetInt(LogDayIndexKey, 0)) {
      std::filesystem::remove(LogPath());
      // Stored only after the removal, so that a removal that throws is tried again at the next
      // Init. A missing file does not throw.
      prefs.SetInt(LogDayIndexKey, day);
    }
    state.maxLevel = MaxLogLevel();
    OpenForAppending();
  } catch (const std::exception& error) {
    state.stream.reset();
    std::cerr << "Failed to setup log spooler " << error.what() << std::endl;
  }
}

void LogSpooler::Log(std::string_view /*logger*/, Engine::LogLevel level, std::string_view message) {
  // Off stores as 7, above Fatal's 6, so it shuts out Fatal too. With Error, 5, a Warn of 4 is
  // dropped and an Error passes.
  if (StoredLevel(level) < StoredLevel(Spooler().maxLevel.load())) return;
  Write(fmt::format("{} - {} - {}\n", Rfc1123(Common::DateTime::UtcNow()), LevelName(level), message));
}

void LogSpooler::Log(std::string_view condition, std::string_view stacktrace, ConsoleType type) {
  if (type == ConsoleType::Warning || type == ConsoleType::Log) return;
  Write(fmt::format("{} - {} - {}\n{}", Rfc1123(Common::DateTime::UtcNow()), ConsoleName(type), condition, stacktrace));
}

// A stored 5 gives Error, and so does 261, which is 0x105 with the low byte 5; 0 and 1 both give
// Trace.
Engine::LogLevel LogSpooler::MaxLogLevel() {
  const int stored = Engine::Prefs::Device().GetInt(MaxLogLevelKey, -1);
  if (stored == -1) return Engine::LogLevel::Error;
  // Only the low byte counts; "On" writes everything.
  const int level = stored & 0xFF;
  if (level <= 1) return Engine::LogLevel::Trace;
  if (level >= 7) return Engine::LogLevel::Off;
  return static_cast<Engine::LogLevel>(level - 1);
}

void LogSpooler::SetMaxLogLevel(Engine::LogLevel level) {
  Engine::Prefs::Device().SetInt(MaxLogLevelKey, StoredLevel(level));
  Spooler().maxLevel = level;
}

void LogSpooler::CloseStreamIfOpen() {
  auto& state = Spooler();
  const std::lock_guard lock(state.mutex);
  if (!state.stream) return;
  state.stream->flush();
  state.stream.reset();
}

// Walks back from the last byte and cuts after the separator that brings the count to
// numberOfTokens. For "a\nb\nc\n" and 2, the breaks after c and b are counted and "c\n" is
// returned. A numberOfTokens of 0 is never met, so the whole text comes back; an unreadable file
// gives an empty string.
std::string LogSpooler::ReadEndTokens(const std::filesystem::path& path, int numberOfTokens, char tokenSeparator) {
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int count = 0;
  for (std::size_t back = 1; back < text.size(); ++back) {
    const std::size_t at = text.size() - back;
    if (text[at] != tokenSeparator) continue;
    if (++count == numberOfTokens) return text.substr(at + 1);
  }
  return text;
}

std::vector<std::string> LogSpooler::GrabLogs() {
  // Held throughout, so a Write from another thread waits for the reopened stream instead of
  // finding none and dropping its line.
  const std::lock_guard lock(Spooler().mutex);
  CloseStreamIfOpen();
  std::string text = ReadEndTokens(LogPath(), 1000, '\n');
  if (text.starts_with(Utf8Bom)) text.erase(0, Utf8Bom.size());
  std::cerr << "Fetched " << text.size() << " from local log file " << LogPath().string() << std::endl;
  try {
    OpenForAppending();
  } catch (const std::exception&) {
    Spooler().isPanicked = true;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // What follows the last break, empty when the text ends in one, so the result has at least one
  // element.
  lines.push_back(text.substr(start));
  return lines;
}

void LogSpooler::ClearLogs() {
  const std::lock_guard lock(Spooler().mutex);
  CloseStreamIfOpen();
  std::error_code ignored;
  // A removal that fails is passed over, and the old file is then appended to.
  std::filesystem::remove(LogPath(), ignored);
  try {
    OpenForAppending();
  } catch (const std::exception&) {
    Spooler().isPanicked = true;
  }
}

ILocalLogSpool& LogSpooler::Spool() {
  static SpoolView view;
  return view;
}

}  // namespace Vevidu::Game
