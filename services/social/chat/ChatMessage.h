#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/Json.h"
#include "game/templates/content_localization.pb.h"
#include "services/social/chat/ChatEnums.h"

namespace Vevidu::Services::Social {

// One chat message record: the body of a new-message push and each entry of
// a room's history. Data updates are records of type `DataUpdate` whose
// `Subject` says what changed ("Match": `GameMetaData` holds the match id).
struct ChatMessage {
  std::string UniqueId;
  ChatMessageType MessageType = ChatMessageType::UserMessage;
  ChatMessageSubType MessageSubType = ChatMessageSubType::None;
  std::int64_t SentBy = 0;
  std::string Format;
  std::string RoomId;
  std::string Language;
  std::int64_t SentOn = 0;
  std::string Text;
  std::string Subject;
  std::string GameMetaData;
  // The blob the sender localized from; a non-empty localization replaces `Text`.
  std::optional<game::LocalizationBlob> LocBlob;

  // False, with one error line, when a required key is missing or a type
  // name is unknown; a blob that cannot be read is logged and left out.
  bool Parse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
