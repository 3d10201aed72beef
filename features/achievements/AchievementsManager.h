#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/IUpdateable.h"
#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/progression/player_achievements.pb.h"
#include "game/templates/content.pb.h"
#include "match/play/IAchievementsManager.h"
#include "schema/game/competitions/ILeagueTierIndex.h"
#include "schema/game/progression/AchievementComponent.h"

namespace Vevidu::Game {

class Player;

// One achievement a report scored.
struct AchievementScoreResult {
  const game::EntityTemplate* achievementEt = nullptr;
  std::int32_t scoreBefore = 0;
  std::int32_t scoreInc = 0;
};

// A daily-goal or daily-task group: its template, its member achievements in
// content order, and the player's active set (the group's record).
struct AchievementGroup {
  const game::EntityTemplate* groupEt = nullptr;
  std::vector<const game::EntityTemplate*> achievementEts;
};

// The one object that knows the achievement content and the player's
// progress in it. It decides; every change to the record is a command it
// queues and awaits. Main thread only.
class AchievementsManager : public IAchievementsManager, public Common::IUpdateable {
 public:
  // What readiness reads from the clients around it; an unset answer is "not yet".
  struct Sources {
    // The social service holds the player's own profile.
    std::function<bool()> ownProfileLoaded;
    // The maker's own remote configuration has arrived; unset: the player's experiment manager says.
    std::function<bool()> makerConfigurationLoaded;
    // The position of a league tier id for the "LeagueDivision" score check; unset: every id is tier 0.
    std::function<std::int32_t(const std::string& leagueTierId)> leagueTierIndex;
  };

  explicit AchievementsManager(Sources sources);
  ~AchievementsManager() override;
  AchievementsManager(const AchievementsManager&) = delete;
  // The manager the locator holds, or null.
  static AchievementsManager* Installed();
  AchievementsManager& operator=(const AchievementsManager&) = delete;

  // Classifies the achievement templates and joins the update scheduler.
  void Init();
  // Whether this start is the first of a new day; readiness waits for it.
  void SetNewDay(bool isNewDay);

  void Update() override;
  float UpdateFrequencySeconds() const override { return 0.5f; }
  // One pass: readiness, then (once ready) the groups. Passes never overlap.
  Engine::Task<void> RunUpdatePass();

  // Each group's set: removed when the group is off, cleared in the
  // cool-down, a new pick when its slot has come.
  Engine::Task<void> RefreshGroups();
  // The group of that template id; null when there is none or, when asked,
  // when its requirements fail.
  const AchievementGroup* GetAchievementGroup(std::int32_t achievementGroupEtid, bool checkRequirements) const;
  // The player's record of the group; null before its first activation.
  static const game::AchievementGroupState* GetAchievementGroupState(std::int32_t achievementGroupEtid);
  // The group's active achievements, in the order of its record.
  static std::vector<const game::EntityTemplate*> GetActiveGroupAchievementEts(std::int32_t achievementGroupEtid);
  // When the daily views say the group's next achievements come; none while its schedule never runs.
  std::optional<Common::DateTime> GetNextGroupAchievementStartTime(const AchievementGroup& group) const;
  // Swaps the set's complete achievements for as many fresh picks; the new ids.
  Engine::Task<std::vector<std::int32_t>> ReplaceCompletedAchievements(std::int32_t achievementGroupEtid);
  // Swaps one achievement of the set for a fresh pick; the new id, 0 when none
  // was left to pick (the achievement then leaves the set alone).
  Engine::Task<std::int32_t> ReplaceAchievement(std::int32_t achievementGroupEtid, std::int32_t achievementToReplace);
  // The groups' daily notifications, for the local notification schedule.
  void ScheduleLocalNotifications();

  bool IsEnabled() const { return isReady_; }
  const std::vector<const game::EntityTemplate*>& AllAchievementEts() const { return allAchievementEts_; }
  const std::vector<AchievementGroup>& AchievementGroups() const { return achievementGroups_; }

  Engine::Task<void> TryScore(game::AchievementScoreActionType scoreActionType,
                              std::optional<game::AchievementScoreValues> scoreRequirementValues,
                              std::int32_t scoreInc) override;
  // TryScore with what it scored, in the order of the active achievements. The attempt is one command.
  Engine::Task<std::vector<AchievementScoreResult>> Score(game::AchievementScoreActionType scoreActionType,
                                                          std::optional<game::AchievementScoreValues> values,
                                                          std::int32_t scoreInc);
  Engine::Task<bool> TryScoreReportStep(game::MatchEndReportStep step, game::AchievementScoreActionType scoreActionType,
                                        std::optional<game::AchievementScoreValues> scoreRequirementValues,
                                        std::int32_t scoreInc) override;

  bool IsAchievementActive(const game::EntityTemplate& et) const;
  std::vector<const game::EntityTemplate*> GetActiveAchievements() const;
  std::vector<const game::EntityTemplate*> GetActiveGroupAchievements() const;
  std::vector<const game::EntityTemplate*> GetAllActiveAchievements() const;
  int GetNumClaimableAchievements() const;

  // The current player's record; a detached default one when it has none.
  game::AchievementState GetAchievementState(std::int32_t achievementEtid) const;

  // Tier arithmetic over the current player's progress.
  std::int32_t GetGoalScore(const game::EntityTemplate& et, const game::AchievementTierGoal& goal) const;
  const game::AchievementTierGoal* GetCurrentTierGoal(const game::EntityTemplate& et) const;
  // The goal of the tier at `tierIndex` whose requirements pass; null past the ladder.
  const game::AchievementTierGoal* GetValidTierGoal(const game::EntityTemplate& et, int tierIndex) const;
  const game::AchievementTierGoal* GetPreviousTierGoal(const game::EntityTemplate& et) const;
  std::int32_t GetNextTierGoalScore(const game::EntityTemplate& et, std::int32_t score) const;
  std::int32_t GetMaxGoalScore(const game::EntityTemplate& et) const;
  int GetMaxClaimableTierIndex(const game::EntityTemplate& et) const;
  bool IsAchievementTierClaimable(const game::EntityTemplate& et) const;
  bool IsAchievementComplete(const game::EntityTemplate& et) const;
  // The grants paid; none when nothing was claimed.
  Engine::Task<std::optional<std::vector<game::Grant>>> ClaimAchievementTierRewards(const game::EntityTemplate& et);

  // Claimable achievements whose highest reached tier the player has not been told of.
  std::vector<const game::EntityTemplate*> GetAchievementNotifications() const;
  Engine::Task<void> AchievementNotificationSeen(const game::EntityTemplate& et);

  bool IsAchievementNew(const game::EntityTemplate& et, int days) const;
  bool HasAchievementBeenSeen(const game::EntityTemplate& et) const;
  void SetAchievementSeen(const game::EntityTemplate& et);
  void ClearAchievementSeenFlag(const game::EntityTemplate& et);

  std::string GetDescriptionString(const game::EntityTemplate& et) const;

  static void LogClaimStats(const game::EntityTemplate& et, int tierIndex, const std::vector<game::Grant>& rewards);
  static void LogCommunicationStats(const game::EntityTemplate& et, int tierIndex);
  static void LogLevelUpStats(int newLevel);
  static void LogViewScreenStats(const std::string& source);

 private:
  // What one attempt changes, as one command carries it, and what it scored.
  struct Attempt {
    std::vector<game::AchievementScoreChange> changes;
    std::vector<AchievementScoreResult> scored;
  };
  Attempt Plan(const game::AchievementScoreAttempt& attempt) const;
  bool CheckReady() const;
  Engine::Task<void> RunReadyStep();
  game::AchievementContext ContextFor(const game::EntityTemplate& et) const;
  // Up to `count` fresh members of the group for its set, drawn from the player's own stream.
  std::vector<std::int32_t> PickAchievementsForGroup(const AchievementGroup& group, int count) const;

  // The league source as the score rules read it.
  class LeagueTiers : public game::ILeagueTierIndex {
   public:
    explicit LeagueTiers(const Sources& sources) : sources_(sources) {}
    std::int32_t GetLeagueTierIndex(const std::string& name) const override {
      return sources_.leagueTierIndex ? sources_.leagueTierIndex(name) : 0;
    }

   private:
    const Sources& sources_;
  };

  Sources sources_;
  LeagueTiers leagueTiers_{sources_};
  bool isReady_ = false;
  bool hasNewDayReported_ = false;
  bool isNewDay_ = false;
  bool isUpdating_ = false;
  bool registered_ = false;
  std::vector<const game::EntityTemplate*> allAchievementEts_;
  std::vector<const game::EntityTemplate*> achievementEts_;
  std::vector<AchievementGroup> achievementGroups_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
