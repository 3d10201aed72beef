/*
 * Turns the payload text of each incoming chat message into its typed fields. Every parser first
 * decodes the text into a JSON object through the shared helpers, then reads its keys and returns
 * false when something it requires is missing. List entries are treated more leniently: a bad one
 * is dropped and the rest are kept. Fields read before a failure stay set, so a message is usable
 * only after its parser returned true.
 */
#include "services/social/chat/ChatSocketMessages.h"

#include <optional>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

using Common::DictionaryExtensions;
using Common::JsonValue;

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ChatSocketMessages"); }

// The decoded payload; none, after the log line, when it is not JSON.
std::optional<JsonValue> Decode(std::string_view payload) {
  // Bad JSON arrives as an exception; it ends here, so the parsers only have to deal with an empty
  // optional.
  try {
    return Common::Json::Deserialize(payload);
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught parse exception for message ") + error.what());
    return std::nullopt;
  }
}

// The decoded payload when it is an object; `notObject` is logged when it is other JSON.
std::optional<JsonValue> DecodeObject(std::string_view payload, const char* notObject = nullptr) {
  auto decoded = Decode(payload);
  // Text that failed to decode passes through as none and was already logged, so it gets no second
  // line.
  if (decoded && !decoded->is_object()) {
    if (notObject) Log().Error(notObject);
    return std::nullopt;
  }
  return decoded;
}

// Shared by the messages whose only content is a room id. With a null `notObject`, a payload of
// another JSON kind is refused without a log line.
bool ParseRoomId(std::string_view payload, const char* notObject, const char* missing, std::string& roomId) {
  const auto raw = DecodeObject(payload, notObject);
  if (!raw) return false;
  roomId = DictionaryExtensions::SafeGetString(*raw, "RoomId");
  if (roomId.empty()) {
    Log().Error(missing);
    return false;
  }
  return true;
}

// Parses a list of records, keeping their order. Entries that are no objects or that fail their
// own `Parse` are skipped.
template <class Record>
std::vector<Record> ParseEach(const JsonValue& raw, std::string_view key) {
  std::vector<Record> records;
  const JsonValue* list = DictionaryExtensions::SafeGetList(raw, key);
  // A missing list gives an empty result, so callers can't tell it from an empty one.
  if (!list || !list->is_array()) return records;
  for (const JsonValue& entry : *list) {
    if (!entry.is_object()) continue;
    // Made anew for each entry, so no field carries over from the one before.
    Record record;
    if (record.Parse(entry)) records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

bool OnlineUser::Parse(const JsonValue& raw) {
  PlayerId = DictionaryExtensions::SafeGetLong(raw, "PlayerId");
  if (PlayerId < 0) {
    Log().Error("Failed to parse online user - was missing player id");
    return false;
  }
  GameMeta = DictionaryExtensions::SafeGetString(raw, "GameMeta");
  return true;
}

bool ChatRoomJoinResultMessage::Parse(std::string_view payload) {
  const auto raw = DecodeObject(payload);
  if (!raw) return false;
  Successful = DictionaryExtensions::SafeGetBool(*raw, "Successful");
  ErrorCode = DictionaryExtensions::SafeGetInt(*raw, "ErrorCode");
  RoomId = DictionaryExtensions::SafeGetString(*raw, "RoomId");
  OtherPlayers = ParseEach<OnlineUser>(*raw, "OtherPlayers");
  // The room type is required even when the join was refused; without it the whole result is
  // dropped.
  const std::string type = DictionaryExtensions::SafeGetString(*raw, "RoomType");
  if (type.empty()) {
    Log().Error("Room type was not present");
    return false;
  }
  const auto roomType = ChatRoomTypeNamed(type);
  if (!roomType) {
    Log().Error("Unknown room message type " + type);
    return false;
  }
  RoomType = *roomType;
  // Read last, so a result with a bad room type never gets as far as parsing its messages.
  History = ParseEach<ChatMessage>(*raw, "History");
  if (Successful) Log().Info("Room joined successfully " + RoomId);
  return true;
}

bool LeaveRoomResultMessage::Parse(std::string_view payload) {
  return ParseRoomId(payload, nullptr, "Failed to parse leave room result - no room id", RoomId);
}

bool KickedFromRoomMessage::Parse(std::string_view payload) {
  // Logged before decoding, so a kick leaves a trace even when its payload can't be read.
  Log().Error("GOT KICKED!");
  return ParseRoomId(payload, "Non object returned for kick message", "Failed to parse kick message - no room id",
                     RoomId);
}

bool NewMessage::Parse(std::string_view payload) {
  const auto raw = DecodeObject(payload);
  if (!raw || !Message.Parse(*raw)) return false;
  // Copied from the record, and empty for a data update sent without a room.
  RoomId = Message.RoomId;
  return true;
}

bool PresenceUpdateMessage::Parse(std::string_view payload) {
  const auto raw = DecodeObject(payload, "Non object returned for presence update?");
  if (!raw) return false;
  PlayerId = DictionaryExtensions::SafeGetLong(*raw, "PlayerId");
  if (PlayerId < 0) {
    Log().Error("Failed to parse presence update - no player id");
    return false;
  }
  Joined = DictionaryExtensions::SafeGetBool(*raw, "Joined");
  RoomId = DictionaryExtensions::SafeGetString(*raw, "RoomId");
  PresenceMeta = DictionaryExtensions::SafeGetString(*raw, "GameMeta");
  return true;
}

bool PresenceResponseChatMessage::Parse(std::string_view payload) {
  const auto raw = DecodeObject(payload);
  if (!raw) return false;
  // Both lists have to be present: a response with only "OnlineUsers" is refused, and the map
  // keeps its former content.
  const auto online = DictionaryExtensions::SafeGetPidList(*raw, "OnlineUsers");
  if (!online) {
    Log().Error("Failed to parse online players");
    return false;
  }
  const auto offline = DictionaryExtensions::SafeGetPidList(*raw, "OfflineUsers");
  if (!offline) {
    Log().Error("Failed to parse offline players");
    return false;
  }
  PresenceMap.clear();
  for (const std::int64_t id : *online) PresenceMap[id] = true;
  // Runs after the online ids on purpose: an id in both lists is overwritten with false and counts
  // as offline.
  for (const std::int64_t id : *offline) PresenceMap[id] = false;
  return true;
}

bool PongChatMessage::Parse(std::string_view payload) {
  const auto raw = DecodeObject(payload, "Non object returned for pong message?");
  if (!raw) return false;
  Payload = DictionaryExtensions::SafeGetString(*raw, "Payload");
  // Only a JSON integer counts: 12.0 reads as 0, and the pong is still accepted.
  CCU = DictionaryExtensions::SafeGetInt(*raw, "CCU");
  return true;
}

}  // namespace Vevidu::Services::Social
