#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/templates/application_version.pb.h"

namespace game {

// major.minor.build with the build zero-padded to at least three digits:
// 1.4.7 gives 1.4.007, 10.0.100 stays 10.0.100.
std::string ToVersionString(const ApplicationVersion& version);

// All three numbers are equal.
inline bool IsExactly(const ApplicationVersion& version, const ApplicationVersion& that) {
  return version.major_version() == that.major_version() && version.minor_version() == that.minor_version() &&
         version.build_version() == that.build_version();
}

// Not lower than `that`, comparing major, then minor, then build.
bool IsAtleast(const ApplicationVersion& version, const ApplicationVersion& that);
// Strictly later than `that`, in the same order.
bool IsAfter(const ApplicationVersion& version, const ApplicationVersion& that);

// Reads "major.minor.build" (further parts are ignored). Text that does not give
// three 32-bit integers logs an error and reads as 0.0.0.
ApplicationVersion ParseApplicationVersion(std::string_view text);
// The same, telling a version that did not parse (logged as above) apart from 0.0.0.
std::optional<ApplicationVersion> TryParseApplicationVersion(std::string_view text);

}  // namespace game
