/*
 * Answers questions about the service requests that a player record still holds, scanning its list
 * on each call. Registrations are found by a token built from the event id, while waiting scores
 * are matched by event id and score name and added up.
 */
#include "schema/game/competitions/OwedServiceRequest.h"

#include <algorithm>
#include <limits>

namespace game {

std::string RegistrationToken(std::int64_t eventId) { return "register-" + std::to_string(eventId); }

// The result points into the record's own list, so it must not be used once that list changes or
// the record is gone.
const OwedServiceRequest* FindOwedRequest(const Player& record, const std::string& token) {
  const auto& owed = record.owed_service_requests();
  const auto found = std::find_if(owed.begin(), owed.end(),
                                  [&](const OwedServiceRequest& request) { return request.token() == token; });
  return found != owed.end() ? &*found : nullptr;
}

bool IsRegistrationOwed(const Player& record, std::int64_t eventId) {
  return FindOwedRequest(record, RegistrationToken(eventId)) != nullptr;
}

std::int32_t WaitingEventScore(const Player& record, std::int64_t eventId, const std::string& scoreName) {
  // Summed in 64 bits and narrowed once at the end: two amounts of 2,000,000,000 give
  // 2,147,483,647 instead of overflowing.
  std::int64_t sum = 0;
  for (const OwedServiceRequest& request : record.owed_service_requests()) {
    if (!request.has_event_score()) continue;
    const OwedEventScore& score = request.event_score();
    if (score.event_id() == eventId && score.score_name() == scoreName) sum += score.amount();
  }
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace game
