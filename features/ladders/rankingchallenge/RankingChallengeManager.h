#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/competitions/player_ladders.pb.h"
#include "game/competitions/tuning_ladders.pb.h"
#include "match/play/IRankingChallengeManager.h"
#include "schema/game/competitions/RankingChallengeState.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/events/EventTypes.h"

namespace Vevidu::Services::Social {
class EventInstance;
struct EventRewardTier;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

// The weekly ranking challenge's rules: the week's and today's events, the
// day index, the week's record with its seeded field of bots, today's score
// reported to both events, the merged leaderboards and the reward tiers. It
// keeps nothing of its own; every change to the record is one of the
// challenge's commands.
class RankingChallengeManager : public IRankingChallengeManager {
 public:
  using EventInstance = Services::Social::EventInstance;
  using EventList = std::function<std::vector<const EventInstance*>()>;
  using Member = Services::Social::EventLeaderboardMember;

  static constexpr const char* RankingChallengeMatchId = "ranking_challenge";
  static constexpr const char* Experiment = "feature_ranking_challenge";
  static constexpr std::int32_t DebugVariant = 999;
  static constexpr int DaysInWeek = game::kRankingChallengeDays;
  static constexpr std::size_t MaxLeaderboardRows = 200;

  // Whether the services' catalogue lists an event: only a catalogue read
  // this run that does not list it says its results can no longer be claimed.
  enum class Listing { Unknown, Listed, NotListed };

  // Where the events, scores and boards come from. An unset member answers
  // none (no events, not registered, score 0, no board, no bots, no retry,
  // listing unknown).
  struct Sources {
    EventList activeEvents;
    // Latest end first.
    EventList endedEvents;
    std::function<bool(const EventInstance&)> isRegistered;
    // The player's primary score in the event.
    std::function<std::int32_t(const EventInstance&)> eventScore;
    // Registers, then scores, the active events of the action.
    std::function<Engine::Task<bool>(Services::Social::EventActionType, std::int32_t)> logAction;
    // Registers for a running event once more (the event client tries each registration once a run), then scores
    // it `owed`; the event manager tries again at its tick until the registration holds or the event ends, and the
    // latest call's amount is what it scores.
    std::function<Engine::Task<bool>(std::int64_t eventId, std::int32_t owed)> registerAgain;
    std::function<Listing(std::int64_t eventId)> listing;
    // Refreshes the event's board and answers the cached one; null when none is cached.
    std::function<Engine::Task<Services::Social::EventLeaderboard*>(const EventInstance&)> refreshLeaderboard;
    std::function<Services::Social::EventLeaderboard*(const EventInstance&)> cachedLeaderboard;
    std::function<std::vector<std::int64_t>()> bots;
    std::function<Engine::Task<void>(std::vector<std::int64_t>)> loadProfiles;
    // Shows the result of an ended day (or of the week, daily null) and completes when it closes.
    std::function<Engine::Task<void>(const EventInstance& weekly, const EventInstance* daily)> showResult;
  };

  struct Leaderboard {
    std::vector<Member> members;
    std::optional<Member> playerMember;
  };

  // The result of an ended day (or of the week, daily null) in its board's
  // dialog, whose close claims it: what the game shows with `showResult`.
  static Engine::Task<void> ShowResultDialog(const EventInstance& weekly, const EventInstance* daily);

  // Without sources, the events of the service locator's game event manager
  // and the social manager's bots.
  RankingChallengeManager();
  explicit RankingChallengeManager(Sources sources);

  // The one in the service locator's slot; null when none is there.
  static RankingChallengeManager* Installed();

  bool IsDebugMode() const;
  bool IsUnlocked() const;
  bool IsActive() const;
  bool IsTodayComplete() const;
  const game::RankingChallengeComponent& GetConfig() const;

  const EventInstance* GetWeeklyEvent() const;
  const EventInstance* GetCurrentDailyEvent() const;
  // The week's daily events by day index; null slots for days without one.
  std::vector<const EventInstance*> GetDailyEvents(const EventInstance* weekly) const;
  std::vector<const EventInstance*> GetDailyEvents() const { return GetDailyEvents(GetWeeklyEvent()); }
  static void FilterEvents(std::vector<const EventInstance*>& events, Services::Social::EventType type);
  // Whole days (hours in debug mode) from the week's start, truncated toward zero.
  std::int32_t GetDayIndex(const EventInstance& weekly, const EventInstance& daily) const;
  std::int32_t GetDayIndex(const EventInstance* daily) const;
  std::int32_t GetCurrentDayIndex() override;
  std::int32_t CurrentDayIndex() const;

  // The current week's record; null without a player. A missing one is made and filed.
  game::RankingChallengeState* GetState(game::Player& player) override;
  // The current player's stored record of the week, else a fresh unfiled one.
  game::RankingChallengeState GetState(std::int64_t weeklyEventId) const;
  // The record of the week for a command to change, made and filed when
  // missing; null for week 0, which stands for no week and is never filed.
  game::RankingChallengeState* AttachState(std::int64_t weeklyEventId, game::Player& player) const;
  std::int32_t GetCurrentDayPlayCount() const override;
  std::int32_t GetEventScore(const EventInstance* event) const;
  std::int32_t GetCurrentEventScore() const { return GetEventScore(GetCurrentDailyEvent()); }

  // Reports an improvement of today's best to the day and the week. The week
  // is owed the sum of the days' bests: a report it missed, with a
  // registration that did not come through, is made good at the next score.
  // A lost registration is tried again at once, then at the event manager's
  // tick, and once it holds its event gets what the latest report lacked.
  Engine::Task<void> SetTodaysScore(std::int32_t score) override;
  bool ActiveMatchExists() const;
  // Makes (or resumes) today's match, begins it charging `price` coins (or spending the skip-it that stood in for
  // its video, `skipItSource`) in the same step, and opens it; false, with nothing charged, without a day, a match
  // that could be made, or the price.
  Engine::Task<bool> BeginRankingChallengeMatch(std::int32_t price = 0,
                                                std::optional<std::string> skipItSource = std::nullopt);

  // The day's board (daily given) or the week's, merged with the week's bots;
  // none without an event or when the player does not take part in it.
  Engine::Task<std::optional<Leaderboard>> GetLeaderboard(const EventInstance* weekly,
                                                          const EventInstance* daily) const;
  // The tier of a place counted from 0 (a row's `Rank`), as the services' and the content's tiers count places;
  // null when none holds it.
  static const Services::Social::EventRewardTier* GetRewardTier(std::int32_t place, const EventInstance* event);

  // Shows every pending result of all weeks, one after another; true if any was shown. A day counts whether
  // or not its week's registration came through. A result shows only once its board was loaded after its end,
  // so that it is paid at the place the player finished in; till then it stays owed. A week, or a played day of
  // an ended week, that the services' catalogue no longer lists can no longer be claimed: it is dropped from the
  // record, with a log line. A call while one runs waits for that one and answers what it answers.
  Engine::Task<bool> CheckEventRewards();
  Engine::Task<bool> CheckEventRewards(const EventInstance* weekly);

  void ScheduleLocalNotifications() const;

  bool IsRegistered(const EventInstance& event) const;

 private:
  const EventInstance* FirstActive(Services::Social::EventType type) const;
  const EventInstance* ActiveById(Services::Social::EventType type, std::int64_t eventId) const;
  Listing ListingOf(std::int64_t eventId) const;
  // Logs the action's amount; when the event is still not registered afterwards, registers once more, which then
  // scores the amount.
  Engine::Task<void> Report(Services::Social::EventType type, std::int64_t eventId, std::int32_t amount);
  // What the week lacks of the sum of its registered days' scores.
  std::int32_t WeekShortfall(const EventInstance& weekly) const;
  Engine::Task<void> DropWeeksNoLongerListed();
  // An ended week's played, unresolved days whose event the catalogue no longer lists; after its days' results.
  Engine::Task<void> DropDaysNoLongerListed(const EventInstance& weekly);
  Services::Social::EventLeaderboard* Cached(const EventInstance& event) const;
  // The board a result or a view may be read from: for an ended event one loaded after its end, for a running one
  // one no score of the player's made out of date.
  static bool IsCurrent(const Services::Social::EventLeaderboard* board, const EventInstance& event);
  // Refreshes the event's board unless it is current already; whether it is current afterwards.
  Engine::Task<bool> LoadCurrentBoard(const EventInstance& event) const;
  Engine::Task<bool> CheckAllEventRewards();

  Sources sources_;
  std::optional<Engine::Task<bool>> checking_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
