/*
 * Turns one raw chat record into a ChatMessage, checking the fields in turn and stopping with a
 * log line at the first one that makes the record unusable. How strict it is depends on the type:
 * messages written by users need a sender and a room, and plain ones a language too, while updates
 * pass without them. Trouble with the localized blob does not cost the message.
 */
#include "services/social/chat/ChatMessage.h"

#include <google/protobuf/util/json_util.h>

#include <exception>

#include "common/DictionaryExtensions.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/LocalizationBlob.h"

namespace Vevidu::Services::Social {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Social.ChatMessage"); }

// The two types a player writes; they are the ones that must name a sender and a room.
bool IsUserType(ChatMessageType type) {
  return type == ChatMessageType::UserMessage || type == ChatMessageType::UserLocalizedTypedMessage;
}

// The blob's localized text, or empty when it has none or cannot be rendered.
std::string LocalizedText(const game::LocalizationBlob& blob) {
  // A blob that cannot be rendered must not cost the whole message, so the exception ends here and
  // the caller keeps the plain text.
  try {
    return game::Localize(blob);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// On false, the fields read before the failing check stay filled, so the message may be used only
// after true.
bool ChatMessage::Parse(const Common::JsonValue& raw) {
  using Common::DictionaryExtensions;
  UniqueId = DictionaryExtensions::SafeGetString(raw, "UniqueId");
  if (UniqueId.empty()) {
    Log().Error("Message had no unique id");
    return false;
  }
  const std::string type = DictionaryExtensions::SafeGetString(raw, "MessageType");
  if (type.empty()) {
    Log().Error("Chat message was missing message type");
    return false;
  }
  const auto messageType = ChatMessageTypeNamed(type);
  if (!messageType) {
    Log().Error("Unknown chat message type " + type);
    return false;
  }
  MessageType = *messageType;
  const std::string subType = DictionaryExtensions::SafeGetString(raw, "MessageSubType");
  // Set before the check, so a reused object does not keep the subtype of an earlier record.
  MessageSubType = ChatMessageSubType::None;
  if (!subType.empty()) {
    const auto named = ChatMessageSubTypeNamed(subType);
    if (!named) {
      Log().Error("Unknown chat message sub type " + subType);
      return false;
    }
    MessageSubType = *named;
  } else if (MessageType == ChatMessageType::UserLocalizedTypedMessage) {
    // Logged but let through: the message goes on with the subtype None.
    Log().Error("Missing chat message sub type for LocalizedTypedUserMessage");
  }
  SentBy = DictionaryExtensions::SafeGetLong(raw, "SentBy");
  if (IsUserType(MessageType) && SentBy <= 0) {
    Log().Error("Chat message was missing sent by");
    return false;
  }
  Format = DictionaryExtensions::SafeGetString(raw, "Format");
  RoomId = DictionaryExtensions::SafeGetString(raw, "RoomId");
  if (IsUserType(MessageType) && RoomId.empty()) {
    Log().Error("Received a user message, but the room id was not set");
    return false;
  }
  Language = DictionaryExtensions::SafeGetString(raw, "Language");
  if (MessageType == ChatMessageType::UserMessage && Language.empty()) {
    Log().Error("Received a user message, but the language was not set");
    return false;
  }
  SentOn = DictionaryExtensions::SafeGetLong(raw, "SentOn");
  // Required of each type, updates included; zero counts as missing.
  if (SentOn <= 0) {
    Log().Error("Chat message was missing sent on");
    return false;
  }
  Text = DictionaryExtensions::SafeGetString(raw, "Text");
  GameMetaData = DictionaryExtensions::SafeGetString(raw, "GameMetaData");
  Subject = DictionaryExtensions::SafeGetString(raw, "Subject");
  // Cleared first, so a record without a blob, or with a bad one, leaves none behind.
  LocBlob.reset();
  const std::string blobText = DictionaryExtensions::SafeGetString(raw, "LocBlob");
  if (!blobText.empty()) {
    game::LocalizationBlob blob;
    const auto status = google::protobuf::util::JsonStringToMessage(blobText, &blob);
    if (!status.ok()) {
      Log().Error("failed to parse locBlob in message, exception: JsonParseError: " +
                  std::string(status.message().data(), status.message().size()) + " ignoring blob: " + blobText);
      // Still a success: the message keeps the Text it came with and has no blob.
      return true;
    }
    // The localized text replaces Text only when there is some. The blob is moved away on the next
    // line, so it has to be rendered before that.
    if (std::string localized = LocalizedText(blob); !localized.empty()) Text = std::move(localized);
    LocBlob = std::move(blob);
  }
  return true;
}

}  // namespace Vevidu::Services::Social
