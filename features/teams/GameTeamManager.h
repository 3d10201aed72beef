#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/IUpdateable.h"
#include "engine/core/FlowScope.h"
#include "engine/core/Signal.h"
#include "engine/core/Task.h"
#include "game/commands/commands.pb.h"
#include "game/player/tuning_global.pb.h"
#include "player/ports/ITeamManager.h"
#include "services/social/teams/TeamCommandResponses.h"
#include "services/social/teams/TeamConfiguration.h"
#include "services/social/teams/TeamEnums.h"

namespace game {
class ModelEvent;
}

namespace Vevidu::Services::Social {
class ProfileManager;
class RequestClicker;
class Team;
class TeamJoinRequest;
class TeamManager;
class TeamMember;
class TeamMemberRequest;
class TeamSummary;
}  // namespace Vevidu::Services::Social

namespace Engine {
class Logger;
}

namespace Vevidu::Game {

class Player;

// The game's side of teams over the social team client: the player's level
// and progression score on every request, the feature gate, one registration
// attempt per run, the refresh of the current team (120 s in a regular team,
// 600 s otherwise), ignoring join requests of players who meanwhile joined a
// team, the charge after a team was created, and the help requests with their
// per-run bookkeeping. Made by the social start-up step only after a good
// initial reply; main thread only.
class GameTeamManager : public Common::IUpdateable, public ITeamManager {
 public:
  using Team = Services::Social::Team;
  using TeamMember = Services::Social::TeamMember;
  using TeamMemberRequest = Services::Social::TeamMemberRequest;
  using TeamJoinRequest = Services::Social::TeamJoinRequest;
  using TeamSummaries = std::optional<std::vector<Services::Social::TeamSummary>>;

  static constexpr float RegularTeamRefreshSeconds = 120.0F;
  static constexpr float OtherRefreshSeconds = 600.0F;
  // How long an unclaimed click counts as an outstanding gift: 14 days.
  static constexpr std::int64_t MaxClickDisplaySeconds = 1'209'600;
  static constexpr std::int32_t ListCount = 100;
  // No code of the service: a team creation the device refused.
  static constexpr std::int32_t CreationRefusedCode = -1;

  // `profiles` may be null: the join-request filter then does nothing.
  GameTeamManager(Services::Social::TeamManager& teams, Services::Social::ProfileManager* profiles);
  ~GameTeamManager() override;
  GameTeamManager(const GameTeamManager&) = delete;
  GameTeamManager& operator=(const GameTeamManager&) = delete;

  void Init();
  void OnDestroy();
  void Update() override;
  float UpdateFrequencySeconds() const override;

  // ITeamManager, for the widgets.
  std::optional<Vevidu::Game::TeamSummary> MyTeam() const override;
  bool Enabled() const override;
  bool IsUnlocked() const override;

  bool HasRegistered() const;
  // The team service's current team; null without one.
  Team* MyTeamRecord() const;
  // The global tuning's team tuning; null when the content has none.
  const game::TeamTuning* Tuning() const;
  const std::vector<std::string>& EmblemOptions() const;
  bool CurrentPlayerIsAtLeastOfficer() const;
  bool CanJoinTeam(const Services::Social::TeamSummary& teamInQuestion) const;

  // True when an attempt was made, whatever the service answered.
  Engine::Task<bool> RegisterIfRequired();
  // Reads the player's team again; its reply also joins the team's chat room when it is not joined.
  Engine::Task<bool> RefreshMyTeam();
  // 0 on success, else the service's error code, or CreationRefusedCode when
  // the device refused before asking the service (no team tuning, cost unpaid,
  // a creation already under way, or a pending flag that could not be saved).
  Engine::Task<std::int32_t> CreateTeam(std::string teamName, std::string emblem,
                                        Services::Social::TeamJoinPolicy policy, std::int32_t minLevel);
  Engine::Task<std::int32_t> EditTeam(std::string teamName, std::string emblem, Services::Social::TeamJoinPolicy policy,
                                      std::int32_t minLevel);
  // `source`: "search" or "team_info", for the join-request count.
  Engine::Task<bool> JoinTeam(Services::Social::TeamSummary team, std::string source);
  Engine::Task<bool> LeaveTeam();
  Engine::Task<bool> KickPlayer(const TeamMember& teamMember);
  Engine::Task<bool> AbdicateLeadershipTo(const TeamMember& teamMember);
  Engine::Task<bool> ApproveJoinRequest(const TeamJoinRequest& request);
  Engine::Task<bool> IgnoreJoinRequests(std::vector<TeamJoinRequest> requests);
  Engine::Task<TeamSummaries> GetTeamSummaries(std::vector<std::int64_t> teamIds);
  Engine::Task<std::optional<Services::Social::TeamSummary>> GetTeamSummary(std::int64_t teamId);
  Engine::Task<TeamSummaries> Search(std::string searchTerm);
  Engine::Task<TeamSummaries> Recommend();

  // Help requests. The response, or null when the service gave none.
  Engine::Task<std::shared_ptr<Services::Social::CreateRequestResponse>> PostTeamRequest(std::string requestType);
  Engine::Task<game::PlayerCommandResult> ClickRequest(TeamMemberRequest request, std::string gameSpecificMeta);
  Engine::Task<game::PlayerCommandResult> ClaimRequest(TeamMemberRequest request, std::int64_t clickingPlayerId,
                                                       std::string gameSpecificMeta);
  bool CanClickRequest(const TeamMemberRequest& request) const;
  bool IsOnSendCoolDown(const std::string& requestType) const;
  bool CanSendRequest(const std::string& requestType) const { return !IsOnSendCoolDown(requestType); }
  bool IsOnClickCoolDown(const std::string& requestType) const;
  const Services::Social::TeamRequestConfiguration* GetConfiguration(const std::string& requestType) const;
  std::int32_t CountRequestsSinceTime(const std::string& requestType, std::int64_t time) const;
  std::int32_t CountClicksSinceTime(const std::string& requestType, std::int64_t time) const;
  bool IsBeingClicked(const TeamMemberRequest& request) const;
  bool IsBeingClaimed(const TeamMemberRequest& request, std::int64_t teamMemberId) const;
  bool ClickFailedThisSession(const TeamMemberRequest& request) const;
  std::int32_t NumOutstandingClicks() const;
  // True when the player record holds the gift of the clicker on the player's request as paid.
  static bool IsGiftPaid(const std::string& requestId, std::int64_t clickerId);
  // Claims each gift on the player's requests that the service counted and the record never paid (its reply was
  // lost, or the game died before the grant), once.
  Engine::Task<void> SettleCountedGifts();
  // The error of a claim or click whose reward the service gave but the record's checks refused: nothing was paid.
  static constexpr const char* RefusedRewardText = "The help reward was refused and granted nothing";
  // "request id-clicker id".
  static std::string ClaimKey(const std::string& requestId, std::int64_t clickerId);

  Engine::Signal<const std::shared_ptr<Team>&> OnCurrentTeamUpdated;
  Engine::Signal<TeamMember&, TeamMemberRequest&> OnNewRequestPosted;
  Engine::Signal<TeamMember&, TeamMemberRequest&, const std::vector<Services::Social::RequestClicker>&>
      OnNewRequestClickers;

 private:
  void OnPlayerCommandProcessed(game::ModelEvent& event);
  Engine::Task<bool> FilterInvalidInvitesIfNeeded();
  // Sets the pending-creation flag and saves it; false when it is not on the device.
  static Engine::Task<bool> MarkCreationPending();
  static game::PlayerCommand ClearPending();
  // A pending flag with no creation under way: charged when the player leads a team, else cleared.
  void SettlePendingCreation();
  static Engine::Logger& Log();
  std::int64_t MyId() const;
  std::int32_t Level() const;
  std::int32_t ProgressionScore() const;
  bool OnCoolDown(const std::string& requestType, bool sends) const;
  void RecordOnState(const std::string& requestType, bool send);

  Services::Social::TeamManager& teams_;
  Services::Social::ProfileManager* profiles_;
  Player* subscribedPlayer_ = nullptr;
  bool didRegister_ = false;
  // A creation of this run is between its pending flag and its charge.
  bool creating_ = false;
  bool initialised_ = false;
  std::vector<Engine::Subscription> subscriptions_;

  // Expires with the manager: a flow resumed after a restart ended it touches none of it.
  std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
  std::map<std::string, std::string> requestsBeingClicked_;
  std::set<std::string> requestsClickedThisSession_;
  std::set<std::string> requestsClickedThisSessionFailed_;
  std::map<std::string, std::string> requestsBeingClaimed_;
  std::set<std::string> requestsClaimedThisSession_;
  std::set<std::string> requestsClaimedThisSessionFailed_;

 public:
  // Its flows end with it.
  Engine::FlowScope& Flows() { return flows_; }

 private:
  Engine::FlowScope flows_;  // last: the flows end while the rest still stands
};

}  // namespace Vevidu::Game
