#pragma once

#include <optional>
#include <string_view>

namespace Vevidu::Services::Social {

// The enumerations of the chat socket; each travels by its member name.
enum class ChatScope { Self = 0, Region = 1, Room = 2 };
enum class ChatRoomType { Public = 0, GameRoom = 1, Team = 2, Private = 3 };
enum class ChatMessageType {
  UserMessage = 0,
  DataUpdate = 1,
  PresenceUpdate = 2,
  TeamUpdate = 3,
  RequestUpdate = 4,
  GamePlayUpdate = 5,
  UserLocalizedTypedMessage = 6
};
enum class ChatMessageSubType { None = 0, PurchaseExtraTeamEventScores = 1 };

std::string_view NameOf(ChatScope scope);
std::string_view NameOf(ChatRoomType type);
std::string_view NameOf(ChatMessageType type);
std::string_view NameOf(ChatMessageSubType type);

// The member of exactly that name (letter case counts); none for any other text.
std::optional<ChatRoomType> ChatRoomTypeNamed(std::string_view name);
std::optional<ChatMessageType> ChatMessageTypeNamed(std::string_view name);
std::optional<ChatMessageSubType> ChatMessageSubTypeNamed(std::string_view name);

}  // namespace Vevidu::Services::Social
