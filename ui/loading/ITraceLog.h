#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Vevidu::Game {

// The remote trace log.
class ITraceLog {
 public:
  virtual ~ITraceLog() = default;
  virtual void Log(std::string_view message) = 0;
  // Uploads a whole log at once.
  virtual void ManualWrite(const std::vector<std::string>& lines) = 0;
};

}  // namespace Vevidu::Game
