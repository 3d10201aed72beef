#include "features/shop/ProgressiveIAPListItem.h"

#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace Vevidu::Game {

void ProgressiveIAPListItem::OnShowBoxRewardsClicked() {
  if (TooltipShowing()) return;
  showTooltipRoutine_ = StartRoutine(ShowToolTip());
}

Engine::Routine ProgressiveIAPListItem::ShowToolTip() {
  Engine::CanvasGroup* tooltip = boxRewardContainer.Get();
  Engine::Node* row = container.Get();
  if (tooltip == nullptr || row == nullptr) co_return;
  // Out of the row's slot, so that the row's own layout does not clip or move it.
  Engine::Node* above = row->Parent() != nullptr ? row->Parent()->Parent() : nullptr;
  if (above != nullptr) tooltip->GetNode().SetParent(above, true);
  tooltip->GetNode().SetActive(true);
  tooltip->alpha = 1;
  tooltip->GetNode().Rect().SetLocalScale({0, 0, 0});
  co_await Engine::PropertyTweens::Scale(tooltip->GetNode(), 1, TooltipPopSeconds)
      .SetEase(Engine::Ease::OutBounce)
      .Completion();
  co_await Engine::Delay(TooltipHoldMs);
  co_await Engine::PropertyTweens::Fade(*tooltip, 0, TooltipFadeSeconds).Completion();
  tooltip->GetNode().SetActive(false);
  showTooltipRoutine_ = {};
}

void ProgressiveIAPListItem::ResetUI() {
  if (!TooltipShowing()) return;
  StopRoutine(showTooltipRoutine_);
  showTooltipRoutine_ = {};
  if (Engine::CanvasGroup* tooltip = boxRewardContainer.Get()) tooltip->GetNode().SetActive(false);
}

}  // namespace Vevidu::Game
