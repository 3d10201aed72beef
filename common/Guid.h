#pragma once

#include <string>

namespace Vevidu::Common {

// Random (version 4) GUIDs as text: 32 lower-case hexadecimal digits grouped
// 8-4-4-4-12 by hyphens, 36 characters in all. Each thread draws from its own
// generator, seeded once from the system's entropy source.
class Guid {
 public:
  static std::string NewGuid();
};

}  // namespace Vevidu::Common
