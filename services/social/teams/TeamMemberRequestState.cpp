/*
 * Reads the send and click stamps of a player's request history from JSON, counts how many fall at
 * or after a threshold, and appends new ones. TeamMemberState hands its "RequestState" object to
 * TeamMemberRequestState, which builds one entry per object under "Types". Counting looks a type
 * up without creating it, while recording goes through TypeState, which creates the entry on first
 * use.
 */
#include "services/social/teams/TeamMemberRequestState.h"

#include <algorithm>

#include "common/DictionaryExtensions.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;

void AppendIntegers(const Common::JsonValue& raw, const char* key, std::vector<std::int64_t>& stamps) {
  const Common::JsonValue* list = DictionaryExtensions::SafeGetList(raw, key);
  if (list == nullptr) return;
  for (const Common::JsonValue& element : *list) {
    // Text and fractions are passed over, so [100, "x", 200.5, 300] adds 100 and 300.
    if (element.is_number_integer()) stamps.push_back(element.get<std::int64_t>());
  }
}

std::int32_t CountSince(const std::vector<std::int64_t>& stamps, std::int64_t threshold) {
  // Each stamp is compared, so the list need not be sorted. With 100 and 300, a threshold of 101
  // gives 1.
  return static_cast<std::int32_t>(
      std::count_if(stamps.begin(), stamps.end(), [threshold](std::int64_t stamp) { return stamp >= threshold; }));
}

}  // namespace

bool TeamMemberRequestTypeState::BaseParse(const Common::JsonValue& raw, const std::string& requestType) {
  RequestType = requestType;
  // Stamps are appended to what the lists hold, so the caller passes a new object per type.
  AppendIntegers(raw, "RecentSends", RecentSends);
  AppendIntegers(raw, "RecentClicks", RecentClicks);
  return true;
}

bool TeamMemberRequestState::BaseParse(const Common::JsonValue& raw) {
  const Common::JsonValue* types = DictionaryExtensions::SafeGetDict(raw, "Types");
  if (types == nullptr) return true;
  for (const auto& [type, value] : types->items()) {
    if (!value.is_object()) continue;
    TeamMemberRequestTypeState state;
    state.BaseParse(value, type);
    // Replaces the entry of the same type, but types the JSON lacks would stay.
    StateByType.insert_or_assign(type, std::move(state));
  }
  return true;
}

std::int32_t TeamMemberRequestState::CountSendsSince(const std::string& requestType, std::int64_t threshold) const {
  const auto found = StateByType.find(requestType);
  return found == StateByType.end() ? 0 : CountSince(found->second.RecentSends, threshold);
}

std::int32_t TeamMemberRequestState::CountClicksSince(const std::string& requestType, std::int64_t threshold) const {
  const auto found = StateByType.find(requestType);
  return found == StateByType.end() ? 0 : CountSince(found->second.RecentClicks, threshold);
}

void TeamMemberRequestState::RecordSend(const std::string& requestType, std::int64_t timestamp) {
  TypeState(requestType).RecentSends.push_back(timestamp);
}

void TeamMemberRequestState::RecordClick(const std::string& requestType, std::int64_t timestamp) {
  TypeState(requestType).RecentClicks.push_back(timestamp);
}

TeamMemberRequestTypeState& TeamMemberRequestState::TypeState(const std::string& requestType) {
  auto found = StateByType.find(requestType);
  if (found == StateByType.end()) {
    // Sets RequestType as BaseParse does, so recorded and parsed entries look alike.
    found = StateByType.emplace(requestType, TeamMemberRequestTypeState{.RequestType = requestType}).first;
  }
  return found->second;
}

bool TeamMemberState::BaseParse(const Common::JsonValue& raw) {
  // Starts from an empty history, so a second parse leaves no types from the first.
  RequestState = TeamMemberRequestState{};
  if (const Common::JsonValue* state = DictionaryExtensions::SafeGetDict(raw, "RequestState")) {
    RequestState.BaseParse(*state);
  }
  return true;
}

}  // namespace Vevidu::Services::Social
