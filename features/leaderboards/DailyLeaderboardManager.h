#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "common/IUpdateable.h"
#include "common/random/Xoro128.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/competitions/tuning_events.pb.h"
#include "game/templates/content.pb.h"
#include "match/play/IDailyLeaderboardManager.h"
#include "schema/game/competitions/DailyLeaderboardState.h"
#include "services/social/events/EventLeaderboard.h"

namespace Vevidu::Common {
class IRandom;
}

namespace Vevidu::Services::Social {
class EventInstance;
}

namespace Vevidu::Game {

class GameEventManager;
class IEventRewardPresenter;

// One running cycle: the server event that serves as its board and the type that picked it.
struct ActiveDailyLeaderboard {
  const Services::Social::EventInstance* EventInstance = nullptr;
  game::DailyLeaderboardType DailyLeaderboardType = game::DailyLeaderboardType_Wins;
};

// What the reward lookup found: the tier (null for none), the 1-based rank and the player's score.
struct DailyLeaderboardReward {
  const game::BaseEventReward* rewardTier = nullptr;
  std::int32_t rewardedRank = -1;
  std::int32_t score = 0;
};

// The daily and weekly boards over the social service's daily events: which
// type each cycle runs, binding the cycle to its active event, the player's
// submissions, the reward and its sequence, the clean-up of stale states, the
// reminders, and the daily boards' bots, shown at the player's share of the
// estimate. A cycle takes only an event of its own length (a day, a week);
// its index advances by one per started board, and further past each type
// that has no such event running. One per process; main thread only.
class DailyLeaderboardManager : public IDailyLeaderboardManager, public Common::IUpdateable {
 public:
  struct Sources {
    // The game event manager; null until the social service is up.
    std::function<GameEventManager*()> events;
    IEventRewardPresenter* presenter = nullptr;
    // The social service's bot accounts; null while there are none.
    std::function<const std::vector<std::int64_t>*()> botIds;
    // Shuffles the bots and draws their targets and refresh times; unset: one of
    // the manager's own, seeded from the clock.
    Common::IRandom* random = nullptr;
  };

  explicit DailyLeaderboardManager(Sources sources);
  ~DailyLeaderboardManager() override;
  DailyLeaderboardManager(const DailyLeaderboardManager&) = delete;
  DailyLeaderboardManager& operator=(const DailyLeaderboardManager&) = delete;

  void Init();
  void Update() override;
  float UpdateFrequencySeconds() const override { return 30; }

  bool IsFeatureUnlocked() const override;
  const std::optional<ActiveDailyLeaderboard>& ActiveDaily() const { return daily_; }
  const std::optional<ActiveDailyLeaderboard>& ActiveWeekly() const { return weekly_; }

  // The event that serves this board type now; null for none.
  const Services::Social::EventInstance* FindActiveLeaderboard(game::DailyLeaderboardType type) const;
  bool HasActiveLeaderboard(game::DailyLeaderboardType type,
                            const Services::Social::EventInstance*& outEventInstance) const;

  Engine::Task<ScoreSubmission> SubmitLeaderboardScore(game::DailyLeaderboardType type, std::int32_t newScore,
                                                       const std::string& requestKey = {}) override;
  DailyLeaderboardReward GetRewardForEvent(const Services::Social::EventInstance& eventInstance, bool isDaily);
  Engine::Task<void> TriggerRewardSequence(const Services::Social::EventInstance& eventInstance,
                                           std::int32_t rewardedRank, const game::BaseEventReward* rewards,
                                           bool isDaily, std::int32_t score);
  void ScheduleLocalNotifications();

  Engine::Task<void> RefreshDailyLeaderboard() { return RefreshCycle(false); }
  Engine::Task<void> RefreshWeeklyLeaderboard() { return RefreshCycle(true); }
  void CleanupOldEvents();

  // Bot id to target, drawn when a daily board starts, with the estimate they are drawn around.
  game::LeaderboardBotTargets GetBotStatesForDailyLeaderboard(game::DailyLeaderboardType type,
                                                              std::int32_t& estimatedPlayerScore);
  // The event's cached rows merged with its bots, sorted and ranked from 0;
  // `myRank` is the player's position, -1 without a row. The cache must have a `Me` row.
  std::vector<Services::Social::EventLeaderboardMember> GetLeaderboardWithBots(
      const Services::Social::EventInstance& eventInstance, game::DailyLeaderboardType leaderboardType,
      std::int32_t& myRank);

  static game::DailyLeaderboardType GetLeaderboardTypeForEventAction(std::int32_t eventScopeType);

  // The type's name without the enum's prefix: "Wins", "BestTurn" ...
  static std::string TypeName(game::DailyLeaderboardType type);
  // The General-sheet texts of the cycle's type at `index` (modulo the cycle's length); empty without a cycle.
  std::string GetNameForDailyLeaderboardType(std::int32_t index, bool isWeekly) const;
  std::string GetDescForDailyLeaderboardType(std::int32_t index, bool isWeekly) const;
  std::string GetLockedDescForDailyLeaderboardType(std::int32_t index, bool isWeekly) const;
  // The feature template's tuning; null before Init found the template.
  const game::DailyLeaderboardComponent* Tuning() const;

 private:
  // A cycle's board: its event, its type and the cycle index whose entry the type is.
  struct CycleBoard {
    ActiveDailyLeaderboard board;
    std::int32_t index = 0;
  };

  Engine::Task<void> RefreshCycle(bool isWeekly);
  // The board of the cycle at `index`. A new cycle whose type has no event of its length moves on through the
  // next entries of the list, each once; none while no entry has one.
  std::optional<CycleBoard> FindCycleBoard(const google::protobuf::RepeatedField<int>& cycle, bool isWeekly,
                                           std::int32_t index, bool movesOn) const;
  // The event of the cycle's length that serves this board type now and that the other cycle's record does not
  // hold; null for none.
  const Services::Social::EventInstance* FindFreeLeaderboard(game::DailyLeaderboardType type, bool isWeekly) const;
  const Services::Social::EventInstance* FindLeaderboard(
      game::DailyLeaderboardType type,
      const std::function<bool(const Services::Social::EventInstance&)>& skipped) const;
  GameEventManager* Events() const;
  // My score on the event as the service's participant record holds it; 0 when unknown.
  std::int32_t MyEventScore(const Services::Social::EventInstance& eventInstance) const;
  std::string TypeText(std::int32_t index, bool isWeekly, const char* suffix) const;
  Common::IRandom& Random() const;

  Sources sources_;
  const game::EntityTemplate* featureEt_ = nullptr;
  std::optional<ActiveDailyLeaderboard> daily_;
  std::optional<ActiveDailyLeaderboard> weekly_;
  bool checkedOldEvents_ = false;
  bool isRefreshingDaily_ = false;
  bool isRefreshingWeekly_ = false;
  // Shown bot scores per event, and per bot the real time after which its score may change.
  std::map<std::int64_t, std::map<std::int64_t, std::int32_t>> cachedBotScores_;
  std::map<std::int64_t, double> updateBotScoresAt_;
  mutable Common::Xoro128 ownRandom_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
