#pragma once

#include <cstdint>
#include <string>

namespace game {

// The league configuration's tier list as achievement conditions read it
// (`LeagueManager.GetLeagueTierIndex`).
class ILeagueTierIndex {
 public:
  virtual ~ILeagueTierIndex() = default;

  // The position of the tier with that id; 0 for an unknown id or while no
  // league configuration is loaded.
  virtual std::int32_t GetLeagueTierIndex(const std::string& name) const = 0;
};

}  // namespace game
