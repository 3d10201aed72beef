#pragma once

#include <string>
#include <string_view>

namespace Vevidu::Common {

// The "Session-Id" header of the social and link services. Despite its name it
// is no session: it is an integrity tag over the exact body text sent, so a
// body changed on the way no longer matches. The salt is a build setting and
// never part of the source.
class BodyIntegrityTag {
 public:
  static constexpr std::string_view HeaderName = "Session-Id";

  // MD5 of the body, ":" and the salt, read as ASCII (the bodies our JSON
  // writer makes are pure ASCII), as 32 upper-case hexadecimal digits.
  static std::string Compute(std::string_view body, std::string_view salt);
};

}  // namespace Vevidu::Common
