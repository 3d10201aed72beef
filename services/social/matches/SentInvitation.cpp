/*
 * Builds a sent invitation from one JSON entry, giving up at the first required value that is
 * absent.
 */
#include "services/social/matches/SentInvitation.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.SentInvitation"); }

}  // namespace

std::optional<SentInvitation> SentInvitation::Parse(const Common::JsonValue& raw) {
  using Common::DictionaryExtensions;
  SentInvitation invitation;
  invitation.UniqueId = DictionaryExtensions::SafeGetString(raw, "UniqueId");
  if (invitation.UniqueId.empty()) {
    Log().Error("Failed to parse sent invitation, was missing unique id");
    return std::nullopt;
  }
  invitation.ToPlayer = DictionaryExtensions::SafeGetInt(raw, "ToPlayer", -1);
  // A missing key yields the default of -1 and is rejected here. The test is below zero, not below
  // one, so that player 0 gets through.
  if (invitation.ToPlayer < 0) {
    Log().Error("Failed to sent invite, was missing opponent id");
    return std::nullopt;
  }
  return invitation;
}

}  // namespace Vevidu::Services::Social
