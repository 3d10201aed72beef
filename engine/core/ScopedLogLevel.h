#pragma once

#include "engine/core/Logger.h"

namespace Engine {

// Sets the global minimum log level for a scope and gives the previous one
// back when the scope ends, also when a test's assertion ends it early, so
// that tests sharing a process see the level they started with.
class ScopedLogLevel {
 public:
  explicit ScopedLogLevel(LogLevel level) : previous_(Logger::MinimumLevel()) { Logger::SetMinimumLevel(level); }
  ~ScopedLogLevel() { Logger::SetMinimumLevel(previous_); }
  ScopedLogLevel(const ScopedLogLevel&) = delete;
  ScopedLogLevel& operator=(const ScopedLogLevel&) = delete;

 private:
  LogLevel previous_;
};

}  // namespace Engine
