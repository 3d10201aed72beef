#pragma once

#include <exception>

namespace Vevidu::Common {

class ExceptionUtils {
 public:
  // True for an I/O error of a full disk: its message holds "DISK FULL" in any
  // letter case (as GameFile raises it), or the system reported no space left.
  static bool IsHDFull(const std::exception& exception);
};

}  // namespace Vevidu::Common
