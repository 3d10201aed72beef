/*
 * Writes the body for sending a batch of invitations, with the push notification's wording, and
 * reads the reply.
 */
#include "services/social/matches/SendInvitesCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.SendInvitesCommand"); }

}  // namespace

std::string SendInvitesCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["BatchSize"] = BatchSize;
  body["PushNotifText"] = Text(PushNotifText);
  body["PushNotifTitle"] = Text(PushNotifTitle);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> SendInvitesCommand::ParseResponse(std::string_view text) const {
  // Two blocks are requested here: the player's state, and the invitations the service reports as
  // sent.
  return ReadMatchReply<SendInvitationsResponse>(text, {MatchReplyBlock::MyState, MatchReplyBlock::SentInvitations},
                                                 Log());
}

}  // namespace Vevidu::Services::Social
