#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ILocalLogSpool.h"

namespace Vevidu::Game {

// Keeps the last lines in memory until the local log file takes over: a
// bounded spool, oldest lines dropped first. Init starts it empty.
class MemoryLogSpool final : public ILocalLogSpool {
 public:
  static constexpr std::size_t MaxLines = 1000;

  void Init() override;
  void Log(std::string_view logger, Engine::LogLevel level, std::string_view message) override;
  std::vector<std::string> GrabLogs() override;

 private:
  std::mutex mutex_;
  std::deque<std::string> lines_;
};

}  // namespace Vevidu::Game
