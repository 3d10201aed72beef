/*
 * Sends a challenge, a rematch or an accepted invitation in one form of body, and reads back the
 * match, the opponent and the player's state.
 */
#include "services/social/matches/CreateCustomMatchCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.CreateCustomMatchCommand"); }

}  // namespace

std::string CreateCustomMatchCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["OpponentPlayerId"] = OpponentPlayerId;
  // RematchId and InvitationId are both written each time, as null when they are not set.
  body["RematchId"] = Text(RematchId);
  body["GameMeta"] = Text(GameMeta);
  body["Difficulty"] = Text(Difficulty);
  body["IsBotMatch"] = IsBotMatch;
  body["Source"] = Text(Source);
  body["Format"] = Text(Format);
  body["Stakes"] = Stakes;
  body["InvitationId"] = Text(InvitationId);
  // With no list, the ExpiryMessages key is absent rather than null, unlike the text fields above.
  AppendExpiryMessages(body, ExpiryMessages);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> CreateCustomMatchCommand::ParseResponse(std::string_view text) const {
  return ReadMatchReply<CreateCustomMatchResponse>(
      text, {MatchReplyBlock::NewMatch, MatchReplyBlock::Opponent, MatchReplyBlock::MyState}, Log());
}

}  // namespace Vevidu::Services::Social
