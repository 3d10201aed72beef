/*
 * Builds the request that starts the social services and turns its reply into the player's
 * profile, friends and bot ids. Parsing goes from the required player record to the optional
 * lists, and the raw reply is stored on the response at each exit once it has been read.
 */
#include "services/social/InitSocialCommand.h"

#include <stdexcept>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.InitSocialCommand"); }

}  // namespace

std::string InitSocialCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  body["Language"] = Locale;
  body["ClientMeta"] = ClientMeta;
  body["Level"] = Level;
  Common::JsonValue scores = Common::JsonValue::object();
  for (const auto& [name, score] : DefaultMatchmakingScores) scores[name] = score;
  body["DefaultMatchmakingScores"] = std::move(scores);
  body["AllowBotsInLeagues"] = AllowBotsInLeagues;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> InitSocialCommand::ParseResponse(std::string_view text) const {
  using Common::DictionaryExtensions;
  auto response = std::make_shared<InitSocialResponse>();
  auto reply = ReadReply(text, *response, Log());
  // No usable reply: the response goes back as ReadReply left it.
  if (!reply) return response;
  response->IsNew = DictionaryExtensions::SafeGetBool(*reply, "IsNew");
  const auto player = reply->find("CurrentPlayer");
  // A reply without the player record gets its own error code, distinct from a record that is
  // present but cannot be parsed.
  if (player == reply->end()) {
    response->Successful = false;
    response->ErrorCode = SocialErrorCodes::FailedToRetrievePlayerProfile;
    response->RawResponse = std::move(*reply);
    return response;
  }
  auto profile = PlayerProfile::Parse(*player);
  if (!profile) {
    Log().Error("Failed to deserialize current player json correctly");
    response->Successful = false;
    response->ErrorCode = SocialErrorCodes::ResponseParseError;
    response->RawResponse = std::move(*reply);
    return response;
  }
  if (const Common::JsonValue* friends = DictionaryExtensions::SafeGetList(*reply, "Friends")) {
    for (const Common::JsonValue& element : *friends) {
      // An entry that does not parse is dropped, so the list holds no null profiles.
      if (auto parsed = PlayerProfile::Parse(element)) response->Friends.push_back(std::move(parsed));
    }
  }
  if (const Common::JsonValue* bots = DictionaryExtensions::SafeGetList(*reply, "Bots")) {
    for (const Common::JsonValue& element : *bots) {
      // Stricter than for friends: one bad id, such as "101" in quotes, ends the whole parse with
      // an exception instead of an error code.
      if (!element.is_number_integer()) throw std::runtime_error("A bot id is not an integer");
      response->Bots.push_back(element.get<std::int64_t>());
    }
  }
  // The friends and bots are already filled in here, so a response with an invalid profile can
  // carry them too; MyProfile is set only on success.
  if (profile->IsValid()) {
    response->Successful = true;
    response->MyProfile = std::move(profile);
  } else {
    Log().Error("Server returned an invalid profile");
    response->Successful = false;
    response->ErrorCode = SocialErrorCodes::ResponseParseError;
  }
  // Moved last, because the player iterator and both list pointers refer into this reply.
  response->RawResponse = std::move(*reply);
  return response;
}

}  // namespace Vevidu::Services::Social
