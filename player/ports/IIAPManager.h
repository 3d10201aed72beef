#pragma once

#include "engine/core/Task.h"

namespace Platform::Attribution {
struct AdjustAttribution;
}

namespace Vevidu::Game {

// The store purchase manager as the start-up sees it: its initialisation
// registers the purchasable products with the app store and connects to it.
class IIAPManager {
 public:
  virtual ~IIAPManager() = default;
  virtual void PreInit() = 0;
  // Ends when the store connection is ready; faults when the store refuses
  // it; never ends while the store does not answer.
  virtual Engine::Task<void> Init() = 0;
  // Each new install attribution; no store of this build uses it.
  virtual void ReceiveAdjustAttributionInformation(const Platform::Attribution::AdjustAttribution& /*attribution*/) {}
};

}  // namespace Vevidu::Game
