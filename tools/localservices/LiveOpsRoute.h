#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace Vevidu::Tools::LocalServices {

// The "LiveOpsInit" block of the social service's initial reply, from the
// seed "liveops.json": each window of its "windows" list is sent as it is
// written, except that "StartsInSeconds" and "EndsInSeconds" (seconds from
// the service clock's now, negative for the past) become the Unix seconds
// "StartsOn" and "EndsOn". Without the seed there is no block, which leaves
// live operations off.
class LiveOpsRoute {
 public:
  using Json = nlohmann::ordered_json;

  // Faults (std::runtime_error) when the seed exists but is not a JSON object.
  explicit LiveOpsRoute(const std::filesystem::path& seedsDirectory);

  // `now` in Unix seconds of the service clock.
  std::optional<Json> InitBlock(std::int64_t now) const;

 private:
  std::optional<Json> windows_;
};

}  // namespace Vevidu::Tools::LocalServices
