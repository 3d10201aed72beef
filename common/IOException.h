#pragma once

#include <stdexcept>
#include <string>

namespace Vevidu::Common {

// A file operation failed in a way the game reports by message, such as a
// full disk ("Disk full. Path ...").
class IOException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Vevidu::Common
