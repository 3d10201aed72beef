#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The named sorting layers, bottom to top. Canvases name theirs and may
// change it at run time; an unknown name sorts as "Default".
class SortingLayers {
 public:
  static void Define(std::vector<std::string> bottomToTop);
  static const std::vector<std::string>& Names();
  static int Order(std::string_view name);
  // Just "Default".
  static void Reset();
};

}  // namespace Engine
