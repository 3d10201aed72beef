#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "services/social/liveops/LiveOpsInstance.h"

namespace Vevidu::Services::Social {

class LiveOpsManager;

// The live-ops windows of one social initialisation, by id, in the order
// their ids first came; a later window of the same id replaces the earlier
// one in its place. Never refreshed.
class LiveOpsCatalog {
 public:
  // Reads every window that parses and drops the rest; always succeeds.
  bool Parse(const Common::JsonValue& raw, const LiveOpsManager& manager);

  // In catalogue order.
  const std::vector<std::unique_ptr<LiveOpsInstance>>& AllEvents() const { return events_; }
  const LiveOpsInstance* Find(std::int64_t uniqueId) const;
  // The game time at which it was read.
  Common::DateTime LoadedOn() const { return loadedOn_; }
  const LiveOpsManager* Manager() const { return manager_; }

  // The game clock as UTC; the epoch without a clock.
  Common::DateTime Now() const;

 private:
  const LiveOpsManager* manager_ = nullptr;
  std::vector<std::unique_ptr<LiveOpsInstance>> events_;
  std::unordered_map<std::int64_t, std::size_t> indexById_;
  Common::DateTime loadedOn_;
};

}  // namespace Vevidu::Services::Social
