#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/Json.h"
#include "services/social/BaseSocialCommand.h"
#include "services/social/events/EventCommandResponses.h"

namespace Engine {
class Logger;
}

namespace Vevidu::Services::Social {

// The base of the event family: the action "Event" with its family key
// "EventAction", and the one way an event reply is read. A command's own keys
// are read before the flags, so their cache updates apply whatever
// "Successful" says; when they fail the reply is unreadable (1003).
class BaseEventCommand : public BaseSocialCommand {
 public:
  std::string ActionName() const final { return "Event"; }
  void AppendQueryArgs(Common::HttpFields& query) const final;
  virtual std::string EventAction() const = 0;

  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

 protected:
  virtual std::shared_ptr<BaseEventCommandResponse> NewResponse() const {
    return std::make_shared<BaseEventCommandResponse>();
  }
  // False after the reason is logged: the reply then fails as unreadable.
  virtual bool ReadOwnKeys(const Common::JsonValue& /*reply*/, BaseEventCommandResponse& /*response*/) const {
    return true;
  }
  virtual std::string NotObjectMessage(std::string_view /*text*/) const { return "Failed to parse json correctly"; }
  virtual Engine::Logger& Log() const = 0;
};

}  // namespace Vevidu::Services::Social
