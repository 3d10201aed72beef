/*
 * Finds the player's running events that end within the coming time and lifts the rival's scores
 * past the player's in each. PassBefore reads the clock once, does all its reading and writing in
 * one store transaction, and leaves the writing of scores to ScorePast. The events already passed
 * and the state of the random draws carry over from call to call.
 */
#include "tools/explorer/Rival.h"

#include <algorithm>
#include <string_view>

#include "tools/explorer/OwedEnds.h"
#include "tools/localservices/EventRoute.h"
#include "tools/localservices/EventStore.h"
#include "tools/localservices/ServiceHost.h"

namespace Vevidu::Tools::Explorer {
namespace {

// Up to a tenth of the player's score more: past them by a point at the least.
constexpr std::int64_t kMarginShare = 10;

// Each score the player holds in the event, the primary among them, the rival holds `margin` past.
void ScorePast(LocalServices::EventStore& events, std::int64_t eventId, const LocalServices::StoredEventState& players,
               std::int64_t margin, std::int64_t now) {
  events.AddState(Rival::PlayerId, eventId, now);
  const auto mine = events.State(Rival::PlayerId, eventId);
  for (const auto& [name, score] : players.Scores) {
    const auto held = mine->Scores.find(name);
    const std::int64_t already = held == mine->Scores.end() ? 0 : held->second;
    // Only the difference is added: with the player at 120, a margin of 7 and the rival at 30, 97
    // brings the rival to 127. A rival already ahead in a score is left there.
    if (already <= score) events.AddScore(Rival::PlayerId, eventId, name, score + margin - already, now);
  }
}

}  // namespace

bool Rival::RanksPlayers(const std::string& scopeType) {
  return OwedEnds::IsBoardScope(scopeType) || scopeType == "RankingChallengeDaily" ||
         scopeType == "RankingChallengeWeekly" || scopeType == "HighScore" || scopeType == "TotalScore";
}

std::vector<Rival::Pass> Rival::PassBefore(LocalServices::ServiceHost& services, std::int64_t playerId,
                                           std::chrono::seconds coming) {
  const std::int64_t now = std::chrono::system_clock::to_time_t(services.Now());
  std::vector<Pass> passes;
  services.Store().Transact([&](sqlite3* db) {
    LocalServices::EventStore events(db);
    for (const auto& place : services.Events().PlacesOf({db, playerId, now, services.Social().Bots()})) {
      // An event ending right now is out; one ending exactly when the time is up is in.
      const bool endsInTheTimeComing =
          place.StartsOn <= now && now < place.EndsOn && place.EndsOn <= now + coming.count();
      // The insert stands last, so an event turned down by an earlier test is not marked and can
      // still be passed in a later call.
      if (!endsInTheTimeComing || place.Score <= 0 || !RanksPlayers(place.ScopeType) ||
          !passed_.insert(place.EventId).second)
        continue;
      const auto players = events.State(playerId, place.EventId);
      if (!players) continue;
      // A score of 250 draws from 1 to 25. For 7 the share is 0, and the inner max keeps the range
      // at 1 to 1, as the distribution needs its lower bound no higher than its upper.
      const std::int64_t margin = std::uniform_int_distribution<std::int64_t>(
          1, std::max<std::int64_t>(1, place.Score / kMarginShare))(random_);
      ScorePast(events, place.EventId, *players, margin, now);
      passes.push_back({place.EventId, place.Score, margin});
    }
  });
  return passes;
}

}  // namespace Vevidu::Tools::Explorer
