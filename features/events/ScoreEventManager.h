#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/IUpdateable.h"
#include "common/time/DateTime.h"
#include "engine/core/Task.h"
#include "features/events/ScoreEventKind.h"
#include "game/competitions/tuning_events.pb.h"
#include "match/play/IScoreEventManager.h"

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class GameEventManager;
class IEventRewardPresenter;

// What the reward lookup found: the tier (null for none) and the 1-based rank (-1 without a row).
struct ScoreEventReward {
  const game::BaseEventReward* rewardTier = nullptr;
  std::int32_t rewardedRank = -1;
  // False when no board of the event is loaded: the rank is then unknown, not missing.
  bool boardSeen = false;
};

// The game side of one kind of score event (high-score or total-score, by
// `Kind`): the running event, free plays, match score submission, the rank
// reward and its sequence, reminders, and a once-per-process clean-up of the
// entries of events the service no longer lists. Every change to the record
// is a command. One per process; main thread only.
template <class Kind>
class ScoreEventManager : public IScoreEventManager, public Common::IUpdateable {
 public:
  using EventInstance = Services::Social::EventInstance;

  struct Sources {
    // The game event manager; null until the social service is up.
    std::function<GameEventManager*()> events;
    IEventRewardPresenter* presenter = nullptr;
  };

  explicit ScoreEventManager(Sources sources);
  ~ScoreEventManager() override;
  ScoreEventManager(const ScoreEventManager&) = delete;
  ScoreEventManager& operator=(const ScoreEventManager&) = delete;

  void Init();
  void Update() override;
  float UpdateFrequencySeconds() const override { return 30; }

  bool IsFeatureUnlocked() const;
  // The first active event of this kind that registers on its action; null for none.
  const EventInstance* GetActiveEvent() const;
  bool HasActiveLeaderboard(const EventInstance*& outEventInstance) const;
  bool HasFreePlay() const;
  ScoreEventReward GetRewardForEvent(const EventInstance& eventInstance) const;

  // Opens (or resumes) the event's local match through the match-play service; a skip-it that stood in for the
  // play's video (`skipItSource`) goes with the new try, and only with it.
  Engine::Task<void> Play(std::string source, std::int64_t eventId, bool isRv,
                          std::optional<std::string> skipItSource = std::nullopt);
  Engine::Task<ScoreSubmission> SubmitLeaderboardScore(std::int32_t newScore,
                                                       const std::string& requestKey = {}) override;
  Engine::Task<void> TriggerRewardSequence(const EventInstance& eventInstance, std::int32_t rewardedRank,
                                           const game::BaseEventReward* rewardTier);
  void ScheduleLocalNotifications();

  // The local time of day the starting reminders use: the first of the
  // back-to-back repeats that starts between 13:00 and 19:59, or, when no
  // repeat ever does, the event's own start.
  static Common::DateTime FindReminderTime(Common::DateTime startsOnLocal, std::int64_t durationSeconds);

  const game::EntityTemplate* EventEt() const { return eventEt_; }
  bool CheckedOldEvents() const { return checkedOldEvents_; }

 private:
  GameEventManager* Events() const;
  const typename Kind::State* StateOf(std::int64_t eventId) const;

  Sources sources_;
  const game::EntityTemplate* eventEt_ = nullptr;
  bool checkedOldEvents_ = false;
};

using HighScoreEventManager = ScoreEventManager<HighScoreEventKind>;
using TotalScoreEventManager = ScoreEventManager<TotalScoreEventKind>;

extern template class ScoreEventManager<HighScoreEventKind>;
extern template class ScoreEventManager<TotalScoreEventKind>;

}  // namespace Vevidu::Game
