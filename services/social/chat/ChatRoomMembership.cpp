/*
 * Reads a room ticket from JSON, one key at a time, and stops at the first required key that is
 * missing or unusable. That failure is logged as a single line, and the fields after it keep the
 * values they had, so a ticket is usable only when the parse returned true.
 */
#include "services/social/chat/ChatRoomMembership.h"

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ChatRoomMembership"); }

}  // namespace

bool ChatRoomMembership::Parse(const Common::JsonValue& raw) {
  using Common::DictionaryExtensions;
  RoomId = DictionaryExtensions::SafeGetString(raw, "RoomId");
  if (RoomId.empty()) {
    Log().Error("Failed to parse chat room membership - no room id was present ");
    return false;
  }
  // The default of -1 tells a missing or non-integer value apart from 0, which is a valid history
  // size. A value of 12.0 or "12" also ends up as -1 and is refused.
  MaxHistory = DictionaryExtensions::SafeGetInt(raw, "MaxHistory", -1);
  if (MaxHistory < 0) {
    Log().Error("Failed to parse chat room membership, max history was missing");
    return false;
  }
  Signature = DictionaryExtensions::SafeGetString(raw, "Signature");
  if (Signature.empty()) {
    Log().Error("Failed parse chat room membership - signature was missing");
    return false;
  }
  Censored = DictionaryExtensions::SafeGetBool(raw, "Censored");
  const std::string roomType = DictionaryExtensions::SafeGetString(raw, "RoomType");
  if (roomType.empty()) {
    Log().Error("Failed parse chat room membership - room type was missing");
    return false;
  }
  // Names must match exactly: "Team" is known, "team" is not.
  const auto type = ChatRoomTypeNamed(roomType);
  if (!type) {
    Log().Error("Unknown chat room type " + roomType);
    return false;
  }
  RoomType = *type;
  Language = DictionaryExtensions::SafeGetString(raw, "Language");
  if (Language.empty()) {
    Log().Error("Failed to parse chat room membership - language was missing");
    return false;
  }
  RoomName = DictionaryExtensions::SafeGetString(raw, "RoomName");
  GameMetaData = DictionaryExtensions::SafeGetString(raw, "GameMetaData");
  RoomSubject = DictionaryExtensions::SafeGetString(raw, "RoomSubject");
  CreatedOn = DictionaryExtensions::SafeGetLong(raw, "CreatedOn");
  // A value such as -5 is logged but stays in `CreatedOn`, and the ticket is still accepted.
  if (CreatedOn < 0) Log().Error("Failed to parse chat room membership, created on date was missing");
  return true;
}

}  // namespace Vevidu::Services::Social
