#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Vevidu::Tools::LocalServices {

// A request as the routes see it: the query decoded, in the order sent.
struct ServiceRequest {
  std::string Method;
  std::string Path;
  std::vector<std::pair<std::string, std::string>> Query;
  std::string Body;
  // As sent; names in the case the client wrote them.
  std::vector<std::pair<std::string, std::string>> Headers;
  // The caller's address as the connection shows it.
  std::string RemoteAddress;

  // The first value of `key`; empty when it is not there.
  std::string QueryValue(const std::string& key) const {
    for (const auto& [name, value] : Query)
      if (name == key) return value;
    return {};
  }
  bool HasQuery(const std::string& key) const {
    for (const auto& [name, value] : Query)
      if (name == key) return true;
    return false;
  }
};

struct ServiceReply {
  int Status = 200;
  std::string ContentType = "application/json";
  std::string Body;
  // Beside the content type.
  std::vector<std::pair<std::string, std::string>> Headers;
  // The host sends the body gzipped to a request that accepts it.
  bool GzipWhenAccepted = false;
};

}  // namespace Vevidu::Tools::LocalServices
