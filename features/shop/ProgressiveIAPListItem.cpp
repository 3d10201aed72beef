/*
 * Shows a ladder row's reward box tooltip as a task that pops it up, holds it and fades it out. A
 * flag refuses taps while it shows, and a generation number ties each run to the tap that started
 * it. Resetting the row hides the tooltip and raises the number, so the old run ends after its
 * current wait.
 */
#include "features/shop/ProgressiveIAPListItem.h"

#include "common/TaskExtensions.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {

void ProgressiveIAPListItem::OnShowBoxRewardsClicked() {
  if (TooltipShowing()) return;
  tooltipShowing_ = true;
  Common::TaskExtensions::WrapErrors(ShowToolTip(++tooltipGeneration_));
}

Engine::Task<void> ProgressiveIAPListItem::ShowToolTip(int generation) {
  Engine::CanvasGroup* tooltip = boxRewardContainer.Get();
  Engine::Node* row = container.Get();
  const auto stopped = [this, generation] { return IsDestroyed() || generation != tooltipGeneration_; };
  if (tooltip == nullptr || row == nullptr) {
    // Cleared on this way out too, or later taps would be refused for good.
    tooltipShowing_ = false;
    co_return;
  }
  // Out of the row's slot, so that the row's own layout does not clip or move it.
  Engine::Node* above = row->Parent() != nullptr ? row->Parent()->Parent() : nullptr;
  if (above != nullptr) tooltip->GetNode().SetParent(above, true);
  tooltip->GetNode().SetActive(true);
  tooltip->alpha = 1;
  tooltip->GetNode().Rect().SetLocalScale({0, 0, 0});
  co_await Engine::PropertyTweens::Scale(tooltip->GetNode(), 1, TooltipPopSeconds)
      .SetEase(Engine::Ease::OutBounce)
      .Completion();
  if (stopped()) co_return;
  co_await Engine::Delay(TooltipHoldMs);
  if (stopped()) co_return;
  co_await Engine::PropertyTweens::Fade(*tooltip, 0, TooltipFadeSeconds).Completion();
  // A stale run must leave without touching the tooltip or the flag, since a newer run may already
  // be using both.
  if (stopped()) co_return;
  tooltip->GetNode().SetActive(false);
  tooltipShowing_ = false;
}

void ProgressiveIAPListItem::ResetUI() {
  if (!TooltipShowing()) return;
  ++tooltipGeneration_;
  tooltipShowing_ = false;
  if (Engine::CanvasGroup* tooltip = boxRewardContainer.Get()) tooltip->GetNode().SetActive(false);
}

}  // namespace Vevidu::Game
