/*
 * Builds the request body from the command's fields and reads the reply into an
 * ActivateBotMatchResponse through the shared reader of the match commands.
 */
#include "services/social/matches/ActivateBotMatchCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ActivateBotMatchCommand"); }

}  // namespace

// Fields left unset go out as null, not left out: with just PendingBotMatchId set, the other four
// keys are null.
std::string ActivateBotMatchCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["ScoreName"] = Text(ScoreName);
  body["GameMeta"] = Text(GameMeta);
  body["QueueName"] = Text(QueueName);
  body["PendingBotMatchId"] = Text(PendingBotMatchId);
  body["BotGreeting"] = Text(BotGreeting);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> ActivateBotMatchCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<ActivateBotMatchResponse>(
      text, {MatchReplyBlock::NewMatch, MatchReplyBlock::MyState, MatchReplyBlock::Opponent}, Log());
}

}  // namespace Vevidu::Services::Social
