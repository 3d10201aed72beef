/*
 * Builds the bodies of the team membership commands and carries their replies over to the
 * manager's team and member state. The commands derived from TeamChangingCommand share one
 * ReadReply, which applies a team only on success; join, leave, refresh and register read their
 * own, since they treat the flag or a missing team differently. A team is applied before its chat
 * room is joined, and one that cannot be applied ends the read with false.
 */
#include "services/social/teams/TeamRosterCommands.h"

#include <memory>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/social/teams/TeamManager.h"
#include "services/social/teams/TeamMemberRequestState.h"

namespace Vevidu::Services::Social {

bool TeamChangingCommand::ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const {
  ReadSuccessful(reply, response);
  ReadErrorCode(reply, response);
  // The flag and error code are already stored, so a refused action counts as read and the team is
  // not touched.
  if (!response.Successful) return true;
  if (!ApplyNewTeam(reply)) return false;
  // Comes after the team was applied, so a refused team never leads to joining its chat.
  if (JoinsChat()) JoinChatRoom(reply);
  return true;
}

std::string AbdicateLeadershipCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["PlayerId"] = PlayerId;
  return Write(body);
}

std::string ApprovePendingInviteCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["PlayerId"] = PlayerId;
  return Write(body);
}

std::string KickPlayerCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["PlayerId"] = PlayerId;
  return Write(body);
}

std::string IgnorePendingInvitesCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // Goes out as a JSON array, which is empty when no player was listed.
  body["PlayerIds"] = PlayerIdsToIgnore;
  return Write(body);
}

std::string EditTeamCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["TeamName"] = TeamName;
  body["MinLevel"] = MinLevel;
  body["Emblem"] = EmblemOption;
  body["MyLevel"] = MyLevel;
  body["JoinPolicy"] = JoinPolicy;
  return Write(body);
}

std::string CreateTeamCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["TeamName"] = TeamName;
  body["MinLevel"] = MinLevel;
  body["Emblem"] = EmblemOption;
  body["ProgressionScore"] = ProgressionScore;
  body["MyLevel"] = MyLevel;
  body["JoinPolicy"] = JoinPolicy;
  return Write(body);
}

std::string JoinTeamCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["TeamId"] = TeamId;
  body["Level"] = Level;
  body["ProgressionScore"] = ProgressionScore;
  return Write(body);
}

bool JoinTeamCommand::ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const {
  ReadSuccessful(reply, response);
  ReadErrorCode(reply, response);
  // Without a team there is nothing to apply; the flag and error code alone then tell the outcome.
  if (Common::DictionaryExtensions::SafeGetDict(reply, "NewTeam") == nullptr) return true;
  if (!ApplyNewTeam(reply)) return false;
  JoinChatRoom(reply);
  return true;
}

std::string LeaveTeamCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["ProgressionScore"] = ProgressionScore;
  return Write(body);
}

bool LeaveTeamCommand::ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const {
  ReadSuccessful(reply, response);
  // Passing null clears the team. Without a manager the reply is still read into the response.
  if (response.Successful && OwningManager != nullptr) OwningManager->UpdateMyTeam(nullptr, TeamAction());
  ReadErrorCode(reply, response);
  return true;
}

std::string RefreshTeamCommand::PostBody() const { return Write(BaseArgs()); }

bool RefreshTeamCommand::ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const {
  ReadSuccessful(reply, response);
  if (response.Successful) {
    if (Common::DictionaryExtensions::SafeGetDict(reply, "NewTeam") != nullptr) {
      if (!ApplyNewTeam(reply)) return false;
      JoinChatRoom(reply);
    } else if (OwningManager != nullptr) {
      OwningManager->UpdateMyTeam(nullptr, TeamAction());
    }
  }
  // Read last, so a refused team returns above before the error code is taken over.
  ReadErrorCode(reply, response);
  return true;
}

std::string RegisterForTeamsCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["ProgressionScore"] = ProgressionScore;
  return Write(body);
}

bool RegisterForTeamsCommand::ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const {
  // The success flag is not consulted here. A refused team ends the read before the member state
  // is looked at.
  if (Common::DictionaryExtensions::SafeGetDict(reply, "NewTeam") != nullptr) {
    if (!ApplyNewTeam(reply)) return false;
    JoinChatRoom(reply);
  }
  const Common::JsonValue* raw = Common::DictionaryExtensions::SafeGetDict(reply, "TeamMemberState");
  // The state is required while the team is optional; a team that came along has been applied by
  // this point.
  if (raw == nullptr) {
    Log().Error("Failed to parse json correctly - no new state was present");
    return false;
  }
  auto state = std::make_shared<TeamMemberState>();
  // The result is not checked because this parse always returns true; a state without a history is
  // simply empty.
  state->BaseParse(*raw);
  if (OwningManager != nullptr) OwningManager->UpdateMyState(std::move(state));
  // The flag and error code come last, so either early return above leaves them unread.
  ReadSuccessful(reply, response);
  ReadErrorCode(reply, response);
  return true;
}

}  // namespace Vevidu::Services::Social
