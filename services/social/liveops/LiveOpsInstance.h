#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"
#include "services/social/liveops/BaseLiveOpsEffect.h"

namespace Vevidu::Services::Social {

class LiveOpsCatalog;

// One server-scheduled window with its effects. Upcoming until `StartsOn`,
// ended from `EndsOn`, active between, all by the game clock at the moment
// asked; the two dates are not compared, so a window that ends before it
// starts is never active.
class LiveOpsInstance {
 public:
  LiveOpsInstance() = default;
  LiveOpsInstance(const LiveOpsInstance&) = delete;
  LiveOpsInstance& operator=(const LiveOpsInstance&) = delete;
  LiveOpsInstance(LiveOpsInstance&&) = delete;
  LiveOpsInstance& operator=(LiveOpsInstance&&) = delete;
  ~LiveOpsInstance() = default;

  // False, after its log line, when any key or effect fails; the effects are
  // told they parsed only when the whole instance did.
  bool Parse(const Common::JsonValue& raw, const LiveOpsCatalog& containingCatalog);

  std::int64_t UniqueId() const { return uniqueId_; }
  Common::DateTime StartsOn() const { return startsOn_; }
  Common::DateTime EndsOn() const { return endsOn_; }
  const std::string& TemplateName() const { return templateName_; }
  const std::vector<std::unique_ptr<BaseLiveOpsEffect>>& Effects() const { return effects_; }

  bool HasStarted() const { return startsOn_ <= Now(); }
  bool HasEnded() const { return endsOn_ <= Now(); }
  // Negative once the moment has passed.
  Common::TimeSpan TimeRemainingToStart() const { return startsOn_ - Now(); }
  Common::TimeSpan TimeRemainingToEnd() const { return endsOn_ - Now(); }

 private:
  Common::DateTime Now() const;
  bool ParseEffects(const Common::JsonValue& raw);

  const LiveOpsCatalog* catalog_ = nullptr;
  std::int64_t uniqueId_ = -1;
  Common::DateTime startsOn_;
  Common::DateTime endsOn_;
  std::string templateName_;
  std::vector<std::unique_ptr<BaseLiveOpsEffect>> effects_;
};

}  // namespace Vevidu::Services::Social
