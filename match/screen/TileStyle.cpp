/*
 * Puts the back art on a card tile and switches its upgrade decorations; the level is stored first
 * because the switching reads it.
 */
#include "match/screen/TileStyle.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace Vevidu::Game {

void TileStyle::SetupTile(int tileLevel) {
  _level = tileLevel;
  for (const auto& image : cardBackImages) {
    if (image) image->SetSprite(cardBackSprite);
  }
  ToggleUpgrades(true);
}

void TileStyle::ToggleUpgrades(bool on) {
  for (std::size_t i = 0; i < upgradeLevels.size(); ++i) {
    // At level 3, indices 0 and 1 show and index 2 hides, as 3 < 3 fails; level 0 or 1 shows none.
    const bool show = on && static_cast<int>(i) + 1 < _level;
    for (const auto& object : upgradeLevels[i].Objects) {
      if (object) object->SetActive(show);
    }
    for (const auto& component : upgradeLevels[i].Components) {
      if (component) component->SetEnabled(show);
    }
  }
}

void TileStyle::VisitRefs(Engine::RefVisitor& visitor) {
  Engine::Component::VisitRefs(visitor);
  visitor(cardBackImages);
  for (TileStyleUpgradeLevel& level : upgradeLevels) {
    visitor(level.Objects);
    visitor(level.Components);
  }
}

}  // namespace Vevidu::Game
