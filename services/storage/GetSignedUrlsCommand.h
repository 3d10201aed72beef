#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/net/StorageUrl.h"
#include "services/storage/BaseStorageCommand.h"
#include "services/storage/DesiredUrl.h"

namespace Vevidu::Services::Storage {

struct GetSignedUrlsResponse : BaseStorageCommandResponse {
  // Keyed by the request each URL answers.
  std::map<const DesiredUrl*, Common::StorageUrl> Urls;
};

// Asks for several signed URLs in one request ("GenerateSignedUrl"). The
// requests are the caller's; they get their ids while the body is built and
// must outlive the reply's reading. A reply that answers an unknown id (2001)
// or fewer requests than were sent (2002), or that cannot be read (1003),
// fails as a whole.
class GetSignedUrlsCommand : public BaseStorageCommand {
 public:
  explicit GetSignedUrlsCommand(std::vector<DesiredUrl>& urls) : Urls(urls) {}

  std::string ActionName() const override { return "GenerateSignedUrl"; }
  std::string PostBody() const override;
  std::shared_ptr<Accounts::ServiceResponse> ParseResponse(std::string_view text) const override;

  std::vector<DesiredUrl>& Urls;

 private:
  // Filled while the body is built.
  mutable std::map<std::string, const DesiredUrl*> requestsById_;
};

}  // namespace Vevidu::Services::Storage
