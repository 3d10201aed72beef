#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Game {

// A three-part content or app version, as far as the content store needs it:
// the numbers and their display form. It stands in for the application
// shell's version record until that record exists.
struct ApplicationVersion {
  std::int32_t MajorVersion = 0;
  std::int32_t MinorVersion = 0;
  std::int32_t BuildVersion = 0;

  // major.minor.build with the build zero-padded to three digits: 1.4.7 gives 1.4.007.
  std::string ToVersionString() const;
  bool IsExactly(const ApplicationVersion& that) const {
    return MajorVersion == that.MajorVersion && MinorVersion == that.MinorVersion && BuildVersion == that.BuildVersion;
  }
};

}  // namespace Vevidu::Game
