#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/AttemptsByKey.h"
#include "common/Guid.h"
#include "common/IUpdateable.h"
#include "common/time/DateTime.h"
#include "common/time/TimeSpan.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "player/ports/IGameLeagueManager.h"
#include "player/ports/ILeagueBoosterActivation.h"

namespace Vevidu::Services::Social {
class LeagueManager;
class LiveOpsManager;
class LeagueReward;
struct LeagueTier;
}  // namespace Vevidu::Services::Social

namespace Vevidu::Game {

// The game's side of the weekly leagues: league points per action (the
// service's scoring table, the live-ops multipliers open now and the player's
// booster), registration, the leaderboard refresh every 3 s, season timing,
// the player's tier and place, the league shown for bots, the first season
// reward still to claim and the two league notifications. It keeps no state
// but the sends under way: every answer is read from the league client, the
// live-ops catalog and the player record when asked; the points won are kept
// in the record's owed requests until the service acknowledges them. It also applies league-booster grants for the
// grant processing, through the booster command's rule. Main thread only.
class GameLeagueManager : public IGameLeagueManager, public ILeagueBoosterActivation, public Common::IUpdateable {
 public:
  using LeagueTier = Services::Social::LeagueTier;
  using LeagueReward = Services::Social::LeagueReward;

  // `liveOps` may be null: no multiplier applies then.
  GameLeagueManager(Services::Social::LeagueManager& leagues, const Services::Social::LiveOpsManager* liveOps);
  ~GameLeagueManager() override;
  GameLeagueManager(const GameLeagueManager&) = delete;
  GameLeagueManager& operator=(const GameLeagueManager&) = delete;

  Engine::Task<bool> Init();
  void OnSessionStart() override;

  bool IsEnabled() const override;
  bool IsRegistered() const override;
  Services::Social::LeagueManager& Service() const { return leagues_; }
  // Null without a profile or when its league is not a configured tier.
  const LeagueTier* CurrentTier() const;
  // Asked only while leagues are enabled.
  Common::TimeSpan TimeTillNextLeague() const;
  // 1-based; 0 when the loaded board knows no place; -1 before a board loads.
  std::int32_t Position() const;
  // Neither claimed on the server nor recorded by the local claim; null when none.
  const LeagueReward* GetFirstUnclaimedReward() const;
  const LeagueTier* GetPreviousLeague(const std::string& id) const;
  const LeagueTier* GetNextLeague(const std::string& id) const;
  std::string GetMaxBotLeague() const;
  std::string GetBotLeague(const Common::PlayerProfile& botProfile) const override;
  struct ActionBonus {
    // 1.0 plus the excess over 1 of each open effect that names the action or "*".
    double Multiplier = 1.0;
    // The window end of the last matching effect met; none: no effect applies.
    std::optional<Common::DateTime> EndsOn;
  };
  ActionBonus GetBonusForAction(const std::string& action) const;
  double GetModifierForAction(const std::string& action) const { return GetBonusForAction(action).Multiplier; }
  // The points scaled in single precision, halves to the even neighbour.
  static std::int32_t ScalePoints(float modifier, std::int32_t points);
  std::int32_t GetLeaguePointsForAction(const std::string& action, std::int32_t quantity,
                                        bool includeBoost) const override;
  std::int32_t GetLeaguePointsForWinChallenges(const std::string& difficulty, std::int32_t stakeAmount) const;

  Engine::Task<bool> RegisterIfRequired() override;
  Engine::Task<bool> RefreshLeaderboard();
  void DirtyLeaderboard();
  Engine::Task<bool> LogLeagueAction(const std::string& action, std::int32_t baseMultiplier,
                                     const std::string& requestKey = {}) override;
  Engine::Task<bool> GivePoints(std::int32_t points, std::int32_t baseMultiplier,
                                const std::string& logAction) override;
  Engine::Task<bool> LogReportedLeagueAction(const std::string& action, game::MatchEndReportStep step) override;
  void OweGrantedPoints(game::Player& record, const game::Grant& grant) override;
  // Keeps the change owed in the record, with the season running now, and sends it as it is, negative ones
  // included, and applies its local consequences; whether the service acknowledged it. One that failed is sent
  // again, under its token, at each tick once the league registration holds, and after a boot; once its season has
  // ended it is let go unsent.
  Engine::Task<bool> UpdateScore(std::int32_t amount, std::string token = Common::Guid::NewGuid());
  // Sends each owed league score that is not on its way already.
  void SendOwedScores();
  // Score changes sent and not yet answered.
  bool HasAwardsOut() const { return awardsOut_ > 0; }
  // Counts the end-of-season view and claims the season on the server; the
  // grants reach the record through the claim command.
  Engine::Task<bool> MarkLeagueRewardSeen(const LeagueReward* reward, std::int32_t score);
  void ScheduleLocalNotifications() override;
  game::PlayerCommandResult ApplyBooster(Player& player, bool didW2E, bool forceFree, Common::DateTime time,
                                         std::int32_t overrideDuration, std::int32_t overrideTier) override;

  Engine::Task<bool> AdminFillLeagueWithBots();
  Engine::Task<bool> AdminFinishLeague();
  Engine::Task<bool> AdminIncreaseLeague();
  Engine::Task<bool> AdminDecreaseLeague();

  void Update() override;
  float UpdateFrequencySeconds() const override { return 3; }

 private:
  // Unix seconds of the season's end on the game clock without the developer offset.
  std::int64_t SeasonEndSeconds() const;
  Engine::Task<bool> Award(std::int32_t base, std::int32_t amount, const std::string& source, std::string token,
                           game::MatchEndReportStep step = {});
  // The change kept owed in the record (listing `step` done in the same write when one is named), then delivered.
  Engine::Task<bool> Owe(std::int32_t amount, std::string token, game::MatchEndReportStep step);
  // Sends an owed change and applies its local consequences; whether the service acknowledged it.
  Engine::Task<bool> Deliver(std::int32_t amount, std::string token);
  Engine::Task<bool> Admin(const char* action);
  // The send of the token under way, or a new attempt; never two posts of one token at once.
  Engine::Task<bool> SendOwed(const std::string& token);
  Engine::Task<bool> TrySendOwed(std::string token);

  Services::Social::LeagueManager& leagues_;
  const Services::Social::LiveOpsManager* liveOps_;
  std::int32_t awardsOut_ = 0;
  Common::AttemptsByKey sending_;
  // A score or developer action whose manager a restart freed while it waited ends without touching it.

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
