#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/Json.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Task.h"
#include "player/ports/ILeagueManager.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/events/EventLeaderboard.h"
#include "services/social/leagues/LeagueConfiguration.h"

namespace Vevidu::Common {
class ITimeProvider;
}

namespace Vevidu::Services::Social {

class LeagueReward;
class PlayerProfile;
class SocialManager;
struct InitSocialResult;

// The player's league on the social service ("League" and "LeagueLeaderboard"
// of the initial reply): the configuration, the player's profile as the league
// service last reported it, the division's standing, the season number on the
// game clock, and the five league commands. It decides nothing about when to
// register or claim; its callers do.
class LeagueManager : public Game::ILeagueManager, public ILeaderboardContainer {
 public:
  void Init(SocialManager& socialManager, const InitSocialResult& result, const Common::ITimeProvider* timeProvider);
  void InitDisabled(SocialManager& socialManager, const InitSocialResult& result);

  bool IsEnabled() const override { return isEnabled_; }
  std::string CurrentLeague() const override;
  SocialManager* Social() const { return socialManager_; }
  // The game clock without the developer offset that the seasons run on; may be null (device UTC).
  const Common::ITimeProvider* TimeProvider() const { return timeProvider_; }
  const std::shared_ptr<PlayerProfile>& CurrentPlayer() const { return currentPlayer_; }
  const std::optional<LeagueConfiguration>& Configuration() const { return configuration_; }
  const std::shared_ptr<EventLeaderboard>& LeagueLeaderboard() const { return leaderboard_; }
  std::optional<std::int64_t> PlayerId() const override;

  // The season running now on the game clock; -1 while leagues are disabled.
  std::int32_t CurrentSeason() const;
  // The player's season as the service last reported it.
  std::int32_t PlayerSeason() const;
  bool IsRegistered() const;
  // The first tier with the id; null without a match or a configuration.
  const LeagueTier* GetLeagueTier(const std::string& name) const;
  // The index of the first tier with the id; 0 without a match, as for the lowest tier.
  std::size_t GetLeagueTierIndex(const std::string& name) const;

  // Each posts one league command and answers whether the service reported success.
  Engine::Task<bool> RegisterForLeagues();
  Engine::Task<bool> UpdateScore(std::int32_t amount);
  // One increment under the caller's token, which the service counts once however often it is sent; the service's
  // answer, so that the caller tells a refusal from a lost request.
  Engine::Task<SocialCommandResult> PostScore(std::string adToken, std::int32_t amount);
  Engine::Task<bool> RefreshLeaderboard();
  // The reward counts as claimed only through the profile of the reply.
  Engine::Task<bool> ClaimLeagueReward(const LeagueReward& reward);
  Engine::Task<bool> AdminAction(std::string actionType);

  // A broken block leaves the held board as it was.
  void LoadLeagueLeaderboard(const Common::JsonValue& block);
  void UpdateMyState(std::shared_ptr<PlayerProfile> profile);

  // Null when every reward is claimed or there is none.
  const LeagueReward* GetFirstUnclaimedReward() const;
  const LeagueReward* GetRewardForSeason(std::int32_t season) const;

  // Called after every replacement of the player's profile.
  std::function<void(const std::shared_ptr<PlayerProfile>&)> OnMyProfileUpdated;

 private:
  Engine::Task<SocialCommandResult> Post(BaseSocialCommand& command);

  SocialManager* socialManager_ = nullptr;
  const Common::ITimeProvider* timeProvider_ = nullptr;
  std::shared_ptr<PlayerProfile> currentPlayer_;
  std::optional<LeagueConfiguration> configuration_;
  std::shared_ptr<EventLeaderboard> leaderboard_;
  bool isEnabled_ = false;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
