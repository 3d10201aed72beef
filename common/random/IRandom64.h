#pragma once

#include <cstdint>

namespace Vevidu::Common {

// A generator that also gives whole 64-bit values.
class IRandom64 {
 public:
  virtual ~IRandom64() = default;

  virtual std::uint64_t Generate64() = 0;
};

}  // namespace Vevidu::Common
