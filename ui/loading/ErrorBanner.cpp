/*
 * Plays the banner as a chain of tweens: Display drops it in, and the end of the drop starts
 * FadeAway, which waits, fades and switches the node off.
 */
#include "ui/loading/ErrorBanner.h"

#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {

void ErrorBanner::Display() {
  Engine::Node& node = GetNode();
  // Recorded once: a repeat display can begin mid-drop, when the current position is not the
  // resting one.
  if (!HasRecordedInitialPosition) {
    InitialPosition = node.Rect().AnchoredPosition();
    HasRecordedInitialPosition = true;
  }
  node.SetActive(true);
  // A drop or fade-out left running would work against the new display and could switch it off.
  if (!ActiveTween.IsNull()) ActiveTween.Kill(false);
  node.Rect().SetAnchoredPosition(InitialPosition + Engine::Vec2(0, DropHeight));
  if (ContainingCanvas) {
    ContainingCanvas->alpha = 0;
    Engine::PropertyTweens::Fade(*ContainingCanvas, 1, FadeInSeconds);
  }
  Engine::Ref<ErrorBanner> self(*this);
  ActiveTween = Engine::PropertyTweens::AnchorPos(node, InitialPosition, DropSeconds)
                    .SetEase(Engine::Ease::OutBack)
                    .OnComplete([self] {
                      if (self) self->FadeAway();
                    });
}

void ErrorBanner::FadeAway() {
  // With nothing to fade, the banner goes as soon as it lands, without the rest.
  if (!ContainingCanvas) {
    GetNode().SetActive(false);
    return;
  }
  Engine::Ref<ErrorBanner> self(*this);
  ActiveTween =
      Engine::PropertyTweens::Fade(*ContainingCanvas, 0, FadeOutSeconds).Delay(RestSeconds).OnComplete([self] {
        if (self) self->GetNode().SetActive(false);
      });
}

}  // namespace Vevidu::Game
