#include "engine/core/Logger.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include <spdlog/logger.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include "engine/core/Console.h"

namespace Engine {

namespace {

struct Facility {
  std::mutex mutex;
  std::mutex appendersMutex;
  std::map<std::string, std::unique_ptr<Logger>, std::less<>> loggers;
  std::shared_ptr<spdlog::sinks::dist_sink_mt> appenders = std::make_shared<spdlog::sinks::dist_sink_mt>();
  spdlog::sink_ptr console;
  LogLevel minimum = LogLevel::Info;
  // The lowest level an appender hears; Off while none is attached.
  std::atomic<LogLevel> heard = LogLevel::Off;

  Facility() {
    console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    console->set_pattern("- [%n] %v");
    ChangeAppenders([this](auto& attached) {
      attached.add_sink(console);
      attached.add_sink(Console::LoggingFeed());
    });
  }

  // The appender list changes only here, under its own lock (an appender
  // may ask for a logger while it writes), so reading it here races with no change.
  template <class Change>
  void ChangeAppenders(Change&& change) {
    std::lock_guard lock(appendersMutex);
    change(*appenders);
    auto lowest = spdlog::level::off;
    for (const auto& appender : appenders->sinks()) lowest = std::min(lowest, appender->level());
    heard = FromSpdlogLevel(lowest);
  }
};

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

Logger::Logger(std::string name)
    : name_(std::move(name)), logger_(std::make_shared<spdlog::logger>(name_, TheFacility().appenders)) {
  logger_->set_level(spdlog::level::trace);
}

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
  TheFacility().ChangeAppenders([&appender](auto& appenders) { appenders.add_sink(std::move(appender)); });
}

void Logger::RemoveAppender(const spdlog::sink_ptr& appender) {
  TheFacility().ChangeAppenders([&appender](auto& appenders) { appenders.remove_sink(appender); });
}

void Logger::EnableConsole(bool enabled) {
  auto& facility = TheFacility();
  facility.ChangeAppenders([&facility, enabled](auto& appenders) {
    appenders.remove_sink(facility.console);
    if (enabled) appenders.add_sink(facility.console);
  });
}

bool Logger::IsEnabled(LogLevel level) const {
  const auto& facility = TheFacility();
  return level != LogLevel::Off && level >= facility.minimum && level >= facility.heard.load(std::memory_order_relaxed);
}

void Logger::Log(LogLevel level, std::string_view message) {
  if (!IsEnabled(level)) return;
  // The line as it is, not a format of it: nothing to parse or copy before the appenders.
  logger_->log(ToSpdlogLevel(level), spdlog::string_view_t(message.data(), message.size()));
}

}  // namespace Engine
