/*
 * Reads an invitation from JSON and gives it back only when its id, time and sender all pass. The
 * checks run in that order and the first failure returns, so a bad invitation logs one line even
 * if several values are wrong.
 */
#include "services/social/matches/PendingInvitation.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.PendingInvitation"); }

}  // namespace

std::optional<PendingInvitation> PendingInvitation::Parse(const Common::JsonValue& raw) {
  using Common::DictionaryExtensions;
  PendingInvitation invitation;
  invitation.UniqueId = DictionaryExtensions::SafeGetString(raw, "UniqueId");
  if (invitation.UniqueId.empty()) {
    Log().Error("Failed to parse pending invite, was missing unique id");
    return std::nullopt;
  }
  // The time is a 32-bit value; the player id is read whole, since seeded bot ids exceed 32 bits.
  invitation.SentOn = DictionaryExtensions::SafeGetInt(raw, "SentOn", -1);
  // The default of -1 makes a missing time fail the same test as a negative one, while 0 passes.
  if (invitation.SentOn < 0) {
    Log().Error("Failed to parse pending invite, was missing sent on");
    return std::nullopt;
  }
  invitation.FromPlayer = DictionaryExtensions::SafeGetLong(raw, "FromPlayer", -1);
  if (invitation.FromPlayer < 0) {
    Log().Error("Failed to parse pending invite, was missing opponent id");
    return std::nullopt;
  }
  // Reached only with a non-empty id and both numbers at 0 or above.
  return invitation;
}

}  // namespace Vevidu::Services::Social
