/*
 * Builds the JSON text that goes out on the chat socket. Serialize writes the same envelope for
 * each command and asks the concrete command, through its virtual methods, for scope, target, type
 * and body. The body is turned into text first and then placed in the envelope as a string, so a
 * receiver parses twice. The two post commands share one helper for their common fields.
 */
#include "services/social/chat/ChatCommands.h"

#include "common/Guid.h"

namespace Vevidu::Services::Social {

namespace {

// Leaves out MessageSubType, so both callers add it themselves.
Common::JsonValue PostBody(const PostUserChatMessageCommand& command) {
  Common::JsonValue body = Common::JsonValue::object();
  body["UniqueId"] = command.UniqueId;
  body["Text"] = command.Text;
  body["Room"] = command.Room;
  body["Language"] = command.Language;
  // These keys are sent with a JSON null instead of being left out.
  body["UserMetaData"] = nullptr;
  body["Subject"] = nullptr;
  body["Format"] = command.Format;
  body["Persist"] = command.Persist;
  body["ShouldCensor"] = command.ShouldCensor;
  return body;
}

}  // namespace

BaseChatCommand::BaseChatCommand() : RequestId(Common::Guid::NewGuid()) {}

std::string BaseChatCommand::Serialize() const {
  Common::JsonValue frame = Common::JsonValue::object();
  frame["RequestId"] = RequestId;
  frame["Scope"] = std::string(NameOf(Scope()));
  frame["Target"] = Target();
  frame["CommandType"] = CommandType();
  // The second dump escapes this text: a body {"RoomId":"a"} travels as "{\"RoomId\":\"a\"}".
  frame["Payload"] = JsonBody().dump();
  // Whole seconds, with the fraction cut off: 12.9 seconds after the clock's epoch gives 12.
  frame["SentOn"] =
      static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(SentOn.time_since_epoch()).count());
  return frame.dump();
}

// The base constructor runs first, so each join built from the same membership has its own request
// id.
JoinChatRoomCommand::JoinChatRoomCommand(const ChatRoomMembership& membership)
    : RoomId(membership.RoomId),
      MaxHistory(membership.MaxHistory),
      Signature(membership.Signature),
      RoomType(membership.RoomType),
      Language(membership.Language),
      RoomName(membership.RoomName),
      GameMeta(membership.GameMetaData),
      CreatedOn(membership.CreatedOn),
      RoomSubject(membership.RoomSubject),
      Censored(membership.Censored) {}

Common::JsonValue JoinChatRoomCommand::JsonBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["RoomId"] = RoomId;
  body["MaxHistory"] = MaxHistory;
  body["Signature"] = Signature;
  body["RoomType"] = std::string(NameOf(RoomType));
  body["Language"] = Language;
  body["RoomName"] = RoomName;
  body["GameMeta"] = GameMeta;
  body["CreatedOn"] = CreatedOn;
  body["RoomSubject"] = RoomSubject;
  body["Censored"] = Censored;
  return body;
}

Common::JsonValue LeaveChatRoomCommand::JsonBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  body["RoomId"] = RoomId;
  return body;
}

Common::JsonValue PingChatCommand::JsonBody() const { return Common::JsonValue::object(); }

Common::JsonValue SubscribeForPresenceCommand::JsonBody() const {
  Common::JsonValue body = Common::JsonValue::object();
  // Set before the loop, so that an empty list is sent as [] and the key is still there.
  body["PersonsOfInterest"] = Common::JsonValue::array();
  for (const std::int64_t player : PersonsOfInterest) body["PersonsOfInterest"].push_back(player);
  return body;
}

Common::JsonValue PostUserChatMessageCommand::JsonBody() const {
  Common::JsonValue body = PostBody(*this);
  body["MessageSubType"] = MessageSubType;
  return body;
}

Common::JsonValue PostUserLocalizedTypedChatMessageCommand::JsonBody() const {
  Common::JsonValue body = PostBody(*this);
  // Already JSON text, so it is nested as a string and not as an object.
  body["LocBlob"] = LocBlob;
  body["MessageSubType"] = MessageSubType;
  return body;
}

}  // namespace Vevidu::Services::Social
