/*
 * Sends the player's surrender with optional turn and push texts, and reads back the match and the
 * player's state.
 */
#include "services/social/matches/ConcedeMatchCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ConcedeMatchCommand"); }

}  // namespace

std::string ConcedeMatchCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["MatchId"] = Text(MatchId);
  body["TurnMeta"] = Text(TurnMeta);
  body["TurnDescription"] = Text(TurnDescription);
  body["PushNotifText"] = Text(PushNotifText);
  body["PushNotifTitle"] = Text(PushNotifTitle);
  body["IsEarlyConcede"] = IsEarlyConcede;
  return Write(body);
}

// Both blocks are read even if the service refuses, so a failed response may still hold a match;
// check Successful, not NewMatch, to learn the outcome.
std::shared_ptr<Accounts::ServiceResponse> ConcedeMatchCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<FindMatchResponse>(text, {MatchReplyBlock::NewMatch, MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
