/*
 * Turns the raw catalogue into a list of owned windows and finds them by id through a map from id
 * to position in that list. The list never shrinks, so a stored position stays good. The clock is
 * reached through the manager, which must therefore be remembered before the load time is taken or
 * any window is read.
 */
#include "services/social/liveops/LiveOpsCatalog.h"

#include "common/DictionaryExtensions.h"
#include "common/time/DateTimeExtensions.h"
#include "common/time/ITimeProvider.h"
#include "services/social/liveops/LiveOpsManager.h"

namespace Vevidu::Services::Social {

bool LiveOpsCatalog::Parse(const Common::JsonValue& raw, const LiveOpsManager& manager) {
  manager_ = &manager;
  loadedOn_ = Now();
  const Common::JsonValue* events = Common::DictionaryExtensions::SafeGetList(raw, "LiveOpsEvents");
  if (events == nullptr) return true;
  for (const auto& item : *events) {
    if (!item.is_object()) continue;
    auto instance = std::make_unique<LiveOpsInstance>();
    if (!instance->Parse(item, *this)) continue;
    const std::int64_t id = instance->UniqueId();
    if (const auto found = indexById_.find(id); found != indexById_.end()) {
      // The earlier window is destroyed here, but its effects were already told they parsed, so a
      // message it carried has been handed over.
      events_[found->second] = std::move(instance);
    } else {
      indexById_[id] = events_.size();
      events_.push_back(std::move(instance));
    }
  }
  return true;
}

const LiveOpsInstance* LiveOpsCatalog::Find(std::int64_t uniqueId) const {
  const auto found = indexById_.find(uniqueId);
  return found == indexById_.end() ? nullptr : events_[found->second].get();
}

Common::DateTime LiveOpsCatalog::Now() const {
  const Common::ITimeProvider* clock = manager_ != nullptr ? manager_->TimeProvider() : nullptr;
  if (clock == nullptr) return Common::DateTimeExtensions::UnixEpoch;
  return clock->GetGameTime().ToUniversalTime();
}

}  // namespace Vevidu::Services::Social
