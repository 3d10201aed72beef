#pragma once

// Test support (header only): the local services' blob host serving
// pictures through signed addresses, with its request log and faults, and
// the main loop that a test pumps until the network answers. Use it for the
// picture caches' tests.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "common/testing/TempDirectory.h"
#include "engine/core/TestLoop.h"
#include "engine/math/Color.h"
#include "engine/net/HttpClient.h"
#include "engine/net/TestHttpServer.h"
#include "engine/render/Texture.h"
#include "tools/localservices/UrlSigner.h"
#include "tools/localservices/testing/LocalServicesTestBed.h"

namespace Vevidu::Services::Social::Testing {

class PictureHost {
 public:
  static constexpr std::int64_t Owner = 4242;

  PictureHost()
      : signer_(Tools::LocalServices::UrlSigner::LoadOrCreateKey(services_.DataDirectory() / "url-signing.key")) {
    Engine::HttpClientSettings settings;
    settings.CertificateAuthorityFile = services_.Host().CaFile().string();
    settings.StallTimeout = std::chrono::seconds(5);
    http.SetSettings(settings);
  }
  PictureHost(const PictureHost&) = delete;
  PictureHost& operator=(const PictureHost&) = delete;

  // A PNG of `width` × `height` in one colour.
  static std::vector<std::uint8_t> Png(int width, int height, Engine::Color color) {
    auto texture = Engine::Texture::Create(width, height);
    texture->Fill(color);
    return texture->EncodeToPng();
  }

  // Stores `bytes` as a blob and gives its signed read address.
  std::string Publish(const std::string& blobId, const std::vector<std::uint8_t>& bytes) {
    Engine::HttpRequest put;
    put.Method = "PUT";
    put.Url = services_.Host().BaseUrl() + signer_.Sign(Blob(blobId, "Post"));
    put.Body = bytes;
    put.UploadContentType = "application/binary";
    const Engine::HttpResult result = Engine::AwaitNetwork(loop, http.Send(put));
    if (result.StatusCode != 200) throw std::runtime_error("The blob host refused the picture " + blobId);
    return services_.Host().BaseUrl() + signer_.Sign(Blob(blobId, "Get"));
  }

  // The picture reads the blob host answered or cut.
  std::size_t Reads() const {
    const auto requests = services_.Host().RecordedRequests();
    return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [](const auto& request) {
      return request.Path == "/Blob" && request.Method == "GET";
    }));
  }

  void Fault(Tools::LocalServices::FaultKind kind, int times = 1, int status = 500,
             std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    Tools::LocalServices::FaultRule rule;
    rule.Path = "/Blob";
    rule.Action = "Get";
    rule.Kind = kind;
    rule.Status = status;
    rule.DelayTime = delay;
    rule.Times = times;
    services_.Host().Faults().Add(rule);
  }

  template <class T>
  T Await(const Engine::Task<T>& task) {
    return Engine::AwaitNetwork(loop, task);
  }

  Engine::TestLoop loop;
  Engine::HttpClient http;
  Common::TempDirectory device;  // the persistent data directory of the game

 private:
  static Tools::LocalServices::UrlSigner::Blob Blob(const std::string& blobId, const std::string& action) {
    const auto expires = std::chrono::duration_cast<std::chrono::seconds>(
                             (std::chrono::system_clock::now() + std::chrono::hours(1)).time_since_epoch())
                             .count();
    return {Owner, "ProfileImage", blobId, action, expires};
  }

  mutable Tools::LocalServices::LocalServicesTestBed services_;
  Tools::LocalServices::UrlSigner signer_;
};

}  // namespace Vevidu::Services::Social::Testing
