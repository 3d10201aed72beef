/*
 * Sends the match id and the amount paid in, and reads back the match.
 */
#include "services/social/matches/DepositStakesCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.DepositStakesCommand"); }

}  // namespace

std::string DepositStakesCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["MatchId"] = Text(MatchId);
  body["StakeDepositAmount"] = StakeDepositAmount;
  return Write(body);
}

// The player's state is not asked for, so MyParticipant stays as the response was constructed.
std::shared_ptr<Accounts::ServiceResponse> DepositStakesCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<DepositStakesResponse>(text, {MatchReplyBlock::NewMatch}, Log());
}

}  // namespace Vevidu::Services::Social
