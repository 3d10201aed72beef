#pragma once

#include "common/time/DateTime.h"

namespace Vevidu::Common {

// The game clock as the service clients see it: server-synchronised time
// without the developer's offset.
class ITimeProvider {
 public:
  virtual ~ITimeProvider() = default;
  // A UTC instant.
  virtual DateTime GetGameTime() const = 0;
};

}  // namespace Vevidu::Common
