#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/social/teams/BaseTeamCommand.h"

namespace Vevidu::Services::Social {

// The team actions whose reply carries the player's team. A successful reply
// applies its "NewTeam"; a failed one changes nothing, and a refused team
// fails the reply as unreadable with the cached team left as it was.
class TeamChangingCommand : public BaseTeamCommand {
 public:
  using BaseTeamCommand::BaseTeamCommand;

 protected:
  bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const override;
  // After the team, the reply's team chat room is joined.
  virtual bool JoinsChat() const { return false; }
};

// Hands the leadership to `PlayerId`.
class AbdicateLeadershipCommand : public TeamChangingCommand {
 public:
  using TeamChangingCommand::TeamChangingCommand;
  std::int64_t PlayerId = 0;

  std::string TeamAction() const override { return "Abdicate"; }
  std::string PostBody() const override;

 private:
  const char* ClassName() const override { return "AbdicateLeadershipCommand"; }
};

// Lets `PlayerId`, whose join request waits, into the team.
class ApprovePendingInviteCommand : public TeamChangingCommand {
 public:
  using TeamChangingCommand::TeamChangingCommand;
  std::int64_t PlayerId = 0;

  std::string TeamAction() const override { return "ApproveInvite"; }
  std::string PostBody() const override;

 private:
  const char* ClassName() const override { return "ApprovePendingInviteCommand"; }
};

// Removes `PlayerId` from the team.
class KickPlayerCommand : public TeamChangingCommand {
 public:
  using TeamChangingCommand::TeamChangingCommand;
  std::int64_t PlayerId = 0;

  std::string TeamAction() const override { return "KickPlayer"; }
  std::string PostBody() const override;

 private:
  const char* ClassName() const override { return "KickPlayerCommand"; }
};

// Drops the join requests of `PlayerIdsToIgnore`.
class IgnorePendingInvitesCommand : public TeamChangingCommand {
 public:
  using TeamChangingCommand::TeamChangingCommand;
  std::vector<std::int64_t> PlayerIdsToIgnore;

  std::string TeamAction() const override { return "IgnoreInvites"; }
  std::string PostBody() const override;

 private:
  const char* ClassName() const override { return "IgnorePendingInvitesCommand"; }
};

// Changes the team's name, emblem, policy or minimum level.
class EditTeamCommand : public TeamChangingCommand {
 public:
  using TeamChangingCommand::TeamChangingCommand;
  std::int32_t MinLevel = 0;
  std::string TeamName;
  // Sent as "Emblem".
  std::string EmblemOption;
  std::int32_t JoinPolicy = 0;
  std::int32_t MyLevel = 0;

  std::string TeamAction() const override { return "Edit"; }
  std::string PostBody() const override;

 private:
  const char* ClassName() const override { return "EditTeamCommand"; }
};

// Founds a team led by the player, who then joins its chat room.
class CreateTeamCommand : public TeamChangingCommand {
 public:
  using TeamChangingCommand::TeamChangingCommand;
  std::int32_t ProgressionScore = 0;
  std::int32_t MinLevel = 0;
  std::string TeamName;
  // Sent as "Emblem".
  std::string EmblemOption;
  std::int32_t JoinPolicy = 0;
  std::int32_t MyLevel = 0;

  std::string TeamAction() const override { return "Create"; }
  std::string PostBody() const override;

 protected:
  bool JoinsChat() const override { return true; }

 private:
  const char* ClassName() const override { return "CreateTeamCommand"; }
};

// Joins (or asks to join) `TeamId`. The reply's team applies whatever
// "Successful" says: a team that needs approval comes back with the pending request.
class JoinTeamCommand : public BaseTeamCommand {
 public:
  using BaseTeamCommand::BaseTeamCommand;
  std::int32_t ProgressionScore = 0;
  std::int32_t Level = 0;
  std::int64_t TeamId = 0;

  std::string TeamAction() const override { return "Join"; }
  std::string PostBody() const override;

 protected:
  bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const override;

 private:
  const char* ClassName() const override { return "JoinTeamCommand"; }
};

// Leaves the team; a successful reply clears it.
class LeaveTeamCommand : public BaseTeamCommand {
 public:
  using BaseTeamCommand::BaseTeamCommand;
  std::int32_t ProgressionScore = 0;

  std::string TeamAction() const override { return "Leave"; }
  std::string PostBody() const override;

 protected:
  bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const override;

 private:
  const char* ClassName() const override { return "LeaveTeamCommand"; }
};

// The player's team as it is now: a successful reply without one clears it
// (the player was kicked); a failed reply keeps the cached team.
class RefreshTeamCommand : public BaseTeamCommand {
 public:
  using BaseTeamCommand::BaseTeamCommand;

  std::string TeamAction() const override { return "Refresh"; }
  std::string PostBody() const override;

 protected:
  std::shared_ptr<BaseSocialCommandResponse> NewResponse() const override {
    return std::make_shared<SearchForTeamsResponse>();
  }
  bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const override;

 private:
  const char* ClassName() const override { return "RefreshTeamCommand"; }
};

// Registers the player for teams; the reply brings the team, if any, and the
// player's team-member state, without which it is unreadable.
class RegisterForTeamsCommand : public BaseTeamCommand {
 public:
  using BaseTeamCommand::BaseTeamCommand;
  std::int32_t ProgressionScore = 0;

  std::string TeamAction() const override { return "Register"; }
  std::string PostBody() const override;

 protected:
  bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const override;

 private:
  const char* ClassName() const override { return "RegisterForTeamsCommand"; }
};

}  // namespace Vevidu::Services::Social
