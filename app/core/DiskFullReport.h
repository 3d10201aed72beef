#pragma once

#include <exception>

namespace Vevidu::Game {

class BaseDependencyAction;

// The content steps' answer to a full disk: fails `step` with the System
// disk-full texts and a restart when `error` is an I/O error of a full disk,
// and rethrows every other error for the executor to report.
class DiskFullReport {
 public:
  static void FailOrRethrow(BaseDependencyAction& step, const std::exception_ptr& error);
};

}  // namespace Vevidu::Game
