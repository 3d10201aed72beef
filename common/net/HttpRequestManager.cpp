/*
 * Turns the public request methods into one description of a call and runs it to its end. Get,
 * Post and Put pass their arguments along to a shared coroutine, while Execute describes a signed
 * URL itself. The coroutine fixes the final URL once, then builds a fresh request for each
 * attempt, sends it and converts the result, until one succeeds or the retries are used up. Failed
 * statuses and transport errors come back as responses; a rejected URL or an unsupported action
 * faults the task.
 */
#include "common/net/HttpRequestManager.h"

#include <chrono>
#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/core/Logger.h"
#include "engine/net/HttpClient.h"

namespace Vevidu::Common {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Common.HttpRequestManager"); }

// 100-nanosecond units since 0001-01-01 00:00:00 UTC.
std::int64_t UtcNowTicks() {
  // 719,162 days lie between 0001-01-01 and 1970-01-01: 719,162 x 86,400 s x 10,000,000 ticks
  // gives this number.
  constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
  const auto sinceEpoch = Engine::Clock::Main().UtcNow().time_since_epoch();
  // The cast drops what is finer than 100 ns.
  return unixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
}

}  // namespace

Engine::Task<HttpResponse> HttpRequestManager::Get(std::string url, HttpFields queryParams, bool cacheBust,
                                                   HttpFields headers, bool retry, std::string postBody,
                                                   std::optional<Bytes> postBytes, bool binaryResponse, bool put,
                                                   bool fourOhThreeIsFine) const {
  // The braces fill Call by position, so the order of its fields matters here. The last one,
  // hideQueryInLogs, is left out and stays false: these URLs are logged with their query.
  return Run({std::move(url), std::move(queryParams), cacheBust, std::move(headers), retry, std::move(postBody),
              std::move(postBytes), binaryResponse, put, fourOhThreeIsFine});
}

Engine::Task<HttpResponse> HttpRequestManager::Post(std::string url, std::string postBody, HttpFields queryParams,
                                                    bool cacheBust, HttpFields headers, bool retry,
                                                    bool binaryResponse) const {
  return Get(std::move(url), std::move(queryParams), cacheBust, std::move(headers), retry, std::move(postBody),
             std::nullopt, binaryResponse, false, false);
}

Engine::Task<HttpResponse> HttpRequestManager::Post(std::string url, std::optional<Bytes> postBody,
                                                    HttpFields queryParams, bool cacheBust, HttpFields headers,
                                                    bool retry, bool binaryResponse) const {
  return Get(std::move(url), std::move(queryParams), cacheBust, std::move(headers), retry, "", std::move(postBody),
             binaryResponse, false, false);
}

Engine::Task<HttpResponse> HttpRequestManager::Put(std::string url, std::optional<Bytes> postBody,
                                                   HttpFields queryParams, bool cacheBust, HttpFields headers,
                                                   bool retry, bool binaryResponse) const {
  // The true is `put`, which changes the method only when bytes are present.
  return Get(std::move(url), std::move(queryParams), cacheBust, std::move(headers), retry, "", std::move(postBody),
             binaryResponse, true, false);
}

Engine::Task<HttpResponse> HttpRequestManager::Execute(StorageUrl url, std::optional<Bytes> data,
                                                       bool fourOhThreeIsFine) const {
  HttpFields headers;
  if (url.MetaData) headers.assign(url.MetaData->begin(), url.MetaData->end());
  Call call;
  call.url = url.FullUrl;
  // An added "__cb" would alter the signed URL, which has to go out exactly as it was issued.
  call.cacheBust = false;
  call.headers = std::move(headers);
  call.hideQueryInLogs = true;
  call.fourOhThreeIsFine = fourOhThreeIsFine;
  switch (url.Action) {
    case SignedUrlAction::Post:
      call.postBytes = std::move(data);
      // A signed Post is an upload and goes out as PUT, not as POST.
      call.put = true;
      return Run(std::move(call));
    case SignedUrlAction::Get: return Run(std::move(call));
  }
  // Execute is no coroutine, so a plain throw would leave at the call itself. A faulted task keeps
  // the error where callers await it.
  return Engine::Task<HttpResponse>::FromException(
      std::make_exception_ptr(std::invalid_argument("Unsupported signed url action " + ToString(url.Action))));
}

// Takes the call by value, so it lives in the coroutine's frame across each wait. Being static, it
// needs neither the manager nor the caller's arguments to outlive the first suspension.
Engine::Task<HttpResponse> HttpRequestManager::Run(Call call) {
  // Fixed for every attempt of this call, so all of them carry one "__cb".
  const std::string finalUrl = FinalUrl(call);
  const std::string loggedUrl = LoggedUrl(finalUrl, call.hideQueryInLogs);
  HttpResponse response = ParseResponse(co_await Engine::HttpClient::Main().Send(BuildRequest(call, finalUrl, true)),
                                        finalUrl, call.binaryResponse);
  // Works on `response` by reference and must run again after each new result. Running before the
  // early return is what spares an allowed 403 its retries and log lines.
  auto allowForbidden = [&] {
    if (!response.Success && response.StatusCode == 403 && call.fourOhThreeIsFine) response.Success = true;
  };
  allowForbidden();
  if (!call.retry || response.Success) co_return response;

  // The wait is the same each time: leaving out transfer times, requests go out at 0, 200, 400 and
  // 600 ms. The warning follows the wait and shows the status and body of the attempt before, with
  // `i` counting from 0.
  for (int i = 0; i < _retryLimit && !response.Success; ++i) {
    co_await Engine::Delay(_retryBackoffMilliseconds);
    Log().Warn("Retrying " + loggedUrl + " - " + std::to_string(i) + " " + std::to_string(response.StatusCode) + " " +
               response.ReadableText());
    response = ParseResponse(co_await Engine::HttpClient::Main().Send(BuildRequest(call, finalUrl, false)), finalUrl,
                             call.binaryResponse);
    allowForbidden();
  }
  if (!response.Success) {
    // The count printed is the retry limit, though four requests were sent.
    Log().Error("Failed to load " + loggedUrl + " after " + std::to_string(_retryLimit) +
                " attempts: " + std::to_string(response.StatusCode) + " - " + response.ReadableText());
  }
  co_return response;
}

std::string HttpRequestManager::FinalUrl(const Call& call) {
  // The base URL is never looked into: one that holds a query still gets "?".
  std::string url = call.url;
  // True until something has been appended, so a lone "__cb" gets "?" and one after parameters
  // gets "&". Parameters keep the caller's order: b=2, a=1 gives "?b=2&a=1".
  bool first = true;
  for (const auto& [key, value] : call.queryParams) {
    url += first ? QueryDelimiterInitial : QueryDelimiter;
    url += Engine::HttpClient::Escape(key);
    url += QueryArgSep;
    url += Engine::HttpClient::Escape(value);
    first = false;
  }
  if (call.cacheBust) {
    url += first ? QueryDelimiterInitial : QueryDelimiter;
    url += QueryStringCB;
    url += QueryArgSep;
    url += std::to_string(UtcNowTicks());
  }
  return url;
}

Engine::HttpRequest HttpRequestManager::BuildRequest(const Call& call, const std::string& finalUrl, bool firstAttempt) {
  Engine::HttpRequest request;
  request.Url = finalUrl;
  // Bytes take precedence over text. Present but empty bytes still make an upload, while empty
  // text leaves the client's default method.
  if (call.postBytes) {
    request.Method = call.put ? "PUT" : "POST";
    request.SetHeader("Content-Type", "application/binary");
    // Copied, not moved: a retry builds its request from the same call.
    request.Body = *call.postBytes;
    request.UploadContentType = "application/binary";
  } else if (!call.postBody.empty()) {
    request.Method = "POST";
    request.SetHeader("Content-Type", "application/json");
    request.Body.assign(call.postBody.begin(), call.postBody.end());
    request.UploadContentType = "application/json";
  }
  // After the content type, so that a caller's own "Content-Type" wins.
  for (const auto& [name, value] : call.headers) request.SetHeader(name, value);
  // Retries leave the expectation at the client's default.
  if (firstAttempt) request.UseHttpContinue = false;
  return request;
}

HttpResponse HttpRequestManager::ParseResponse(const Engine::HttpResult& request, const std::string& url,
                                               bool isBinaryResponse) {
  HttpResponse response;
  // Text mode fills RawText in addition to Bytes; binary mode leaves it unset.
  if (!isBinaryResponse) response.RawText = request.Text();
  if (request.HasError()) response.Error = request.Error;
  response.Bytes = request.Body;
  response.Url = url;
  response.Length = request.DownloadedBytes;
  if (!request.Headers.empty()) response.ResponseHeaders = request.Headers;
  // Stays 0 when no response arrived, which then also fails the comparison with 200 below.
  response.StatusCode = static_cast<std::int32_t>(request.StatusCode);
  // A transfer cut short is no success even under a 200: its body is incomplete.
  response.Success = response.StatusCode == StatusCodeOk && !request.HasError();
  return response;
}

std::string HttpRequestManager::LoggedUrl(const std::string& finalUrl, bool hideQuery) {
  // Cuts at the first "?", so "/blob?sig=1" is logged as "/blob?(signature hidden)". A URL without
  // a query is logged whole.
  const auto query = finalUrl.find('?');
  if (!hideQuery || query == std::string::npos) return finalUrl;
  return finalUrl.substr(0, query) + "?(signature hidden)";
}

}  // namespace Vevidu::Common
