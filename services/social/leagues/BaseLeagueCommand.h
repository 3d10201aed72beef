#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/Json.h"
#include "services/social/BaseSocialCommand.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {

class LeagueManager;
class PlayerProfile;

// The reply of every league command: the player's profile as the service now has it.
struct BaseLeagueCommandResponse : BaseSocialCommandResponse {
  std::shared_ptr<PlayerProfile> MyUpdatedState;
};

// The base of the league family: the action "League" with its family key
// "LeagueAction", and the one way a league reply is read. The reply's
// "Player" is applied to the owning manager before "Successful" is read, so
// a refused action still brings the service's view of the player; a reply
// without a usable "Player" is unreadable (1003), whatever code it carries.
class BaseLeagueCommand : public BaseSocialCommand {
 public:
  explicit BaseLeagueCommand(LeagueManager& owningManager) : OwningManager(owningManager) {}

  LeagueManager& OwningManager;

  std::string ActionName() const final { return "League"; }
  void AppendQueryArgs(Common::HttpFields& query) const final;
  virtual std::string LeagueAction() const = 0;

  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

 protected:
  // Whether the reply's summary goes to the info log.
  virtual bool LogsReply() const { return true; }
  virtual std::string BadProfileMessage() const { return "Failed to deserialize current player json correctly"; }
  // Reads the reply's keys beyond the profile and the flags.
  virtual void ReadOwnKeys(const Common::JsonValue& /*reply*/) const {}
  virtual Engine::Logger& Log() const = 0;

 private:
  std::shared_ptr<BaseLeagueCommandResponse> ReadResponse(std::string_view text) const;
};

}  // namespace Vevidu::Services::Social
