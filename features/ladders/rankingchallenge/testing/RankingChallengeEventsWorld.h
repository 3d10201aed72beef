#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "common/time/DateTimeExtensions.h"
#include "engine/core/Task.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/events/EventConfiguration.h"
#include "services/social/events/EventInstance.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventRewardStructure.h"

// The challenge's tests share one stand-in of the social events: use it where
// a test needs a week of events on the game clock without the service.
namespace Vevidu::Game::RankingChallengeTesting {

using Services::Social::EventActionType;
using Services::Social::EventInstance;
using Services::Social::EventLeaderboard;
using Services::Social::EventType;

inline constexpr std::int64_t T = 1767571200;  // a Monday, 00:00 UTC
inline constexpr std::int64_t Hour = 3600;
inline constexpr std::int64_t Day = 86400;
inline constexpr std::int64_t WeekId = 0x7'0000'1234;
inline constexpr std::int32_t TierCoins[] = {500, 200, 50};

inline std::vector<std::int64_t> BotPool() {
  std::vector<std::int64_t> pool;
  for (std::int64_t id = 9000; id < 9120; ++id) pool.push_back(id);
  return pool;
}

// The social events as far as the challenge reads them: a week and its days
// placed on the game clock, the player's registrations and scores, the
// scoring actions posted, and server boards a test fills.
class EventsWorld {
 public:
  explicit EventsWorld(PlayerTestBed& bed) : bed_(bed) {}

  EventInstance& Add(std::int64_t id, EventType type, std::int64_t startsOn, std::int64_t endsOn) {
    auto event = std::make_unique<EventInstance>();
    event->UniqueId = id;
    event->StartsOn = Common::DateTimeExtensions::FromUnixTime(startsOn);
    event->EndsOn = Common::DateTimeExtensions::FromUnixTime(endsOn);
    event->Configuration = std::make_unique<Services::Social::EventConfiguration>();
    event->Configuration->ContainingInstance = event.get();
    event->Configuration->Scope.Type = type;
    // Ranks 1, 2-3 and 4-10 pay 500, 200 and 50 coins: the tiers count places from 0, as the services' do.
    const std::pair<int, int> ranges[] = {{0, 0}, {1, 2}, {3, 9}};
    for (int i = 0; i < 3; ++i) {
      Services::Social::EventRewardTier tier;
      tier.StartThreshold = ranges[i].first;
      tier.EndThreshold = ranges[i].second;
      tier.Rewards.push_back(TestResources::ResourceGrant(KnownETs::Coins, TierCoins[i]));
      event->Configuration->Rewards.PrizeTiers.push_back(tier);
    }
    events_.push_back(std::move(event));
    return *events_.back();
  }
  // A week from T with a daily event for each of its seven days.
  void AddWeek() {
    Add(WeekId, EventType::RankingChallengeWeekly, T, T + 7 * Day);
    for (int day = 0; day < 7; ++day)
      Add(DayId(day), EventType::RankingChallengeDaily, T + day * Day, T + (day + 1) * Day);
  }
  static std::int64_t DayId(int day) { return 500 + day; }

  std::vector<const EventInstance*> Active() const {
    std::vector<const EventInstance*> found;
    for (const auto& event : events_) {
      if (Listed(*event) && event->StartsOn <= Now() && Now() < event->EndsOn) found.push_back(event.get());
    }
    return found;
  }
  std::vector<const EventInstance*> Ended() const {
    std::vector<const EventInstance*> found;
    for (const auto& event : events_) {
      if (Listed(*event) && event->EndsOn <= Now()) found.insert(found.begin(), event.get());
    }
    return found;
  }
  // As the event client does: the action registers for, then scores in, the running events of its scope. It
  // tries an event's registration once, which fails for an event of `lostRegistrations`; an event not
  // registered is not scored.
  Engine::Task<bool> Log(EventActionType action, std::int32_t amount) {
    const EventType scope = action == EventActionType::RankingChallengeDaily ? EventType::RankingChallengeDaily
                                                                             : EventType::RankingChallengeWeekly;
    posted.push_back({action, amount});
    for (const EventInstance* event : Active()) {
      if (event->Configuration->Scope.Type != scope) continue;
      if (attempted_.insert(event->UniqueId).second && !lostRegistrations.contains(event->UniqueId))
        registered.insert(event->UniqueId);
      if (registered.contains(event->UniqueId)) scores[event->UniqueId] += amount;
    }
    return Engine::Task<bool>::FromResult(true);
  }
  // Registers, then scores `owed`, unless the event is of `lostRegistrations`.
  Engine::Task<bool> RegisterAgain(std::int64_t eventId, std::int32_t owed) {
    retried.push_back(eventId);
    if (lostRegistrations.contains(eventId)) return Engine::Task<bool>::FromResult(false);
    registered.insert(eventId);
    scores[eventId] += owed;
    return Engine::Task<bool>::FromResult(true);
  }
  // The catalogue lists every event but those of `unlisted`, once read.
  RankingChallengeManager::Listing Listing(std::int64_t eventId) const {
    using Listing = RankingChallengeManager::Listing;
    if (!catalogueRead) return Listing::Unknown;
    for (const auto& event : events_) {
      if (event->UniqueId == eventId && Listed(*event)) return Listing::Listed;
    }
    return Listing::NotListed;
  }
  EventLeaderboard* Board(const EventInstance& event) {
    const auto found = boards.find(event.UniqueId);
    return found != boards.end() ? &found->second : nullptr;
  }

  RankingChallengeManager::Sources Sources() {
    RankingChallengeManager::Sources sources;
    sources.activeEvents = [this] { return Active(); };
    sources.endedEvents = [this] { return Ended(); };
    sources.isRegistered = [this](const EventInstance& event) { return registered.contains(event.UniqueId); };
    sources.eventScore = [this](const EventInstance& event) { return scores[event.UniqueId]; };
    sources.logAction = [this](EventActionType action, std::int32_t amount) { return Log(action, amount); };
    sources.registerAgain = [this](std::int64_t eventId, std::int32_t owed) { return RegisterAgain(eventId, owed); };
    sources.listing = [this](std::int64_t eventId) { return Listing(eventId); };
    // A refresh that comes through loads the board anew at the game clock (an empty one when the test filled
    // none), as the event client's reply does.
    sources.refreshLeaderboard = [this](const EventInstance& event) {
      ++refreshes;
      if (refreshesFail) return Engine::Task<EventLeaderboard*>::FromResult(Board(event));
      EventLeaderboard& board = boards[event.UniqueId];
      if (const auto now = served.find(event.UniqueId); now != served.end()) board.Members = now->second.Members;
      board.EventId = event.UniqueId;
      board.IsDirty = false;
      board.GameTimeLoaded = Now();
      return Engine::Task<EventLeaderboard*>::FromResult(&board);
    };
    sources.cachedLeaderboard = [this](const EventInstance& event) { return Board(event); };
    sources.bots = [] { return BotPool(); };
    sources.loadProfiles = [this](std::vector<std::int64_t> ids) -> Engine::Task<void> {
      profilesLoaded = std::move(ids);
      co_return;
    };
    return sources;
  }

  std::vector<std::pair<EventActionType, std::int32_t>> posted;
  std::set<std::int64_t> registered;
  std::set<std::int64_t> lostRegistrations;
  std::vector<std::int64_t> retried;
  std::set<std::int64_t> unlisted;
  bool catalogueRead = true;
  std::map<std::int64_t, std::int32_t> scores;
  // The boards as the client last loaded them.
  std::map<std::int64_t, EventLeaderboard> boards;
  // The rows the services hold now, where they moved on since that load: a refresh that comes through takes them.
  std::map<std::int64_t, EventLeaderboard> served;
  std::vector<std::int64_t> profilesLoaded;
  int refreshes = 0;
  // Every refresh fails, leaving the boards as they were loaded.
  bool refreshesFail = false;

 private:
  Common::DateTime Now() const { return bed_.Time.GameTime(); }
  bool Listed(const EventInstance& event) const { return catalogueRead && !unlisted.contains(event.UniqueId); }

  PlayerTestBed& bed_;
  std::vector<std::unique_ptr<EventInstance>> events_;
  std::set<std::int64_t> attempted_;
};

}  // namespace Vevidu::Game::RankingChallengeTesting
