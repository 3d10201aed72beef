/*
 * Hooks the button's own handler to its click event at start, and remembers whether it was
 * selected so that a finger sliding off can undo the look.
 */
#include "ui/widgets/GameButton.h"

#include "common/hub/ServiceLocator.h"
#include "engine/scene/Node.h"
#include "engine/ui/EventSystem.h"
#include "schema/game/events/ViewEvents.h"
#include "ui/device/HapticsManager.h"
#include "ui/device/SoundManager.h"

namespace Vevidu::Game {

void GameButton::OnStart() {
  Button::OnStart();
  clickHook_.subscription = onClick.Subscribe([this] { HandleClick(); });
}

void GameButton::HandleClick() {
  Engine::EventSystem::Main().SetSelected(nullptr);
  if (PlayClickSound) {
    // Sound and haptics are optional services: when one is not there, the click goes on without
    // it.
    if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(ClickSoundClip);
  }
  if (PlayHaptic) {
    if (HapticsManager* haptics = ServiceLocator::Haptics()) haptics->PlayExpression(HapticsExpression);
  }
  if (!EventButtonID.empty()) game::RaiseButtonClickedViewEvent(ServiceLocator::ViewEvents(), EventButtonID);
}

void GameButton::OnSelect() {
  selected_ = true;
  Button::OnSelect();
}

void GameButton::OnPointerExit(Engine::PointerEvent& event) {
  // A swapped sprite would otherwise stay on the selected look after the finger slides off.
  if (selected_ && transition == Transition::SpriteSwap) {
    Engine::EventSystem::Main().SetSelected(nullptr);
    ResetVisualState();
  }
  // Cleared for each kind of transition, not only for sprite swaps.
  selected_ = false;
  Button::OnPointerExit(event);
}

}  // namespace Vevidu::Game
