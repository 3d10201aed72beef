#pragma once

#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "game/templates/content.pb.h"
#include "ui/widgets/FeatureTeaserButton.h"

namespace Vevidu::Game {

// Announces the next features to unlock: the first locked feature of the
// basic list and the first of the aspirational list, each on its button.
class FeatureTeaserHUD : public Engine::Component {
  ENGINE_COMPONENT(FeatureTeaserHUD)
  ENGINE_REFS(Engine::Component, Container, PrimaryButton, AspirationButton)
 public:
  static constexpr const char* Asset = "UI/Widgets/FeatureTeaserHUD";
  static constexpr float FadeSeconds = 0.25F;
  static constexpr float AspirationLag = 0.5F;

  Engine::Ref<Engine::CanvasGroup> Container;
  Engine::Ref<FeatureTeaserButton> PrimaryButton;
  Engine::Ref<FeatureTeaserButton> AspirationButton;

  void Init(bool visible);
  void UpdateButtons();
  // Fades the shown buttons in, the aspiration button half a second after the primary one.
  void FadeIn(float baseDelay);

  // The first teaser of the list whose feature is locked.
  static std::optional<game::FeatureTeaser> FirstLocked(
      const google::protobuf::RepeatedPtrField<game::FeatureTeaser>& teasers);
};

}  // namespace Vevidu::Game
