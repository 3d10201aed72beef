/*
 * Formats each line before taking the mutex, so writers hold it only while the deque changes, and
 * readers get their own copy.
 */
#include "app/core/MemoryLogSpool.h"

namespace Vevidu::Game {
namespace {

constexpr const char* LevelNames[] = {"Trace", "Debug", "Info", "Warn", "Error", "Fatal", "Off"};

}  // namespace

void MemoryLogSpool::Init() {
  const std::scoped_lock lock(mutex_);
  lines_.clear();
}

void MemoryLogSpool::Log(std::string_view logger, Engine::LogLevel level, std::string_view message) {
  std::string line = std::string("[") + LevelNames[static_cast<int>(level)] + "] [" + std::string(logger) + "] ";
  line += message;
  const std::scoped_lock lock(mutex_);
  if (lines_.size() == MaxLines) lines_.pop_front();
  lines_.push_back(std::move(line));
}

std::vector<std::string> MemoryLogSpool::GrabLogs() {
  const std::scoped_lock lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

}  // namespace Vevidu::Game
