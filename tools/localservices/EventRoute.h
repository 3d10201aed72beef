#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace Vevidu::Tools::LocalServices {

class ServiceStore;

// The social service's "Event" actions and the "EventInit" block of its
// initial reply. The events come from the seed "events.json"; their windows
// count from the service clock at the host's first start with its data, so
// a test that moves the clock sees them start and end. A player takes part
// once registered for an event while it runs; scores add up by name, each
// "AdToken" counted once, so a body sent again after a lost reply changes
// nothing. Boards rank by the event's primary score, bots filling thin ones
// where the seed asks. Events with a "Solo" scope reward score thresholds,
// claimed in tier order; the others reward the final rank, claimed once
// after the end. A seed with "recurSeconds" (or "recurYearly", for a seed
// that starts on a calendar date, "startsOn") runs again and again: each
// occurrence is an event of its own, with a board of its own. The catalogue
// lists the running occurrence, the next, and each ended one for
// `ClaimWindowSeconds` after its end, while its rewards can be claimed; past
// that the service no longer knows it, by any action. A seed that does not
// recur is listed for good.
class EventRoute {
 public:
  using Json = nlohmann::ordered_json;

  static constexpr std::int32_t RequestParseError = 1002;
  static constexpr std::int32_t UnknownEvent = 17001;
  static constexpr std::int32_t EventNotRunning = 17002;
  static constexpr std::int32_t NotRegistered = 17003;
  static constexpr std::int32_t EventNotEnded = 17004;
  static constexpr std::int32_t ThresholdNotReached = 17006;
  // A board lists at most this many rows; a player below them learns their position alone.
  static constexpr std::size_t BoardRows = 50;
  // Occurrence k of a recurring seed has the id uniqueId + k * OccurrenceIdStride.
  static constexpr std::int64_t OccurrenceIdStride = 1000000;
  // Three weeks: a week's result looked at two weeks after its end is still owed.
  static constexpr std::int64_t ClaimWindowSeconds = std::int64_t{21} * 86400;

  // The player who asks, inside the social service's transaction.
  struct Caller {
    sqlite3* Db = nullptr;
    std::int64_t PlayerId = 0;
    // Unix seconds of the service clock.
    std::int64_t Now = 0;
    // The social service's bots, in seed order.
    std::vector<std::int64_t> Bots;
  };

  // `now`: the service clock, which fixes the windows at the first start.
  EventRoute(ServiceStore& store, const std::filesystem::path& seedsDirectory, std::int64_t now);

  // The reply of one "EventAction"; none for an action the service does not know.
  std::optional<Json> Handle(const Caller& caller, const std::string& eventAction, const Json& body) const;
  // The participant, the catalogue and the boards of the caller's events.
  Json InitBlock(const Caller& caller) const;

  // Where the caller stands in one event it holds a state in, as the service ranks it.
  struct Place {
    std::int64_t EventId = 0;
    std::string TemplateName;
    // The scope's type ("DailyWins", "TeamEventTotal"), or its kind where it names none ("Solo", "Journey").
    std::string ScopeType;
    std::int64_t StartsOn = 0;
    std::int64_t EndsOn = 0;
    // The catalogue lists the event, and so the client can claim it, until then (Unix seconds); the largest
    // value for a seed that never recurs, which stays listed.
    std::int64_t ListedUntil = 0;
    std::int64_t Score = 0;
    // 0-based, bots included as the board shows them; -1 off the ranking.
    std::int64_t Rank = -1;
    // The seed's tier that an end claim answers at that rank; none for a threshold event or no tier.
    std::optional<Json> PrizeTier;
    // The seed's tiers in order, as the catalogue lists them; none for a threshold event.
    Json Tiers = Json::array();
  };
  // The caller's places in every event of the seeds it holds a state in; reads, never writes.
  std::vector<Place> PlacesOf(const Caller& caller) const;

 private:
  class Exchange;

  // One occurrence of a seeded event, its configuration already in wire form.
  struct Event {
    Json Wire;
    std::int64_t UniqueId = 0;
    std::int64_t StartsOn = 0;
    std::int64_t EndsOn = 0;
    std::string PrimaryScoreName;
    bool RewardsThresholds = false;
    Json Tiers = Json::array();
    // Bots fill the board up to this many rows, with these scores in order.
    std::size_t BotRows = 0;
    std::vector<std::int64_t> BotScores;
  };

  // A seed and how it recurs; its first occurrence is `First`.
  struct Seed {
    Event First;
    std::int64_t RecurSeconds = 0;
    bool RecurYearly = false;

    bool Recurs() const { return RecurSeconds > 0 || RecurYearly; }
    std::int64_t StartOf(std::int64_t occurrence) const;
    Event Occurrence(std::int64_t occurrence) const;
    // The occurrence that started last by `now`; -1 before the first.
    std::int64_t LatestAt(std::int64_t now) const;
    // A recurring occurrence is known until its claim window closes.
    bool KnownAt(const Event& occurrence, std::int64_t now) const;
  };

  EventRoute(ServiceStore& store, const Json& seeds, std::int64_t now);
  static Seed ReadSeed(const Json& seed, std::int64_t anchor);
  // The event of an id as the service knows it at `now`.
  std::optional<Event> Find(std::int64_t uniqueId, std::int64_t now) const;
  // The occurrences the catalogue lists at `now`.
  std::vector<Event> Listed(std::int64_t now) const;
  // Until when the catalogue lists the occurrence.
  std::int64_t ListedUntil(std::int64_t uniqueId) const;

  std::vector<Seed> seeds_;
};

}  // namespace Vevidu::Tools::LocalServices
