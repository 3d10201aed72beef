/*
 * Shows a race's progress at a match end in two steps. Setup draws the score from before the match
 * and one dot for each goal point, and Animate then moves text and bar to the current score. Both
 * read the state from the race manager and do nothing without one. Place makes the widget and runs
 * Setup, so a caller only has to start Animate.
 */
#include "features/ladders/racemode/RaceModeMatchWidget.h"

#include <string>

#include "common/hub/ServiceLocator.h"
#include "common/view/IAssetManager.h"
#include "common/view/SafeSetExtensions.h"
#include "common/view/UIUtils.h"
#include "engine/anim/Ease.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "features/ladders/racemode/RaceModeManager.h"
#include "ui/widgets/ProgressBar.h"
#include "ui/widgets/StateSwitch.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

using Common::SafeSetExtensions;

RaceModeMatchWidget* RaceModeMatchWidget::Place(Engine::Node& slot) {
  Common::IAssetManager* assets = ServiceLocator::Assets();
  Engine::Node* made = assets != nullptr ? assets->CreateAsset(Asset, "", true) : nullptr;
  if (made == nullptr) return nullptr;
  auto* widget = made->GetComponent<RaceModeMatchWidget>();
  if (widget == nullptr) {
    // The asset loaded but lacks this component, so the copy is removed rather than left behind
    // without an owner.
    Engine::Object::Destroy(made);
    return nullptr;
  }
  Common::UIUtils::SetParentScaleToFit(*made, slot);
  widget->Setup();
  return widget;
}

void RaceModeMatchWidget::Setup() {
  RaceModeManager* manager = ServiceLocator::RaceMode();
  if (manager == nullptr) return;
  const game::RaceModeState state = manager->GetState();
  const std::int32_t goal = manager->Round(state).GetGoalScore();
  SafeSetExtensions::SafeSetState(stateSwitch, "default");
  SafeSetExtensions::SafeSetText(scoreText, std::to_string(state.prev_score()));
  for (const auto& label : goalText) SafeSetExtensions::SafeSetText(label, std::to_string(goal));
  if (progressBar) progressBar->Setup(state.prev_score(), goal);
  if (!dotContainer || !dotTemplate) return;
  Engine::Node* templateNode = &dotTemplate->GetNode();
  for (Engine::Node* child : dotContainer->Children()) {
    // Dots of an earlier Setup go, but the template stays, as the new dots are cloned from it.
    if (child != templateNode) Engine::Object::DestroyImmediate(child);
  }
  for (std::int32_t i = 0; i < goal; ++i) {
    Engine::Node& dot = Engine::Node::Clone(*templateNode, dotContainer.Get());
    dot.SetName("Dot" + std::to_string(i + 1));
    dot.SetActive(true);
    // The last dot keeps its node but hides its image: with goal 10, dots 1 to 9 show and Dot10
    // does not.
    if (auto* image = dot.GetComponent<Engine::Image>()) image->SetEnabled(i + 1 < goal);
  }
}

Engine::Task<void> RaceModeMatchWidget::Animate() {
  // The widget may be destroyed while the bar is animating, so members are reached through this
  // reference after the wait.
  const Engine::Ref<RaceModeMatchWidget> self = *this;
  RaceModeManager* manager = ServiceLocator::RaceMode();
  if (manager == nullptr) co_return;
  const game::RaceModeState state = manager->GetState();
  const std::int32_t goal = manager->Round(state).GetGoalScore();
  SafeSetExtensions::SafeSetText(scoreText, std::to_string(state.score()));
  if (scoreText) {
    Engine::Node& text = scoreText->GetNode();
    // Starts enlarged and shrinks back to normal size while the bar fills.
    text.Rect().SetLocalScale({PopScale, PopScale, 1});
    Engine::PropertyTweens::Scale(text, 1.0F, AnimateSeconds).SetEase(Engine::Ease::OutCubic);
  }
  if (progressBar) co_await progressBar->AnimateProgressBar(state.score(), AnimateSeconds, 0);
  if (self && state.score() >= goal) SafeSetExtensions::SafeSetState(self->stateSwitch, "complete");
}

}  // namespace Vevidu::Game
