#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/time/DateTime.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "game/progression/player_achievements.pb.h"
#include "game/templates/content.pb.h"
#include "schema/game/progression/SeasonalAchievementComponent.h"

namespace Vevidu::Game {

// One concrete window of a seasonal achievement template. Every window of a
// template shares the player's record of it, so a bought extension moves the
// end of all of them.
class SeasonalAchievement {
 public:
  SeasonalAchievement(const game::EntityTemplate& entityTemplate, Common::DateTime startTimeUtc,
                      Common::DateTime endTimeUtc)
      : entityTemplate_(&entityTemplate), startTimeUtc_(startTimeUtc), endTimeUtc_(endTimeUtc) {}

  const game::EntityTemplate& EntityTemplate() const { return *entityTemplate_; }
  const game::SeasonalAchievementComponent& SeasonalComponent() const {
    return entityTemplate_->components().seasonal_achievement();
  }
  std::int32_t Etid() const { return entityTemplate_->entity_template_id(); }
  Common::DateTime StartTimeUtc() const { return startTimeUtc_; }
  // The planned end, or the extension's end once the player bought one.
  Common::DateTime EndTimeUtc() const;
  // The player's record of the template; null when there is none.
  const game::AchievementState* AchievementState() const;

 private:
  const game::EntityTemplate* entityTemplate_;
  Common::DateTime startTimeUtc_;
  Common::DateTime endTimeUtc_;
};

// Turns the seasonal content into windows, starts the first startable one at
// an application start, and answers which one is active and which of its
// pop-ups apply. Every answer reads the current player and the game clock;
// missing data or locked features give an empty answer, never an error.
// Main thread only.
class SeasonalAchievementsManager {
 public:
  // What it reads from the event clients; an unset source counts as a
  // missing game event manager.
  struct Sources {
    // The active seasonal events for a component; none while social events are off.
    std::function<std::optional<std::vector<game::SeasonalEventCandidate>>(const game::SeasonalAchievementComponent&)>
        seasonalEvents;
    // Whether the player's rank on that event's leaderboard earns a prize
    // tier (the board fetched when needed); none without the event or its board.
    std::function<Engine::Task<std::optional<bool>>(std::int64_t eventInstanceId)> leaderboardRewardDue;
    // The geo-IP country name ("United States"); unset or empty while unknown.
    std::function<std::string()> country;
  };
  using Startable = std::pair<const SeasonalAchievement*, std::int64_t>;

  explicit SeasonalAchievementsManager(Sources sources) : sources_(std::move(sources)) {}
  ~SeasonalAchievementsManager();
  SeasonalAchievementsManager(const SeasonalAchievementsManager&) = delete;
  SeasonalAchievementsManager& operator=(const SeasonalAchievementsManager&) = delete;

  // The manager the screens ask; null while none is installed. Init installs it.
  static SeasonalAchievementsManager* Installed();

  // Builds the windows once, then starts a season when one is startable.
  void Init();
  void CheckAndStartSeasonalAchievement();
  const SeasonalAchievement* GetActiveSeasonalAchievement(bool ignoreFtueUnlocking, bool ignoreCompleteCheck) const;
  bool IsVisible() const;
  bool IsActive() const;

  static std::string GetIntroPopupFlag(const SeasonalAchievement& seasonal);
  static std::string GetLastChancePopupFlag(std::int32_t etid);
  static std::string GetEndedPopupFlag(std::int32_t etid);

  // The ended leaderboard season whose reward (or ended pop-up) is due.
  Engine::Task<const SeasonalAchievement*> ShouldRewardLeaderboardEvent();
  // The ended achievement season the player may still buy a last chance for.
  const SeasonalAchievement* ShouldShowExtendDialog() const;
  // The extended season whose bought time ran out before the track was done.
  const SeasonalAchievement* ShouldShowEndedDialog() const;
  void ScheduleLocalNotifs() const;

  // The windows, in content order; yearly templates previous, current, next year.
  const std::vector<SeasonalAchievement>& Windows() const { return seasonalAchievementEts_; }

 private:
  // Null while a started window runs: nothing else may start then.
  std::optional<std::vector<Startable>> GetStartableSeasonalAchievements(bool ignoreFtueUnlocking) const;
  const game::ActiveSeasonalAchievementState* UnlockedActiveState() const;
  const SeasonalAchievement* FirstEndedWindowOfActive(bool sameYearOnly) const;

  std::string PlayerCountry() const;

  Sources sources_;
  bool isInit_ = false;
  std::vector<SeasonalAchievement> seasonalAchievementEts_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
