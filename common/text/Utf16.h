#pragma once

#include <string>
#include <string_view>

namespace Vevidu::Common {

// Conversions between the UTF-8 text of the code base and UTF-16 code units.
// Ill-formed input never fails: each bad sequence becomes U+FFFD.
class Utf16 {
 public:
  static std::u16string FromUtf8(std::string_view text);
  // Unpaired surrogates become U+FFFD.
  static std::string ToUtf8(std::u16string_view text);
};

}  // namespace Vevidu::Common
