#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Vevidu::Tools::LocalServices {

// One request as the request log keeps it: never a body, a header or a
// query value other than the action, so no credential or token is stored.
struct RecordedRequest {
  std::int64_t Id = 0;
  std::string Method;
  std::string Path;
  std::string Action;                  // the "Action" query value; empty when none
  std::vector<std::string> QueryKeys;  // in the order sent
  int Status = 0;                      // 0 when the connection was cut or stalled instead
};

}  // namespace Vevidu::Tools::LocalServices
