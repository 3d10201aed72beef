#pragma once

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/localservices/ChatRooms.h"

namespace Vevidu::Tools::LocalServices {

class FaultRules;
class IdentityRoute;
class UrlSigner;

// The chat socket: a websocket upgraded on the host's own port under
// "/Chat/ws", whose query's "token" must be a live game session token (the
// query is never logged). Every connection's frames are read and written on
// this socket's one thread, each connection with a bounded send queue (a
// reader too slow for it is cut off), so the request threads that push data
// updates only post work. Faults by rule on the path "/Chat/ws", taken at the
// upgrade (action "Upgrade", or any rule without an action) and at each client
// frame (the action is its command type), and at each data update pushed to
// a connection (action "Push", named rules only); a rule naming a player hits
// that player's connections alone. `Status` refuses the upgrade,
// `Delay` holds the open or the frame's answers, the close kinds cut the
// connection, `Stall` makes it answer nothing more, `NotJson`, `JsonArray`,
// `PayloadObject` and `UnknownMessageType` send one such frame before the
// answers, `Truncated` and `UnknownKey` alter the answers. The "Chat" block of the initial
// social reply names the socket and the public rooms of the player's
// language; rooms, censored words and the history kept come from the seed
// "chat.json".
class ChatSocket {
 public:
  using Json = nlohmann::ordered_json;
  using Stream = boost::asio::ssl::stream<boost::asio::ip::tcp::socket>;
  using Request = boost::beast::http::request<boost::beast::http::string_body>;
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  static constexpr std::string_view BasePath = "/Chat/";
  static constexpr std::string_view SocketPath = "/Chat/ws";
  // The fault action of the data updates the service pushes.
  static constexpr std::string_view PushAction = "Push";
  static constexpr std::size_t SendQueueLimit = 256;
  static constexpr std::size_t FrameLimit = 64 * 1024;

  ChatSocket(const UrlSigner& signer, ServiceIds& ids, FaultRules& faults, const std::filesystem::path& seedsDirectory,
             Clock clock);
  ~ChatSocket();
  ChatSocket(const ChatSocket&) = delete;
  ChatSocket& operator=(const ChatSocket&) = delete;

  // The context of the socket's thread; the host makes its connections on it,
  // so an upgraded one can be served there.
  boost::asio::io_context& Context() { return io_; }
  // The source of the players: the identity service's game sessions.
  void SetIdentity(const IdentityRoute& identity) { identity_ = &identity; }
  // This host's "https://" address, once it listens.
  void SetBaseUrl(const std::string& baseUrl);

  // Whether a request target (path and query) is the socket's.
  static bool Serves(std::string_view target);
  // Answers one upgrade request and serves the socket until it ends; the
  // caller's thread waits meanwhile. `record` gets the status of the answer.
  void Serve(Stream& stream, Request request, const std::function<void(int)>& record);

  // The "Chat" block of the initial social reply for a player and their language.
  Json InitBlock(std::int64_t player, const std::string& language) const;
  // A "Match" data update to every player of the match but the one who changed it.
  void MatchChanged(const std::string& matchId, const std::vector<std::int64_t>& players, std::int64_t changedBy);
  // A data update to each of the players; `sentBy` names who caused it.
  void PushData(std::vector<std::int64_t> players, std::string subject, std::string data, std::int64_t sentBy);
  // Puts the player out of a room, as a moderator would.
  void Kick(std::int64_t player, const std::string& roomId);

 private:
  class Session;
  struct PublicRoom {
    std::string RoomId;
    std::string Language;
    std::string RoomName;
  };
  struct Seeds {
    bool Enabled = true;
    std::int64_t MaxHistory = 0;
    std::string DefaultLanguage;
    std::vector<PublicRoom> PublicRooms;
    std::vector<std::string> CensoredWords;
  };

  ChatSocket(const UrlSigner& signer, ServiceIds& ids, FaultRules& faults, Seeds seeds, Clock clock);
  static Seeds ReadSeeds(const std::filesystem::path& directory);
  std::int64_t NowSeconds() const;
  // On the socket's thread.
  void Deliver(const ChatRooms::Frames& frames);
  void DeliverPushes(const ChatRooms::Frames& frames);

  const UrlSigner& signer_;
  FaultRules& faults_;
  Seeds seeds_;
  Clock clock_;
  const IdentityRoute* identity_ = nullptr;
  mutable std::mutex mutex_;
  std::string chatUrl_;
  std::atomic<ChatRooms::ConnectionId> nextConnection_{1};
  // Touched on the socket's thread only.
  ChatRooms rooms_;
  std::map<ChatRooms::ConnectionId, std::shared_ptr<Session>> sessions_;
  boost::asio::io_context io_;
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_;
  std::thread thread_;
};

}  // namespace Vevidu::Tools::LocalServices
