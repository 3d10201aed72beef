/*
 * Draws a value out of a total in one of two modes, chosen on each call by whether progressBarFill
 * resolves: an image's fill amount, or the size of the bar rectangle measured against its parent.
 * Setup stores both numbers and draws them at once. AnimateProgressBar measures the new value
 * against the stored total, so the total has to be set first. Both paths end in SetProgressBarFill
 * and SetProgressText, so an animation finishes in the state a direct draw would give.
 */
#include "ui/widgets/ProgressBar.h"

#include <algorithm>

#include "common/text/CultureInfo.h"
#include "common/text/Loc.h"
#include "common/view/SafeSetExtensions.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

namespace {

constexpr Engine::Ease kAnimationEase = Engine::Ease::OutQuad;

// Callers pass positive totals; a total of 0 shows an empty bar rather than
// a fraction that is not a number.
float Fraction(std::int32_t value, std::int32_t total) {
  // Casting before dividing keeps the fraction: 225 of 450 gives 0.5, where integer division would
  // give 0. The result is not clamped, so 600 of 450 gives about 1.33.
  return total == 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(total);
}

float Shown(float fraction) { return fraction < 0 ? 0.0f : std::min(fraction, 1.0f); }

// Without a parent the full size is zero, which leaves the minimum as the bar's whole length.
Engine::Vec2 ParentSize(const Engine::Node& bar) {
  const Engine::Node* parent = bar.Parent();
  return parent ? parent->Rect().Size() : Engine::Vec2{};
}

}  // namespace

void ProgressBar::Setup(std::int32_t cur, std::int32_t total) {
  curSetValue_ = cur;
  curSetTotal_ = total;
  SetProgressBarFill(Fraction(cur, total));
  SetProgressText(cur, total);
}

float ProgressBar::GetProgressBarWidth(float fraction) const {
  const Engine::Node* bar = progressBar.Get();
  const float full = bar ? ParentSize(*bar).x : 0.0f;
  // The minimum is applied after the clamp, so a fraction at or below 0 still yields it: with a
  // parent 400 wide and a minimum of 20, 0.5 gives 200 and 0 gives 20.
  return std::max(minProgressBarWidth, Shown(fraction) * full);
}

float ProgressBar::GetProgressBarHeight(float fraction) const {
  const Engine::Node* bar = progressBar.Get();
  const float full = bar ? ParentSize(*bar).y : 0.0f;
  return std::max(minProgressBarHeight, Shown(fraction) * full);
}

Engine::Vec2 ProgressBar::TargetSize(Engine::Node& bar, float fraction) const {
  const Engine::Vec2 size = bar.Rect().SizeDelta();
  // One axis follows the fraction; the other keeps its current size delta.
  return fillVertically ? Engine::Vec2{size.x, GetProgressBarHeight(fraction)}
                        : Engine::Vec2{GetProgressBarWidth(fraction), size.y};
}

void ProgressBar::SetProgressBarFill(float fraction) {
  if (Engine::Image* fill = progressBarFill.Get()) {
    // The raw fraction goes to the image, and the rectangle's size and active state are left alone
    // in this mode.
    fill->SetFillAmount(fraction);
    return;
  }
  Engine::Node* bar = progressBar.Get();
  if (!bar) return;
  bar->Rect().SetSizeDelta(TargetSize(*bar, fraction));
  const Engine::Vec2 size = bar->Rect().Size();
  // The size is read back after the resize, so a nonzero minimum keeps the bar visible at zero
  // progress.
  bar->SetActive((fillVertically ? size.y : size.x) > 0);
}

void ProgressBar::SetProgressText(std::int32_t cur, std::int32_t total) {
  if (progressLocKey.empty()) {
    Common::SafeSetExtensions::SafeSetText(progressBarText, std::to_string(cur));
    return;
  }
  const auto culture = Common::CultureInfo::CurrentCulture();
  // The slots are filled by position, so the order of substitutions_ in the header must stay
  // numerator, then denominator.
  substitutions_[0].second = culture.FormatN0(std::int64_t{cur});
  substitutions_[1].second = culture.FormatN0(std::int64_t{total});
  Common::SafeSetExtensions::SafeSetText(progressBarText,
                                         Common::Loc::alize(Common::Loc::GeneralSheet, progressLocKey, substitutions_));
}

Engine::Task<void> ProgressBar::AnimateProgressBar(std::int32_t toValue, float duration, float delay) {
  const auto pin = PinForFlow();  // the tween may outlive the bar
  const float fraction = Fraction(toValue, curSetTotal_);
  if (Engine::Image* fill = progressBarFill.Get()) {
    SetProgressText(toValue, curSetTotal_);
    co_await Engine::PropertyTweens::Fill(*fill, fraction, duration).SetEase(kAnimationEase).Delay(delay).Completion();
  } else if (Engine::Node* bar = progressBar.Get()) {
    // A bar drawn at zero size was deactivated, so it must be switched on before it can be seen
    // growing.
    bar->SetActive(true);
    // The tween is held rather than awaited here, so it runs while the caption waits; its
    // completion is awaited afterwards.
    const Engine::Tween grow = Engine::PropertyTweens::SizeDelta(*bar, TargetSize(*bar, fraction), duration)
                                   .SetEase(kAnimationEase)
                                   .Delay(delay);
    // Whole seconds of half the duration: 3 s waits 1 s, anything below 2 s not at all.
    const int wait = 1000 * static_cast<int>(duration / 2);
    if (wait > 0) co_await Engine::Delay(wait);
    SetProgressText(toValue, curSetTotal_);
    co_await grow.Completion();
  }
  curSetValue_ = toValue;
  // Redrawing applies the visibility rule that the tween skips: a bar animated down to zero size
  // is hidden here.
  SetProgressBarFill(fraction);
  SetProgressText(toValue, curSetTotal_);
}

}  // namespace Vevidu::Game
