#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class TextLabel;

// One teased feature: its name and the level at which it unlocks.
class FeatureTeaserButton : public Engine::Component {
  ENGINE_COMPONENT(FeatureTeaserButton)
  ENGINE_REFS(Engine::Component, FeatureName, UnlocksAtLevel, Container)
 public:
  Engine::Ref<TextLabel> FeatureName;
  Engine::Ref<TextLabel> UnlocksAtLevel;
  Engine::Ref<Engine::CanvasGroup> Container;

  void Render(const game::FeatureTeaser& teaser);

  // The level at which the teased feature unlocks; 0 when unknown ("soon").
  static int UnlockLevel(const game::FeatureTeaser& teaser);
  // Whether the teased feature is open already; a template with none of
  // the known kinds counts as open, so it is never teased.
  static bool IsUnlocked(const game::EntityTemplate& feature);
};

}  // namespace Vevidu::Game
