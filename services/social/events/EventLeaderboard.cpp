/*
 * Turns the service's list of rows into ranked members and answers where the local player stands.
 * Every parse starts the rows, the dirty mark, the load time and the player's own row afresh,
 * while the position sent apart outlives it and serves when no row is the player's.
 */
#include "services/social/events/EventLeaderboard.h"

#include <string>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {
namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.EventLeaderboard"); }

}  // namespace

bool EventLeaderboardMember::Parse(const JsonValue& raw, const EventLeaderboard* containingLeaderboard) {
  ContainingLeaderboard = containingLeaderboard;
  PlayerId = DictionaryExtensions::SafeGetLong(raw, "PlayerId", -1);
  if (PlayerId < 0) {
    Log().Error("Failed to get player id");
    return false;
  }
  // The score is optional: a row without one stays valid with -1, whereas a missing id drops the
  // row.
  Score = DictionaryExtensions::SafeGetInt(raw, "Score", -1);
  return true;
}

EventLeaderboardMember EventLeaderboardMember::Clone() const {
  return {.PlayerId = PlayerId, .Rank = Rank, .Score = Score, .ContainingLeaderboard = nullptr};
}

bool EventLeaderboard::Parse(const JsonValue& rows, const ILeaderboardContainer* container) {
  IsDirty = false;
  containingManager_ = container;
  Members.clear();
  // A row from an earlier load would pay a rank the player no longer holds.
  Me.reset();
  LoadedOn = Common::DateTime::UtcNow();
  const std::optional<std::int64_t> myId = container == nullptr ? std::nullopt : container->PlayerId();
  bool allObjects = true;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const JsonValue& element = rows[i];
    if (!element.is_object()) {
      Log().Error("Member was not a dictionary at line " + std::to_string(i));
      allObjects = false;
      continue;
    }
    EventLeaderboardMember member;
    if (!member.Parse(element, this)) {
      Log().Error("Failed to parse event leader board member at line " + std::to_string(i));
      continue;
    }
    // The index in the received list, not in `Members`: when row 1 of three is bad, the others
    // keep ranks 0 and 2.
    member.Rank = static_cast<std::int32_t>(i);
    // A copy, so it stays valid as `Members` grows. If the player is listed twice, the later row
    // wins.
    if (myId && member.PlayerId == *myId) Me = member;
    Members.push_back(member);
  }
  return allObjects;
}

std::int32_t EventLeaderboard::GetMyPosition() const { return Me ? Me->Rank : myPosition_; }

void EventLeaderboard::ParseMyPosition(std::int64_t position) {
  // A negative position means none was sent, and the one known before is kept.
  if (position >= 0) myPosition_ = static_cast<std::int32_t>(position);
}

bool EventLeaderboard::IsStale() const { return TimeSinceLoaded().TotalSeconds() > StaleSeconds; }

Common::TimeSpan EventLeaderboard::TimeSinceLoaded() const { return Common::DateTime::UtcNow() - LoadedOn; }

}  // namespace Vevidu::Services::Social
