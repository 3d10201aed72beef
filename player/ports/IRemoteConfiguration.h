#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Game {

// The remote configuration manager, as far as the player model reads it:
// the merged configuration's values. The shell's remote configuration
// manager implements it.
class IRemoteConfiguration {
 public:
  virtual ~IRemoteConfiguration() = default;
  // The value when present and parsable as a 32-bit integer, else the default.
  virtual std::int32_t GetInt(const std::string& name, std::int32_t defaultVal) const = 0;
};

}  // namespace Vevidu::Game
