/*
 * Reads a help request from the service's JSON and turns its two payload strings into grant lists.
 * BaseParse checks the fields in order and stops at the first bad one, so after a false result the
 * object may be partly filled. It ends by calling Parse, which works on the stored payload strings
 * and not on the JSON.
 */
#include "services/social/teams/TeamMemberRequest.h"

#include <exception>

#include "common/DictionaryExtensions.h"
#include "content/ParseUtils.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.TeamMemberRequest"); }

bool Fail(const char* message) {
  Log().Error(message);
  return false;
}

// `refused` is logged when the grant parser returns false; `caught` is put in front of the
// exception's text. A std::exception from the parser becomes a false result here and doesn't reach
// the caller.
bool ParsePayload(const std::string& payload, std::vector<game::Grant>& grants, const char* refused,
                  const char* caught) {
  if (payload.empty()) return true;
  try {
    if (!Game::ParseUtils::ParseGrantList(payload, grants)) return Fail(refused);
  } catch (const std::exception& error) {
    Log().Error(std::string(caught) + error.what());
    return false;
  }
  return true;
}

}  // namespace

bool TeamMemberRequest::BaseParse(const Common::JsonValue& raw) {
  UniqueId = DictionaryExtensions::SafeGetString(raw, "UniqueId");
  if (UniqueId.empty()) return Fail("Failed to parse team member request, no unique id was provided");
  // The default -1 stands for a missing value, so an id of 0 passes. The two times below follow
  // the same rule.
  PlayerId = DictionaryExtensions::SafeGetLong(raw, "PlayerId", -1);
  if (PlayerId < 0) return Fail("Failed to parse team member request, player id was not provided");
  PostedOn = DictionaryExtensions::SafeGetLong(raw, "PostedOn", -1);
  if (PostedOn < 0) return Fail("Failed to parse team member request, posted on time was not provided");
  ExpiresOn = DictionaryExtensions::SafeGetLong(raw, "ExpiresOn", -1);
  if (ExpiresOn < 0) return Fail("Failed to parse team member request, expires on time was not provided");
  Type = DictionaryExtensions::SafeGetString(raw, "Type");
  if (Type.empty()) return Fail("Failed to parse team member request, no type was provided");
  ClickerPayload = DictionaryExtensions::SafeGetString(raw, "ClickerPayload");
  ReceiverPayload = DictionaryExtensions::SafeGetString(raw, "ReceiverPayload");
  // The key is "ClickerMax", without the s of the field. 1 is the smallest limit accepted.
  ClickersMax = DictionaryExtensions::SafeGetInt(raw, "ClickerMax");
  if (ClickersMax < 1) return Fail("Failed to parse team member request, no clicker max was provided");
  GameSpecificMetaData = DictionaryExtensions::SafeGetString(raw, "GameSpecificMetaData");
  GameSpecificUserData = DictionaryExtensions::SafeGetString(raw, "GameSpecificUserData");
  // The list must be present but may be empty: a request nobody has clicked yet is valid.
  const Common::JsonValue* clickers = DictionaryExtensions::SafeGetList(raw, "Clickers");
  if (clickers == nullptr) return Fail("Failed to parse team member requests - clickers structure was not provided");
  for (const Common::JsonValue& entry : *clickers) {
    if (!entry.is_object()) return Fail("Failed to parse team member request - clicker was not an object");
    RequestClicker clicker;
    if (!clicker.BaseParse(entry)) return false;
    // Keyed by player, so if a player is listed twice the later entry wins.
    Clickers.insert_or_assign(clicker.PlayerId, std::move(clicker));
  }
  return Parse(raw);
}

bool TeamMemberRequest::Parse(const Common::JsonValue& /*raw*/) {
  // The receiver payload isn't looked at once the clicker payload has failed.
  return ParsePayload(ClickerPayload, ClickerGrants, "Failed to parse clicker payload",
                      "Caught exception parsing clicker payload ") &&
         ParsePayload(ReceiverPayload, ReceiverGrants, "Failed to parse receiver payload",
                      "Caught exception parsing receiver payload ");
}

}  // namespace Vevidu::Services::Social
