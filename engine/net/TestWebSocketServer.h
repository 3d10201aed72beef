#pragma once

// Test support only: a real WebSocket server on the loopback interface that
// greets, echoes and closes on request, and records what it receives.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// Serves ws:// on 127.0.0.1 at a port of the system's choice, one thread for
// all its connections. Each connection is greeted with "hello"; a message
// "close <code> <reason>" makes the server close with that code and reason;
// any other message comes back as "echo:" and the message.
class TestWebSocketServer {
 public:
  TestWebSocketServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
    port_ = acceptor_.local_endpoint().port();
    Accept();
    thread_ = std::thread([this] { io_.run(); });
  }
  ~TestWebSocketServer() {
    io_.stop();
    thread_.join();
  }
  TestWebSocketServer(const TestWebSocketServer&) = delete;
  TestWebSocketServer& operator=(const TestWebSocketServer&) = delete;

  int Port() const { return port_; }
  std::string Url(const std::string& target = "/") const { return "ws://127.0.0.1:" + std::to_string(port_) + target; }

  // The headers and target of each upgrade request, and every message, in arrival order.
  struct Upgrade {
    std::string target;
    std::map<std::string, std::string> headers;
  };
  std::vector<Upgrade> Upgrades() const {
    std::lock_guard lock(mutex_);
    return upgrades_;
  }
  std::vector<std::string> Messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
  }
  // How many connections have ended (closed by either side or dropped).
  int Ended() const {
    std::lock_guard lock(mutex_);
    return ended_;
  }

 private:
  using tcp = boost::asio::ip::tcp;
  using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;

  struct Peer : std::enable_shared_from_this<Peer> {
    Peer(TestWebSocketServer& s, tcp::socket socket) : server(s), ws(std::move(socket)) {}

    void Start() {
      boost::beast::http::async_read(ws.next_layer(), buffer, request,
                                     [self = shared_from_this()](boost::beast::error_code ec, std::size_t) {
                                       if (ec) return self->End();
                                       self->Record();
                                       self->ws.async_accept(self->request, [self](boost::beast::error_code e) {
                                         if (e) return self->End();
                                         self->Send("hello");
                                         self->Read();
                                       });
                                     });
    }
    void Record() {
      Upgrade upgrade{std::string(request.target()), {}};
      for (const auto& field : request) upgrade.headers[std::string(field.name_string())] = std::string(field.value());
      std::lock_guard lock(server.mutex_);
      server.upgrades_.push_back(std::move(upgrade));
    }
    void Read() {
      ws.async_read(buffer, [self = shared_from_this()](boost::beast::error_code ec, std::size_t) {
        if (ec) return self->End();
        std::string text = boost::beast::buffers_to_string(self->buffer.data());
        self->buffer.consume(self->buffer.size());
        {
          std::lock_guard lock(self->server.mutex_);
          self->server.messages_.push_back(text);
        }
        if (text.rfind("close ", 0) == 0) return self->CloseWith(text.substr(6));
        self->Send("echo:" + text);
        self->Read();
      });
    }
    void Send(std::string text) {
      outbox.push_back(std::move(text));
      if (outbox.size() == 1) WriteNext();
    }
    void WriteNext() {
      ws.async_write(boost::asio::buffer(outbox.front()),
                     [self = shared_from_this()](boost::beast::error_code ec, std::size_t) {
                       self->outbox.pop_front();
                       if (!ec && !self->outbox.empty()) self->WriteNext();
                     });
    }
    // "<code> <reason>"
    void CloseWith(const std::string& spec) {
      const auto space = spec.find(' ');
      boost::beast::websocket::close_reason reason(
          static_cast<boost::beast::websocket::close_code>(std::stoi(spec.substr(0, space))));
      reason.reason = space == std::string::npos ? "" : spec.substr(space + 1);
      ws.async_close(reason, [self = shared_from_this()](boost::beast::error_code) { self->End(); });
    }
    void End() {
      if (ended) return;
      ended = true;
      std::lock_guard lock(server.mutex_);
      ++server.ended_;
    }

    TestWebSocketServer& server;
    Stream ws;
    boost::beast::flat_buffer buffer;
    boost::beast::http::request<boost::beast::http::string_body> request;
    std::deque<std::string> outbox;
    bool ended = false;
  };

  void Accept() {
    acceptor_.async_accept([this](boost::beast::error_code ec, tcp::socket socket) {
      if (ec) return;
      std::make_shared<Peer>(*this, std::move(socket))->Start();
      Accept();
    });
  }

  boost::asio::io_context io_;
  tcp::acceptor acceptor_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Upgrade> upgrades_;
  std::vector<std::string> messages_;
  int ended_ = 0;
};

}  // namespace Engine
