#pragma once

#include <exception>
#include <string>

namespace Vevidu::Common {

class ExceptionUtils {
 public:
  // True for an I/O error of a full disk: its message holds "DISK FULL" in any
  // letter case (as GameFile raises it), or the system reported no space left.
  static bool IsHDFull(const std::exception& exception);

  // The exception's demangled type name ("std::runtime_error").
  static std::string TypeName(const std::exception& exception);

  // The exception's type name and message ("std::runtime_error: message"), as
  // error logs write it.
  static std::string FullText(const std::exception& exception);
};

}  // namespace Vevidu::Common
