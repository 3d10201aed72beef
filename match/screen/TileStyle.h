#pragma once

#include <memory>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class Node;
}  // namespace Engine

namespace Vevidu::Game {

// The look of a cosmetic card tile on a card template: its back art and the
// decorations of each upgrade step. At level L the first L - 1 steps show.
class TileStyle : public Engine::Component {
  ENGINE_COMPONENT(TileStyle)

 public:
  // The decorations of one upgrade step.
  struct TileStyleUpgradeLevel {
    std::vector<Engine::Ref<Engine::Node>> Objects;
    std::vector<Engine::Ref<Engine::Component>> Components;
  };

  std::shared_ptr<Engine::Sprite> cardBackSprite;
  std::vector<Engine::Ref<Engine::Image>> cardBackImages;
  std::vector<TileStyleUpgradeLevel> upgradeLevels;

  void SetupTile(int tileLevel);
  void ToggleUpgrades(bool on);
  int Level() const { return _level; }

  void VisitRefs(Engine::RefVisitor& visitor) override;

 private:
  int _level = 0;
};

}  // namespace Vevidu::Game
