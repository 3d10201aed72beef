#pragma once

#include <stdexcept>
#include <string>

namespace Tessel {

// The pack to open is not there; the message is the path followed by "did not exist".
class TesselFileNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The bytes of a pack do not hold what its counts and lengths state.
class TesselReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A change to a pack that the pack does not allow (immutable, duplicate id, missing source file).
class TesselInvalidOperation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

}  // namespace Tessel
