// Reads arbitrary text as the storage service's reply to a request for three
// signed URLs. Nothing may fault, and a reply taken as successful must answer
// each request once with a usable URL.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Logger.h"
#include "services/storage/GetSignedUrlsCommand.h"

using Vevidu::Services::Storage::DesiredUrl;
using Vevidu::Services::Storage::GetSignedUrlsCommand;
using Vevidu::Services::Storage::GetSignedUrlsResponse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    Engine::Logger::EnableConsole(false);
    return true;
  }();
  (void)quiet;
  std::vector<DesiredUrl> urls(3);
  for (std::size_t i = 0; i < urls.size(); ++i) {
    urls[i].BlobName = "GameSave";
    urls[i].UrlRequestId = "r" + std::to_string(i);
  }
  GetSignedUrlsCommand command(urls);
  command.PostBody();
  const std::string reply(reinterpret_cast<const char*>(data), size);
  {
    const auto parsed = std::dynamic_pointer_cast<GetSignedUrlsResponse>(command.ParseResponse(reply));
    if (!parsed) std::abort();
    if (!parsed->Successful) return 0;
    if (parsed->Urls.size() != urls.size()) std::abort();
    for (const auto& request : urls) {
      const auto found = parsed->Urls.find(&request);
      if (found == parsed->Urls.end()) std::abort();
      const auto& url = found->second;
      if (url.UrlRequestId != request.UrlRequestId || url.FullUrl.empty() || url.BlobName.empty()) std::abort();
      if (url.ExpiresOn.Ticks() <= Vevidu::Common::DateTime::UnixEpochTicks) std::abort();
    }
  }
  return 0;
}
