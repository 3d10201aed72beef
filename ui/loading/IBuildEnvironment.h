#pragma once

#include <optional>
#include <string>

namespace Vevidu::Game {

// The build's flags and the process's environment record, as the loading
// screens read them.
class IBuildEnvironment {
 public:
  virtual ~IBuildEnvironment() = default;
  // Developer buttons and texts are off in a release build.
  virtual bool IsReleaseBuild() const = 0;
  virtual bool IsProduction() const = 0;
  // The dotted version with the build padded to three digits; none before
  // the environment record is loaded.
  virtual std::optional<std::string> AppVersion() const = 0;
};

}  // namespace Vevidu::Game
