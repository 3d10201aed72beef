#include "engine/core/Logger.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

#include <spdlog/details/log_msg.h>
#include <spdlog/details/os.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "engine/core/Console.h"

namespace Engine {

namespace {

// The id the logging library gives the thread, kept here: asking the library
// for it costs a call into its shared object and a lookup of its own
// thread-local copy on every line.
std::size_t ThreadId() {
  thread_local const std::size_t id = spdlog::details::os::thread_id();
  return id;
}

struct Facility {
  std::mutex mutex;
  // Guards the appender list, and every line written to it: an appender hears
  // one line at a time, in the order the lines took the lock.
  std::mutex appendersMutex;
  std::vector<spdlog::sink_ptr> appenders;
  std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers;
  spdlog::sink_ptr console;
  LogLevel minimum = LogLevel::Info;
  // The lowest level an appender hears; Off while none is attached.
  std::atomic<LogLevel> heard = LogLevel::Off;

  Facility() {
    console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    console->set_pattern("- [%n] %v");
    ChangeAppenders([this](auto& attached) {
      attached.push_back(console);
      attached.push_back(Console::LoggingFeed());
    });
  }

  // The appender list changes only here, under its lock (an appender may ask
  // for a logger while it writes, which takes the other lock).
  template <class Change>
  void ChangeAppenders(Change&& change) {
    std::lock_guard lock(appendersMutex);
    change(appenders);
    auto lowest = spdlog::level::off;
    for (const auto& appender : appenders) lowest = std::min(lowest, appender->level());
    heard = FromSpdlogLevel(lowest);
  }

  // Straight to the appenders that hear the level: a line is not copied or
  // formatted on its way to them.
  void Write(const std::string& name, LogLevel level, std::string_view message) {
    spdlog::details::log_msg line;
    line.logger_name = spdlog::string_view_t(name.data(), name.size());
    line.level = ToSpdlogLevel(level);
    line.time = spdlog::log_clock::now();
    line.thread_id = ThreadId();
    line.payload = spdlog::string_view_t(message.data(), message.size());
    std::lock_guard lock(appendersMutex);
    try {
      for (const auto& appender : appenders) {
        if (appender->should_log(line.level)) appender->log(line);
      }
    } catch (const std::exception& error) {
      // An appender that fails costs the line, never its caller.
      std::fprintf(stderr, "[*** LOG ERROR ***] [%s] %s\n", name.c_str(), error.what());
    }
  }
};

void Remove(std::vector<spdlog::sink_ptr>& appenders, const spdlog::sink_ptr& appender) {
  appenders.erase(std::remove(appenders.begin(), appenders.end(), appender), appenders.end());
}

Facility& TheFacility() {
  static Facility facility;
  return facility;
}

}  // namespace

spdlog::level::level_enum ToSpdlogLevel(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return spdlog::level::trace;
    case LogLevel::Debug: return spdlog::level::debug;
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warn: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Fatal: return spdlog::level::critical;
    case LogLevel::Off: return spdlog::level::off;
  }
  return spdlog::level::off;
}

LogLevel FromSpdlogLevel(spdlog::level::level_enum level) {
  switch (level) {
    case spdlog::level::trace: return LogLevel::Trace;
    case spdlog::level::debug: return LogLevel::Debug;
    case spdlog::level::info: return LogLevel::Info;
    case spdlog::level::warn: return LogLevel::Warn;
    case spdlog::level::err: return LogLevel::Error;
    case spdlog::level::critical: return LogLevel::Fatal;
    default: return LogLevel::Off;
  }
}

Logger::Logger(std::string name) : name_(std::move(name)) {}

Logger::~Logger() = default;

Logger& Logger::Get(std::string_view name) {
  auto& facility = TheFacility();
  std::lock_guard lock(facility.mutex);
  auto found = facility.loggers.find(name);
  if (found == facility.loggers.end()) {
    found = facility.loggers.emplace(std::string(name), std::make_unique<Logger>(std::string(name))).first;
  }
  return *found->second;
}

void Logger::SetMinimumLevel(LogLevel level) { TheFacility().minimum = level; }
LogLevel Logger::MinimumLevel() { return TheFacility().minimum; }

void Logger::AddAppender(spdlog::sink_ptr appender) {
  TheFacility().ChangeAppenders([&appender](auto& appenders) { appenders.push_back(std::move(appender)); });
}

void Logger::RemoveAppender(const spdlog::sink_ptr& appender) {
  TheFacility().ChangeAppenders([&appender](auto& appenders) { Remove(appenders, appender); });
}

void Logger::EnableConsole(bool enabled) {
  auto& facility = TheFacility();
  facility.ChangeAppenders([&facility, enabled](auto& appenders) {
    Remove(appenders, facility.console);
    if (enabled) appenders.push_back(facility.console);
  });
}

bool Logger::IsEnabled(LogLevel level) const {
  const auto& facility = TheFacility();
  return level != LogLevel::Off && level >= facility.minimum && level >= facility.heard.load(std::memory_order_relaxed);
}

void Logger::Log(LogLevel level, std::string_view message) {
  if (IsEnabled(level)) Write(level, message);
}

void Logger::Write(LogLevel level, std::string_view message) { TheFacility().Write(name_, level, message); }

}  // namespace Engine
