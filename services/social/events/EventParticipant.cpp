/*
 * Reads the player's participation record and its per-event states from the service's JSON, and
 * leads from a state back to its catalogue event. The record passes its own address to each state
 * and keeps the manager's, so a lookup goes from state to record to manager to catalogue. Those
 * pointers are not owning: a record must stay at its address while its states are in use. A failed
 * parse answers false and leaves the record partly filled.
 */
#include "services/social/events/EventParticipant.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/events/EventManager.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.EventParticipant"); }

// The integer members of the object under `key`, each kept to its low 32 bits; others skipped.
std::map<std::string, std::int32_t> IntegerMembers(const JsonValue& raw, std::string_view key) {
  std::map<std::string, std::int32_t> kept;
  const JsonValue* object = DictionaryExtensions::SafeGetDict(raw, key);
  if (object == nullptr) return kept;
  for (const auto& [name, value] : object->items()) {
    // A value of 4294967297, which is 2^32 + 1, is kept as 1. Text such as "1500" and fractions
    // such as 2.5 fail the check and leave no entry.
    if (value.is_number_integer()) kept[name] = DictionaryExtensions::SafeGetInt(*object, name);
  }
  return kept;
}

}  // namespace

bool EventState::BaseParse(const JsonValue& raw, const EventParticipant* participant) {
  Participant = participant;
  EventId = DictionaryExtensions::SafeGetLong(raw, "EventId", -1);
  // A missing id reads as -1, so it is refused together with 0.
  if (EventId <= 0) {
    Log().Error("Couldn't find ");
    return false;
  }
  RegisteredOn = DictionaryExtensions::SafeGetLong(raw, "RegisteredOn", -1);
  Matches = DictionaryExtensions::SafeGetPidList(raw, "Matches").value_or(std::vector<std::int64_t>{});
  HighestThresholdClaimed = DictionaryExtensions::SafeGetInt(raw, "HighestThresholdClaimed");
  Scores = IntegerMembers(raw, "Scores");
  return true;
}

const EventInstance* EventState::GetEventInstance() const {
  // A record may be parsed without a manager, so both links are checked.
  if (Participant == nullptr || Participant->GetEventManager() == nullptr) return nullptr;
  return Participant->GetEventManager()->GetEventInstanceById(EventId);
}

bool EventParticipant::BaseParse(const JsonValue& raw, EventManager* containingManager) {
  HasRegistered = DictionaryExtensions::SafeGetBool(raw, "Registered");
  ParticipantId = DictionaryExtensions::SafeGetLong(raw, "ParticipantId", -1);
  PlayerId = DictionaryExtensions::SafeGetLong(raw, "PlayerId", -1);
  eventManager_ = containingManager;
  // Here 0 is a valid id, unlike an event id. Only a negative or missing one fails.
  if (PlayerId < 0 || ParticipantId < 0) {
    Log().Error("Failed to parse event participant - player id or participant id was invalid");
    return false;
  }
  MatchmakingScores = IntegerMembers(raw, "MatchmakingScores");
  const JsonValue* states = DictionaryExtensions::SafeGetList(raw, "ActiveEventState");
  // No list means no registrations, which is a valid record.
  if (states == nullptr) return true;
  for (const JsonValue& element : *states) {
    // An element that is no object is skipped, but an object that fails to parse fails the whole
    // record.
    if (!element.is_object()) continue;
    auto state = std::make_unique<EventState>();
    if (!state->BaseParse(element, this)) {
      Log().Error("Failed ot parse event state");
      return false;
    }
    const std::int64_t id = state->EventId;
    // A later state with the same event id replaces and frees the earlier one.
    ActiveEventState[id] = std::move(state);
  }
  return true;
}

EventState* EventParticipant::GetEventState(std::int64_t eventId) const {
  const auto found = ActiveEventState.find(eventId);
  return found == ActiveEventState.end() ? nullptr : found->second.get();
}

}  // namespace Vevidu::Services::Social
