#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"

namespace Engine {
class Node;
}

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// One rung of the ladder on the journey screen: the current level spans the
// row, the others zigzag left and right, each with the path line that leads
// on to the next level.
class DuelJourneyListItem : public Engine::Component {
  ENGINE_COMPONENT(DuelJourneyListItem)
  ENGINE_REFS(Engine::Component, container, nameText, levelText, iconContainer, itemStateSwitch, lineLeft, lineRight,
              lineCenterLeft, lineCenterRight, lineStraightLeft, lineStraightRight, loadedIconObj)
 public:
  static constexpr const char* CompletedState = "completed";
  static constexpr const char* CurrentState = "current";
  static constexpr const char* LockedState = "locked";

  void Setup(std::int32_t levelIndex, const std::vector<DuelJourneyManager::Level>& levels,
             const game::DuelJourneyLocalState& state);
  void OnClicked();
  // The canned avatar of that name (the anonymous one when it has no
  // picture) loaded into the container and scaled to fit it: a rung's
  // opponent, and the boss above the ladder.
  static Engine::Task<Engine::Node*> LoadAvatar(std::string icon, Engine::Ref<Engine::Node> container);
  std::int32_t LevelIndex() const { return levelIndex_; }
  // The line template this item draws on to the next level.
  Engine::Node* Line() const { return lineTarget_; }

  Engine::Ref<Engine::Node> container;
  Engine::Ref<TextLabel> nameText;
  Engine::Ref<TextLabel> levelText;
  Engine::Ref<Engine::Node> iconContainer;
  Engine::Ref<StateSwitch> itemStateSwitch;
  Engine::Ref<Engine::Node> lineLeft;
  Engine::Ref<Engine::Node> lineRight;
  Engine::Ref<Engine::Node> lineCenterLeft;
  Engine::Ref<Engine::Node> lineCenterRight;
  Engine::Ref<Engine::Node> lineStraightLeft;
  Engine::Ref<Engine::Node> lineStraightRight;
  std::function<void(std::int32_t)> OnSelected;
  // The opponent's avatar now shown.
  Engine::Ref<Engine::Node> loadedIconObj;

 private:
  Engine::Task<void> LoadIcon(std::string icon, std::int32_t loadedIconIndex);
  Engine::Node* PickLine(std::int32_t count, std::int32_t progress) const;
  void SetLine(Engine::Node* line);

  std::int32_t levelIndex_ = 0;
  Engine::Node* lineTarget_ = nullptr;
  std::string loadedIcon_;
};

}  // namespace Vevidu::Game
