#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Json.h"
#include "game/templates/content_grants.pb.h"
#include "services/social/teams/RequestClicker.h"

namespace Vevidu::Services::Social {

// One open help request of a team member: who posted it, who helped (up to
// `ClickersMax`), and the two reward payloads as the service sent them, with
// their grant lists.
class TeamMemberRequest {
 public:
  static constexpr const char* RequestTypeCoins = "CoinRequest";

  std::vector<game::Grant> ReceiverGrants;
  std::vector<game::Grant> ClickerGrants;
  std::string UniqueId;
  std::int64_t PlayerId = 0;
  std::int64_t PostedOn = 0;
  std::int64_t ExpiresOn = 0;
  std::string Type;
  std::string ClickerPayload;
  std::string ReceiverPayload;
  std::int32_t ClickersMax = 0;
  std::string GameSpecificMetaData;
  std::string GameSpecificUserData;
  std::map<std::int64_t, RequestClicker> Clickers;

  // The whole request, its clickers and both grant lists; false, with an
  // error line, at the first bad part.
  bool BaseParse(const Common::JsonValue& raw);
  // Only the payloads into their grant lists. An empty payload grants nothing.
  bool Parse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
