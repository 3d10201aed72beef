/*
 * Turns connects, disconnects and client frames into the server frames they cause, and leaves the
 * sending to the caller. Receive unpacks the envelope and the JSON text inside it, then hands the
 * payload to the method for its command. Membership is held twice, in a connection's Rooms and a
 * room's Members; Join and LeaveRoom change both together. A player may have several connections,
 * so presence is told only when the first arrives or the last goes. Connect has to come before a
 * connection's other calls, and Disconnect undoes what it left behind.
 */
#include "tools/localservices/ChatRooms.h"

#include <openssl/crypto.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <utility>

#include "tools/localservices/JsonFields.h"
#include "tools/localservices/ServiceIds.h"
#include "tools/localservices/UrlSigner.h"

namespace Vevidu::Tools::LocalServices {

namespace {

using Json = ChatRooms::Json;

// A join naming another type is refused.
const std::set<std::string> kRoomTypes = {"Public", "GameRoom", "Team", "Private"};
// Post blanks a subtype outside this list and still delivers the message.
const std::set<std::string> kSubTypes = {"", "None", "PurchaseExtraTeamEventScores"};

// An absent key or a value of another type, such as 1 or "true", counts as false and does not
// throw.
bool BoolOf(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_boolean() && found->get<bool>();
}

// The false argument makes a syntax error a discarded value, not an exception. That, and valid
// JSON that is no object, comes back as null, which Receive tests for; an empty object {} passes.
Json ParseObject(const std::string& text) {
  Json json = Json::parse(text, nullptr, false);
  return json.is_object() ? json : Json();
}

// The cast matters: std::isalnum is undefined for a negative char, which bytes above 127 can be.
bool IsWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

}  // namespace

ChatRooms::ChatRooms(const UrlSigner& signer, ServiceIds& ids, std::vector<std::string> censoredWords,
                     std::vector<KnownRoom> knownRooms)
    : signer_(signer), ids_(ids), censoredWords_(std::move(censoredWords)) {
  // When two known rooms share an id, the later one stands.
  for (auto& room : knownRooms) {
    const std::string id = room.RoomId;
    knownRooms_[id] = std::move(room);
  }
}

// The payload is dumped twice, once by itself and once as a string of the envelope, so
// {"RoomId":"a"} travels as "{\"RoomId\":\"a\"}". Receive expects the same nesting from clients.
std::string ChatRooms::Envelope(const std::string& requestId, const std::string& messageType, const Json& payload,
                                std::int64_t now) {
  return Json{{"RequestId", requestId}, {"MessageType", messageType}, {"SentOn", now}, {"Payload", payload.dump()}}
      .dump();
}

std::string ChatRooms::CommandTypeOf(const std::string& text) { return TextOf(ParseObject(text), "CommandType"); }

std::string ChatRooms::RequestIdOf(const std::string& text) { return TextOf(ParseObject(text), "RequestId"); }

// Searches a lowered copy and stars the original at the same positions, which agree because
// lowering goes byte by byte. The listed words must already be lower case. With "bad" listed, "Bad
// badge" becomes "*** badge": the second hit is followed by "g", so it is no whole word.
std::string ChatRooms::Censor(const std::string& text, const std::vector<std::string>& words) {
  std::string lower = text;
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::string out = text;
  for (const auto& word : words) {
    // An empty word would match without moving the search forward, and the loop would not end.
    if (word.empty()) continue;
    for (auto at = lower.find(word); at != std::string::npos; at = lower.find(word, at + word.size())) {
      const bool startsWord = at == 0 || !IsWordCharacter(lower[at - 1]);
      const std::size_t end = at + word.size();
      const bool endsWord = end == lower.size() || !IsWordCharacter(lower[end]);
      if (startsWord && endsWord) out.replace(at, word.size(), std::string(word.size(), '*'));
    }
  }
  return out;
}

ChatRooms::Frames ChatRooms::Connect(ConnectionId connection, std::int64_t player, std::int64_t now) {
  connections_[connection] = Connection{player, {}, {}};
  // A player's second connection brings the count to 2 and changes nothing for those watching.
  if (++online_[player] > 1) return {};
  return GlobalPresence(player, true, now);
}

// An unknown connection gives no frames, which covers a session that ends before its Connect. The
// rooms are left while the connection is still on record, because LeaveRoom and PlayerIn look it
// up with at(), which throws when it is gone.
ChatRooms::Frames ChatRooms::Disconnect(ConnectionId connection, std::int64_t now) {
  const auto found = connections_.find(connection);
  if (found == connections_.end()) return {};
  Frames frames;
  // A copy, since LeaveRoom erases from the connection's own set during the loop.
  const std::set<std::string> rooms = found->second.Rooms;
  for (const auto& roomId : rooms) {
    auto left = LeaveRoom(connection, roomId, now);
    frames.insert(frames.end(), left.begin(), left.end());
  }
  const std::int64_t player = found->second.Player;
  connections_.erase(found);
  if (--online_[player] > 0) return frames;
  // The entry must go, not stay at zero: ConnectedUsers counts entries, and Subscribe takes an
  // entry to mean online.
  online_.erase(player);
  auto presence = GlobalPresence(player, false, now);
  frames.insert(frames.end(), presence.begin(), presence.end());
  return frames;
}

// Frames from unknown connections, malformed frames and unknown commands are dropped without an
// answer.
ChatRooms::Frames ChatRooms::Receive(ConnectionId connection, const std::string& text, std::int64_t now) {
  if (!connections_.contains(connection)) return {};
  const Json envelope = ParseObject(text);
  if (envelope.is_null()) return {};
  const std::string requestId = TextOf(envelope, "RequestId");
  const std::string commandType = TextOf(envelope, "CommandType");
  // The payload is JSON text within a string field. If it does not parse to an object the frame is
  // dropped, a Ping included.
  const Json payload = ParseObject(TextOf(envelope, "Payload"));
  if (payload.is_null()) return {};
  if (commandType == "Ping") {
    const Json pong{{"Payload", ""}, {"CCU", ConnectedUsers()}};
    return {{connection, Envelope(requestId, "Pong", pong, now)}};
  }
  if (commandType == "JoinRoom") return Join(connection, requestId, payload, now);
  if (commandType == "LeaveRoom") return Leave(connection, requestId, payload, now);
  if (commandType == "RegisterForPresence") return Subscribe(connection, requestId, payload, now);
  if (commandType == "PostUserMessage" || commandType == "PostUserLocalizedTypedMessage") {
    return Post(connection, TextOf(envelope, "Target"), commandType, payload, now);
  }
  return {};
}

// Signs the room again for the connected player and compares, so a membership signed for somebody
// else does not match.
bool ChatRooms::SignedFor(const Json& membership, std::int64_t player) const {
  const std::string roomId = TextOf(membership, "RoomId");
  const std::string signature = TextOf(membership, "Signature");
  if (roomId.empty() || signature.empty()) return false;
  const std::string expected = signer_.SignRoom(roomId, player);
  // CRYPTO_memcmp reads the same number of bytes from both sides, so the sizes are compared first;
  // its time does not depend on where they differ.
  return signature.size() == expected.size() && CRYPTO_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

// Finds the room or makes it from the first accepted join, so the caller checks the signature
// before this. The reference stays valid as more rooms are added, because map nodes do not move.
// Rooms are not removed when empty, so settings and history outlast the members.
ChatRooms::Room& ChatRooms::RoomFor(const std::string& roomId, const Json& membership) {
  const auto existing = rooms_.find(roomId);
  if (existing != rooms_.end()) return existing->second;
  Room& room = rooms_[roomId];
  if (const auto known = knownRooms_.find(roomId); known != knownRooms_.end()) {
    room.Type = known->second.RoomType;
    room.MaxHistory = known->second.MaxHistory;
  } else {
    // The signature covers the room and the player only, so the first member's
    // settings stand, within the service's own bound.
    room.Type = TextOf(membership, "RoomType");
    room.MaxHistory = IntOr(membership, "MaxHistory");
  }
  // Known rooms are bounded too: 1000 becomes 200, and a negative number becomes 0, which keeps no
  // history.
  room.MaxHistory = std::clamp<std::int64_t>(room.MaxHistory, 0, HistoryLimit);
  return room;
}

// Relies on each member id being in connections_; Disconnect keeps that true by leaving the rooms
// first.
bool ChatRooms::PlayerIn(const Room& room, std::int64_t player) const {
  return std::ranges::any_of(room.Members,
                             [&](ConnectionId member) { return connections_.at(member).Player == player; });
}

ChatRooms::Frames ChatRooms::Join(ConnectionId connection, const std::string& requestId, const Json& payload,
                                  std::int64_t now) {
  Connection& self = connections_.at(connection);
  const std::string roomId = TextOf(payload, "RoomId");
  const std::string type = TextOf(payload, "RoomType");
  const std::int64_t asked = IntOr(payload, "MaxHistory", -1);
  // The -1 default makes an absent MaxHistory count as negative, and so as a refusal.
  if (!SignedFor(payload, self.Player) || !kRoomTypes.contains(type) || asked < 0) {
    // A refusal repeats the room type asked for, or "Public" when that type is not a listed one.
    const Json refused{{"Successful", false},
                       {"ErrorCode", MembershipRefused},
                       {"RoomId", roomId},
                       {"RoomType", kRoomTypes.contains(type) ? type : "Public"},
                       {"OtherPlayers", Json::array()},
                       {"History", Json::array()}};
    return {{connection, Envelope(requestId, "RoomJoinResult", refused, now)}};
  }
  Room& room = RoomFor(roomId, payload);
  // Taken before the connection is added; afterwards it would be true for everyone and no join
  // would be announced.
  const bool wasHere = PlayerIn(room, self.Player);
  auto others = Json::array();
  std::set<std::int64_t> listed;
  // Lists players, not connections: somebody with two connections in the room appears once, and
  // the joiner's own other connections are left out.
  for (const auto member : room.Members) {
    const std::int64_t player = connections_.at(member).Player;
    if (player != self.Player && listed.insert(player).second) {
      others.push_back({{"PlayerId", player}, {"GameMeta", ""}});
    }
  }
  room.Members.insert(connection);
  self.Rooms.insert(roomId);
  // A membership may ask for less history than the room keeps, never more.
  const auto shown = static_cast<std::size_t>(std::min(asked, room.MaxHistory));
  auto history = Json::array();
  // Skips the oldest messages. With 60 kept and 50 to show, skip is 10 and messages 10 to 59 go
  // out, oldest first.
  const std::size_t skip = room.History.size() > shown ? room.History.size() - shown : 0;
  for (std::size_t i = skip; i < room.History.size(); ++i) history.push_back(room.History[i]);
  const Json joined{{"Successful", true},    {"ErrorCode", 0},         {"RoomId", roomId},
                    {"RoomType", room.Type}, {"OtherPlayers", others}, {"History", std::move(history)}};
  Frames frames{{connection, Envelope(requestId, "RoomJoinResult", joined, now)}};
  // A repeated join, or one from the player's second connection, gets its result but is not
  // announced again.
  if (!wasHere) {
    auto presence = RoomPresence(roomId, room, self.Player, true, now);
    frames.insert(frames.end(), presence.begin(), presence.end());
  }
  return frames;
}

// The result goes out even when the connection was not in the room, so a repeated leave is
// answered as well.
ChatRooms::Frames ChatRooms::Leave(ConnectionId connection, const std::string& requestId, const Json& payload,
                                   std::int64_t now) {
  const std::string roomId = TextOf(payload, "RoomId");
  if (roomId.empty()) return {};
  Frames frames{{connection, Envelope(requestId, "LeaveRoomResult", Json{{"RoomId", roomId}}, now)}};
  auto left = LeaveRoom(connection, roomId, now);
  frames.insert(frames.end(), left.begin(), left.end());
  return frames;
}

// Shared by Leave, Disconnect and Kick. The connection must still be on record.
ChatRooms::Frames ChatRooms::LeaveRoom(ConnectionId connection, const std::string& roomId, std::int64_t now) {
  const auto found = rooms_.find(roomId);
  Connection& self = connections_.at(connection);
  self.Rooms.erase(roomId);
  if (found == rooms_.end() || found->second.Members.erase(connection) == 0) return {};
  // Another connection of the player is still in the room, so to the others nobody has left.
  if (PlayerIn(found->second, self.Player)) return {};
  return RoomPresence(roomId, found->second, self.Player, false, now);
}

// Goes to the other players' connections in the room. The request id is empty because no request
// of theirs is being answered.
ChatRooms::Frames ChatRooms::RoomPresence(const std::string& roomId, const Room& room, std::int64_t player, bool joined,
                                          std::int64_t now) const {
  const Json update{{"PlayerId", player}, {"Joined", joined}, {"RoomId", roomId}, {"GameMeta", ""}};
  Frames frames;
  for (const auto member : room.Members) {
    if (connections_.at(member).Player != player) {
      frames.push_back({member, Envelope("", "PresenceUpdate", update, now)});
    }
  }
  return frames;
}

// Goes to connections that subscribed to this player. The empty RoomId sets it apart from a room's
// presence update.
ChatRooms::Frames ChatRooms::GlobalPresence(std::int64_t player, bool online, std::int64_t now) const {
  const Json update{{"PlayerId", player}, {"Joined", online}, {"RoomId", ""}, {"GameMeta", ""}};
  Frames frames;
  for (const auto& [id, connection] : connections_) {
    if (connection.Player != player && connection.Interests.contains(player)) {
      frames.push_back({id, Envelope("", "PresenceUpdate", update, now)});
    }
  }
  return frames;
}

// Adds to the connection's interests and answers how each listed player stands now; later changes
// arrive through GlobalPresence. A further call extends the earlier list, which lasts until the
// connection ends.
ChatRooms::Frames ChatRooms::Subscribe(ConnectionId connection, const std::string& requestId, const Json& payload,
                                       std::int64_t now) {
  Connection& self = connections_.at(connection);
  auto onlineUsers = Json::array();
  auto offlineUsers = Json::array();
  if (const auto persons = payload.find("PersonsOfInterest"); persons != payload.end() && persons->is_array()) {
    for (const auto& person : *persons) {
      if (!person.is_number_integer()) continue;
      const auto player = person.get<std::int64_t>();
      self.Interests.insert(player);
      (online_.contains(player) ? onlineUsers : offlineUsers).push_back(player);
    }
  }
  const Json response{{"OnlineUsers", std::move(onlineUsers)}, {"OfflineUsers", std::move(offlineUsers)}};
  return {{connection, Envelope(requestId, "PresenceResponse", response, now)}};
}

ChatRooms::Frames ChatRooms::Post(ConnectionId connection, const std::string& target, const std::string& commandType,
                                  const Json& payload, std::int64_t now) {
  const Connection& self = connections_.at(connection);
  // The envelope's target wins; the payload's "Room" serves only when that is empty.
  const std::string roomId = target.empty() ? TextOf(payload, "Room") : target;
  const auto found = rooms_.find(roomId);
  // Only a member posts to a room; the client waits for no answer, so there is none.
  if (found == rooms_.end() || !found->second.Members.contains(connection)) return {};
  Room& room = found->second;
  const std::string uniqueId = TextOf(payload, "UniqueId");
  const bool localized = commandType == "PostUserLocalizedTypedMessage";
  const std::string language = TextOf(payload, "Language");
  // The id is what duplicates are recognised by. A plain message must also name its language, a
  // localized one need not.
  if (uniqueId.empty() || (!localized && language.empty())) return {};
  // A client resends what it queued while its socket was down; one copy reaches the room.
  if (std::ranges::any_of(room.History, [&](const Json& kept) { return kept["UniqueId"] == uniqueId; })) return {};
  std::string subType = TextOf(payload, "MessageSubType");
  if (!kSubTypes.contains(subType)) subType.clear();
  std::string text = TextOf(payload, "Text");
  if (BoolOf(payload, "ShouldCensor")) text = Censor(text, censoredWords_);
  // Sender and time come from the connection and the service clock, not from the payload.
  Json record{{"UniqueId", uniqueId},
              {"MessageType", localized ? "UserLocalizedTypedMessage" : "UserMessage"},
              {"MessageSubType", subType},
              {"SentBy", self.Player},
              {"Format", TextOf(payload, "Format")},
              {"RoomId", roomId},
              {"Language", language},
              {"SentOn", now},
              {"Text", text},
              {"GameMetaData", ""},
              {"Subject", ""}};
  if (localized) record["LocBlob"] = TextOf(payload, "LocBlob");
  // The newest messages stay: with a limit of 50, the 51st pushes out the first. A room with a
  // limit of 0 keeps none.
  if (BoolOf(payload, "Persist") && room.MaxHistory > 0) {
    room.History.push_back(record);
    while (static_cast<std::int64_t>(room.History.size()) > room.MaxHistory) room.History.pop_front();
  }
  Frames frames;
  // One text serves all members, the sender's connection included.
  const std::string frame = Envelope("", "NewMessage", record, now);
  for (const auto member : room.Members) frames.push_back({member, frame});
  return frames;
}

// A player without a connection gets no frames, and the update is not stored for later.
ChatRooms::Frames ChatRooms::DataUpdate(std::int64_t player, const std::string& subject, const std::string& data,
                                        std::int64_t now, std::int64_t sentBy) {
  const Json record{{"UniqueId", ids_.Uuid("data update")},
                    {"MessageType", "DataUpdate"},
                    {"SentBy", sentBy},
                    {"SentOn", now},
                    {"Text", ""},
                    {"GameMetaData", data},
                    {"Subject", subject}};
  const std::string frame = Envelope("", "NewMessage", record, now);
  Frames frames;
  for (const auto& [id, connection] : connections_) {
    if (connection.Player == player) frames.push_back({id, frame});
  }
  return frames;
}

// The connections leave one by one. If a player is in the room on 3 and 7, both are told of the
// kick, but the others hear of the departure only after 7 has left.
ChatRooms::Frames ChatRooms::Kick(std::int64_t player, const std::string& roomId, std::int64_t now) {
  Frames frames;
  std::vector<ConnectionId> kicked;
  for (const auto& [id, connection] : connections_) {
    if (connection.Player == player && connection.Rooms.contains(roomId)) kicked.push_back(id);
  }
  for (const auto id : kicked) {
    frames.push_back({id, Envelope("", "KickedFromRoom", Json{{"RoomId", roomId}}, now)});
    auto left = LeaveRoom(id, roomId, now);
    frames.insert(frames.end(), left.begin(), left.end());
  }
  return frames;
}

}  // namespace Vevidu::Tools::LocalServices
