/*
 * Keeps one shared list of layer names in which a name's index is its sorting order. Define and
 * Reset replace the whole list and keep "Default" in it, which Order relies on for its fallback.
 */
#include "engine/ui/SortingLayers.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Default"};
  return layers;
}
}  // namespace

void SortingLayers::Define(std::vector<std::string> bottomToTop) {
  if (std::find(bottomToTop.begin(), bottomToTop.end(), "Default") == bottomToTop.end()) {
    bottomToTop.insert(bottomToTop.begin(), "Default");
  }
  Layers() = std::move(bottomToTop);
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

int SortingLayers::Order(std::string_view name) {
  const auto& layers = Layers();
  auto it = std::find(layers.begin(), layers.end(), name);
  // With Back, Default, Front, an unknown name gives 1.
  if (it == layers.end()) it = std::find(layers.begin(), layers.end(), "Default");
  return static_cast<int>(it - layers.begin());
}

void SortingLayers::Reset() { Layers() = {"Default"}; }

}  // namespace Engine
