#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Vevidu::Common {

// Hexadecimal digests, two digits a byte, no separators.
class HashUtils {
 public:
  // The text as 7-bit ASCII: each UTF-16 unit outside it hashes as "?", so a
  // character beyond the Basic Multilingual Plane counts twice. Upper case.
  static std::string CreateMD5(std::string_view input);
  // Upper case.
  static std::string CreateMD5(std::span<const std::uint8_t> inputBytes);
  // Of the UTF-8 bytes; lower case.
  static std::string SHA256(std::string_view data);
  // Of the UTF-8 bytes; lower case.
  static std::string SHA1(std::string_view data);
};

}  // namespace Vevidu::Common
