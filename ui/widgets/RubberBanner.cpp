/*
 * Plays the banner once from OnStart, which schedules the stretch and the delayed fade together.
 */
#include "ui/widgets/RubberBanner.h"

#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace Vevidu::Game {

void RubberBanner::OnStart() {
  Engine::Node& node = GetNode();
  // Read before the width is cut to the sliver, since this size is the one the stretch has to end
  // at.
  const Engine::Vec2 size = node.Rect().SizeDelta();
  node.Rect().SetSizeDelta({SliverWidth, size.y});
  Engine::PropertyTweens::SizeDelta(node, size, IntroSpeed).SetEase(Engine::Ease::OutBack);
  if (ContainingGroup) {
    Engine::PropertyTweens::Fade(*ContainingGroup, 0, FadeSpeed).Delay(FadeDelay);
  } else if (auto* image = node.GetComponent<Engine::Image>()) {
    Engine::PropertyTweens::Fade(*image, 0, FadeSpeed).Delay(FadeDelay);
  }
}

}  // namespace Vevidu::Game
