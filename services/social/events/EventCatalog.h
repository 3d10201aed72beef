#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/Json.h"
#include "common/time/DateTime.h"
#include "services/social/events/EventInstance.h"

namespace Vevidu::Services::Social {

class EventManager;

// Every event of the initial reply that parsed, in the order their ids first
// appeared; a later entry with the same id replaces the earlier in place.
// Never reloaded during a run: events move on only by the clock.
class EventCatalog {
 public:
  EventManager* Manager = nullptr;
  // Game time of the parse.
  Common::DateTime LoadedOn;

  // Always true: an entry that does not parse is logged and left out.
  bool Parse(const Common::JsonValue& raw, EventManager* manager);
  EventInstance* Find(std::int64_t uniqueId) const;
  const std::vector<std::unique_ptr<EventInstance>>& AllEvents() const { return allEvents_; }

 private:
  std::vector<std::unique_ptr<EventInstance>> allEvents_;
};

}  // namespace Vevidu::Services::Social
