#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/Json.h"

namespace Vevidu::Services::Social {

// The player's recorded sends and clicks of one request type, Unix seconds.
struct TeamMemberRequestTypeState {
  std::string RequestType;
  std::vector<std::int64_t> RecentClicks;
  std::vector<std::int64_t> RecentSends;

  // Integers only; other elements are skipped. Always true.
  bool BaseParse(const Common::JsonValue& raw, const std::string& requestType);
};

// The player's help-request history by type, which cool-downs count from.
// Nothing is removed: the service's next state replaces it whole.
class TeamMemberRequestState {
 public:
  std::map<std::string, TeamMemberRequestTypeState> StateByType;

  // Always true; entries under "Types" that are not objects are skipped.
  bool BaseParse(const Common::JsonValue& raw);

  // Stamps at or after `threshold`; 0 for a type never seen.
  std::int32_t CountSendsSince(const std::string& requestType, std::int64_t threshold) const;
  std::int32_t CountClicksSince(const std::string& requestType, std::int64_t threshold) const;
  void RecordSend(const std::string& requestType, std::int64_t timestamp);
  void RecordClick(const std::string& requestType, std::int64_t timestamp);

 private:
  TeamMemberRequestTypeState& TypeState(const std::string& requestType);
};

// The player's team-member state as profiles and the register reply carry it.
class TeamMemberState {
 public:
  TeamMemberRequestState RequestState;

  // Always true: without "RequestState" the history stays empty.
  bool BaseParse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
