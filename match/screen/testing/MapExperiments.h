#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "player/ports/IExperimentManager.h"

namespace Vevidu::Game::Testing {

// The player's experiment variants read from a map the test owns and may
// change at any time; a name that is not there reads its default.
class MapExperiments : public IExperimentManager {
 public:
  explicit MapExperiments(const std::map<std::string, std::int32_t>& variants) : variants_(variants) {}
  std::int32_t GetVariant(const std::string& name, std::int32_t defaultVal, bool /*allowOverrides*/) override {
    const auto found = variants_.find(name);
    return found != variants_.end() ? found->second : defaultVal;
  }

 private:
  const std::map<std::string, std::int32_t>& variants_;
};

}  // namespace Vevidu::Game::Testing
