/*
 * Downloads a signed storage URL over HTTP/2 in one exchange. Execute turns away an action other
 * than Get before anything is sent, makes request headers of the URL's metadata and awaits Get,
 * which sends the request and copies the outcome. Failure reaches a caller in three ways: an empty
 * optional, an exception when the status is 0, or a response whose Success is false.
 */
#include "common/net/HTTP2Helper.h"

#include <stdexcept>

#include "engine/core/Logger.h"
#include "engine/net/HttpClient.h"

namespace Vevidu::Common {

namespace {
Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Common.HTTP2Helper"); }
}  // namespace

Engine::Task<std::optional<HttpResponse>> HTTP2Helper::Execute(StorageUrl url,
                                                               std::optional<std::vector<std::uint8_t>>) {
  if (url.Action != SignedUrlAction::Get) {
    Log().Error("Unsupported HTTP2 Action " + ToString(url.Action));
    co_return std::nullopt;
  }
  std::optional<HttpFields> headers;
  // Missing and empty metadata both leave the optional empty, so Get then adds no header.
  if (url.MetaData && !url.MetaData->empty()) headers = HttpFields(url.MetaData->begin(), url.MetaData->end());
  co_return co_await Get(url.FullUrl, std::move(headers));
}

Engine::Task<HttpResponse> HTTP2Helper::Get(std::string url, std::optional<HttpFields> headers) {
  Engine::HttpRequest request;
  request.Url = url;
  request.Http2 = true;
  if (headers) {
    for (const auto& [name, value] : *headers) request.SetHeader(name, value);
  }
  // The request is moved away here, so nothing below may read it.
  const Engine::HttpResult result = co_await Engine::HttpClient::Main().Send(std::move(request));
  // The message leaves out the URL: a signed one carries its credential.
  if (result.StatusCode == 0) throw std::runtime_error("HTTP/2 request got no response: " + result.Error);
  HttpResponse response;
  response.Bytes = result.Body;
  response.StatusCode = static_cast<std::int32_t>(result.StatusCode);
  // The library's own test of a response: any 2xx, and the transfer complete.
  response.Success = result.StatusCode >= 200 && result.StatusCode < 300 && !result.HasError();
  co_return response;
}

}  // namespace Vevidu::Common
