#pragma once

#include "common/time/TimeSpan.h"

namespace Vevidu::Game {

// The developer's shift of the game clock, for the tools that move it.
class ITimeOffsetControl {
 public:
  virtual ~ITimeOffsetControl() = default;
  virtual Common::TimeSpan GetTimeOffset() = 0;
  virtual void SetTimeOffset(Common::TimeSpan timeOffset) = 0;
  virtual void ResetTimeOffset() = 0;
};

}  // namespace Vevidu::Game
