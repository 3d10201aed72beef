#pragma once

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/localservices/ServiceExchange.h"

namespace Vevidu::Tools::LocalServices {

// The maker's analytics path "/Analytics": "StatsBatch" and
// "AdImpressionMax" posts, each a JSON object that starts with the six
// header keys. Each accepted post is kept in arrival order for tests to
// read, its session tokens masked; anything else is refused with 400. The
// game never reads the reply.
class AnalyticsRoute {
 public:
  static constexpr std::string_view Path = "/Analytics";
  static constexpr std::string_view MaskedToken = "<token>";

  struct Arrival {
    std::string Action;
    // As sent, key order kept, a non-empty session token replaced by MaskedToken.
    nlohmann::ordered_json Body;
  };

  // None when the path is not this route's.
  std::optional<ServiceReply> Handle(const ServiceRequest& request);
  std::vector<Arrival> Arrivals() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Arrival> arrivals_;
};

}  // namespace Vevidu::Tools::LocalServices
