/*
 * Joins the social team service to the player's game state: it adds level, score and id to team
 * calls, relays team events and registers the player once teams are unlocked. Creating a team
 * spans two systems, so a pending flag is saved on the device first, the service is asked next,
 * and the charge is queued last. SettlePendingCreation resolves a flag left by an interrupted
 * creation, at Init and on team updates. Coroutines that use members after a wait first check the
 * lifetime token, because the manager may be destroyed meanwhile.
 */
#include "features/teams/GameTeamManager.h"

#include <optional>
#include <string>
#include <utility>

#include "common/TaskExtensions.h"
#include "common/UpdateManager.h"
#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "features/analytics/Stats.h"
#include "features/teams/RecordTeamCreatedCommand.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/ISimulationManager.h"
#include "player/rules/Feature.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/teams/TeamSummary.h"

namespace Vevidu::Game {
// The team service is held by reference and must outlive this object. The profile manager may be
// null: stale join requests are then not filtered, and CanJoinTeam skips its membership check.
GameTeamManager::GameTeamManager(Services::Social::TeamManager& teams, Services::Social::ProfileManager* profiles)
    : teams_(teams), profiles_(profiles) {}

GameTeamManager::~GameTeamManager() { OnDestroy(); }

void GameTeamManager::Init() {
  initialised_ = true;
  // Listeners hear of the new team before the follow-up work starts. During a creation this
  // handler can run while CreateTeam is still waiting; SettlePendingCreation then returns at once
  // because creating_ is set.
  subscriptions_.push_back(teams_.OnCurrentTeamUpdated.Subscribe([this](const std::shared_ptr<Team>& team) {
    OnCurrentTeamUpdated.Raise(team);
    SettlePendingCreation();
    Common::TaskExtensions::WrapErrors(FilterInvalidInvitesIfNeeded());
    Common::TaskExtensions::WrapErrors(SettleCountedGifts());
  }));
  subscriptions_.push_back(teams_.OnNewRequestPosted.Subscribe(
      [this](TeamMember& member, TeamMemberRequest& request) { OnNewRequestPosted.Raise(member, request); }));
  subscriptions_.push_back(
      teams_.OnNewRequestClickers.Subscribe([this](TeamMember& member, TeamMemberRequest& request,
                                                   const std::vector<Services::Social::RequestClicker>& clickers) {
        OnNewRequestClickers.Raise(member, request, clickers);
      }));
  Common::UpdateManager::Instance().Register(this);
  if (Player* player = GameState::Player()) {
    // Remembered so that OnDestroy can tell whether the current player is still the one subscribed
    // to here.
    subscribedPlayer_ = player;
    game::SubscribeCommandProcessedModelEvent(*player,
                                              ModelEventCallback(this, &GameTeamManager::OnPlayerCommandProcessed));
  }
  Common::TaskExtensions::WrapErrors(RegisterIfRequired());
  Common::TaskExtensions::WrapErrors(FilterInvalidInvitesIfNeeded());
  SettlePendingCreation();
}

void GameTeamManager::OnDestroy() {
  // Makes a second call harmless: the destructor also runs this after an explicit OnDestroy, and a
  // manager that never ran Init has nothing to undo.
  if (!initialised_) return;
  initialised_ = false;
  subscriptions_.clear();
  Common::UpdateManager::Instance().Deregister(this);
  // A player replaced by a restart has gone with its subscriptions.
  if (subscribedPlayer_ != nullptr && subscribedPlayer_ == GameState::Player()) {
    game::UnsubscribeCommandProcessedModelEvent(*subscribedPlayer_,
                                                ModelEventCallback(this, &GameTeamManager::OnPlayerCommandProcessed));
  }
  subscribedPlayer_ = nullptr;
}

// A processed command may be the one that unlocks teams, so registration is tried again after
// each. Once a request has been sent, didRegister_ makes these calls return early.
void GameTeamManager::OnPlayerCommandProcessed(game::ModelEvent&) {
  Common::TaskExtensions::WrapErrors(RegisterIfRequired());
}

void GameTeamManager::Update() { Common::TaskExtensions::WrapErrors(RefreshMyTeam()); }

Engine::Task<bool> GameTeamManager::RefreshMyTeam() { return teams_.RefreshMyTeam(); }

float GameTeamManager::UpdateFrequencySeconds() const {
  const Team* team = MyTeamRecord();
  return team != nullptr && !team->IsNewbieGuild ? RegularTeamRefreshSeconds : OtherRefreshSeconds;
}

std::optional<Vevidu::Game::TeamSummary> GameTeamManager::MyTeam() const {
  const Team* team = MyTeamRecord();
  if (team == nullptr) return std::nullopt;
  return Vevidu::Game::TeamSummary{
      .TeamId = team->TeamId, .Emblem = team->Emblem, .IsNewbieGuild = team->IsNewbieGuild};
}

bool GameTeamManager::Enabled() const { return teams_.IsEnabled(); }

bool GameTeamManager::IsUnlocked() const { return Feature::IsUnlocked(KnownETs::FeatureTeams); }

bool GameTeamManager::HasRegistered() const { return teams_.HasRegistered(); }

// The pointer does not own the team. Read it again after a wait instead of keeping it, since the
// service may have replaced its team by then.
GameTeamManager::Team* GameTeamManager::MyTeamRecord() const { return teams_.MyTeam().get(); }

// Null without a player or when the tuning has no teams section. Otherwise it points into the
// player's tuning and is valid no longer than that.
const game::TeamTuning* GameTeamManager::Tuning() const {
  Player* player = GameState::Player();
  if (player == nullptr) return nullptr;
  const game::GlobalTuningComponent& tuning = player->Tuning();
  return tuning.has_teams() ? &tuning.teams() : nullptr;
}

const std::vector<std::string>& GameTeamManager::EmblemOptions() const { return teams_.EmblemOptions(); }

std::int64_t GameTeamManager::MyId() const {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->id() : 0;
}

std::int32_t GameTeamManager::Level() const {
  const game::Player* record = GameState::PlayerRecord();
  return record != nullptr ? record->highest_level_completed() : 0;
}

std::int32_t GameTeamManager::ProgressionScore() const {
  Player* player = GameState::Player();
  return player != nullptr ? player->GetResourceValue(KnownETs::ScoreCurrency, GameTime::Now(), true) : 0;
}

bool GameTeamManager::CurrentPlayerIsAtLeastOfficer() const {
  const Team* team = MyTeamRecord();
  if (team == nullptr) return false;
  const Services::Social::TeamRole role = team->GetRole(MyId());
  return role == Services::Social::TeamRole::Officer || role == Services::Social::TeamRole::Admin ||
         role == Services::Social::TeamRole::SecretAdmin;
}

// The level bound is inclusive and the capacity bound is not: level 20 meets a minimum of 20, and
// a team with room for 50 takes a player at 49 members but not at 50. A team that already awaits
// an answer is refused.
bool GameTeamManager::CanJoinTeam(const Services::Social::TeamSummary& teamInQuestion) const {
  if (profiles_ != nullptr && profiles_->MeRecord() != nullptr && profiles_->MeRecord()->GuildId > 0) return false;
  if (Level() < teamInQuestion.MinLevel) return false;
  if (teamInQuestion.IsAwaiting) return false;
  return teamInQuestion.TeamMemberCount < teamInQuestion.TeamMemberCapacity;
}

// True means that a request was sent in this call, not that the service accepted it. Setting the
// flag before the wait also stops a command processed in the meantime from sending a second
// request.
Engine::Task<bool> GameTeamManager::RegisterIfRequired() {
  if (!teams_.IsEnabled() || !IsUnlocked() || teams_.HasRegistered() || didRegister_) co_return false;
  // Set before the request goes out: a failed registration waits for the next run.
  didRegister_ = true;
  (void)co_await teams_.DoRegistration(ProgressionScore(), Level());
  co_return true;
}

// Drops join requests from players who have since entered a team. With requests from players 7 and
// 9, whose profiles show GuildId 0 and 31, only the request of player 9 is ignored. Only officers
// and above get this far.
Engine::Task<bool> GameTeamManager::FilterInvalidInvitesIfNeeded() {
  const Team* team = MyTeamRecord();
  if (team == nullptr || profiles_ == nullptr || !CurrentPlayerIsAtLeastOfficer() || team->PendingRequests.empty())
    co_return false;
  std::vector<std::int64_t> ids;
  std::map<std::int64_t, TeamJoinRequest> byPlayer;
  for (const TeamJoinRequest& request : team->PendingRequests) {
    ids.push_back(request.PlayerId);
    // Requests are copied because the team record may change during the profile load. If a player
    // appears twice, the later request is kept.
    byPlayer.insert_or_assign(request.PlayerId, request);
  }
  const std::weak_ptr<const int> alive = lifetime_;
  const auto profiles = co_await profiles_->LoadPlayerProfiles(std::move(ids));
  // The loaded profiles are local, but teams_ is a member and must not be reached once the manager
  // has gone.
  if (alive.expired()) co_return false;
  std::vector<TeamJoinRequest> stale;
  for (const auto& [playerId, profile] : profiles) {
    const auto found = byPlayer.find(playerId);
    if (profile.GuildId > 0 && found != byPlayer.end()) stale.push_back(found->second);
  }
  if (stale.empty()) co_return false;
  (void)co_await teams_.IgnoreJoinRequests(stale);
  co_return true;
}

// Returns the service's code, where 0 is success, or CreationRefusedCode when the service was
// never asked. The order is charge check, saved flag, service call, queued charge; each step
// relies on the one before it.
Engine::Task<std::int32_t> GameTeamManager::CreateTeam(std::string teamName, std::string emblem,
                                                       Services::Social::TeamJoinPolicy policy, std::int32_t minLevel) {
  // The charge follows the service's team, so whatever would fail it is checked before the team is made.
  Player* player = GameState::Player();
  const std::optional<std::string> refusal =
      player != nullptr ? RecordTeamCreatedCommand::WhyChargeIsRefused(*player, GameTime::Now())
                        : std::optional<std::string>("No player to charge a team to");
  if (refusal) {
    Log().Error("Not creating a team: " + *refusal);
    co_return CreationRefusedCode;
  }
  if (creating_) co_return CreationRefusedCode;
  // Set before the first wait, so a second call made while this one is suspended is refused, and
  // team updates leave the pending flag alone. Each path that goes on using the manager must clear
  // it again.
  creating_ = true;
  const std::weak_ptr<const int> alive = lifetime_;
  // On the device before the service is asked: a run that dies before the charge leaves the flag for the next
  // run to settle.
  const bool marked = co_await MarkCreationPending();
  if (alive.expired()) co_return CreationRefusedCode;
  if (!marked) {
    creating_ = false;
    Log().Error("Not creating a team: the pending creation could not be saved");
    co_return CreationRefusedCode;
  }
  const std::int32_t code =
      co_await teams_.CreateTeam(std::move(teamName), ProgressionScore(), std::move(emblem), policy, minLevel, Level());
  // Queued before the lifetime check, because the team now exists and must be charged for even if
  // the manager went during the call. Nothing here touches a member.
  if (code == 0) Common::TaskExtensions::WrapErrors(game::Enqueue(RecordTeamCreatedCommand::Create()));
  if (alive.expired()) co_return code;
  // Cleared before settling, since SettlePendingCreation does nothing while it is set.
  creating_ = false;
  // A failure may still have made the team (a reply lost on the way): the team the service now reports decides.
  if (code != 0) SettlePendingCreation();
  co_return code;
}

// True only when the flag command succeeded and the device save did too. A flag that is set only
// in memory would be lost with the run, so CreateTeam does not go on without the save.
Engine::Task<bool> GameTeamManager::MarkCreationPending() {
  const Engine::Task<game::PlayerCommandResult> enqueued =
      game::Enqueue(SetFlagCommand::Create(RecordTeamCreatedCommand::PendingFlag, 1));
  if (enqueued.IsNull()) co_return false;  // a panicked or absent pipeline records nothing
  const game::PlayerCommandResult marked = co_await enqueued;
  ISimulationManager* simulation = ServiceLocator::SimulationManager();
  if (!marked.successful() || simulation == nullptr) co_return false;
  co_return co_await simulation->SaveToDevice();
}

game::PlayerCommand GameTeamManager::ClearPending() {
  return SetFlagCommand::Create(RecordTeamCreatedCommand::PendingFlag, 0);
}

void GameTeamManager::SettlePendingCreation() {
  Player* player = GameState::Player();
  // A creation in progress queues its own charge; settling the same flag from a team update would
  // queue another. With the flag at 0 there is nothing to settle.
  if (creating_ || player == nullptr || player->GetFlag(RecordTeamCreatedCommand::PendingFlag, 0) == 0) return;
  // The team the service reports (signed in before this manager is made) decides: a founder leads the team it
  // made, and a player without a team, or in another's, had none made.
  const Team* team = MyTeamRecord();
  // Leading the team counts as having made it, so the missing charge is queued. With any other
  // role, or no team, the flag is cleared without a charge.
  if (team != nullptr && team->GetRole(MyId()) == Services::Social::TeamRole::Admin) {
    Log().Info("Charging for a team whose charge had not run");
    Common::TaskExtensions::WrapErrors(game::Enqueue(RecordTeamCreatedCommand::Create()));
  } else {
    Common::TaskExtensions::WrapErrors(game::Enqueue(ClearPending()));
  }
}

Engine::Logger& GameTeamManager::Log() { return Engine::Logger::Get("Vevidu.Game.GameTeamManager"); }

// Needs neither flag nor charge: the service's code goes back unchanged. The strings are taken by
// value so that they live in the coroutine until the call ends.
Engine::Task<std::int32_t> GameTeamManager::EditTeam(std::string teamName, std::string emblem,
                                                     Services::Social::TeamJoinPolicy policy, std::int32_t minLevel) {
  co_return co_await teams_.EditTeam(std::move(teamName), std::move(emblem), policy, minLevel, Level());
}

Engine::Task<bool> GameTeamManager::JoinTeam(Services::Social::TeamSummary team, std::string source) {
  const bool joined = co_await teams_.JoinTeam(team.TeamId, Level(), ProgressionScore());
  // Only teams that join by approval are counted here, whatever the call returned. The summary and
  // source are coroutine parameters taken by value, so they are still valid after the wait.
  if (team.JoinPolicy == Services::Social::TeamJoinPolicy::TeamPolicyApproval) {
    Stats::Count(StatsAction::teams_join_request, Services::Social::TeamManager::GetTeamStatsProps(team, source));
  }
  co_return joined;
}

Engine::Task<bool> GameTeamManager::LeaveTeam() { co_return co_await teams_.LeaveTeam(ProgressionScore()); }

Engine::Task<bool> GameTeamManager::KickPlayer(const TeamMember& teamMember) { return teams_.KickPlayer(teamMember); }

Engine::Task<bool> GameTeamManager::AbdicateLeadershipTo(const TeamMember& teamMember) {
  return teams_.AbdicateLeadershipTo(teamMember);
}

Engine::Task<bool> GameTeamManager::ApproveJoinRequest(const TeamJoinRequest& request) {
  return teams_.ApproveJoinRequest(request);
}

// A coroutine, unlike the plain forwards above, so that the list it was given stays alive until
// the service call has finished.
Engine::Task<bool> GameTeamManager::IgnoreJoinRequests(std::vector<TeamJoinRequest> requests) {
  co_return co_await teams_.IgnoreJoinRequests(requests);
}

Engine::Task<GameTeamManager::TeamSummaries> GameTeamManager::GetTeamSummaries(std::vector<std::int64_t> teamIds) {
  return teams_.GetTeamSummaries(std::move(teamIds));
}

Engine::Task<std::optional<Services::Social::TeamSummary>> GameTeamManager::GetTeamSummary(std::int64_t teamId) {
  // Parentheses matter: this is one element holding teamId, while braces would make two elements,
  // 1 and teamId.
  std::vector<std::int64_t> ids(1, teamId);
  const TeamSummaries summaries = co_await teams_.GetTeamSummaries(std::move(ids));
  // A null list and an empty one both come back as no summary, so callers have one case to handle.
  if (!summaries || summaries->empty()) co_return std::nullopt;
  co_return summaries->front();
}

Engine::Task<GameTeamManager::TeamSummaries> GameTeamManager::Search(std::string searchTerm) {
  return teams_.DoSearch(std::move(searchTerm), ListCount, 0);
}

Engine::Task<GameTeamManager::TeamSummaries> GameTeamManager::Recommend() {
  // Unlike Search, this passes the player's level, which is 0 when there is no player record.
  return teams_.DoRecommend(Level(), ListCount, 0);
}

}  // namespace Vevidu::Game
