#pragma once

#include <cstdint>
#include <string>

#include "common/Json.h"
#include "services/social/chat/ChatEnums.h"

namespace Vevidu::Services::Social {

// The ticket for one chat room that the social service hands out (in match
// records, team replies and the initial reply's chat block). `Signature` is
// the service's proof of access and is passed back unchanged.
class ChatRoomMembership {
 public:
  std::string RoomId;
  std::int32_t MaxHistory = 0;
  std::string Signature;
  bool Censored = false;
  ChatRoomType RoomType = ChatRoomType::Public;
  std::string Language;
  std::string RoomName;
  std::string GameMetaData;
  std::string RoomSubject;
  std::int64_t CreatedOn = 0;

  // False, with an error line, when a required key is missing or empty or
  // "RoomType" names no room type; a negative "CreatedOn" is only logged.
  bool Parse(const Common::JsonValue& raw);
};

}  // namespace Vevidu::Services::Social
