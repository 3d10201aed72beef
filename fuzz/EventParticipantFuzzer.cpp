// Reads arbitrary text as the player's event participant record and as an
// event leaderboard. Nothing may fault; what parses keeps only valid states and rows.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "common/DictionaryExtensions.h"
#include "common/Json.h"
#include "engine/core/Logger.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventManager.h"
#include "services/social/events/EventParticipant.h"

using Vevidu::Services::Social::EventManager;
using Vevidu::Services::Social::EventParticipant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  Vevidu::Common::JsonValue object;
  try {
    object = Vevidu::Common::Json::Deserialize(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const std::exception&) {
    return 0;
  }
  if (!object.is_object()) return 0;
  EventManager manager;
  EventParticipant participant;
  if (participant.BaseParse(object, &manager)) {
    if (participant.PlayerId < 0 || participant.ParticipantId < 0) std::abort();
    for (const auto& [id, state] : participant.ActiveEventState) {
      if (state == nullptr || state->EventId != id || id <= 0 || state->Participant != &participant) std::abort();
      if (participant.GetEventState(id) != state.get()) std::abort();
    }
  }
  if (manager.AddLoadedLeaderboard(object, false)) {
    // A board that loaded is found again under its id, its rows in rank order.
    Vevidu::Services::Social::EventInstance event;
    event.UniqueId = Vevidu::Common::DictionaryExtensions::SafeGetLong(object, "EventId", -1);
    const auto* board = manager.GetLeaderboardForEventImmediate(event);
    if (board == nullptr) std::abort();
    std::int32_t last = -1;
    for (const auto& member : board->Members) {
      if (member.Rank <= last || member.PlayerId < 0) std::abort();
      last = member.Rank;
    }
  }
  return 0;
}
