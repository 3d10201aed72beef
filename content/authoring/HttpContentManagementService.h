#pragma once

#include "common/net/HttpRequestManager.h"
#include "content/authoring/IContentManagementService.h"

namespace Vevidu::Game {

// The service over HTTP, through the one HTTP worker: cache-busting and
// retries on, no extra headers, a text reply.
class HttpContentManagementService : public IContentManagementService {
 public:
  Engine::Task<Common::HttpResponse> Post(std::string url, std::string body, Common::HttpFields queryParams) override;

 private:
  Common::HttpRequestManager requests_;
};

}  // namespace Vevidu::Game
