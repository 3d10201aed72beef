/*
 * Formats a version with its build padded to three digits: 1, 4, 7 gives "1.4.007".
 */
#include "schema/game/ApplicationVersion.h"

#include <fmt/format.h>

namespace game {

std::string ToVersionString(const ApplicationVersion& version) {
  return fmt::format("{}.{}.{:03}", version.major_version(), version.minor_version(), version.build_version());
}

}  // namespace game
