#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "services/social/liveops/LiveOpsCatalog.h"

namespace Vevidu::Common {
class ITimeProvider;
}

namespace Vevidu::Services::Social {

class SocialManager;
struct InitSocialResult;

// The live-ops windows of the initial social reply ("LiveOpsInit") and what
// they change while open. Made anew at each social initialisation and never
// refreshed; windows move from upcoming to active to ended by the game clock
// alone. Without a catalogue (offline, or no usable block) it is disabled and
// every list is empty.
class LiveOpsManager {
 public:
  LiveOpsManager() = default;
  // Its catalogue points back at it.
  LiveOpsManager(const LiveOpsManager&) = delete;
  LiveOpsManager& operator=(const LiveOpsManager&) = delete;
  LiveOpsManager(LiveOpsManager&&) = delete;
  LiveOpsManager& operator=(LiveOpsManager&&) = delete;
  ~LiveOpsManager() = default;

  // Whether a catalogue was loaded. Completes at once; a fault while reading faults the task.
  Engine::Task<bool> Init(SocialManager& socialManager, const InitSocialResult& result,
                          const Common::ITimeProvider* timeProvider);
  void InitDisabled();

  bool IsEnabled() const { return isEnabled_; }
  bool IsInitialized() const { return isInitialized_; }
  const LiveOpsCatalog* Catalog() const { return catalog_.get(); }
  const Common::ITimeProvider* TimeProvider() const { return timeProvider_; }
  SocialManager* Social() const { return socialManager_; }

  // Null when unknown or without a catalogue.
  const LiveOpsInstance* GetLiveOpsInstanceById(std::int64_t eventId) const;
  // New lists in catalogue order, against the game clock now.
  std::vector<const LiveOpsInstance*> GetCurrentActiveEvents() const;
  std::vector<const LiveOpsInstance*> GetEndedEvents() const;
  std::vector<const LiveOpsInstance*> GetUpcomingEvents() const;

 private:
  template <class Keep>
  std::vector<const LiveOpsInstance*> Select(Keep keep) const;

  SocialManager* socialManager_ = nullptr;
  const Common::ITimeProvider* timeProvider_ = nullptr;
  std::unique_ptr<LiveOpsCatalog> catalog_;
  bool isEnabled_ = false;
  bool isInitialized_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
