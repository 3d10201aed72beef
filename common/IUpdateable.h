#pragma once

namespace Vevidu::Common {

// Periodic work that the UpdateManager runs at the item's own interval.
class IUpdateable {
 public:
  virtual ~IUpdateable() = default;

  virtual void Update() = 0;
  // Seconds of real time between runs; read anew every frame, so it may change at run time.
  virtual float UpdateFrequencySeconds() const = 0;
};

}  // namespace Vevidu::Common
