/*
 * Turns the text of a connect reply into a SocialConnectResponse. Both returns hand back an
 * object, so a caller judges the outcome by Successful and ErrorCode, not by a null pointer.
 * ReadReply fills those common fields first, and the profiles are taken from a successful reply
 * only.
 */
#include "services/social/SocialConnectResponse.h"

#include <string>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "services/accounts/ServiceCommandPost.h"

namespace Vevidu::Services::Social {

std::shared_ptr<SocialConnectResponse> SocialConnectResponse::Parse(std::string_view text, Form form,
                                                                    std::string_view prefix, Engine::Logger& log) {
  // Masked: a profile in the reply may carry tokens.
  log.Error(std::string(prefix) + Accounts::ServiceCommandPost::Masked(text));
  auto response = std::make_shared<SocialConnectResponse>();
  const auto reply = Accounts::ServiceCommand::ReadReply(text, *response, log);
  // A refusal keeps the defaults: with code 13005 and "RequiresConfirm":true in the text,
  // RequiresConfirm still reads false.
  if (!reply || !response->Successful) return response;
  if (form == Form::Classic) {
    response->RequiresConfirm = Common::DictionaryExtensions::SafeGetBool(*reply, "RequiresConfirm", false);
    const auto me = reply->find("FBMe");
    if (me != reply->end() && me->is_object()) response->FBMe = FacebookUser::Parse(*me);
  }
  const auto existing = reply->find("ExistingProfile");
  if (existing != reply->end() && existing->is_object()) response->ExistingProfile = PlayerProfile::Parse(*existing);
  const auto fresh = reply->find("NewProfile");
  if (fresh != reply->end() && fresh->is_object()) {
    auto profile = PlayerProfile::Parse(*fresh);
    // Unlike ExistingProfile, a new profile that fails IsValid is dropped and the pointer stays
    // null.
    if (profile && profile->IsValid()) response->NewProfile = std::move(profile);
  }
  const auto friends = reply->find("NewFriends");
  if (friends != reply->end() && friends->is_array()) {
    for (const auto& entry : *friends) {
      if (!entry.is_object()) continue;
      auto profile = PlayerProfile::Parse(entry);
      // The id is read before the pointer changes hands, as std::move is only a cast until the
      // assignment runs.
      if (profile) response->NewFriends[profile->PlayerId] = std::move(profile);
    }
  }
  return response;
}

}  // namespace Vevidu::Services::Social
