/*
 * Sends a request that consists of the common arguments alone, and reads back the player's state.
 */
#include "services/social/matches/ClearRecentMatchesCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ClearRecentMatchesCommand"); }

}  // namespace

// The service learns what to do from the MatchAction query key, not from a field added here.
std::string ClearRecentMatchesCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();

  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> ClearRecentMatchesCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<ClearRecentMatchesCommandResponse>(text, {MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
