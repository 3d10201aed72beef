#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"

namespace Engine {
class HttpClient;
class Texture;
}  // namespace Engine

namespace Vevidu::Services::Social {

// A picture fetched over HTTP and decoded into a texture, as both picture
// caches download them. A transport failure or a status other than 200 is an
// error with its text; a body that does not decode gives no texture and no
// error.
struct PictureDownload {
  std::shared_ptr<Engine::Texture> Texture;
  std::vector<std::uint8_t> Bytes;  // the body exactly as received
  std::string Error;                // empty unless the exchange failed

  bool HasError() const { return !Error.empty(); }

  static Engine::Task<PictureDownload> Fetch(Engine::HttpClient& http, std::string url);
  // The address as log lines may show it: a signed address's query is its
  // credential, so everything from "?" on is left out.
  static std::string LoggedUrl(std::string_view url);
};

}  // namespace Vevidu::Services::Social
