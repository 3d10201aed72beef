#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "tools/localservices/ServiceExchange.h"

namespace Vevidu::Tools::LocalServices {

// "/Discover": the reply of the seed file "discovery.json" (the reply's JSON
// form), with the content host set to this host (also wherever the seed
// writes "{contentHost}", as in its pictures' addresses), the service clock's time,
// and only the blocks the query asks for. It goes through the schema, so the
// reply holds only fields the client knows. A seed that does not fit the
// schema is a 500 naming the problem.
class DiscoveryRoute {
 public:
  explicit DiscoveryRoute(std::filesystem::path seedsDirectory);

  // `contentHost` is "host:port", without scheme.
  ServiceReply Handle(const ServiceRequest& request, const std::string& contentHost,
                      std::chrono::system_clock::time_point now) const;

 private:
  std::filesystem::path seedFile_;
};

}  // namespace Vevidu::Tools::LocalServices
