/*
 * Sends a batch of URL requests and pairs each returned URL with the request that asked for it.
 * Building the body gives the requests their ids and records where each one lives; parsing looks
 * ids up in that record, so PostBody must run before ParseResponse on the same object.
 */
#include "services/storage/GetSignedUrlsCommand.h"

#include "engine/core/Logger.h"
#include "services/storage/StorageErrorCodes.h"

namespace Vevidu::Services::Storage {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Services.Storage.GetSignedUrlsCommand"); }

}  // namespace

std::string GetSignedUrlsCommand::PostBody() const {
  Common::JsonValue body = CommonBody();
  Common::JsonValue requested = Common::JsonValue::array();
  requestsById_.clear();
  for (auto& url : Urls) {
    requested.push_back(url.ToJsonDictionary());
    // This is the address of the caller's vector element, so growing that vector before the reply
    // is parsed would leave the pointer dangling.
    requestsById_[url.UrlRequestId] = &url;
  }
  body["RequestedUrls"] = std::move(requested);
  return Write(body);
}

std::shared_ptr<Accounts::ServiceResponse> GetSignedUrlsCommand::ParseResponse(std::string_view text) const {
  auto response = std::make_shared<GetSignedUrlsResponse>();
  const auto reply = ReadReply(text, *response, Log());
  if (!reply) return response;
  const auto urls = reply->find("Urls");
  // A refusal without "Urls" ends here too, so its own code, such as 1004, is replaced by 2002.
  if (urls == reply->end()) {
    Log().Error("No urls returned");
    response->Successful = false;
    response->ErrorCode = StorageErrorCodes::MissingSignedUrl;
    return response;
  }
  auto fail = [&](std::int32_t code) {
    response->Successful = false;
    response->ErrorCode = code;
    response->Urls.clear();
    return response;
  };
  // Unreadable as a whole; the reply's text is not logged, since its signed addresses are credentials.
  if (!urls->is_object()) {
    Log().Error("Failed to parse response \"Urls\" is not an object");
    return fail(StorageErrorCodes::ResponseParseError);
  }
  for (const auto& [name, entry] : urls->items()) {
    if (!entry.is_object()) {
      Log().Error("Failed to parse response an entry of \"Urls\" is not an object");
      return fail(StorageErrorCodes::ResponseParseError);
    }
    // With true, an entry without a request id is rejected, since nothing could pair it.
    auto url = Common::StorageUrl::Parse(entry, true);
    if (!url) {
      Log().Error("Failed to parse storage url");
      return fail(StorageErrorCodes::ResponseParseError);
    }
    const auto request = requestsById_.find(url->UrlRequestId);
    if (request == requestsById_.end()) {
      Log().Error("Unknown url in response " + url->UrlRequestId + " - " + url->BlobName + " - " +
                  Common::ToString(url->Action));
      return fail(StorageErrorCodes::UnknownSignedUrlInResponse);
    }
    response->Urls[request->second] = std::move(*url);
  }
  // The map counts distinct requests: three entries of which two answer the same request give 2 <
  // 3 and fail.
  if (response->Urls.size() < Urls.size()) {
    Log().Error("Missing one or more signed urls. Requested " + std::to_string(Urls.size()) + " but only got " +
                std::to_string(response->Urls.size()));
    return fail(StorageErrorCodes::MissingSignedUrl);
  }
  return response;
}

}  // namespace Vevidu::Services::Storage
