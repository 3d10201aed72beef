/*
 * Sends the wishes for a new match, such as queue, format and stakes, and reads back the match and
 * its opponent.
 */
#include "services/social/matches/FindMatchCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.FindMatchCommand"); }

}  // namespace

std::string FindMatchCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["ScoreName"] = Text(ScoreName);
  body["GameMeta"] = Text(GameMeta);
  body["QueueName"] = Text(QueueName);
  // Flags and stakes are always sent, so an untouched command states false and 0 rather than
  // leaving them open.
  body["IsBotMatch"] = IsBotMatch;
  body["BotMoveFirst"] = BotMoveFirst;
  body["Difficulty"] = Text(Difficulty);
  body["Format"] = Text(Format);
  body["IsActiveMatch"] = IsActiveMatch;
  body["Stakes"] = Stakes;
  body["Locale"] = Text(Locale);
  AppendExpiryMessages(body, ExpiryMessages);
  return Write(body);
}

// Opponent may be missing without a log line, for instance while the match still waits for one; a
// block that is present but broken is logged.
std::shared_ptr<Accounts::ServiceResponse> FindMatchCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<FindMatchResponse>(text, {MatchReplyBlock::NewMatch, MatchReplyBlock::Opponent}, Log());
}

}  // namespace Vevidu::Services::Social
