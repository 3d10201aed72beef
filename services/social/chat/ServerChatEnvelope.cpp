/*
 * Reads a chat frame in two steps: Parse decodes the envelope, then ParseMessage builds the
 * message its type names from the payload. The payload is a string that itself holds JSON, so it
 * is kept as text until the type is known. Call ParseMessage only after Parse returned true.
 */
#include "services/social/chat/ServerChatEnvelope.h"

#include <array>
#include <functional>
#include <utility>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ServerChatEnvelope"); }

template <class Message>
std::shared_ptr<BaseChatSocketMessage> Make() {
  return std::make_shared<Message>();
}

using Factory = std::shared_ptr<BaseChatSocketMessage> (*)();

// A new message class needs its row here and a larger array size; without a row its frames give
// null.
constexpr std::array<std::pair<std::string_view, Factory>, 7> MessageClasses = {{
    {ChatRoomJoinResultMessage::MessageType, &Make<ChatRoomJoinResultMessage>},
    {LeaveRoomResultMessage::MessageType, &Make<LeaveRoomResultMessage>},
    {KickedFromRoomMessage::MessageType, &Make<KickedFromRoomMessage>},
    {NewMessage::MessageType, &Make<NewMessage>},
    {PresenceUpdateMessage::MessageType, &Make<PresenceUpdateMessage>},
    {PresenceResponseChatMessage::MessageType, &Make<PresenceResponseChatMessage>},
    {PongChatMessage::MessageType, &Make<PongChatMessage>},
}};

}  // namespace

bool ServerChatEnvelope::Parse(std::string_view text) {
  Common::JsonValue raw;
  try {
    raw = Common::Json::Deserialize(text);
  } catch (const std::exception& error) {
    Log().Error(std::string("Caught parse exception for message ") + error.what());
    return false;
  }
  if (!raw.is_object()) {
    Log().Error("Non object returned for chat message?");
    return false;
  }
  using Common::DictionaryExtensions;
  // Fields are set only from here on: text that fails above leaves the old values.
  RequestId = DictionaryExtensions::SafeGetString(raw, "RequestId");
  MessageType = DictionaryExtensions::SafeGetString(raw, "MessageType");
  SentOn = DictionaryExtensions::SafeGetLong(raw, "SentOn");
  RawPayload = DictionaryExtensions::SafeGetString(raw, "Payload");
  return true;
}

std::shared_ptr<BaseChatSocketMessage> ServerChatEnvelope::ParseMessage() const {
  for (const auto& [type, make] : MessageClasses) {
    if (type != MessageType) continue;
    auto message = make();
    if (!message->Parse(RawPayload)) return nullptr;
    return message;
  }
  // An unknown type gives null without a log line here.
  return nullptr;
}

}  // namespace Vevidu::Services::Social
