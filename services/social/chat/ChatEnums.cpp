/*
 * Translates the chat enumerations to and from the names used on the socket. One constant table
 * per enumeration serves both directions, so a name that is written can also be read back. Two
 * templates search the tables, and the public functions only choose the table. ChatScope is only
 * written, so it has no lookup by name.
 */
#include "services/social/chat/ChatEnums.h"

#include <array>
#include <utility>

namespace Vevidu::Services::Social {

namespace {

// N must equal the number of rows. A larger N would still compile and add rows with an empty name
// and the value zero, and empty text would then match a member.
template <class Enum, std::size_t N>
using NameTable = std::array<std::pair<std::string_view, Enum>, N>;

constexpr NameTable<ChatScope, 3> ScopeNames = {{
    {"Self", ChatScope::Self},
    {"Region", ChatScope::Region},
    {"Room", ChatScope::Room},
}};
constexpr NameTable<ChatRoomType, 4> RoomTypeNames = {{
    {"Public", ChatRoomType::Public},
    {"GameRoom", ChatRoomType::GameRoom},
    {"Team", ChatRoomType::Team},
    {"Private", ChatRoomType::Private},
}};
constexpr NameTable<ChatMessageType, 7> MessageTypeNames = {{
    {"UserMessage", ChatMessageType::UserMessage},
    {"DataUpdate", ChatMessageType::DataUpdate},
    {"PresenceUpdate", ChatMessageType::PresenceUpdate},
    {"TeamUpdate", ChatMessageType::TeamUpdate},
    {"RequestUpdate", ChatMessageType::RequestUpdate},
    {"GamePlayUpdate", ChatMessageType::GamePlayUpdate},
    {"UserLocalizedTypedMessage", ChatMessageType::UserLocalizedTypedMessage},
}};
constexpr NameTable<ChatMessageSubType, 2> SubTypeNames = {{
    {"None", ChatMessageSubType::None},
    {"PurchaseExtraTeamEventScores", ChatMessageSubType::PurchaseExtraTeamEventScores},
}};

// The view points at a string literal and so stays valid for the whole run. A value without a row
// gives an empty view.
template <class Enum, std::size_t N>
std::string_view Name(const NameTable<Enum, N>& table, Enum value) {
  for (const auto& [name, member] : table) {
    if (member == value) return name;
  }
  return {};
}

// Compares the whole text: "Team" gives ChatRoomType::Team, while "team" and "Team " give nothing.
template <class Enum, std::size_t N>
std::optional<Enum> Named(const NameTable<Enum, N>& table, std::string_view text) {
  for (const auto& [name, member] : table) {
    if (name == text) return member;
  }
  return std::nullopt;
}

}  // namespace

std::string_view NameOf(ChatScope scope) { return Name(ScopeNames, scope); }
std::string_view NameOf(ChatRoomType type) { return Name(RoomTypeNames, type); }
std::string_view NameOf(ChatMessageType type) { return Name(MessageTypeNames, type); }
std::string_view NameOf(ChatMessageSubType type) { return Name(SubTypeNames, type); }

std::optional<ChatRoomType> ChatRoomTypeNamed(std::string_view name) { return Named(RoomTypeNames, name); }
std::optional<ChatMessageType> ChatMessageTypeNamed(std::string_view name) { return Named(MessageTypeNames, name); }
std::optional<ChatMessageSubType> ChatMessageSubTypeNamed(std::string_view name) { return Named(SubTypeNames, name); }

}  // namespace Vevidu::Services::Social
