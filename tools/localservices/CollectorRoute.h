#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/localservices/ServiceExchange.h"

namespace Vevidu::Tools::LocalServices {

// The log collector's input path, "/inputs/<customer token>/tag/<tag>/":
// each POST carries one URL-encoded form, kept in arrival order with its tag
// (never the token) for tests to read. The reply is not read by the game.
class CollectorRoute {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;
  struct Arrival {
    std::string Tag;
    Form Fields;
    // The first value of `key`; empty when it is not there.
    std::string Field(std::string_view key) const;
  };
  static constexpr std::string_view Prefix = "/inputs/";
  static constexpr std::string_view MaskedToken = "<token>";

  // None when the path is not the collector's.
  std::optional<ServiceReply> Handle(const ServiceRequest& request);
  std::vector<Arrival> Arrivals() const;

  // The path as the request log keeps it: the customer token masked.
  static std::string RecordedPath(const std::string& path);
  static Form DecodeForm(std::string_view body);

 private:
  mutable std::mutex mutex_;
  std::vector<Arrival> arrivals_;
};

}  // namespace Vevidu::Tools::LocalServices
