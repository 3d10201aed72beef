#pragma once

#include <string>

#include "common/net/HttpResponse.h"
#include "engine/core/Task.h"

namespace Vevidu::Game {

// The content management service, which owns the assignment of template ids
// to names. The content build has one exchange with it: a text body posted to
// the service's address with a query, answered as the HTTP worker answers.
class IContentManagementService {
 public:
  virtual ~IContentManagementService() = default;
  virtual Engine::Task<Common::HttpResponse> Post(std::string url, std::string body,
                                                  Common::HttpFields queryParams) = 0;
};

}  // namespace Vevidu::Game
