#pragma once

#include <vector>

#include "game/templates/content.pb.h"

namespace game {

// What content records need of the limited-time offer service: the offers
// running for the current player.
class ILTOManager {
 public:
  virtual ~ILTOManager() = default;

  // A new list of the offer templates for which the current player has an
  // offer state that is not marked finished; when sorted, by ascending
  // display priority of their offer component (equal priorities in no set order).
  virtual std::vector<const EntityTemplate*> GetActiveLtos(bool sorted) = 0;
};

}  // namespace game
