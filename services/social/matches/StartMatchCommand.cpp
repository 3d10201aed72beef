/*
 * Writes the match's id, settings and first state into one body, and reads the reply for the
 * match.
 */
#include "services/social/matches/StartMatchCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.StartMatchCommand"); }

}  // namespace

std::string StartMatchCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["MatchId"] = Text(MatchId);
  body["GameMeta"] = Text(GameMeta);
  body["MatchLetters"] = Text(MatchLetters);
  body["Difficulty"] = Text(Difficulty);
  body["Locale"] = Text(Locale);
  body["StoreGameStateOnMatch"] = StoreGameStateOnMatch;
  body["SerializedGameState"] = Text(SerializedGameState);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> StartMatchCommand::ParseResponse(std::string_view text) const {
  // The NewMatch block is requested here, not the MyState block that the bot match and match limit
  // commands ask for.
  return ReadMatchReply<StartMatchResponse>(text, {MatchReplyBlock::NewMatch}, Log());
}

}  // namespace Vevidu::Services::Social
