/*
 * Sends one request and sorts the outcome into an error text, a texture with its bytes, or bytes
 * alone.
 */
#include "services/social/images/PictureDownload.h"

#include <utility>

#include "engine/net/HttpClient.h"
#include "engine/render/Texture.h"

namespace Vevidu::Services::Social {

Engine::Task<PictureDownload> PictureDownload::Fetch(Engine::HttpClient& http, std::string url) {
  Engine::HttpRequest request;
  request.Url = std::move(url);
  PictureDownload download;
  Engine::HttpResult result;
  try {
    result = co_await http.Send(std::move(request));
  } catch (const std::invalid_argument& refused) {
    download.Error = refused.what();
    co_return download;
  }
  if (result.HasError()) {
    download.Error = result.Error;
    co_return download;
  }
  if (result.StatusCode != 200) {
    download.Error = "HTTP/1.1 " + std::to_string(result.StatusCode);
    co_return download;
  }
  // Decoding must come first, because the next line moves the body away.
  download.Texture = Engine::Texture::Decode(result.Body);
  download.Bytes = std::move(result.Body);
  co_return download;
}

// Without a "?" find gives npos, and substr then keeps the whole address.
std::string PictureDownload::LoggedUrl(std::string_view url) { return std::string(url.substr(0, url.find('?'))); }

}  // namespace Vevidu::Services::Social
