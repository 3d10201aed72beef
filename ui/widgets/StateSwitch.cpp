/*
 * Switches groups of nodes between named states, at once through their active flags or gradually
 * through their alpha. SetState and SetStateFade record the state in state_, while ShowState,
 * which OnEnable also uses, only changes the nodes. SetStateFade collects the nodes to show, then
 * calls Fade for them and for the others. Fade prepares an inactive node, and FadeStep does the
 * change and reports whether there is something to wait for.
 */
#include "ui/widgets/StateSwitch.h"

#include <algorithm>
#include <memory>

#include "common/hub/GameState.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/anim/Tweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "player/Player.h"
#include "player/ports/IExperimentManager.h"

namespace Vevidu::Game {

namespace {

constexpr Engine::Ease kFadeEase = Engine::Ease::OutCubic;

bool Holds(const std::vector<Engine::Node*>& nodes, const Engine::Node* node) {
  return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

}  // namespace

void StateSwitch::SetState(std::optional<std::string> state) {
  if (state == state_) return;
  state_ = std::move(state);
  ShowState(state_);
}

void StateSwitch::ShowState(const std::optional<std::string>& state) {
  if (setOnlyActive) {
    for (auto& entry : Objects) {
      for (auto& object : entry.Objects) {
        if (auto* node = object.Get()) node->SetActive(false);
      }
    }
    // An absent state equals no name, so the search finds nothing and everything stays hidden.
    const auto shown =
        std::find_if(Objects.begin(), Objects.end(), [&](const StateSwitchObjects& e) { return e.Name == state; });
    if (shown == Objects.end()) return;
    for (auto& object : shown->Objects) {
      if (auto* node = object.Get()) node->SetActive(true);
    }
    return;
  }
  for (auto& entry : Objects) {
    const bool on = entry.Name == state;
    for (auto& object : entry.Objects) {
      if (auto* node = object.Get()) node->SetActive(on);
    }
  }
}

Engine::Task<void> StateSwitch::SetStateFade(std::string state, float fadeDur) {
  const auto pin = PinForFlow();  // the wait may outlive the switch
  state_ = state;
  std::vector<Engine::Node*> shown;
  const auto entry =
      std::find_if(Objects.begin(), Objects.end(), [&](const StateSwitchObjects& e) { return e.Name == state; });
  if (entry != Objects.end()) {
    for (auto& object : entry->Objects) {
      if (auto* node = object.Get()) shown.push_back(node);
    }
  }
  bool faded = false;
  // Fade stands before the || so that it runs for each node; the other way round, the first fade
  // started would keep the rest from being called.
  for (auto* node : shown) faded = Fade(node, true, fadeDur) || faded;
  for (auto& other : Objects) {
    for (auto& object : other.Objects) {
      auto* node = object.Get();
      if (node && !Holds(shown, node)) faded = Fade(node, false, fadeDur) || faded;
    }
  }
  // The delay is in milliseconds, so 0.5 becomes 500. A fade of length 0 that changed an alpha
  // still waits here, with a delay of 0.
  if (faded) co_await Engine::Delay(static_cast<int>(fadeDur * 1000));
}

bool StateSwitch::Fade(Engine::Node* go, bool visible, float duration) {
  if (!go || go->IsDestroyed()) return false;
  // An inactive node needs nothing to be hidden. To be shown it is activated and set to alpha 0
  // first, so the fade starts from clear and not from the alpha it last had.
  if (!go->ActiveSelf()) {
    if (!visible) return false;
    go->SetActive(true);
    FadeStep(*go, false, 0);
  }
  return FadeStep(*go, visible, duration);
}

bool StateSwitch::FadeStep(Engine::Node& go, bool visible, float duration) {
  const float target = visible ? 1.0f : 0.0f;
  if (auto* group = go.GetComponent<Engine::CanvasGroup>()) {
    group->interactable = visible;
    group->blocksRaycasts = visible;
    // A fade the other way still running (a state left as soon as it was shown) would carry on past this one.
    Engine::Tweens::KillTarget(*group);
    // Compared only after the kill. A fade-in that has not moved yet leaves the alpha at 0, so a
    // request to hide returns here, and without the kill that fade-in would go on to show the
    // node.
    if (group->alpha == target) return false;
    if (duration <= 0) {
      group->alpha = target;
    } else {
      Engine::PropertyTweens::Fade(*group, target, duration).SetEase(kFadeEase);
    }
    return true;
  }
  if (auto* graphic = go.GetComponent<Engine::Graphic>()) {
    Engine::Tweens::KillTarget(*graphic);
    if (graphic->GetColor().a == target) return false;
    if (duration <= 0) {
      graphic->SetAlpha(target);
    } else {
      Engine::PropertyTweens::Fade(*graphic, target, duration).SetEase(kFadeEase);
    }
    return true;
  }
  // With neither a group nor a graphic the change is immediate, and false tells the caller not to
  // wait for it.
  go.SetActive(visible);
  return false;
}

void StateSwitch::OnEnable() {
  if (experimentName.empty()) return;
  Player* player = GameState::Player();
  IExperimentManager* experiments = player ? player->Experiments() : nullptr;
  // Without a player or an experiment manager the variant is 0, so the state shown is "0".
  const std::int32_t variant = experiments ? experiments->GetVariant(experimentName, 0, true) : 0;
  ShowState(std::to_string(variant));
}

void StateSwitch::VisitRefs(Engine::RefVisitor& visitor) {
  Component::VisitRefs(visitor);
  for (auto& entry : Objects) visitor(entry.Objects);
}

}  // namespace Vevidu::Game
