#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/Json.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/teams/TeamCommandResponses.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {

class TeamManager;

// The base of the team family: the action "Team" with its family key
// "TeamAction", and the frame every team reply is read in. A reply that is
// not a JSON object, a required block that is missing or refused, and any
// exception while reading make the reply unreadable (1003). Commands whose
// reply changes the player's team hand it to their manager while reading.
class BaseTeamCommand : public BaseSocialCommand {
 public:
  explicit BaseTeamCommand(TeamManager* owningManager = nullptr);

  // Not owned; may be null for commands that change nothing on the client.
  TeamManager* OwningManager = nullptr;

  std::string ActionName() const final { return "Team"; }
  void AppendQueryArgs(Common::HttpFields& query) const final;
  virtual std::string TeamAction() const = 0;

  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const final;

 protected:
  virtual std::shared_ptr<BaseSocialCommandResponse> NewResponse() const {
    return std::make_shared<BaseTeamCommandResponse>();
  }
  // Fills `response` from the reply object; false after the reason is logged.
  virtual bool ReadReply(const Common::JsonValue& reply, BaseSocialCommandResponse& response) const = 0;
  Engine::Logger& Log() const;

  static void ReadSuccessful(const Common::JsonValue& reply, BaseSocialCommandResponse& response);
  static void ReadErrorCode(const Common::JsonValue& reply, BaseSocialCommandResponse& response);
  // False when a "NewTeam" object is there but refused; a good one is applied
  // with this command's action as its source.
  bool ApplyNewTeam(const Common::JsonValue& reply) const;
  // A "ChatRoom" that parses goes to the manager; anything else changes nothing.
  void JoinChatRoom(const Common::JsonValue& reply) const;

 private:
  std::shared_ptr<BaseSocialCommandResponse> ReadResponse(std::string_view text) const;

  // Whether the owning manager still exists; a restart may end it while a reply is on its way.
  std::weak_ptr<const int> ownerAlive_;
  bool watchesOwner_ = false;
  // "Vevidu.Services.Social." and the command's class name.
  virtual const char* ClassName() const = 0;
};

}  // namespace Vevidu::Services::Social
