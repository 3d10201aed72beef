/*
 * Fills the catalog from the reply's "ActiveEvents" list and finds events in it by id with a
 * linear scan.
 */
#include "services/social/events/EventCatalog.h"

#include "common/DictionaryExtensions.h"
#include "services/social/events/EventManager.h"

namespace Vevidu::Services::Social {

bool EventCatalog::Parse(const Common::JsonValue& raw, EventManager* manager) {
  // Set before any entry is read, because each instance is handed this catalog while it parses.
  Manager = manager;
  LoadedOn = manager != nullptr ? manager->Now() : Common::DateTime::UtcNow();
  const Common::JsonValue* events = Common::DictionaryExtensions::SafeGetList(raw, "ActiveEvents");
  // A reply without the list adds no events and is not a failure.
  if (events == nullptr) return true;
  for (const Common::JsonValue& element : *events) {
    if (!element.is_object()) continue;
    auto instance = std::make_unique<EventInstance>();
    if (!instance->Parse(element, this)) continue;
    bool replaced = false;
    for (auto& held : allEvents_) {
      if (held->UniqueId == instance->UniqueId) {
        // Destroys the earlier instance, so a pointer `Find` gave for it is no longer valid.
        held = std::move(instance);
        replaced = true;
        break;
      }
    }
    if (!replaced) allEvents_.push_back(std::move(instance));
  }
  return true;
}

EventInstance* EventCatalog::Find(std::int64_t uniqueId) const {
  for (const auto& instance : allEvents_) {
    if (instance->UniqueId == uniqueId) return instance.get();
  }
  return nullptr;
}

}  // namespace Vevidu::Services::Social
