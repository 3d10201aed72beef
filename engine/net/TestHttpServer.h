#pragma once

// Test support only: a real HTTP server on the loopback interface that records
// what it receives, and a way to wait for network replies without sleeping.

#include <httplib.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Task.h"
#include "engine/core/TestLoop.h"

namespace Engine {

// Serves every method and path on 127.0.0.1 at a port of the system's choice.
// Replies 200 "ok" until told otherwise; the responder runs on the server's thread.
class TestHttpServer {
 public:
  struct Exchange {
    std::string method;
    std::string target;  // the raw request target: path and query as sent
    httplib::Headers headers;
    std::string body;

    std::string Header(const std::string& name) const {
      auto found = headers.find(name);
      return found == headers.end() ? std::string() : found->second;
    }
    bool HasHeader(const std::string& name) const { return headers.count(name) > 0; }
  };
  using Responder = std::function<void(const httplib::Request&, httplib::Response&)>;

  TestHttpServer() {
    const httplib::Server::Handler handle = [this](const httplib::Request& request, httplib::Response& response) {
      Responder responder;
      {
        std::lock_guard lock(mutex_);
        received_.push_back({request.method, request.target, request.headers, request.body});
        responder = responder_;
      }
      responder(request, response);
    };
    // Route handlers, unlike a pre-routing one, see the body.
    const std::string anyPath = ".*";
    server_.Get(anyPath, handle).Post(anyPath, handle).Put(anyPath, handle);
    server_.Delete(anyPath, handle).Patch(anyPath, handle).Options(anyPath, handle);
    // One request per connection, so stopping never waits out a kept-alive one.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("The test server could not bind a loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_.is_running()) {
      if (std::chrono::steady_clock::now() > deadline) {
        server_.stop();
        thread_.join();
        throw std::runtime_error("The test server did not start listening within 10 s");
      }
      std::this_thread::yield();
    }
  }

  ~TestHttpServer() { Stop(); }
  // Stops serving and waits for the requests in hand, so that an owner whose responder reads the owner's own
  // members can stop it before those go.
  void Stop() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  int Port() const { return port_; }
  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return BaseUrl() + path; }

  void Respond(Responder responder) {
    std::lock_guard lock(mutex_);
    responder_ = std::move(responder);
  }
  // Every request gets this status and body.
  void RespondWith(int status, std::string body = "", std::string contentType = "text/plain") {
    Respond([=](const httplib::Request&, httplib::Response& response) {
      response.status = status;
      response.set_content(body, contentType.c_str());
    });
  }

  std::vector<Exchange> Received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  size_t Count() const {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Exchange> received_;
  Responder responder_ = [](const httplib::Request&, httplib::Response& response) {
    response.set_content("ok", "text/plain");
  };
};

// Pumps frames that take no engine time until `done` holds, for work that
// waits on the network rather than on the clock. Fails after 20 s of real time.
inline void PumpUntil(TestLoop& loop, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("Timed out waiting on the network");
    loop.Frame(0);
    std::this_thread::yield();
  }
}

template <class T>
T AwaitNetwork(TestLoop& loop, const Task<T>& task) {
  PumpUntil(loop, [&] { return task.IsCompleted(); });
  return task.Result();
}

}  // namespace Engine
