#pragma once

// Test support: chat sockets that a test opens, feeds, drops and refuses by
// hand, on the engine's virtual clock, with every frame each one wrote.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Json.h"
#include "services/social/chat/IChatSocket.h"

namespace Vevidu::Services::Social {

class FakeChatNetwork;

class FakeChatSocket : public IChatSocket {
 public:
  FakeChatSocket(FakeChatNetwork& network, std::string url);
  ~FakeChatSocket() override;
  FakeChatSocket(const FakeChatSocket&) = delete;
  FakeChatSocket& operator=(const FakeChatSocket&) = delete;

  void SetCallbacks(Callbacks callbacks) override { callbacks_ = std::move(callbacks); }
  Engine::Task<void> Connect() override {
    state_ = State::Connecting;
    ended_.emplace();
    ++connects;
    return ended_->GetTask();
  }
  Engine::Task<void> SendText(std::string text) override {
    sent.push_back(std::move(text));
    return Engine::CompletedTask();
  }
  Engine::Task<void> Close() override;
  State GetState() const override { return state_; }

  // The peer's side.
  void Open() {
    state_ = State::Open;
    if (callbacks_.Open) callbacks_.Open();
  }
  void Deliver(const std::string& frame) {
    if (callbacks_.Message) callbacks_.Message(frame);
  }
  // The connection ends (a drop, or a refused attempt): close, then the connect completes.
  void End() {
    state_ = State::Closed;
    if (callbacks_.Close) callbacks_.Close(1006);
    if (ended_) {
      Engine::Promise<void> ended = *ended_;
      ended.TrySetResult();
    }
  }

  std::string url;
  std::vector<std::string> sent;
  int connects = 0;

 private:
  FakeChatNetwork& network_;
  Callbacks callbacks_;
  State state_ = State::Closed;
  std::optional<Engine::Promise<void>> ended_;
};

// Makes the sockets and keeps track of the one alive last.
class FakeChatNetwork {
 public:
  ChatSocketFactory Factory() {
    return [this](const std::string& url) { return std::make_unique<FakeChatSocket>(*this, url); };
  }
  FakeChatSocket* Current() const { return current_; }
  int Made() const { return made_; }
  // Close calls over all sockets.
  int Closes() const { return closes_; }

  // The frames the current socket wrote, decoded, with their payloads decoded too.
  std::vector<Common::JsonValue> SentFrames() const {
    std::vector<Common::JsonValue> frames;
    if (!current_) return frames;
    for (const std::string& text : current_->sent) {
      Common::JsonValue frame = Common::Json::Deserialize(text);
      frame["Payload"] = Common::Json::Deserialize(frame["Payload"].get<std::string>());
      frames.push_back(std::move(frame));
    }
    return frames;
  }

 private:
  friend class FakeChatSocket;
  FakeChatSocket* current_ = nullptr;
  int made_ = 0;
  int closes_ = 0;
};

inline FakeChatSocket::FakeChatSocket(FakeChatNetwork& network, std::string address)
    : url(std::move(address)), network_(network) {
  network_.current_ = this;
  ++network_.made_;
}

inline Engine::Task<void> FakeChatSocket::Close() {
  ++network_.closes_;
  if (state_ == State::Open || state_ == State::Connecting) state_ = State::Closing;
  return Engine::CompletedTask();
}

inline FakeChatSocket::~FakeChatSocket() {
  if (network_.current_ == this) network_.current_ = nullptr;
}

}  // namespace Vevidu::Services::Social
