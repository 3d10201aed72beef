/*
 * Keeps the player's cached team in step with the social service. Load fills the cache from the
 * initial reply; after that each action builds a command, posts it through the SocialManager and
 * reduces the reply to a flag, a code, a list or a response object. Replies and pushed messages
 * change the cache through UpdateMyTeam, UpdateMyState and AddOrUpdateRequest, which update the
 * stored data before they raise their signals. Init or InitDisabled has to run before an action,
 * because posting goes through the SocialManager they set.
 */
#include "services/social/teams/TeamManager.h"

#include <exception>
#include <string>
#include <utility>

#include "common/DictionaryExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/core/Logger.h"
#include "services/social/InitSocialCommand.h"
#include "services/social/PlayerProfile.h"
#include "services/social/ProfileManager.h"
#include "services/social/SocialManager.h"
#include "services/social/chat/ChatManager.h"
#include "services/social/chat/ChatMessage.h"
#include "services/social/teams/Team.h"
#include "services/social/teams/TeamListCommands.h"
#include "services/social/teams/TeamMemberRequestState.h"
#include "services/social/teams/TeamRequestCommands.h"
#include "services/social/teams/TeamRosterCommands.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.TeamManager"); }

// Gives the policy's name for the stats; a value outside the enum, say 7, comes out as "7".
std::string PolicyName(TeamJoinPolicy policy) {
  switch (policy) {
    case TeamJoinPolicy::TeamPolicyOpen: return "TeamPolicyOpen";
    case TeamJoinPolicy::TeamPolicyApproval: return "TeamPolicyApproval";
    case TeamJoinPolicy::TeamPolicyClosed: return "TeamPolicyClosed";
  }
  // A value the service added later travels as its number.
  return std::to_string(static_cast<std::int32_t>(policy));
}

// Without a registered stats service the event is dropped.
void Count(Game::StatsAction action, const Game::StatsProperties& properties) {
  if (Game::IStats* stats = Game::ServiceLocator::Stats()) stats->Count(action, properties);
}

// Anything but approval is sent as open: the client offers no closed teams.
std::int32_t WirePolicy(TeamJoinPolicy policy) { return policy == TeamJoinPolicy::TeamPolicyApproval ? 1 : 0; }

// Walks from team to poster to request to clicker by id, and changes nothing if a step finds no
// match. Looking everything up again after the post avoids holding pointers into a roster that may
// have changed while the reply was on its way.
void MarkClaimed(Team* team, std::int64_t posterId, const std::string& requestId, std::int64_t clickingPlayerId) {
  TeamMember* poster = team != nullptr ? team->GetMember(posterId) : nullptr;
  TeamMemberRequest* request = poster != nullptr ? poster->GetTeamMemberRequest(requestId) : nullptr;
  if (request == nullptr) return;
  const auto clicker = request->Clickers.find(clickingPlayerId);
  if (clicker != request->Clickers.end()) clicker->second.Claimed = true;
}

}  // namespace

TeamManager::TeamManager() = default;
TeamManager::~TeamManager() = default;

// Load finishes before this returns, so the task is already complete and carries the enabled flag.
// Both the social manager and the time provider are kept as plain pointers, so they must outlive
// their use here.
Engine::Task<bool> TeamManager::Init(SocialManager& socialManager, const InitSocialResult& result,
                                     const Common::ITimeProvider* timeProvider) {
  timeProvider_ = timeProvider;
  socialManager_ = &socialManager;
  Load(result.RawResponse);
  return Engine::Task<bool>::FromResult(isEnabled_);
}

// Teams end up enabled only if the configuration is an object and the emblem list yields at least
// one usable name. The flag is raised early and lowered again by whichever check fails, so it is
// final only at the end.
void TeamManager::Load(const JsonValue& raw) {
  isEnabled_ = false;
  if (!raw.is_object() || !raw.contains("TeamConfiguration")) return;
  isEnabled_ = true;
  if (const JsonValue* block = DictionaryExtensions::SafeGetDict(raw, "TeamConfiguration")) {
    configuration_ = std::make_shared<TeamConfiguration>();
    configuration_->BaseParse(*block);
  } else {
    // Reached when the key exists but holds something other than an object. Loading goes on to the
    // emblems, yet nothing below raises the flag again.
    Log().Info("No configuration provided, teams will not be enabled");
    isEnabled_ = false;
  }
  if (const JsonValue* emblems = DictionaryExtensions::SafeGetList(raw, "TeamEmblemOptions")) {
    for (const JsonValue& emblem : *emblems) {
      // Bad entries are skipped one by one: ["a", "", 5] keeps "a", logs two errors and leaves
      // teams enabled.
      if (emblem.is_string() && !emblem.get<std::string>().empty()) {
        emblemOptions_.push_back(emblem.get<std::string>());
      } else {
        Log().Error("Emblem wasn't a string?");
      }
    }
  } else {
    isEnabled_ = false;
  }
  if (emblemOptions_.empty()) {
    Log().Error("No valid emblem options available, disabling teams");
    isEnabled_ = false;
    return;
  }
  if (!isEnabled_) return;
  // The first team is stored directly and not through UpdateMyTeam, so it counts no join, raises
  // no signal and leaves the profile's guild id alone. A missing or unreadable team does not
  // disable teams.
  if (const JsonValue* mine = DictionaryExtensions::SafeGetDict(raw, "MyTeam")) {
    auto team = std::make_shared<Team>();
    if (team->BaseParse(*mine)) {
      myTeam_ = std::move(team);
    } else {
      Log().Error("Failed to parse team correctly");
    }
  }
}

// The social manager is still stored, because actions that do not check the flag post through it.
void TeamManager::InitDisabled(SocialManager& socialManager) {
  socialManager_ = &socialManager;
  isEnabled_ = false;
}

// The pointer is borrowed from the profile record, which owns the state. UpdateMyState can replace
// that state, so fetch it again after a reply instead of keeping it.
TeamMemberState* TeamManager::MyState() const {
  if (socialManager_ == nullptr || socialManager_->Profiles() == nullptr) return nullptr;
  const auto& me = socialManager_->Profiles()->MeRecord();
  return me == nullptr ? nullptr : me->TeamState.get();
}

// Null means either no configuration or an unlisted type. The result points into the
// configuration's map, so it is good only as long as that configuration lives.
const TeamRequestConfiguration* TeamManager::GetRequestConfiguration(const std::string& requestType) const {
  if (configuration_ == nullptr) return nullptr;
  const auto found = configuration_->RequestConfigurations.find(requestType);
  return found == configuration_->RequestConfigurations.end() ? nullptr : &found->second;
}

// The command is passed by reference, so the caller must keep it alive until the task completes.
// The methods here do so by holding it in their own coroutine frame.
Engine::Task<SocialCommandResult> TeamManager::Post(BaseSocialCommand& command) {
  return socialManager_->PostCommand(command);
}

// Takes ownership so that the command lives in this coroutine's frame until the reply is in. That
// lets the callers be ordinary functions that build a command and return the task.
Engine::Task<bool> TeamManager::PostForSuccess(std::unique_ptr<BaseSocialCommand> command) {
  const SocialCommandResult result = co_await Post(*command);
  co_return result.Successful;
}

Engine::Task<bool> TeamManager::DoRegistration(std::int32_t progressionScore, std::int32_t /*level*/) {
  if (!isEnabled_) return Engine::Task<bool>::FromResult(false);
  auto command = std::make_unique<RegisterForTeamsCommand>(this);
  command->ProgressionScore = progressionScore;
  return PostForSuccess(std::move(command));
}

Engine::Task<bool> TeamManager::RefreshMyTeam() {
  if (!isEnabled_) return Engine::Task<bool>::FromResult(false);
  return PostForSuccess(std::make_unique<RefreshTeamCommand>(this));
}

Engine::Task<bool> TeamManager::JoinTeam(std::int64_t teamId, std::int32_t level, std::int32_t progressionScore) {
  auto command = std::make_unique<JoinTeamCommand>(this);
  command->TeamId = teamId;
  command->Level = level;
  command->ProgressionScore = progressionScore;
  return PostForSuccess(std::move(command));
}

Engine::Task<std::int32_t> TeamManager::CreateTeam(std::string teamName, std::int32_t progressionScore,
                                                   std::string emblem, TeamJoinPolicy policy, std::int32_t minLevel,
                                                   std::int32_t myLevel) {
  // The command is a local of the coroutine, so it survives the wait below. The strings arrive by
  // value for a similar reason: the caller's originals may be gone by the time the coroutine
  // resumes.
  CreateTeamCommand command(this);
  command.TeamName = std::move(teamName);
  command.ProgressionScore = progressionScore;
  command.EmblemOption = std::move(emblem);
  // TeamPolicyClosed (2) goes out as 0, the same as open; TeamPolicyApproval goes out as 1.
  command.JoinPolicy = WirePolicy(policy);
  command.MinLevel = minLevel;
  command.MyLevel = myLevel;
  const SocialCommandResult result = co_await Post(command);
  co_return result.Successful ? 0 : result.ErrorCode;
}

Engine::Task<std::int32_t> TeamManager::EditTeam(std::string teamName, std::string emblem, TeamJoinPolicy policy,
                                                 std::int32_t minLevel, std::int32_t myLevel) {
  EditTeamCommand command(this);
  command.TeamName = std::move(teamName);
  command.EmblemOption = std::move(emblem);
  command.JoinPolicy = WirePolicy(policy);
  command.MinLevel = minLevel;
  command.MyLevel = myLevel;
  const SocialCommandResult result = co_await Post(command);
  co_return result.Successful ? 0 : result.ErrorCode;
}

Engine::Task<bool> TeamManager::LeaveTeam(std::int32_t progressionScore) {
  LeaveTeamCommand command(this);
  command.ProgressionScore = progressionScore;
  const SocialCommandResult result = co_await Post(command);
  if (result.Successful) {
    Log().Info("Left team successfully");
    // The reply has cleared the team already; this only covers a team applied meanwhile.
    if (myTeam_ != nullptr) {
      // The leave is counted first, since its properties are read from the team that the next line
      // lets go.
      LogTeamLeave(*myTeam_, "Leave");
      myTeam_ = nullptr;
      SetMyGuildId(-1);
    }
  }
  co_return result.Successful;
}

// Only the id is needed, and it is copied into the command before the call returns, so the member
// need not outlive the call. The leadership and join request actions below work the same way.
Engine::Task<bool> TeamManager::KickPlayer(const TeamMember& teamMember) {
  auto command = std::make_unique<KickPlayerCommand>(this);
  command->PlayerId = teamMember.PlayerId;
  return PostForSuccess(std::move(command));
}

Engine::Task<bool> TeamManager::AbdicateLeadershipTo(const TeamMember& teamMember) {
  auto command = std::make_unique<AbdicateLeadershipCommand>(this);
  command->PlayerId = teamMember.PlayerId;
  return PostForSuccess(std::move(command));
}

Engine::Task<bool> TeamManager::ApproveJoinRequest(const TeamJoinRequest& request) {
  auto command = std::make_unique<ApprovePendingInviteCommand>(this);
  command->PlayerId = request.PlayerId;
  return PostForSuccess(std::move(command));
}

// The ids go out in one command, in the order given and with duplicates kept; an empty vector
// still posts.
Engine::Task<bool> TeamManager::IgnoreJoinRequests(const std::vector<TeamJoinRequest>& requests) {
  auto command = std::make_unique<IgnorePendingInvitesCommand>(this);
  for (const TeamJoinRequest& request : requests) command->PlayerIdsToIgnore.push_back(request.PlayerId);
  return PostForSuccess(std::move(command));
}

// Shared by the summary, search and recommend actions, whose replies come in two response types.
// Failure and a response of neither type both give nullopt, while a successful reply without
// entries gives an empty vector. An empty failurePrefix turns the error log off.
Engine::Task<std::optional<std::vector<TeamSummary>>> TeamManager::PostForList(
    std::unique_ptr<BaseSocialCommand> command, std::string failurePrefix) {
  const SocialCommandResult result = co_await Post(*command);
  std::vector<TeamSummary>* list = nullptr;
  // The list pointer refers into the response, which result keeps alive until the end of the
  // coroutine.
  if (auto* summaries = dynamic_cast<GetTeamSummariesResponse*>(result.Response.get())) {
    list = &summaries->TeamSummaries;
  } else if (auto* results = dynamic_cast<SearchForTeamsResponse*>(result.Response.get())) {
    list = &results->Results;
  }
  if (!result.Successful || list == nullptr) {
    if (!failurePrefix.empty()) Log().Error(failurePrefix + std::to_string(result.ErrorCode));
    co_return std::nullopt;
  }
  // Moves the summaries out instead of copying them, which leaves the response's own vector
  // unusable for later reads.
  co_return std::move(*list);
}

Engine::Task<std::optional<std::vector<TeamSummary>>> TeamManager::GetTeamSummaries(std::vector<std::int64_t> teamIds) {
  // Built without the manager, unlike the roster commands above: the summaries go straight to the
  // caller and the cached team is not touched here.
  auto command = std::make_unique<GetTeamSummariesCommand>();
  command->TeamIds = std::move(teamIds);
  return PostForList(std::move(command), "Failed getting team summaries - ");
}

Engine::Task<std::optional<std::vector<TeamSummary>>> TeamManager::DoSearch(std::string searchTerm, std::int32_t count,
                                                                            std::int32_t offset) {
  Log().Info("Beginning team search");
  auto command = std::make_unique<SearchForTeamsCommand>();
  command->SearchTerm = std::move(searchTerm);
  command->Count = count;
  command->Offset = offset;
  return PostForList(std::move(command), "Failed searching - ");
}

Engine::Task<std::optional<std::vector<TeamSummary>>> TeamManager::DoRecommend(std::int32_t level, std::int32_t count,
                                                                               std::int32_t offset) {
  auto command = std::make_unique<RecommendTeamsCommand>();
  command->MyLevel = level;
  command->Count = count;
  command->Offset = offset;
  // The empty prefix means a failed recommendation is reported by nullopt alone, without an error
  // in the log.
  return PostForList(std::move(command), "");
}

Engine::Task<std::shared_ptr<CreateRequestResponse>> TeamManager::CreateRequest(std::string type,
                                                                                std::string metaData) {
  // Logged before the type is moved into the command below, after which the string no longer holds
  // it.
  Log().Info("Beginning created request of type " + type);
  CreateRequestCommand command;
  command.RequestType = std::move(type);
  command.GameSpecificData = std::move(metaData);
  const SocialCommandResult result = co_await Post(command);
  // A reply of the right kind is handed back even if it reports failure, so a non-null result is
  // not yet a success; callers have to check its Successful flag.
  co_return std::dynamic_pointer_cast<CreateRequestResponse>(result.Response);
}

Engine::Task<std::shared_ptr<ClickRequestResponse>> TeamManager::ClickRequest(const TeamMember& owningMember,
                                                                              const TeamMemberRequest& request,
                                                                              std::string gameSpecificMeta) {
  Log().Info("Clicking request of type " + request.Type);
  // Hands over ids and strings by value. The member and the request usually sit in the roster, and
  // a new team arriving during the post could destroy them, so nothing after the wait may refer to
  // them.
  return PostClick(owningMember.PlayerId, request.Type, request.UniqueId, std::move(gameSpecificMeta));
}

Engine::Task<std::shared_ptr<ClickRequestResponse>> TeamManager::PostClick(std::int64_t owningPlayerId,
                                                                           std::string requestType,
                                                                           std::string requestId,
                                                                           std::string gameSpecificMeta) {
  ClickRequestCommand command;
  command.OwningPlayerId = owningPlayerId;
  command.RequestType = std::move(requestType);
  command.RequestId = std::move(requestId);
  command.GameSpecificData = std::move(gameSpecificMeta);
  const SocialCommandResult result = co_await Post(command);
  auto click = std::dynamic_pointer_cast<ClickRequestResponse>(result.Response);
  // The reply's view of the request is merged by the same code that handles pushed updates, so if
  // both report the same click, the second finds nothing new.
  if (click != nullptr && click->NewRequest != nullptr) AddOrUpdateRequest(*click->NewRequest);
  co_return click;
}

// Not a coroutine: both checks run during the call, and a refusal comes back as a finished task
// holding null. The request is read only here, before the post, and is not marked; PostClaim marks
// the team's copy once the claim is granted.
Engine::Task<std::shared_ptr<ClaimRequestResponse>> TeamManager::ClaimRequest(TeamMemberRequest& request,
                                                                              std::int64_t clickingPlayerId,
                                                                              std::string gameSpecificMeta) {
  Log().Info("Claiming request of type " + request.Type);
  const auto clicker = request.Clickers.find(clickingPlayerId);
  if (clicker == request.Clickers.end()) {
    Log().Error("Failed to claim request, clicking player could not be found");
    return Engine::Task<std::shared_ptr<ClaimRequestResponse>>::FromResult(nullptr);
  }
  if (clicker->second.Claimed) {
    Log().Error("Failed to claim request, clicking player was already claimed");
    return Engine::Task<std::shared_ptr<ClaimRequestResponse>>::FromResult(nullptr);
  }
  // Copying myTeam_ into the call keeps this very team alive until the reply, even if the manager
  // moves on to another one.
  return PostClaim(myTeam_, request.PlayerId, request.UniqueId, clickingPlayerId, std::move(gameSpecificMeta));
}

// Differs from ClaimRequest only in leaving out the Claimed check, so a clicker already marked can
// be posted again. A granted repeat just sets the mark to true once more.
Engine::Task<std::shared_ptr<ClaimRequestResponse>> TeamManager::ClaimCountedRequest(TeamMemberRequest& request,
                                                                                     std::int64_t clickingPlayerId,
                                                                                     std::string gameSpecificMeta) {
  if (!request.Clickers.contains(clickingPlayerId)) {
    Log().Error("Failed to claim request again, clicking player could not be found");
    return Engine::Task<std::shared_ptr<ClaimRequestResponse>>::FromResult(nullptr);
  }
  return PostClaim(myTeam_, request.PlayerId, request.UniqueId, clickingPlayerId, std::move(gameSpecificMeta));
}

Engine::Task<std::shared_ptr<ClaimRequestResponse>> TeamManager::PostClaim(std::shared_ptr<Team> team,
                                                                           std::int64_t posterId, std::string requestId,
                                                                           std::int64_t clickingPlayerId,
                                                                           std::string gameSpecificMeta) {
  ClaimRequestRewardCommand command;
  // Copied and not moved, because the id is needed again after the wait to find the request to
  // mark.
  command.RequestId = requestId;
  command.ClickingPlayerId = clickingPlayerId;
  command.GameSpecificData = std::move(gameSpecificMeta);
  const SocialCommandResult result = co_await Post(command);
  auto claim = std::dynamic_pointer_cast<ClaimRequestResponse>(result.Response);
  // Marked only once the service has granted the claim, so a failed post can be
  // retried. The team is reached through the pointer held here, not the
  // manager, which a restart may have freed meanwhile.
  if (claim != nullptr && claim->Successful) MarkClaimed(team.get(), posterId, requestId, clickingPlayerId);
  co_return claim;
}

// Replaces the cached team, with null meaning no team. A join is counted only when there was no
// team before, so a refresh or an edit of the current team counts nothing, and a direct change
// from one team to another counts neither a leave nor a join.
void TeamManager::UpdateMyTeam(std::shared_ptr<Team> team, const std::string& source) {
  if (team != nullptr) {
    if (myTeam_ == nullptr) LogTeamJoin(*team, source);
    // The parameter is empty after this move, so everything below reads myTeam_. The join check
    // has to come before it, while the old value is still there.
    myTeam_ = std::move(team);
    SetMyGuildId(myTeam_->TeamId);
    if (socialManager_ != nullptr && socialManager_->Profiles() != nullptr) {
      ProfileManager::TeamRoster roster{.TeamId = myTeam_->TeamId, .Emblem = myTeam_->Emblem, .PlayerIds = {}};
      // Passes the roster's ids on with the team's id and emblem, so that the profiles of the
      // members can be brought in line with the team.
      for (const TeamMember& member : myTeam_->Roster) roster.PlayerIds.push_back(member.PlayerId);
      socialManager_->Profiles()->UpdatePlayerProfilesFromTeam(&roster);
    }
  } else {
    if (myTeam_ != nullptr) {
      Log().Info("Team was updated to null mid session - this usually indicates a player was kicked mid session");
      LogTeamLeave(*myTeam_, source);
    }
    // A null update without a cached team logs and counts nothing, but still resets the guild id
    // and raises the signal.
    myTeam_ = nullptr;
    SetMyGuildId(-1);
  }
  // Raised last, so handlers that look at MyTeam or at the profile's guild id find the new values.
  OnCurrentTeamUpdated.Raise(myTeam_);
}

void TeamManager::LogTeamJoin(const Team& team, const std::string& source) {
  Count(Game::StatsAction::teams_join, GetTeamStatsProps(&team, source));
}

void TeamManager::LogTeamLeave(const Team& team, const std::string& source) {
  Count(Game::StatsAction::teams_leave, GetTeamStatsProps(&team, source));
}

Game::StatsProperties TeamManager::GetTeamStatsProps(const Team* team, const std::string& source) {
  std::string type = "none";
  if (team != nullptr) type = team->IsNewbieGuild ? "newbie" : "regular";
  return {{Game::StatsProp::team_type, type},
          {Game::StatsProp::team_policy, team != nullptr ? PolicyName(team->JoinPolicy) : "unknown"},
          {Game::StatsProp::source, source}};
}

// Must use the same words as the pointer version above, or the same kind of team would be counted
// under two different values.
Game::StatsProperties TeamManager::GetTeamStatsProps(const TeamSummary& team, const std::string& source) {
  return {{Game::StatsProp::team_type, std::string(team.IsNewbieGuild ? "newbie" : "regular")},
          {Game::StatsProp::team_policy, PolicyName(team.JoinPolicy)},
          {Game::StatsProp::source, source}};
}

// Mirrors the team's id into the current player's profile record, with -1 standing for no team.
// Without a profile manager or a current record there is nothing to update.
void TeamManager::SetMyGuildId(std::int64_t guildId) {
  if (socialManager_ == nullptr || socialManager_->Profiles() == nullptr) return;
  if (const auto& me = socialManager_->Profiles()->MeRecord()) me->GuildId = guildId;
}

// A membership that arrives while chat is absent or disabled is dropped here and not kept for
// later.
void TeamManager::JoinTeamChat(const ChatRoomMembership& membership) {
  ChatManager* chat = socialManager_ == nullptr ? nullptr : socialManager_->Chat();
  if (chat != nullptr && chat->IsEnabled()) chat->JoinRoomIfRequired(membership);
}

// The state is stored before the signal goes out, so a handler that calls MyState sees the new
// one. The signal is raised even when there is no profile to hold the state. Storing null makes
// HasRegistered answer false.
void TeamManager::UpdateMyState(std::shared_ptr<TeamMemberState> state) {
  if (socialManager_ != nullptr && socialManager_->Profiles() != nullptr) {
    if (const auto& me = socialManager_->Profiles()->MeRecord()) me->TeamState = state;
  }
  OnTeamMemberStateUpdated.Raise(state);
}

// Checks the message from the cheapest test to the costliest and drops it with a log entry at the
// first failure. The sender has to be in the cached roster, so an update that arrives before the
// team does is lost.
void TeamManager::ProcessTeamRequestUpdate(const ChatMessage& message) {
  Log().Info("Received team request update!");
  if (message.SentBy < 0) {
    Log().Error("Couldn't process team request update, no sent by was provided");
    return;
  }
  if (myTeam_ == nullptr) {
    Log().Error("Received a team request update, but we were not in a team. Dropping on floor");
    return;
  }
  if (myTeam_->GetMember(message.SentBy) == nullptr) {
    Log().Error("Received a team request for an unknown member " + std::to_string(message.SentBy));
    return;
  }
  if (message.GameMetaData.empty()) {
    Log().Error("Couldn't parse game meta team request update, no meta data was provided");
    return;
  }
  // The outer handler also covers BaseParse and AddOrUpdateRequest, so a standard exception
  // leaving either is logged and does not reach the caller. The inner one exists to give malformed
  // JSON its own message.
  try {
    JsonValue raw;
    try {
      raw = Common::Json::Deserialize(message.GameMetaData);
    } catch (const JsonValue::parse_error&) {
      Log().Error("Failed to process team request update, couldn't json parse the payload");
      return;
    }
    // Text such as [1] or 5 is valid JSON and gets past the parser, so the kind has to be checked
    // before fields are read.
    if (!raw.is_object()) {
      Log().Error("Failed to process team request update, couldn't json parse the payload - wasn't a dictionary");
      return;
    }
    TeamMemberRequest request;
    if (!request.BaseParse(raw)) {
      Log().Error("Failed to parse team request properly");
      return;
    }
    AddOrUpdateRequest(request);
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught exception parsing team request update ") + error.what());
  }
}

// Merges a request into the cached team, and repeating the same request changes nothing. If the
// poster has it with clickers 5 and 8 and the update lists 5 and 9, then 9 is added, 8 stays and
// the signal carries only 9. Without a team, or with a poster who is not in it, the request is
// dropped.
void TeamManager::AddOrUpdateRequest(const TeamMemberRequest& request) {
  if (myTeam_ == nullptr) return;
  // The team stays alive through the handlers even when one replaces it.
  const std::shared_ptr<Team> team = myTeam_;
  TeamMember* member = team->GetMember(request.PlayerId);
  if (member == nullptr) return;
  TeamMemberRequest* known = member->GetTeamMemberRequest(request.UniqueId);
  if (known == nullptr) {
    member->OutstandingRequests.push_back(request);
    // Handlers get the copy stored in the roster and not the argument, so a change they make to
    // the request lasts.
    OnNewRequestPosted.Raise(*member, member->OutstandingRequests.back());
    return;
  }
  std::vector<RequestClicker> added;
  for (const auto& [playerId, clicker] : request.Clickers) {
    // emplace leaves an existing clicker as it is, so a Claimed mark set here is not undone by an
    // older update. Its second result is true only for a clicker that was really added.
    if (known->Clickers.emplace(playerId, clicker).second) added.push_back(clicker);
  }
  // An update that brings no new clicker stays silent, so handlers never receive an empty list.
  if (!added.empty()) OnNewRequestClickers.Raise(*member, *known, added);
}

}  // namespace Vevidu::Services::Social
