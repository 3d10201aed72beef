#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "player/ports/IExperimentManager.h"

namespace Vevidu::Game::Testing {

// The player's experiment variants by name, read from its own `Variants` or
// from a map the test owns; either may change at any time. A name that is
// not there reads its default.
class MapExperiments : public IExperimentManager {
 public:
  MapExperiments() = default;
  explicit MapExperiments(const std::map<std::string, std::int32_t>& shared) : shared_(&shared) {}
  std::int32_t GetVariant(const std::string& name, std::int32_t defaultVal, bool /*allowOverrides*/) override {
    const std::map<std::string, std::int32_t>& variants = shared_ != nullptr ? *shared_ : Variants;
    const auto found = variants.find(name);
    return found != variants.end() ? found->second : defaultVal;
  }

  std::map<std::string, std::int32_t> Variants;

 private:
  const std::map<std::string, std::int32_t>* shared_ = nullptr;
};

}  // namespace Vevidu::Game::Testing
