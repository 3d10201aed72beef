/*
 * Chooses which hinted target of the running tutorial step to tap, and judges afterwards whether
 * that tap got anywhere. Next records the step, path, point and taker as they stand before the
 * tap. The caller then taps, lets frames run and hands the same Tap to Stuck, which compares it
 * with the hints shown by then.
 */
#include "tools/explorer/TutorialTaps.h"

#include <cstdio>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TapHint.h"
#include "match/screen/ScriptedMatchPlayer.h"

namespace Vevidu::Tools::Explorer {

namespace {

// The hints shown now whose target shows too, in the order the world holds them.
std::vector<const Engine::TapHint*> ShownHints() {
  std::vector<const Engine::TapHint*> hints;
  for (Engine::Node* root : Engine::World::Main().Roots()) {
    for (const Engine::TapHint* hint : root->GetComponentsInChildren<Engine::TapHint>()) {
      if (hint->target && hint->target->ActiveInHierarchy()) hints.push_back(hint);
    }
  }
  return hints;
}

// Whether a tap that `taker` takes reaches the target: the taker is the target or part of it.
bool Reaches(const std::string& taker, const std::string& target) {
  // The added slash keeps siblings apart: "Canvas/Left/Icon" reaches "Canvas/Left",
  // "Canvas/LeftArm" does not.
  return taker == target || taker.starts_with(target + "/");
}

}  // namespace

std::optional<TutorialTaps::Tap> TutorialTaps::Next() {
  const std::string step = stepNow_();
  // Leaves step_ and tapped_ alone, so a step that resumes under the same name keeps its tapped
  // targets.
  if (step.empty()) return std::nullopt;
  if (step != step_) {
    step_ = step;
    tapped_.clear();
  }
  const std::vector<const Engine::TapHint*> hints = ShownHints();
  for (const Engine::TapHint* hint : hints) {
    const Engine::Node& target = *hint->target;
    const std::string path = target.Path();
    // Marks the target as tapped before the caller taps it; insert gives false for a path already
    // held.
    if (!tapped_.insert(path).second) continue;
    const Engine::Vec2 at = Game::ScriptedMatchPlayer::ScreenCentre(target);
    const Engine::Node* taker = Engine::EventSystem::Main().TopHit(at);
    return Tap{step, path, at, static_cast<int>(hints.size()), taker != nullptr ? taker->Path() : std::string()};
  }
  return std::nullopt;
}

std::optional<std::string> TutorialTaps::Stuck(const Tap& tap) const {
  if (stepNow_() != tap.step) return std::nullopt;
  bool stillPointed = false;
  for (const Engine::TapHint* hint : ShownHints()) stillPointed = stillPointed || hint->target->Path() == tap.target;
  const bool reached = Reaches(tap.taker, tap.target);
  // With two hints, a tap that reached its own target passes though its hint stays; with one hint
  // it does not.
  if (!stillPointed || (tap.hints > 1 && reached)) return std::nullopt;
  char at[48];
  std::snprintf(at, sizeof at, "(%.0f, %.0f)", tap.at.x, tap.at.y);
  const std::string taker = tap.taker.empty() ? std::string("nothing") : tap.taker;
  return "the tutorial step \"" + tap.step + "\" stays on its target " + tap.target +
         " after a tap where it is drawn, at " + at + (reached ? "" : ", which " + taker + " takes");
}

}  // namespace Vevidu::Tools::Explorer
