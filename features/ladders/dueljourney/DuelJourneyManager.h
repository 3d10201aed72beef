#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/competitions/player_ladders.pb.h"
#include "game/competitions/tuning_ladders.pb.h"
#include "game/templates/content_grants.pb.h"
#include "match/play/IDuelJourneyManager.h"
#include "services/social/events/DuelJourneyConfiguration.h"

namespace Vevidu::Common {
class SeededRandom;
}

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class Player;

// The duel journey's one entry point: finds the journey event, answers the
// player's state of it, generates and caches its seeded ladder of bot duels
// (the boss last), starts and finishes ladder matches and claims the reward.
// It only reads the player record; every change is one of the journey's
// commands. Its only memory is the ladder of the last event it generated.
class DuelJourneyManager : public IDuelJourneyManager {
 public:
  using EventInstance = Services::Social::EventInstance;
  using EventList = std::function<std::vector<const EventInstance*>()>;
  using Character = game::DuelJourneyLocalComponent::Character;

  // Where the events and avatars come from; an empty function answers none.
  struct Sources {
    EventList activeEvents;
    // Most recently ended first.
    EventList endedEvents;
    // Earliest start first.
    EventList upcomingEvents;
    std::function<std::vector<std::string>()> profileImages;
  };

  // One rung of the ladder.
  struct Level {
    std::int32_t botDifficultyEtid = 0;
    std::string opponentName;
    std::string opponentIcon;
    // Never filled by the generation.
    std::string boardDifficulty;
    bool operator==(const Level&) const = default;
  };

  static constexpr const char* SeenEventFlag = "duel_journey_seen_event";
  static constexpr const char* BossBadgeFlag = "duel_journey_boss_badge";
  static constexpr const char* DuelJourneyMatchId = "duel_journey";
  static constexpr std::int32_t DefaultReviveCost = 10;

  explicit DuelJourneyManager(Sources sources);

  bool IsUnlocked() const;

  // The running journey, else the last ended one while the record's state is
  // its, else the next one; null (with an error line) when there is none.
  const EventInstance* GetEventInstance() const;
  const EventInstance* GetCurDuelJourneyEvent() const;
  const EventInstance* GetNextDuelJourneyEvent() const;
  // The zero date without a next event.
  Common::DateTime GetNextDuelJourneyStartTime() const;
  std::int64_t GetEventInstanceId() const;

  // The current event's state, never attached to the record.
  game::DuelJourneyLocalState GetState() const;
  // The record's state when it belongs to the event, else a fresh one.
  game::DuelJourneyLocalState GetState(std::int64_t eventId) const;
  // The record's state of that event for a command to change: a fresh one
  // replaces the record's state of another event. Null for event 0, whose
  // state is never stored, so a change to it has no effect.
  game::DuelJourneyLocalState* AttachState(std::int64_t eventId, Player& player) const;
  game::DuelJourneyLocalState GetNewState(std::int64_t eventId) const;

  // The payer tuning once the player has spent anything, else the non-payer's.
  const game::DuelJourneyLocalComponent& GetTuningComponent() const;
  std::int32_t GetTotalLives() const;

  const Character& GetBossCharacter() const;
  const Character& GetBossCharacter(const EventInstance* eventInstance) const;
  // The index before it is wrapped into the boss list.
  static std::int32_t BossIndex(const EventInstance* eventInstance);

  // The current event's ladder, generated once per event and process; empty without an event.
  const std::vector<Level>& GetLevels();
  // Without caching; `forceNewGen` searches the variants again. None without an event.
  std::optional<std::vector<Level>> GenerateLevels(const EventInstance* eventInstance, bool forceNewGen);
  static const Services::Social::DuelJourneyConfiguration::Level* PickLevelConfig(
      const std::vector<Services::Social::DuelJourneyConfiguration::Level>& levelsConfig, Common::SeededRandom& random);
  static std::int32_t PickBotDifficulty(std::int32_t levelNum,
                                        const Services::Social::DuelJourneyConfiguration::Level& levelConfig);
  std::int32_t GeneratedConfigIndex() const { return generatedConfigIndex_; }

  bool IsCurDuelJourneyComplete();
  bool HasPlayableDuelJourney();
  bool CanClaimRewards();
  // Whether the record's state of that event has a completed, unclaimed ladder.
  bool CanClaimRewardsOf(std::int64_t eventId);
  bool IsDuelsJourneyMatch(const std::string& matchId) const;
  std::int32_t GetReviveCost();

  // True when the ladder match is ready to play under "duel_journey". The
  // two developer flags have no effect.
  Engine::Task<bool> BeginDuelsJourneyMatch(std::int32_t levelIndex, bool winningDevGame, bool losingDevGame);
  Engine::Task<void> HandleMatchComplete(bool playerWon, bool draw) override;
  // The granted rewards after presenting them; none when nothing was claimable.
  Engine::Task<std::optional<std::vector<game::Grant>>> ClaimRewards(bool force);

  bool SeenCurrentEvent() const;
  Engine::Task<void> SetSeenCurrentEvent();
  void ScheduleLocalNotifs();
  // Local wall-clock time of the ending reminder, and the hours it announces.
  struct EndingReminder {
    Common::DateTime localTime;
    std::int32_t hours = 0;
  };
  static EndingReminder EndingReminderFor(Common::DateTime localEnd);
  static std::string FormatTime(Common::TimeSpan ts);

  void LogDuelJourneyEnter(const std::string& source);
  void LogDuelJourneyPlay(std::int32_t level);
  void LogDuelJourneyViewPayToContinue(bool accepted);

 private:
  std::vector<const EventInstance*> Journeys(const EventList& list) const;
  const EventInstance* FindEvent(std::int64_t eventId) const;
  std::size_t LevelCountOf(const EventInstance* eventInstance);
  bool TryGetOverrideConfigToUse(const EventInstance& eventInstance,
                                 const Services::Social::DuelJourneyConfiguration& config, bool forceNewGen,
                                 const Services::Social::DuelJourneyConfiguration::OverrideConfig*& overrideConfig);
  std::int32_t LevelsLeft();

  Sources sources_;
  std::optional<std::vector<Level>> generatedLevels_;
  std::int64_t generatedLevelsEventId_ = 0;
  std::int32_t generatedConfigIndex_ = -1;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
