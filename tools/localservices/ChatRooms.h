#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace Vevidu::Tools::LocalServices {

class ServiceIds;
class UrlSigner;

// What the chat socket knows of its users: who is connected, the rooms they
// joined with a membership this service signed, each room's history (the
// last "MaxHistory" kept messages), presence per room and for the players a
// connection subscribed to. It works in frames: each call answers the frames
// to send, each addressed to one connection. Not locked: the chat socket
// calls it from its one thread only.
class ChatRooms {
 public:
  using Json = nlohmann::ordered_json;
  using ConnectionId = std::uint64_t;

  // The error code of a join whose membership this service did not sign for the player.
  static constexpr std::int32_t MembershipRefused = 1006;
  // The most messages a room keeps, whatever a membership asks.
  static constexpr std::int64_t HistoryLimit = 200;

  struct Frame {
    ConnectionId To = 0;
    std::string Text;
  };
  using Frames = std::vector<Frame>;

  // A room whose settings the service fixes, whatever a membership says.
  struct KnownRoom {
    std::string RoomId;
    std::string RoomType;
    std::int64_t MaxHistory = 0;
  };

  ChatRooms(const UrlSigner& signer, ServiceIds& ids, std::vector<std::string> censoredWords,
            std::vector<KnownRoom> knownRooms);

  Frames Connect(ConnectionId connection, std::int64_t player, std::int64_t now);
  Frames Disconnect(ConnectionId connection, std::int64_t now);
  // One frame from a connection; `now` in Unix seconds of the service clock.
  Frames Receive(ConnectionId connection, const std::string& text, std::int64_t now);
  // A data update to every connection of the player, bound to no room; `sentBy` names who caused it.
  Frames DataUpdate(std::int64_t player, const std::string& subject, const std::string& data, std::int64_t now,
                    std::int64_t sentBy = 0);
  // Puts every connection of the player out of the room.
  Frames Kick(std::int64_t player, const std::string& roomId, std::int64_t now);

  // The number of players with a connection.
  std::size_t ConnectedUsers() const { return online_.size(); }

  // The command type of a client frame; empty when it names none.
  static std::string CommandTypeOf(const std::string& text);
  // The request id of a client frame; empty when it names none.
  static std::string RequestIdOf(const std::string& text);
  // The text with every listed word (whole words, any case) starred out.
  static std::string Censor(const std::string& text, const std::vector<std::string>& words);
  // A server frame: the envelope with the payload written as JSON text.
  static std::string Envelope(const std::string& requestId, const std::string& messageType, const Json& payload,
                              std::int64_t now);

 private:
  struct Connection {
    std::int64_t Player = 0;
    std::set<std::string> Rooms;
    std::set<std::int64_t> Interests;
  };
  struct Room {
    std::string Type;
    std::int64_t MaxHistory = 0;
    std::deque<Json> History;
    std::set<ConnectionId> Members;
  };

  Frames Join(ConnectionId connection, const std::string& requestId, const Json& payload, std::int64_t now);
  Frames Leave(ConnectionId connection, const std::string& requestId, const Json& payload, std::int64_t now);
  Frames Subscribe(ConnectionId connection, const std::string& requestId, const Json& payload, std::int64_t now);
  Frames Post(ConnectionId connection, const std::string& target, const std::string& commandType, const Json& payload,
              std::int64_t now);

  bool SignedFor(const Json& membership, std::int64_t player) const;
  Room& RoomFor(const std::string& roomId, const Json& membership);
  bool PlayerIn(const Room& room, std::int64_t player) const;
  // Takes the connection out of the room; the presence frames when its player left with it.
  Frames LeaveRoom(ConnectionId connection, const std::string& roomId, std::int64_t now);
  Frames RoomPresence(const std::string& roomId, const Room& room, std::int64_t player, bool joined,
                      std::int64_t now) const;
  Frames GlobalPresence(std::int64_t player, bool online, std::int64_t now) const;

  const UrlSigner& signer_;
  ServiceIds& ids_;
  std::vector<std::string> censoredWords_;
  std::map<std::string, KnownRoom> knownRooms_;
  std::map<ConnectionId, Connection> connections_;
  // Player id → how many connections they have.
  std::map<std::int64_t, int> online_;
  std::map<std::string, Room> rooms_;
};

}  // namespace Vevidu::Tools::LocalServices
