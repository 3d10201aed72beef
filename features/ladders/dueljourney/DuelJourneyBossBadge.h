#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Node;
}

namespace game {
class ModelEvent;
}

namespace Vevidu::Game {

class Player;

// Marks the boss collection entry as new while the badge flag is raised;
// it re-reads the flag after every processed command.
class DuelJourneyBossBadge : public Engine::Component {
  ENGINE_COMPONENT(DuelJourneyBossBadge)
  ENGINE_REFS(Engine::Component, badgeObj)
 public:
  Engine::Ref<Engine::Node> badgeObj;

  void OnStart() override;
  void OnDestroy() override;
  void UpdateBadge(game::ModelEvent& event);

 private:
  void Refresh();

  Player* subscribedPlayer_ = nullptr;
};

}  // namespace Vevidu::Game
