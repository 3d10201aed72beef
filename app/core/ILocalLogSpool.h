#pragma once

#include <string_view>

#include "engine/core/Logger.h"
#include "ui/loading/ILogSpool.h"

namespace Vevidu::Game {

// The local spool of recent log lines that every line of the app passes
// through, whatever is sampled away before the console. Log may be called on
// any thread.
class ILocalLogSpool : public ILogSpool {
 public:
  virtual void Init() = 0;
  virtual void Log(std::string_view logger, Engine::LogLevel level, std::string_view message) = 0;
};

}  // namespace Vevidu::Game
