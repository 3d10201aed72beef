#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "player/ports/IStats.h"
#include "services/social/teams/TeamCommandResponses.h"
#include "services/social/teams/TeamConfiguration.h"
#include "services/social/teams/TeamEnums.h"

namespace Vevidu::Common {
class ITimeProvider;
}

namespace Vevidu::Services::Social {

class BaseSocialCommand;
struct ChatMessage;
class ChatRoomMembership;
class SocialManager;
class Team;
class TeamJoinRequest;
class TeamMember;
class TeamMemberState;
struct InitSocialResult;

// The player's team on the social service: the configuration and emblems of
// the initial reply, the team as last reported, every team action, the pushed
// "Team" and "TeamRequest" updates and the team's chat room. The commands'
// reply parsers apply the team while they read, so a reply that carries a
// team changes the cache before its action completes. Remote failures never
// throw. Disabled (offline, or a gap in the initial reply), registration and
// refresh answer false at once; the other actions still post.
class TeamManager {
 public:
  TeamManager();
  ~TeamManager();
  TeamManager(const TeamManager&) = delete;
  TeamManager& operator=(const TeamManager&) = delete;

  // Answers whether teams are enabled.
  Engine::Task<bool> Init(SocialManager& socialManager, const InitSocialResult& result,
                          const Common::ITimeProvider* timeProvider);
  void InitDisabled(SocialManager& socialManager);

  bool IsEnabled() const { return isEnabled_; }
  // Expires when the manager goes, so a reply that outlives it reaches none of it.
  std::weak_ptr<const int> Lifetime() const { return lifetime_; }
  SocialManager* Social() const { return socialManager_; }
  const Common::ITimeProvider* TimeProvider() const { return timeProvider_; }
  const std::vector<std::string>& EmblemOptions() const { return emblemOptions_; }
  const std::shared_ptr<Team>& MyTeam() const { return myTeam_; }
  const std::shared_ptr<TeamConfiguration>& Configuration() const { return configuration_; }
  // The current profile's state; null without a transport or a current profile.
  TeamMemberState* MyState() const;
  bool HasRegistered() const { return MyState() != nullptr; }
  const TeamRequestConfiguration* GetRequestConfiguration(const std::string& requestType) const;

  Engine::Task<bool> DoRegistration(std::int32_t progressionScore, std::int32_t level);
  Engine::Task<bool> RefreshMyTeam();
  Engine::Task<bool> JoinTeam(std::int64_t teamId, std::int32_t level, std::int32_t progressionScore);
  // 0 on success, else the reply's error code.
  Engine::Task<std::int32_t> CreateTeam(std::string teamName, std::int32_t progressionScore, std::string emblem,
                                        TeamJoinPolicy policy, std::int32_t minLevel, std::int32_t myLevel);
  Engine::Task<std::int32_t> EditTeam(std::string teamName, std::string emblem, TeamJoinPolicy policy,
                                      std::int32_t minLevel, std::int32_t myLevel);
  Engine::Task<bool> LeaveTeam(std::int32_t progressionScore);
  Engine::Task<bool> KickPlayer(const TeamMember& teamMember);
  Engine::Task<bool> AbdicateLeadershipTo(const TeamMember& teamMember);
  Engine::Task<bool> ApproveJoinRequest(const TeamJoinRequest& request);
  Engine::Task<bool> IgnoreJoinRequests(const std::vector<TeamJoinRequest>& requests);
  // None on failure; a successful reply may hold an empty list.
  Engine::Task<std::optional<std::vector<TeamSummary>>> GetTeamSummaries(std::vector<std::int64_t> teamIds);
  Engine::Task<std::optional<std::vector<TeamSummary>>> DoSearch(std::string searchTerm, std::int32_t count,
                                                                 std::int32_t offset);
  Engine::Task<std::optional<std::vector<TeamSummary>>> DoRecommend(std::int32_t level, std::int32_t count,
                                                                    std::int32_t offset);
  // The reply; null only when it is not of the request's kind.
  Engine::Task<std::shared_ptr<CreateRequestResponse>> CreateRequest(std::string type, std::string metaData);
  // A reply with the request as it now stands merges it into the roster.
  Engine::Task<std::shared_ptr<ClickRequestResponse>> ClickRequest(const TeamMember& owningMember,
                                                                   const TeamMemberRequest& request,
                                                                   std::string gameSpecificMeta);
  // Null, without posting, for a clicker the request lacks or one already
  // claimed. The team's copy of the clicker is marked claimed once the service
  // grants the claim; a failed post leaves it unmarked.
  Engine::Task<std::shared_ptr<ClaimRequestResponse>> ClaimRequest(TeamMemberRequest& request,
                                                                   std::int64_t clickingPlayerId,
                                                                   std::string gameSpecificMeta);
  // The claim of a clicker the service has already marked claimed, posted again: the service answers a repeat
  // like the first, so a gift whose reply never reached the player record can still be paid (the record pays
  // each gift once). Null, without posting, for a clicker the request lacks.
  Engine::Task<std::shared_ptr<ClaimRequestResponse>> ClaimCountedRequest(TeamMemberRequest& request,
                                                                          std::int64_t clickingPlayerId,
                                                                          std::string gameSpecificMeta);

  // Called by the reply parsers.
  void UpdateMyTeam(std::shared_ptr<Team> team, const std::string& source);
  void JoinTeamChat(const ChatRoomMembership& membership);
  void UpdateMyState(std::shared_ptr<TeamMemberState> state);

  // A pushed "TeamRequest" update: the request in `GameMetaData`, posted by `SentBy`.
  void ProcessTeamRequestUpdate(const ChatMessage& message);
  // A request not seen before is added to its poster; a known one only gains
  // the clickers it lacked.
  void AddOrUpdateRequest(const TeamMemberRequest& request);

  // Counts "teams_join" / "teams_leave" with the team's properties.
  static void LogTeamJoin(const Team& team, const std::string& source);
  static void LogTeamLeave(const Team& team, const std::string& source);
  // "team_type" ("newbie", "regular", "none" without a team), "team_policy"
  // (the join policy's name, "unknown" without a team) and "source".
  static Game::StatsProperties GetTeamStatsProps(const Team* team, const std::string& source);
  // The same of a team in a list.
  static Game::StatsProperties GetTeamStatsProps(const TeamSummary& team, const std::string& source);

  Engine::Signal<TeamMember&, TeamMemberRequest&, const std::vector<RequestClicker>&> OnNewRequestClickers;
  Engine::Signal<TeamMember&, TeamMemberRequest&> OnNewRequestPosted;
  Engine::Signal<const std::shared_ptr<Team>&> OnCurrentTeamUpdated;
  Engine::Signal<const std::shared_ptr<TeamMemberState>&> OnTeamMemberStateUpdated;

 private:
  Engine::Task<SocialCommandResult> Post(BaseSocialCommand& command);
  Engine::Task<bool> PostForSuccess(std::unique_ptr<BaseSocialCommand> command);
  Engine::Task<std::optional<std::vector<TeamSummary>>> PostForList(std::unique_ptr<BaseSocialCommand> command,
                                                                    std::string failurePrefix);
  Engine::Task<std::shared_ptr<ClickRequestResponse>> PostClick(std::int64_t owningPlayerId, std::string requestType,
                                                                std::string requestId, std::string gameSpecificMeta);
  Engine::Task<std::shared_ptr<ClaimRequestResponse>> PostClaim(std::shared_ptr<Team> team, std::int64_t posterId,
                                                                std::string requestId, std::int64_t clickingPlayerId,
                                                                std::string gameSpecificMeta);
  void Load(const Common::JsonValue& raw);
  void SetMyGuildId(std::int64_t guildId);

  SocialManager* socialManager_ = nullptr;
  const Common::ITimeProvider* timeProvider_ = nullptr;
  std::shared_ptr<TeamConfiguration> configuration_;
  std::shared_ptr<Team> myTeam_;
  std::vector<std::string> emblemOptions_;
  bool isEnabled_ = false;
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Services::Social
