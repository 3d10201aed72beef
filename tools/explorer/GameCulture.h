#pragma once

#include <optional>
#include <string>

namespace Vevidu::Tools::Explorer {

// The culture the booted game writes its numbers and dates in, as its own formatting reads it, held against
// the device's culture the walk asked for: a walk whose culture never reached the game walks another device.
class GameCulture {
 public:
  // The culture the game's number formatting uses ("fr-FR").
  static std::string Reported();
  // What is wrong when the game does not write numbers as a device of culture `asked` does ("" asks for
  // the machine's, which the game always has); none when it does.
  static std::optional<std::string> NotApplied(const std::string& asked);
};

}  // namespace Vevidu::Tools::Explorer
