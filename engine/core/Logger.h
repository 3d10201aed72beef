#pragma once

#include <concepts>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>
#include <spdlog/common.h>

namespace Engine {

enum class LogLevel { Trace, Debug, Info, Warn, Error, Fatal, Off };

// A named logger of the logging facility. Each class has its own, named by its
// full type name with dots ("Vevidu.Common.HttpRequestManager"). Every logger
// writes to the same appenders and honours one global minimum level.
class Logger {
 public:
  // The logger of that name; created on first use and kept for the process.
  static Logger& Get(std::string_view name);

  static void SetMinimumLevel(LogLevel level);
  static LogLevel MinimumLevel();

  // An appender receives every line at or above the minimum level and its
  // own level, of every logger. Its level is read when it is added: a line no
  // appender hears is not even formatted.
  static void AddAppender(spdlog::sink_ptr appender);
  static void RemoveAppender(const spdlog::sink_ptr& appender);
  // Sends lines to standard error as "- [Name] message" (on by default).
  static void EnableConsole(bool enabled);

  const std::string& Name() const { return name_; }
  // At or above the minimum level, and heard by an appender.
  bool IsEnabled(LogLevel level) const;

  void Log(LogLevel level, std::string_view message);
  void Trace(std::string_view message) { Log(LogLevel::Trace, message); }
  void Debug(std::string_view message) { Log(LogLevel::Debug, message); }
  void Info(std::string_view message) { Log(LogLevel::Info, message); }
  void Warn(std::string_view message) { Log(LogLevel::Warn, message); }
  void Error(std::string_view message) { Log(LogLevel::Error, message); }
  void Fatal(std::string_view message) { Log(LogLevel::Fatal, message); }

  // Formatted only when heard, and on the stack: a line that fits the
  // buffer's 500 bytes takes nothing from the heap.
  template <class... Args>
  void Logf(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    if (!IsEnabled(level)) return;
    fmt::memory_buffer line;
    fmt::format_to(std::back_inserter(line), format, std::forward<Args>(args)...);
    Write(level, std::string_view(line.data(), line.size()));
  }
  // The pieces, texts and integers, joined into one line the same way, with
  // no format to parse: for the lines that come with every command.
  template <class... Pieces>
  void Join(LogLevel level, const Pieces&... pieces) {
    if (IsEnabled(level)) JoinHeard(level, Text(pieces)...);
  }

  explicit Logger(std::string name);
  ~Logger();

 private:
  // A literal's length is taken where it is written, where the compiler
  // knows it, rather than counted on every line.
  template <class Piece>
  static decltype(auto) Text(const Piece& piece) {
    if constexpr (std::is_array_v<Piece>) {
      return std::string_view(piece);
    } else {
      return piece;
    }
  }
  template <class... Pieces>
  void JoinHeard(LogLevel level, const Pieces&... pieces) {
    fmt::memory_buffer line;
    (Append(line, pieces), ...);
    Write(level, std::string_view(line.data(), line.size()));
  }
  // A line known to be heard.
  void Write(LogLevel level, std::string_view message);

  static void Append(fmt::memory_buffer& line, std::string_view text) {
    line.append(text.data(), text.data() + text.size());
  }
  template <std::integral Integer>
  static void Append(fmt::memory_buffer& line, Integer number) {
    static_assert(!std::is_same_v<Integer, char> && !std::is_same_v<Integer, bool>, "a piece is a text or a number");
    const fmt::format_int digits(number);
    line.append(digits.data(), digits.data() + digits.size());
  }

  std::string name_;
};

spdlog::level::level_enum ToSpdlogLevel(LogLevel level);
LogLevel FromSpdlogLevel(spdlog::level::level_enum level);

}  // namespace Engine
