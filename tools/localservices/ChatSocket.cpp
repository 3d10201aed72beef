/*
 * Runs the chat's WebSocket connections and carries frames between them and ChatRooms. Serve, on a
 * connection's own thread, checks the upgrade and token, makes a Session and blocks until it is
 * gone. The session's handlers, sessions_ and rooms_ belong to the one thread running io_;
 * MatchChanged, PushData and Kick reach it by posting. A frame goes from Read through OnFrame to
 * rooms_.Receive, and the answers through Enqueue and WriteNext. Fault rules can step in at the
 * upgrade, at a client frame and at a push. Only chatUrl_ is shared under the mutex.
 */
#include "tools/localservices/ChatSocket.h"

#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <cctype>
#include <deque>
#include <fstream>
#include <future>
#include <optional>
#include <stdexcept>
#include <utility>

#include "tools/localservices/FaultRules.h"
#include "tools/localservices/IdentityRoute.h"
#include "tools/localservices/JsonFields.h"
#include "tools/localservices/UrlSigner.h"

namespace Vevidu::Tools::LocalServices {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Json = ChatSocket::Json;

namespace {

// The query value of `key`, as sent: the client writes the token unescaped.
std::string QueryValue(std::string_view target, std::string_view key) {
  // For "token", a target ending in "?a=1&token=abc" gives "abc". The first match wins; no query
  // or no such key gives an empty string.
  const auto question = target.find('?');
  if (question == std::string_view::npos) return {};
  std::string_view query = target.substr(question + 1);
  while (!query.empty()) {
    const auto amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    // The character after the key must be "=", or "tokens=1" would answer for "token".
    if (pair.starts_with(key) && pair.size() > key.size() && pair[key.size()] == '=') {
      return std::string(pair.substr(key.size() + 1));
    }
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return {};
}

// Serves language tags and the censored words, which ChatRooms::Censor expects in lower case.
std::string Lower(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// "en" of "en-US", "EN" or "en_GB".
std::string LanguageOf(const std::string& locale) { return Lower(locale.substr(0, locale.find_first_of("-_"))); }

}  // namespace

// One upgraded connection, on the socket's thread from its first handler to
// its end. Its last owner lets go once no operation of it is pending, which
// releases the connection thread that waits in `Serve`.
class ChatSocket::Session : public std::enable_shared_from_this<Session> {
 public:
  // Keeps a reference to the caller's stream, so that stream has to outlive the session.
  Session(ChatSocket& owner, ChatRooms::ConnectionId id, std::int64_t player, Stream& stream, Request request)
      : owner_(owner), id_(id), player_(player), ws_(stream), request_(std::move(request)), timer_(owner.io_) {
    // A longer message fails the read, which ends the session.
    ws_.read_message_max(FrameLimit);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // A promise gives out its future once, so this is called a single time, before the session is
  // handed over.
  std::future<void> Finished() { return done_.Promise.get_future(); }

  void Start(std::optional<FaultRule> fault) {
    // The map is an owner too: the session lives at least until End takes it out.
    owner_.sessions_[id_] = shared_from_this();
    // A delay holds back the handshake itself. Accept then gets no fault, since this one has been
    // served.
    if (fault && fault->Kind == FaultKind::Delay) {
      timer_.expires_after(fault->DelayTime);
      timer_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error) return self->End();
        self->Accept(std::nullopt);
      });
      return;
    }
    Accept(std::move(fault));
  }

  // A data update the service pushes, through the rules of action "Push"
  // for this player: a cut, a stall, garbage before it, a delay, an altered frame.
  void Push(const std::string& text) {
    if (ended_ || stalled_) return;
    // Taken for each pushed frame, under the push action in place of a client command.
    const auto fault =
        owner_.faults_.Take(std::string(SocketPath), std::string(PushAction), player_, FaultRules::Match::NamedOnly);
    if (fault && !Disturb(*fault, "")) return;
    // Disturb answers true for a stall, because the connection stays open, so the flag is tested
    // again before sending.
    if (stalled_) return;
    Enqueue(Altered(fault, text), NotBefore(fault));
  }

  // Queues one frame; a connection whose queue is full is cut off.
  void Enqueue(std::string text, std::chrono::steady_clock::time_point notBefore = {}) {
    // Frames for an ended or stalled session are dropped.
    if (ended_ || stalled_) return;
    // The frame being written still counts, as it leaves the queue only when its write is done.
    if (queue_.size() >= SendQueueLimit) return End();
    queue_.push_back({std::move(text), notBefore});
    // A WebSocket stream allows one write at a time. While a chain of writes runs it will reach
    // this frame, so no second one is started.
    if (writing_) return;
    writing_ = true;
    WriteNext();
  }

  // Can be called repeatedly; only the first call acts. The flag is set first because the steps
  // below can lead back here. Cancelling the timer and shutting the socket down make pending
  // operations finish with an error, and their handlers then let go of the session.
  void End() {
    if (ended_) return;
    ended_ = true;
    timer_.cancel();
    // A shutdown, not a close: the descriptor stays the host's until its connection thread ends.
    beast::error_code ignored;
    beast::get_lowest_layer(ws_).shutdown(tcp::socket::shutdown_both, ignored);
    // Erasing the map entry may drop the last other owner, so this one keeps the session alive to
    // the end of the function.
    const auto self = shared_from_this();
    owner_.sessions_.erase(id_);
    // Comes after the erase, so the frames that tell others of the departure find no entry for
    // this session.
    owner_.Deliver(owner_.rooms_.Disconnect(id_, owner_.NowSeconds()));
  }

 private:
  struct Outgoing {
    std::string Text;
    // The default is the clock's epoch, long past, so such a frame goes out as soon as its turn
    // comes.
    std::chrono::steady_clock::time_point NotBefore;
  };

  void Accept(std::optional<FaultRule> fault) {
    // The player joins rooms_ only once the handshake has succeeded, so a failed one causes no
    // presence. A fault on the open acts after that and before the first read.
    ws_.async_accept(request_, [self = shared_from_this(), fault](beast::error_code error) {
      if (error) return self->End();
      self->owner_.Deliver(self->owner_.rooms_.Connect(self->id_, self->player_, self->owner_.NowSeconds()));
      if (fault && !self->Disturb(*fault, "")) return;
      self->Read();
    });
  }

  // One read at a time, each started after the last frame was handled. Handling may end the
  // session, in which case no new read begins.
  void Read() {
    ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code error, std::size_t) {
      if (error) return self->End();
      std::string text = beast::buffers_to_string(self->buffer_.data());
      self->buffer_.consume(self->buffer_.size());
      self->OnFrame(text);
      if (!self->ended_) self->Read();
    });
  }

  // What a fault does before the frame (or the open) is served; false when the connection ends.
  bool Disturb(const FaultRule& fault, const std::string& requestId) {
    switch (fault.Kind) {
      case FaultKind::CloseBeforeReply:
      case FaultKind::CloseMidBody:
      case FaultKind::CloseMidRequest: End(); return false;
      // The connection stays open and reading goes on, but frames are ignored. Callers have to
      // test stalled_ after a true result.
      case FaultKind::Stall: stalled_ = true; return true;
      case FaultKind::NotJson: Enqueue("this is not JSON {"); return true;
      case FaultKind::JsonArray: Enqueue("[1,2,3]"); return true;
      case FaultKind::PayloadObject:
        // Here the payload is a JSON object, where ChatRooms::Envelope would write it as a string.
        Enqueue(Json{{"RequestId", requestId},
                     {"MessageType", "Pong"},
                     {"SentOn", owner_.NowSeconds()},
                     {"Payload", {{"Payload", ""}, {"CCU", 1}}}}
                    .dump());
        return true;
      case FaultKind::UnknownMessageType:
        Enqueue(ChatRooms::Envelope(requestId, "Unheard", Json::object(), owner_.NowSeconds()));
        return true;
      // Delay, Truncated and UnknownKey do nothing here; NotBefore and Altered apply them to the
      // answer.
      default: return true;
    }
  }

  void OnFrame(const std::string& text) {
    if (stalled_) return;
    // The rule is chosen by the frame's command type and taken before the rooms see it, so a
    // closing or stalling fault leaves the rooms without the command.
    const auto fault = owner_.faults_.Take(std::string(SocketPath), ChatRooms::CommandTypeOf(text), player_);
    if (fault && !Disturb(*fault, ChatRooms::RequestIdOf(text))) return;
    if (stalled_) return;
    const auto frames = owner_.rooms_.Receive(id_, text, owner_.NowSeconds());
    const auto notBefore = NotBefore(fault);
    for (const auto& frame : frames) {
      // Other connections get their frames unaltered and undelayed; the fault touches only what
      // goes back to the sender.
      if (frame.To != id_) {
        owner_.Deliver({frame});
        continue;
      }
      Enqueue(Altered(fault, frame.Text), notBefore);
    }
  }

  // What a fault does to an answer it lets through.
  static std::string Altered(const std::optional<FaultRule>& fault, std::string text) {
    // Cuts by bytes: an answer of 101 bytes keeps its first 50.
    if (fault && fault->Kind == FaultKind::Truncated) return text.substr(0, text.size() / 2);
    if (fault && fault->Kind == FaultKind::UnknownKey) {
      // The text is an envelope made by ChatRooms, so it parses to an object; the key is added
      // beside the envelope's own fields.
      Json altered = Json::parse(text);
      altered["UnknownKey"] = 1;
      return altered.dump();
    }
    return text;
  }

  static std::chrono::steady_clock::time_point NotBefore(const std::optional<FaultRule>& fault) {
    if (fault && fault->Kind == FaultKind::Delay) return std::chrono::steady_clock::now() + fault->DelayTime;
    return {};
  }

  void WriteNext() {
    if (ended_) return;
    // Clearing the flag lets the next Enqueue start a new chain.
    if (queue_.empty()) {
      writing_ = false;
      return;
    }
    // Only the front frame is looked at, so a delayed one holds back those behind it and the order
    // is kept.
    if (queue_.front().NotBefore > std::chrono::steady_clock::now()) {
      timer_.expires_at(queue_.front().NotBefore);
      timer_.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error) return self->End();
        self->WriteNext();
      });
      return;
    }
    ws_.text(true);
    // The write reads straight from the queued string, so the frame stays at the front until the
    // handler runs. Adding to a deque's end does not move its elements.
    ws_.async_write(asio::buffer(queue_.front().Text),
                    [self = shared_from_this()](beast::error_code error, std::size_t) {
                      if (error) return self->End();
                      self->queue_.pop_front();
                      self->WriteNext();
                    });
  }

  // First, so it is told last, once nothing of the session touches the stream.
  struct Done {
    std::promise<void> Promise;
    Done() = default;
    Done(const Done&) = delete;
    Done& operator=(const Done&) = delete;
    ~Done() { Promise.set_value(); }
  } done_;
  ChatSocket& owner_;
  ChatRooms::ConnectionId id_;
  std::int64_t player_;
  websocket::stream<Stream&> ws_;
  Request request_;
  asio::steady_timer timer_;
  beast::flat_buffer buffer_;
  std::deque<Outgoing> queue_;
  // True while a write or a wait for a delayed frame is under way.
  bool writing_ = false;
  // Once set it stays set. Frames queued earlier are still written.
  bool stalled_ = false;
  bool ended_ = false;
};

ChatSocket::ChatSocket(const UrlSigner& signer, ServiceIds& ids, FaultRules& faults,
                       const std::filesystem::path& seedsDirectory, Clock clock)
    : ChatSocket(signer, ids, faults, ReadSeeds(seedsDirectory), std::move(clock)) {}

// The work guard keeps io_.run() from returning while there are no connections yet.
ChatSocket::ChatSocket(const UrlSigner& signer, ServiceIds& ids, FaultRules& faults, Seeds seeds, Clock clock)
    : signer_(signer),
      faults_(faults),
      seeds_(std::move(seeds)),
      clock_(std::move(clock)),
      rooms_(signer, ids, seeds_.CensoredWords,
             [this] {
               std::vector<ChatRooms::KnownRoom> known;
               // The seed's public rooms become known rooms, so their type and history length do
               // not depend on who joins first.
               for (const auto& room : seeds_.PublicRooms) known.push_back({room.RoomId, "Public", seeds_.MaxHistory});
               return known;
             }()),
      work_(asio::make_work_guard(io_)),
      thread_([this] { io_.run(); }) {}

// run() must have returned before the members its handlers use are destroyed, hence the join.
// Handlers still queued at the stop are not run.
ChatSocket::~ChatSocket() {
  work_.reset();
  io_.stop();
  thread_.join();
}

// A missing file, JSON that is no object, or a public room without id or language throws. Absent
// settings take their defaults, while a present one of the wrong type makes value() throw.
ChatSocket::Seeds ChatSocket::ReadSeeds(const std::filesystem::path& directory) {
  std::ifstream in(directory / "chat.json");
  if (!in) throw std::runtime_error("The seed chat.json is missing");
  const Json json = Json::parse(in, nullptr, false);
  if (!json.is_object()) throw std::runtime_error("The seed chat.json is not a JSON object");
  Seeds seeds;
  seeds.Enabled = json.value("enabled", true);
  seeds.MaxHistory = json.value("maxHistory", std::int64_t{50});
  seeds.DefaultLanguage = json.value("defaultLanguage", std::string("en"));
  if (const auto rooms = json.find("publicRooms"); rooms != json.end() && rooms->is_array()) {
    for (const auto& room : *rooms) {
      if (!room.is_object() || TextOf(room, "roomId").empty() || TextOf(room, "language").empty()) {
        throw std::runtime_error("A public room of chat.json lacks its roomId or language");
      }
      seeds.PublicRooms.push_back({TextOf(room, "roomId"), TextOf(room, "language"), TextOf(room, "roomName")});
    }
  }
  if (const auto words = json.find("censoredWords"); words != json.end() && words->is_array()) {
    for (const auto& word : *words) {
      if (word.is_string()) seeds.CensoredWords.push_back(Lower(word.get<std::string>()));
    }
  }
  return seeds;
}

void ChatSocket::SetBaseUrl(const std::string& baseUrl) {
  std::lock_guard lock(mutex_);
  const std::string_view scheme = "https://";
  const std::string host = baseUrl.starts_with(scheme) ? baseUrl.substr(scheme.size()) : baseUrl;
  chatUrl_ = "wss://" + host + std::string(BasePath);
}

bool ChatSocket::Serves(std::string_view target) { return target.substr(0, target.find('?')) == SocketPath; }

std::int64_t ChatSocket::NowSeconds() const {
  return std::chrono::duration_cast<std::chrono::seconds>(clock_().time_since_epoch()).count();
}

// Returns only when the connection is over, because the session works on the caller's stream. The
// status is recorded once, either the refusal's or that of the switch to WebSocket.
void ChatSocket::Serve(Stream& stream, Request request, const std::function<void(int)>& record) {
  const auto refuse = [&](http::status status, const char* text) {
    http::response<http::string_body> response{status, request.version()};
    response.set(http::field::server, "pellmora-services");
    response.set(http::field::content_type, "text/plain");
    response.keep_alive(false);
    response.body() = text;
    response.prepare_payload();
    beast::error_code error;
    http::write(stream, response, error);
    record(static_cast<int>(status));
    // The closing TLS exchange is tried only if the response could be written.
    if (!error) stream.shutdown(error);
  };
  if (!websocket::is_upgrade(request)) return refuse(http::status::bad_request, "The chat socket takes upgrades only");
  const std::string_view target(request.target().data(), request.target().size());
  const std::string token = QueryValue(target, "token");
  // Without an identity route, or with an empty token, there is no player and the upgrade is
  // refused.
  const auto player = identity_ != nullptr && !token.empty() ? identity_->GameAccountForToken(token) : std::nullopt;
  if (!player) return refuse(http::status::unauthorized, "Unknown game session token");
  auto fault = faults_.Take(std::string(SocketPath), "Upgrade", *player);
  // A status fault is answered here, while the connection still speaks HTTP; other kinds go on to
  // the session.
  if (fault && fault->Kind == FaultKind::Status) {
    return refuse(static_cast<http::status>(fault->Status), "Injected failure");
  }
  record(static_cast<int>(http::status::switching_protocols));
  // Small frames both ways: waiting to fill a segment only adds latency.
  beast::error_code ignored;
  stream.next_layer().set_option(tcp::no_delay(true), ignored);
  auto session = std::make_shared<Session>(*this, nextConnection_++, *player, stream, std::move(request));
  auto finished = session->Finished();
  // From here on the session is touched on the socket's thread only.
  asio::post(io_, [session, fault]() mutable { session->Start(std::move(fault)); });
  // Without this reset the local handle would keep the session alive, its promise would stay unset
  // and the wait below would not end.
  session.reset();
  finished.wait();
}

// Looks each receiver up afresh, since Enqueue can end a session and change the map. A frame for a
// session already gone is dropped.
void ChatSocket::Deliver(const ChatRooms::Frames& frames) {
  for (const auto& frame : frames) {
    if (const auto found = sessions_.find(frame.To); found != sessions_.end()) found->second->Enqueue(frame.Text);
  }
}

// Like Deliver, but through Push, so the rules for pushes apply.
void ChatSocket::DeliverPushes(const ChatRooms::Frames& frames) {
  for (const auto& frame : frames) {
    if (const auto found = sessions_.find(frame.To); found != sessions_.end()) found->second->Push(frame.Text);
  }
}

Json ChatSocket::InitBlock(std::int64_t player, const std::string& language) const {
  std::string chatUrl;
  {
    // Held only for the copy, not while rooms are signed.
    std::lock_guard lock(mutex_);
    chatUrl = chatUrl_;
  }
  // Each room comes with a signature for this player, which ChatRooms checks again on the join.
  const auto inLanguage = [&](const std::string& wanted) {
    auto rooms = Json::array();
    for (const auto& room : seeds_.PublicRooms) {
      if (room.Language != wanted) continue;
      rooms.push_back({{"RoomId", room.RoomId},
                       {"MaxHistory", seeds_.MaxHistory},
                       {"Signature", signer_.SignRoom(room.RoomId, player)},
                       {"Censored", true},
                       {"RoomType", "Public"},
                       {"Language", room.Language},
                       {"RoomName", room.RoomName},
                       {"GameMetaData", ""},
                       {"RoomSubject", ""},
                       {"CreatedOn", 0}});
    }
    return rooms;
  };
  // "de-AT" is looked up as "de", against the seed's languages as written. If no room has it,
  // those of the default language are given.
  Json rooms = inLanguage(LanguageOf(language));
  if (rooms.empty()) rooms = inLanguage(seeds_.DefaultLanguage);
  return Json{{"ChatUrl", chatUrl}, {"Enabled", seeds_.Enabled}, {"Rooms", std::move(rooms)}};
}

void ChatSocket::MatchChanged(const std::string& matchId, const std::vector<std::int64_t>& players,
                              std::int64_t changedBy) {
  // The arguments are captured by value, because the handler runs after this call has returned.
  // The player who made the change is left out.
  asio::post(io_, [this, matchId, players, changedBy] {
    for (const auto player : players) {
      if (player != changedBy) DeliverPushes(rooms_.DataUpdate(player, "Match", matchId, NowSeconds()));
    }
  });
}

void ChatSocket::PushData(std::vector<std::int64_t> players, std::string subject, std::string data,
                          std::int64_t sentBy) {
  // Unlike MatchChanged, this leaves nobody out: a sender who is in the list gets the update too.
  asio::post(io_, [this, players = std::move(players), subject = std::move(subject), data = std::move(data), sentBy] {
    for (const auto player : players) DeliverPushes(rooms_.DataUpdate(player, subject, data, NowSeconds(), sentBy));
  });
}

void ChatSocket::Kick(std::int64_t player, const std::string& roomId) {
  // Sent with Deliver, so push faults do not touch the notice.
  asio::post(io_, [this, player, roomId] { Deliver(rooms_.Kick(player, roomId, NowSeconds())); });
}

}  // namespace Vevidu::Tools::LocalServices
