/*
 * Builds the overlay of a tutorial step, fills it from a script action and takes it down again.
 * Create makes the node and hangs it under the first-time layer; Display then picks one text
 * layout and one gesture by name. A gesture that belongs inside an element not yet registered sets
 * a flag, and the per-frame update repeats the layout until the element turns up. BeginHide also
 * removes the gesture copy, which lives outside the overlay's own tree.
 */
#include "features/tutorials/TutorialOverlay.h"

#include "common/hub/ServiceLocator.h"
#include "common/view/EngineAssetManager.h"
#include "common/view/IAssetManager.h"
#include "common/view/UIUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/TapHint.h"
#include "ui/core/UIManager.h"
#include "ui/core/UXHighlightableElement.h"

namespace Vevidu::Game {
namespace {

Engine::Vec3 Offset(const game::UXVector3& offset) { return {offset.x(), offset.y(), offset.z()}; }

// The gesture points the player at the element its step names, the one a tap should reach.
void PointAt(Engine::Node& gesture, Engine::Node& target) {
  // A gesture without a tap hint is left as it is.
  if (auto* hint = gesture.GetComponent<Engine::TapHint>()) hint->target = target;
}

}  // namespace

Engine::Task<TutorialOverlay*> TutorialOverlay::Create() {
  co_await Engine::CompletedTask();
  Common::EngineAssetManager fallback;
  Common::IAssetManager* installed = ServiceLocator::Assets();
  Engine::Node* node = (installed != nullptr ? *installed : fallback).CreateAsset(Asset, {}, true);
  if (node == nullptr) co_return nullptr;
  // Without a UI manager or a base canvas the overlay keeps the parent it was created with and is
  // still returned.
  const UIManager* ui = UIManager::Installed();
  if (ui != nullptr && ui->FTUE().BaseCanvas != nullptr)
    Common::UIUtils::SetParent(*node, *ui->FTUE().BaseCanvas, true);
  auto* overlay = node->GetComponent<TutorialOverlay>();
  // A template without the component is useless to the caller, who gets null and no handle to the
  // node, so it is destroyed here.
  if (overlay == nullptr) Engine::Object::Destroy(node);
  co_return overlay;
}

void TutorialOverlay::Display(const game::UXScriptAction& action) {
  // Only the pointer is kept, so the action must stay alive while a gesture layout is pending, as
  // later frames read it again.
  action_ = &action;
  const std::string& type = game::UxTutorialOverlayType_Name(action.tutorial_overlay().overlay_type());
  TutorialTextLayout* chosen = nullptr;
  for (const Engine::Ref<TutorialTextLayout>& layout : NarrativeLayouts) {
    if (!layout) continue;
    // The enum value's name doubles as the layout's name: Center shows the layout called "Center"
    // and switches the others off. With no match no text is shown.
    const bool active = layout->Name == type;
    layout->GetNode().SetActive(active);
    if (active) chosen = layout.Get();
  }
  if (chosen != nullptr) chosen->Render(action);
  banner_.Begin();
  LayoutGestures();
}

void TutorialOverlay::LayoutGestures() {
  const game::UXScriptActionTutorialOverlay& overlay = action_->tutorial_overlay();
  TutorialGesture* chosen = nullptr;
  for (const Engine::Ref<TutorialGesture>& gesture : Gestures) {
    if (!gesture) continue;
    const bool active = gesture->GestureName == overlay.gesture_type();
    gesture->GetNode().SetActive(active);
    if (active) chosen = gesture.Get();
  }
  if (chosen == nullptr) return;
  UIManager* ui = UIManager::Installed();
  const std::vector<UXHighlightableElement*> targets =
      ui != nullptr ? ui->GetHighlightableElements(overlay.gesture_target().name(), false)
                    : std::vector<UXHighlightableElement*>{};
  if (overlay.reparent_gesture()) {
    chosen->GetNode().SetActive(false);
    if (targets.empty()) {
      // Only a reparented gesture is retried; one that is merely placed stays where it is when its
      // target is missing.
      GestureLayoutRequired = true;
      return;
    }
    Engine::Node& target = targets.front()->GetNode();
    Engine::Node& copy = Engine::Node::Clone(chosen->GetNode(), nullptr);
    // The clone is taken from a gesture switched off just above, so it has to be switched on
    // itself.
    copy.SetActive(true);
    copy.SetName(chosen->GetNode().Name() + "-" + target.Name());
    Common::UIUtils::SetParent(copy, target, true);
    // Here the offset is the whole position within the target, while a gesture that is only placed
    // adds it to the target's centre.
    if (overlay.has_gesture_offset()) copy.Rect().SetLocalPosition(Offset(overlay.gesture_offset()));
    PointAt(copy, target);
    // The copy is a child of the target, so destroying the overlay would not remove it; BeginHide
    // finds it through this reference.
    GestureInstance = copy.GetComponent<TutorialGesture>();
    GestureLayoutRequired = false;
    return;
  }
  if (targets.empty()) return;
  Engine::RectTransform& rect = chosen->GetNode().Rect();
  // On the target's middle as drawn, whatever its pivot.
  rect.SetWorldPosition(targets.front()->GetNode().Rect().WorldCentre());
  PointAt(chosen->GetNode(), targets.front()->GetNode());
  if (overlay.has_gesture_offset()) rect.SetLocalPosition(rect.LocalPosition() + Offset(overlay.gesture_offset()));
}

void TutorialOverlay::OnUpdate() {
  if (GestureLayoutRequired && action_ != nullptr) LayoutGestures();
}

void TutorialOverlay::BeginHide() {
  banner_.End();
  if (TutorialGesture* copy = GestureInstance.Get()) HideAndDestroy(copy->GetNode());
  HideAndDestroy(GetNode());
}

// Destruction waits for the end of a frame, after that frame's taps and
// drawing; a script ended between frames would leave its overlay drawn and
// catching the next tap until then.
void TutorialOverlay::HideAndDestroy(Engine::Node& node) {
  node.SetActive(false);
  Engine::Object::Destroy(&node);
}

}  // namespace Vevidu::Game
