#pragma once

// Test support: a social manager and a storage client over one loopback test
// server. Social posts answer the scripted replies in turn (the last one
// repeats), or one status for all, and may be held back until released, so
// that a wait can be looked at before it ends; storage posts answer signed
// URLs for every requested entry, and those URLs answer one status. Use it
// for the social client's tests that need no real service behind them.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "common/Json.h"
#include "common/net/HttpRequestManager.h"
#include "engine/net/TestHttpServer.h"
#include "services/social/SocialManager.h"
#include "services/storage/StorageManager.h"

namespace Vevidu::Services::Social {

class SocialLoopbackBed {
 public:
  static constexpr const char* Salt = "00112233445566778899aabbccddeeff";

  SocialLoopbackBed() {
    social.SetSession({.ServiceUrl = SocialManager::SocialUrl(server.BaseUrl()),
                       .AppId = 5,
                       .GameSessionToken = "game",
                       .UserSessionToken = "user",
                       .AppVersion = "1.0.0",
                       .DeviceId = "device",
                       .Language = "EN",
                       .IntegritySalt = Salt});
    server.Respond([this](const httplib::Request& request, httplib::Response& response) {
      if (request.path == "/Storage") return AnswerStorage(request, response);
      if (request.path.rfind("/Blob/", 0) == 0) {
        response.status = blobStatus_;
        return;
      }
      if (socialStatus_ != 200) {
        response.status = socialStatus_;
        response.set_content("unavailable", "text/plain");
        return;
      }
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return !held_; });
      response.status = 200;
      const std::string body = replies_.empty() ? "{}" : replies_.front();
      if (replies_.size() > 1) replies_.pop_front();
      response.set_content(body, "application/json");
    });
  }

  // The responder reads the replies and statuses below the server: a held reply is let go and the server stops
  // before they go.
  ~SocialLoopbackBed() {
    HoldReplies(false);
    server.Stop();
  }
  SocialLoopbackBed(const SocialLoopbackBed&) = delete;
  SocialLoopbackBed& operator=(const SocialLoopbackBed&) = delete;

  // Social replies in order; the last repeats.
  void Reply(std::vector<std::string> replies) {
    std::lock_guard lock(mutex_);
    replies_.assign(replies.begin(), replies.end());
  }
  // While held, each social post waits for its scripted reply until released.
  void HoldReplies(bool hold) {
    {
      std::lock_guard lock(mutex_);
      held_ = hold;
    }
    released_.notify_all();
  }
  // Every social post answers this status, without its scripted reply, until set back to 200.
  void SetSocialStatus(int status) { socialStatus_ = status; }
  void FailStorage(bool fail) { storageFails_ = fail; }
  // The status of every upload or download of a signed URL.
  void SetBlobStatus(int status) { blobStatus_ = status; }

  // The posts that reached one path, oldest first.
  std::vector<Engine::TestHttpServer::Exchange> Posts(const std::string& path) const {
    std::vector<Engine::TestHttpServer::Exchange> found;
    for (auto& exchange : server.Received()) {
      if (exchange.target.rfind(path + "?", 0) == 0 || exchange.target == path) found.push_back(exchange);
    }
    return found;
  }

  template <class T>
  T Await(const Engine::Task<T>& task) {
    Engine::PumpUntil(loop, [&] {
      if (task.IsCompleted()) return true;
      loop.Frame(0.05);
      return false;
    });
    return task.Result();
  }

  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  Common::HttpRequestManager requests;
  Storage::StorageManager storage{requests, server.BaseUrl()};
  SocialManager social{requests, &storage, {.ServicesBaseUrl = server.BaseUrl(), .IntegritySalt = Salt}};

 private:
  void AnswerStorage(const httplib::Request& request, httplib::Response& response) const {
    response.status = 200;
    if (storageFails_) {
      response.set_content(R"({"Successful":false,"ErrorCode":1004})", "application/json");
      return;
    }
    const auto body = Common::Json::Deserialize(request.body);
    Common::JsonValue urls = Common::JsonValue::object();
    for (const auto& entry : body["RequestedUrls"]) {
      const std::string id = entry["UrlRequestId"];
      urls[id] = {{"Action", entry["Action"]},
                  {"UrlRequestId", id},
                  {"BlobName", entry["BlobName"]},
                  {"ExpiresOn", 4'000'000'000},
                  {"FullUrl", server.BaseUrl() + "/Blob/" + id + "?sig=secret-signature"}};
    }
    response.set_content(Common::JsonValue{{"Successful", true}, {"ErrorCode", 0}, {"Urls", urls}}.dump(),
                         "application/json");
  }

  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  std::deque<std::string> replies_;
  std::atomic<bool> storageFails_ = false;
  std::atomic<int> blobStatus_ = 200;
  std::atomic<int> socialStatus_ = 200;
};

}  // namespace Vevidu::Services::Social
