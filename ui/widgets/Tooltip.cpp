/*
 * Shows a bubble by setting its text, activating its object, waiting and deactivating it again,
 * with a scale tween at both ends when a canvas group is set. The plain show calls all lead to one
 * coroutine, whose delays run beside the tweens and set the pace.
 */
#include "ui/widgets/Tooltip.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/text/Loc.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"

namespace Vevidu::Game {

void Tooltip::Show(std::string text) { Common::TaskExtensions::WrapErrors(ShowAsync(std::move(text))); }

void Tooltip::ShowLocKey(std::string_view locKey) { ShowLocKey(Common::Loc::GeneralSheet, locKey); }

void Tooltip::ShowLocKey(std::int32_t locSheet, std::string_view locKey) { Show(Common::Loc::alize(locSheet, locKey)); }

Engine::Task<void> Tooltip::ShowAsync(std::string text) {
  if (TooltipText) TooltipText->SetText(std::move(text));
  // The text is already replaced at this point; a second show neither restarts the pop nor
  // lengthens the wait.
  if (isShowing_) co_return;
  const Engine::Ref<Tooltip> self(*this);
  isShowing_ = true;
  GetNode().SetActive(true);
  if (TooltipCanvasGroup) {
    KillFadeTween();
    GetNode().Rect().SetLocalScale({0, 0, 1});
    fadeTweener_ = Engine::PropertyTweens::Scale(GetNode(), Engine::Vec3::One(), FadeDurationSeconds)
                       .SetEase(Engine::Ease::OutBack);
    co_await Engine::Delay(Milliseconds(FadeDurationSeconds));
  }
  co_await Engine::Delay(Milliseconds(FullyVisibleDurationSeconds));
  if (!self) co_return;
  if (TooltipCanvasGroup) {
    KillFadeTween();
    // With the default 0.25 the way out takes about 0.15 seconds.
    const float out = FadeDurationSeconds - 0.1F;
    fadeTweener_ = Engine::PropertyTweens::Scale(GetNode(), Engine::Vec3(0, 0, 0), out).SetEase(Engine::Ease::OutExpo);
    co_await Engine::Delay(Milliseconds(out));
    if (!self) co_return;
  }
  GetNode().SetActive(false);
  isShowing_ = false;
}

void Tooltip::Hide() { GetNode().SetActive(false); }

void Tooltip::KillFadeTween() { fadeTweener_.Kill(); }

}  // namespace Vevidu::Game
