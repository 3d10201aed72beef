#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <spdlog/common.h>

namespace spdlog {
class logger;
}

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

  // An appender receives every line at or above the minimum level, of every logger.
  static void AddAppender(spdlog::sink_ptr appender);
  static void RemoveAppender(const spdlog::sink_ptr& appender);
  // Sends lines to standard error as "- [Name] message" (on by default).
  static void EnableConsole(bool enabled);

  const std::string& Name() const { return name_; }
  bool IsEnabled(LogLevel level) const;

  void Log(LogLevel level, std::string_view message);
  void Trace(std::string_view message) { Log(LogLevel::Trace, message); }
  void Debug(std::string_view message) { Log(LogLevel::Debug, message); }
  void Info(std::string_view message) { Log(LogLevel::Info, message); }
  void Warn(std::string_view message) { Log(LogLevel::Warn, message); }
  void Error(std::string_view message) { Log(LogLevel::Error, message); }
  void Fatal(std::string_view message) { Log(LogLevel::Fatal, message); }

  template <class... Args>
  void Logf(LogLevel level, fmt::format_string<Args...> format, Args&&... args) {
    if (IsEnabled(level)) Log(level, fmt::format(format, std::forward<Args>(args)...));
  }

  explicit Logger(std::string name);
  ~Logger();

 private:
  std::string name_;
  std::shared_ptr<spdlog::logger> logger_;
};

spdlog::level::level_enum ToSpdlogLevel(LogLevel level);
LogLevel FromSpdlogLevel(spdlog::level::level_enum level);

}  // namespace Engine
