#pragma once

#include <string>
#include <vector>

namespace Vevidu::Game {

// The local spool of recent log lines.
class ILogSpool {
 public:
  virtual ~ILogSpool() = default;
  // The last lines of the spool, oldest first; the spool goes on appending.
  virtual std::vector<std::string> GrabLogs() = 0;
};

}  // namespace Vevidu::Game
