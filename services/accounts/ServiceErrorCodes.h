#pragma once

#include <cstdint>

namespace Vevidu::Services::Accounts {

// The codes every service client of the command pattern shares; each
// service's own class of codes derives from it and adds its own.
struct ServiceErrorCodes {
  static constexpr std::int32_t OK = 0;
  // The reply carried no integer "ErrorCode".
  static constexpr std::int32_t UnknownErrorCode = 1000;
  // The exchange failed after the worker's retries.
  static constexpr std::int32_t RequestTimedOutErrorCode = 1001;
  // Kept for the wire; no client produces it.
  static constexpr std::int32_t RequestParseError = 1002;
  // A reply arrived but could not be read.
  static constexpr std::int32_t ResponseParseError = 1003;
};

}  // namespace Vevidu::Services::Accounts
