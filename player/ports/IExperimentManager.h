#pragma once

#include <cstdint>
#include <string>

namespace Vevidu::Game {

// The player's experiment variants, as far as requirements read them. The
// shell's experiment manager implements it; the player holds one once its
// experiments are set up.
class IExperimentManager {
 public:
  virtual ~IExperimentManager() = default;
  virtual std::int32_t GetVariant(const std::string& experimentName, std::int32_t defaultVal, bool allowOverrides) = 0;
};

}  // namespace Vevidu::Game
