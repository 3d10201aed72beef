#pragma once

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {
class Image;
class Sprite;
}  // namespace Engine

namespace Vevidu::Game {

class StateSwitch;
class TextLabel;

// A duel-journey boss portrait: its character, background and frame colour
// are the asset's; the screen that shows it picks the look: normal, normal
// with the defeat count, or unknown (a boss not yet discovered).
class DuelJourneyBoss : public Engine::Component {
  ENGINE_COMPONENT(DuelJourneyBoss)
  ENGINE_REFS(Engine::Component, characterImages, bkgImages, frameImages, stateSwitch, statsDefeatText)
 public:
  static constexpr const char* NormalState = "normal";
  static constexpr const char* StatsSuffix = "_stats";
  static constexpr const char* UnknownState = "unknown";

  std::shared_ptr<Engine::Sprite> characterSprite;
  std::shared_ptr<Engine::Sprite> bkgSprite;
  Engine::Color frameColor = Engine::Color::White();
  std::vector<Engine::Ref<Engine::Image>> characterImages;
  std::vector<Engine::Ref<Engine::Image>> bkgImages;
  std::vector<Engine::Ref<Engine::Image>> frameImages;
  Engine::Ref<StateSwitch> stateSwitch;
  std::vector<Engine::Ref<TextLabel>> statsDefeatText;

  void Setup(bool stats, bool unknown);
  void SetCharacter();
  // Plain digits, no separators.
  void SetDefeatCount(int count);
  // An authoring aid: stores the look into the asset's fields.
  void SetFromEditor(std::shared_ptr<Engine::Sprite> character, std::shared_ptr<Engine::Sprite> background,
                     Engine::Color color);
};

}  // namespace Vevidu::Game
