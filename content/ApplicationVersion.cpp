/*
 * Pads the build to at least three digits; longer builds stay whole, as in 1.4.1234.
 */
#include "content/ApplicationVersion.h"

#include <fmt/format.h>

namespace Vevidu::Game {

std::string ApplicationVersion::ToVersionString() const {
  return fmt::format("{}.{}.{:03}", MajorVersion, MinorVersion, BuildVersion);
}

}  // namespace Vevidu::Game
