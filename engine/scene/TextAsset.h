#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A text or binary resource ("ad_configuration.json").
struct TextAsset {
  std::string name;
  std::vector<std::uint8_t> bytes;
  std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

}  // namespace Engine
