#pragma once

#include <algorithm>
#include <vector>

#include "schema/game/shop/ILTOManager.h"

namespace game {

// An offer service for tests: the active offers are set by hand; a sorted
// request orders them by display priority, keeping the given order on ties.
class FakeLTOManager : public ILTOManager {
 public:
  void SetActive(std::vector<const EntityTemplate*> active) { active_ = std::move(active); }

  std::vector<const EntityTemplate*> GetActiveLtos(bool sorted) override {
    std::vector<const EntityTemplate*> ltos = active_;
    if (sorted) {
      std::stable_sort(ltos.begin(), ltos.end(), [](const EntityTemplate* a, const EntityTemplate* b) {
        return a->components().lto().display_priority() < b->components().lto().display_priority();
      });
    }
    return ltos;
  }

 private:
  std::vector<const EntityTemplate*> active_;
};

}  // namespace game
