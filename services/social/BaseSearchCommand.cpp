/*
 * Builds the request body common to the player searches and reads the profiles out of their
 * replies.
 */
#include "services/social/BaseSearchCommand.h"

#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

std::string BaseSearchCommand::PostBody() const {
  Common::JsonValue body = BaseArgs();
  // SearchType and QueryArgs are virtual, so a derived search changes its body by overriding them.
  body["SearchType"] = SearchType();
  body["QueryArgs"] = QueryArgs();
  body["Count"] = Count;
  body["Offset"] = Offset;
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> BaseSearchCommand::ParseResponse(std::string_view text) const {
  return ProfilesReply::Parse<BaseSearchCommandResponse>(
      text, "SearchResults", ProfilesReply::EntryLog::Logged,
      Engine::Logger::Get("Vevidu.Services.Social.BaseSearchCommand"));
}

}  // namespace Vevidu::Services::Social
