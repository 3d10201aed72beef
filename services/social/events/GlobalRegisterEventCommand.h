/*
 * Declares an event command without fields of its own: it supplies the action name, body and log,
 * and wraps the base class's reply parsing.
 */
#pragma once

#include "services/social/events/BaseEventCommand.h"

namespace Vevidu::Services::Social {

// "GlobalRegister": the player's one-time registration for events.
class GlobalRegisterEventCommand : public BaseEventCommand {
 public:
  std::string EventAction() const override { return "GlobalRegister"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

 protected:
  Engine::Logger& Log() const override;
};

}  // namespace Vevidu::Services::Social
