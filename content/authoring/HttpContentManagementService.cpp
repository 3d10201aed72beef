/*
 * Passes each post on to the HTTP request manager, moving its arguments and fixing the options
 * that callers cannot choose.
 */
#include "content/authoring/HttpContentManagementService.h"

#include <utility>

namespace Vevidu::Game {

Engine::Task<Common::HttpResponse> HttpContentManagementService::Post(std::string url, std::string body,
                                                                      Common::HttpFields queryParams) {
  return requests_.Post(std::move(url), std::move(body), std::move(queryParams), true, {}, true, false);
}

}  // namespace Vevidu::Game
