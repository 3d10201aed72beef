#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// A font file loaded from the addressable store by its key, whole, for a text
// stack to open and put on a fallback list. The same key gives the same pack.
struct FontPack {
  std::string key;
  std::string name;            // the file's name without its extension ("Static")
  std::filesystem::path file;  // the shipped file, or the downloaded copy
  std::vector<std::uint8_t> bytes;
};

}  // namespace Engine
