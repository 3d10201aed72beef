/*
 * Turns the service's JSON settings into plain fields. TeamConfiguration reads its own scalars
 * first, then walks the dictionary of request types and lets a TeamRequestConfiguration parse each
 * object, stored under the type's name. A malformed entry costs only that one type, and the rest
 * still load.
 */
#include "services/social/teams/TeamConfiguration.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

}  // namespace

bool TeamRequestConfiguration::BaseParse(const Common::JsonValue& raw, const std::string& requestType) {
  RequestType = requestType;
  ReceiverLimitCount = DictionaryExtensions::SafeGetInt(raw, "ReceiverLimitCount");
  ReceiverLimitFreq = DictionaryExtensions::SafeGetInt(raw, "ReceiverLimitFreq");
  ClickerLimitCount = DictionaryExtensions::SafeGetInt(raw, "ClickerLimitCount");
  ClickerLimitFreq = DictionaryExtensions::SafeGetInt(raw, "ClickerLimitFreq");
  return true;
}

bool TeamConfiguration::BaseParse(const Common::JsonValue& raw) {
  // The reply's keys say Guild where the fields say Team, so renaming a field must leave its key
  // alone.
  AllowNewbieTeams = DictionaryExtensions::SafeGetBool(raw, "AllowNewbieGuilds");
  MaxTeamSizeDefault = DictionaryExtensions::SafeGetInt(raw, "MaxGuildSizeDefault");
  NewbieTeamSize = DictionaryExtensions::SafeGetInt(raw, "NewbieGuildSize");
  const Common::JsonValue* types = DictionaryExtensions::SafeGetDict(raw, "TeamRequestConfiguration");
  // Without the dictionary the scalars still count, and the map of request types gains nothing.
  if (types == nullptr) return true;
  for (const auto& [type, value] : types->items()) {
    if (!value.is_object()) {
      Engine::Logger::Get("Vevidu.Services.Social.TeamConfiguration")
          .Error("Failed to parse request type " + type + " was not an object");
      continue;
    }
    TeamRequestConfiguration configuration;
    configuration.BaseParse(value, type);
    RequestConfigurations.insert_or_assign(type, std::move(configuration));
  }
  return true;
}

}  // namespace Vevidu::Services::Social
