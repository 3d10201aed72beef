/*
 * Works as a small state machine: StepState finds the next state to run, StepAction the next
 * action within it, and StartAction puts that action on screen. An action ends through
 * AdvanceScript, reached from CriteriaAchieved or, when there is no criterion, straight from
 * StartAction. That closes the behaviour, undoes the highlights and steps on, until the states run
 * out and OnScriptComplete ends the script. Elements that are not there yet wait in
 * pendingHighlights_, which OnUpdate tries again. hasCompleted_ and actionSerial_ turn away calls
 * and delayed starts that come too late.
 */
#include "features/tutorials/UXScriptDriver.h"

#include <algorithm>
#include <exception>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "content/UXScriptSteps.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "features/analytics/Stats.h"
#include "features/tutorials/TutorialGesture.h"
#include "features/tutorials/UXScriptManager.h"
#include "player/commands/CompleteFTUEScriptCommand.h"
#include "player/ports/ISimulationManager.h"
#include "services/trace/Trace.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

// Null when no UI manager is installed, so callers check it. It is looked up again for each use
// and not stored in the driver.
const FTUEUIBindings* Layer() {
  const UIManager* ui = UIManager::Installed();
  return ui != nullptr ? &ui->FTUE() : nullptr;
}

// Accepts null, so optional parts of the layer can be passed unchecked, and leaves a node alone
// that is already in the wanted state.
void SetActive(Engine::Node* node, bool active) {
  if (node != nullptr && node->ActiveSelf() != active) node->SetActive(active);
}

// The group is added to the underlay on first use, so the layer need not be set up with one.
Engine::CanvasGroup* UnderlayGroup(const FTUEUIBindings& layer) {
  return layer.ClickCatch != nullptr ? &layer.ClickCatch->GetOrAddComponent<Engine::CanvasGroup>() : nullptr;
}

void SetPersistence(bool enabled) {
  if (ISimulationManager* simulation = ServiceLocator::SimulationManager()) simulation->SetPersistenceEnabled(enabled);
}

}  // namespace

UXScriptDriver* UXScriptDriver::Create(const game::EntityTemplate& et, UXScriptManager& manager) {
  const FTUEUIBindings* layer = Layer();
  Engine::Node& node = Engine::Node::Create("ActiveTutorial", layer != nullptr ? layer->BaseCanvas : nullptr);
  auto& driver = node.AddComponent<UXScriptDriver>();
  // Must be set before Init, which runs the first step and may need the manager for it. If all
  // states are skipped, the script even completes inside Init, before the caller receives the
  // pointer.
  driver.manager_ = &manager;
  driver.Init(et);
  return &driver;
}

void UXScriptDriver::Init(const game::EntityTemplate& script) {
  scriptET_ = &script;
  scriptConfiguration_ = &script.components().uxscript();
  log_->Debug("Starting FTUE script " + ScriptName());
  // The overlays and the underlay live on the first-time layer.
  if (const FTUEUIBindings* layer = Layer()) SetActive(layer->BaseCanvas, true);
  // Switched off before the first step runs. OnScriptComplete reads the same flag to switch it
  // back on, so both ends must test it alike.
  if (scriptConfiguration_->suspend_persistence()) SetPersistence(false);
  currentStateIndex_ = 0;
  StepState();
}

std::string UXScriptDriver::ScriptName() const { return scriptET_ != nullptr ? ET::GetName(scriptET_) : ""; }

// Starts the first state from currentStateIndex_ on that is not skipped, or completes the script.
// With three states of which the first and last are skipped, it starts at index 1; when called
// again with index 2 it moves on to 3 and completes.
void UXScriptDriver::StepState() {
  currentState_ = nullptr;
  const auto& states = scriptConfiguration_->states();
  while (currentStateIndex_ < states.size() && game::IsSkipped(states[currentStateIndex_])) ++currentStateIndex_;
  if (currentStateIndex_ >= states.size()) {
    OnScriptComplete();
    return;
  }
  currentState_ = &states[currentStateIndex_];
  currentActionIndex_ = 0;
  StepAction();
}

void UXScriptDriver::StepAction() {
  if (hasCompleted_) return;
  // Counts the action being left, so this has to come before currentAction_ is cleared. On the
  // script's first step there is none, and nothing is counted.
  if (currentAction_ != nullptr && !currentAction_->stats_tag().empty()) {
    Stats::Count(StatsAction::ftue_complete,
                 {{StatsProp::name, ScriptName()}, {StatsProp::clazz, currentAction_->stats_tag()}});
    Services::Trace::Trace::Log(ScriptName() + " - " + currentAction_->stats_tag());
  }
  // Cleared together, so that during the next action's delay no call can reach the behaviour or
  // criterion of the one before.
  currentAction_ = nullptr;
  currScriptActionImpl_ = nullptr;
  currScriptActionAdvanceCriteria_ = nullptr;
  const auto& actions = currentState_->actions();
  while (currentActionIndex_ < actions.size() && game::IsSkipped(actions[currentActionIndex_])) ++currentActionIndex_;
  if (currentActionIndex_ >= actions.size()) {
    // The state is used up, or had nothing to run. StepState sets the action index back to 0 and
    // calls this method again, so empty states are passed over.
    ++currentStateIndex_;
    StepState();
    return;
  }
  currentAction_ = &actions[currentActionIndex_];
  Common::TaskExtensions::WrapErrors(StartAction(*currentAction_));
}

Engine::Task<void> UXScriptDriver::StartAction(const game::UXScriptAction& action) {
  // Say an action takes serial 1 and waits, and the script is advanced meanwhile: the next action
  // takes serial 2, and the first start wakes, finds 1 unequal to 2 and stops.
  const std::uint64_t serial = ++actionSerial_;
  if (action.delay_ms() > 0) {
    // The driver's node may be destroyed during the wait, so the reference is tested before any
    // member is read.
    const Engine::Ref<UXScriptDriver> self(this);
    co_await Engine::Delay(action.delay_ms());
    // A completed or moved-on driver drops the late start.
    if (!self || hasCompleted_ || serial != actionSerial_) co_return;
  }
  ShowUnderlay(action);
  currScriptActionImpl_ = &manager_->ExtractAction(action);
  currScriptActionAdvanceCriteria_ = manager_->ExtractAdvancementCriteria(action);
  currScriptActionImpl_->Begin(*this, *scriptET_, action);
  pendingHighlights_.clear();
  HighlightRelevantItems(action);
  // Watching begins last, when the behaviour has started and the highlights are up. A criterion
  // that is met at once then advances a fully set up action, and AdvanceScript can undo all of it.
  if (currScriptActionAdvanceCriteria_ != nullptr) {
    currScriptActionAdvanceCriteria_->BeginWatch(*this, *scriptET_, action, *currScriptActionImpl_);
  } else {
    AdvanceScript();
  }
}

void UXScriptDriver::ShowUnderlay(const game::UXScriptAction& action) {
  const FTUEUIBindings* layer = Layer();
  Engine::CanvasGroup* group = layer != nullptr ? UnderlayGroup(*layer) : nullptr;
  if (group == nullptr) return;
  const bool shown = layer->ClickCatch->ActiveSelf();
  // The script gives transparency and the group wants opacity: 0.25 becomes an alpha of 0.75.
  const float target = 1.0F - action.underlay_transparency();
  if (action.show_underlay()) {
    // A fade-out may still be running. Left alone, it would go on lowering the alpha and then
    // switch the underlay off under the new action.
    clickCatchTween_.Kill();
    group->blocksRaycasts = true;
    // Between two actions that both want the underlay the alpha is set directly, without a new
    // fade. An underlay still fading out is active and counts as shown too.
    if (shown) {
      group->alpha = target;
      return;
    }
    layer->ClickCatch->SetActive(true);
    group->alpha = 0;
    clickCatchTween_ = Engine::PropertyTweens::Fade(*group, target, UnderlayFadeSeconds);
  } else if (shown) {
    HideClickCatchIfNecessary();
  }
}

// Ends the current action and starts the next. The behaviour is told first, then the highlights
// are undone, and only then does the index move. Clearing the pending list keeps OnUpdate from
// highlighting elements for an action that is over.
void UXScriptDriver::AdvanceScript() {
  if (hasCompleted_) return;
  if (currScriptActionImpl_ != nullptr) currScriptActionImpl_->OnActionMarkedComplete();
  pendingHighlights_.clear();
  ClearHighlightedElements();
  ++currentActionIndex_;
  StepAction();
}

void UXScriptDriver::CriteriaAchieved(IAdvancementCriteria& /*crit*/) { AdvanceScript(); }

void UXScriptDriver::ForceComplete() {
  if (hasCompleted_) return;
  if (currScriptActionImpl_ != nullptr) currScriptActionImpl_->OnActionMarkedComplete();
  // The interrupted action's tag is not counted.
  currentAction_ = nullptr;
  // The criterion is still set at this point, so OnScriptComplete can end its watch.
  OnScriptComplete();
}

void UXScriptDriver::HighlightRelevantItems(const game::UXScriptAction& action) {
  for (const game::UXHighlightElement& element : action.highlight_elements()) {
    if (!DoHighlight(element)) pendingHighlights_.push_back(element);
  }
}

// Reports whether the element was found; false keeps it pending. Types other than SimpleGameObject
// give false. The spotlight is refreshed either way, so that it matches the items highlighted so
// far.
bool UXScriptDriver::DoHighlight(const game::UXHighlightElement& element) {
  const bool highlighted = element.highlight_type() == game::SimpleGameObject && HighlightSimpleGameObject(element);
  PresentSpotlight(element);
  return highlighted;
}

// Shows either the plain highlight container or the spotlight stage, not both, and neither while
// nothing is highlighted. Only the first highlighted item shapes the spotlight.
void UXScriptDriver::PresentSpotlight(const game::UXHighlightElement& element) {
  const FTUEUIBindings* layer = Layer();
  if (layer == nullptr) return;
  const bool any = !highlightedItems_.empty();
  if (!element.use_spotlight()) {
    SetActive(layer->HighlightContainer, any);
    SetActive(layer->SpotlightStage, false);
    return;
  }
  SetActive(layer->HighlightContainer, false);
  SetActive(layer->SpotlightStage, any);
  if (!any || layer->SpotlightRect == nullptr) return;
  UXHighlightableElement* first = highlightedItems_.front().HighlightedElement.Get();
  if (first == nullptr || first->Rect() == nullptr) return;
  Engine::RectTransform& spot = layer->SpotlightRect->Rect();
  // The hole's pivot is its middle: it goes on the element's middle, not on the element's own pivot.
  spot.SetWorldPosition(first->Rect()->WorldCentre());
  // The corners are converted to the hole's own space before measuring, so a difference in scale
  // between the two does not distort the size. Corners at x -150 and 150 and y -40 and 40 give a
  // hole of 300 by 80.
  const auto corners = first->Rect()->GetWorldCorners();
  const Engine::Mat4 toLocal = spot.WorldToLocal();
  const Engine::Vec3 bottomLeft = toLocal.MultiplyPoint(corners[0]);
  const Engine::Vec3 topLeft = toLocal.MultiplyPoint(corners[1]);
  const Engine::Vec3 topRight = toLocal.MultiplyPoint(corners[2]);
  const float width = topRight.x - bottomLeft.x;
  const float height = topLeft.y - bottomLeft.y;
  spot.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
  spot.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
  // These bands follow the hole's width, so they must be resized whenever it is.
  for (Engine::Node* band : layer->SpotlightTopBottom) {
    if (band != nullptr) band->Rect().SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, width);
  }
  if (layer->SpotlightImage != nullptr) {
    layer->SpotlightImage->SetRaycastTarget(first->RaycastSpotlight);
    layer->SpotlightImage->SetColor(first->SpotlightEdgeColor);
  }
  for (Engine::Image* edge : layer->SpotlightEdgeImages) {
    if (edge != nullptr) edge->SetColor(first->SpotlightEdgeColor);
  }
}

bool UXScriptDriver::HighlightSimpleGameObject(const game::UXHighlightElement& element) {
  UIManager* ui = UIManager::Installed();
  if (ui == nullptr) return false;
  // Several elements can answer to one name, and all of them are highlighted.
  const std::vector<UXHighlightableElement*> found = ui->GetHighlightableElements(element.name(), false);
  if (found.empty()) return false;
  for (UXHighlightableElement* each : found) HighlightSingleObject(*each);
  return true;
}

// Lifts one element into view and records in an item what ClearHighlightedElements needs to put it
// back. Each old value must be read before it is changed, above all the parent and sibling index,
// which are lost once the node moves.
void UXScriptDriver::HighlightSingleObject(UXHighlightableElement& element) {
  Engine::Node& node = element.GetNode();
  UXScriptHighlightedItem item;
  item.HighlightedGO = &node;
  item.HighlightedElement = &element;
  item.OriginalParent = node.Parent();
  item.OriginalSiblingIndex = node.SiblingIndex();
  for (const Engine::Ref<Engine::Canvas>& canvas : element.Canvases) {
    if (!canvas) continue;
    item.PromotedCanvases.emplace_back(canvas, canvas->sortingLayerName);
    canvas->sortingLayerName = FTUEContentsSortingLayer;
  }
  for (const Engine::Ref<Engine::Node>& toggled : element.ToggledHighlightObjects) {
    if (!toggled) continue;
    item.ToggledGameObjects.emplace_back(toggled, toggled->ActiveSelf());
    toggled->SetActive(true);
  }
  const FTUEUIBindings* layer = Layer();
  if (element.CloneElement && layer != nullptr && layer->HighlightStage != nullptr && node.Parent() != nullptr) {
    // The clone takes the node's old index. For a node at 2, the clone goes to 2 and pushes the
    // node to 3; once the node leaves for the stage, the other siblings stand where they were.
    Engine::Node& clone = Engine::Node::Clone(node, node.Parent());
    clone.SetSiblingIndex(item.OriginalSiblingIndex);
    // The clone keeps the layout's place; it must not answer for the key.
    if (auto* mark = clone.GetComponent<UXHighlightableElement>()) mark->UnRegister();
    item.ClonedGO = &clone;
    node.SetParent(layer->HighlightStage, true);
  }
  for (TutorialGesture* gesture : node.GetComponentsInChildren<TutorialGesture>()) gesture->GetNode().SetActive(false);
  highlightedItems_.push_back(std::move(item));
}

// Puts back what HighlightSingleObject changed and empties the list. Objects can disappear while a
// step runs, so each reference is tested first. Canvas layers and toggled nodes are restored even
// when there is no UI layer.
void UXScriptDriver::ClearHighlightedElements() {
  const FTUEUIBindings* layer = Layer();
  for (UXScriptHighlightedItem& item : highlightedItems_) {
    Engine::Node* node = item.HighlightedGO.Get();
    UXHighlightableElement* element = item.HighlightedElement.Get();
    if (node != nullptr && element != nullptr && element->CloneElement && layer != nullptr &&
        node->Parent() == layer->HighlightStage) {
      // The clone must be gone before the sibling index is set, as it still holds that place among
      // the parent's children.
      if (Engine::Node* clone = item.ClonedGO.Get()) Engine::Object::DestroyImmediate(clone);
      node->SetParent(item.OriginalParent.Get(), true);
      node->SetSiblingIndex(item.OriginalSiblingIndex);
    }
    for (auto& [canvas, sortingLayer] : item.PromotedCanvases) {
      if (canvas) canvas->sortingLayerName = sortingLayer;
    }
    for (auto& [toggled, wasActive] : item.ToggledGameObjects) {
      if (toggled) toggled->SetActive(wasActive);
    }
  }
  if (layer != nullptr) {
    SetActive(layer->SpotlightStage, false);
    SetActive(layer->HighlightContainer, true);
  }
  highlightedItems_.clear();
}

void UXScriptDriver::OnUpdate() {
  if (hasCompleted_) return;
  if (!pendingHighlights_.empty()) {
    // The loop reads a copy while the failures gather in a new list, so an element that is found
    // is highlighted once and then dropped.
    scratchList_ = pendingHighlights_;
    std::vector<game::UXHighlightElement> stillPending;
    for (const game::UXHighlightElement& element : scratchList_) {
      if (!DoHighlight(element)) stillPending.push_back(element);
    }
    pendingHighlights_ = std::move(stillPending);
  }
  UpdateDebugText();
}

void UXScriptDriver::UpdateDebugText() {
  const FTUEUIBindings* layer = Layer();
  if (manager_ == nullptr || !manager_->FTUEDebugEnabled() || layer == nullptr || layer->FTUEDebugText == nullptr)
    return;
  // A script named "intro" that runs an overlay as the first action of its second state shows
  // "intro - 1:0 - UXScriptActionTutorialOverlay". During a delay the last part is absent.
  std::string text =
      ScriptName() + " - " + std::to_string(currentStateIndex_) + ":" + std::to_string(currentActionIndex_);
  if (currScriptActionImpl_ != nullptr) text += std::string(" - ") + currScriptActionImpl_->MessageName();
  SetActive(&layer->FTUEDebugText->GetNode(), true);
  layer->FTUEDebugText->SetText(text);
}

void UXScriptDriver::HideClickCatchIfNecessary() {
  const FTUEUIBindings* layer = Layer();
  Engine::CanvasGroup* group = layer != nullptr ? UnderlayGroup(*layer) : nullptr;
  if (group == nullptr || !layer->ClickCatch->ActiveSelf()) return;
  // Stops a fade-in that is still running, so that two tweens do not drive the same alpha.
  clickCatchTween_.Kill();
  Engine::Node* underlay = layer->ClickCatch;
  // Fading out, it no longer stands between the player and the screen.
  group->blocksRaycasts = false;
  clickCatchTween_ = Engine::PropertyTweens::Fade(*group, 0, UnderlayFadeSeconds);
  // The callback holds a reference to the underlay and not to the driver, and tests it, because
  // the node may be gone when the fade ends.
  clickCatchTween_.OnComplete([underlay = Engine::Ref<Engine::Node>(underlay)] {
    if (underlay) underlay->SetActive(false);
  });
}

void UXScriptDriver::OnScriptComplete() {
  if (hasCompleted_) return;
  // Set before anything else, so a call that comes back in from the steps below returns at once.
  // Raising the serial also cancels a start that is still waiting for its delay.
  hasCompleted_ = true;
  ++actionSerial_;
  log_->Debug("Completed FTUE script " + ScriptName());
  if (const FTUEUIBindings* layer = Layer(); layer != nullptr && layer->FTUEDebugText != nullptr)
    SetActive(&layer->FTUEDebugText->GetNode(), false);
  // Comes before the completion command is queued, so that command is issued with persistence on
  // again.
  if (scriptConfiguration_->suspend_persistence()) SetPersistence(true);
  ClearHighlightedElements();
  HideClickCatchIfNecessary();
  if (ISimulationManager* simulation = ServiceLocator::SimulationManager())
    Common::TaskExtensions::WrapErrors(simulation->EnqueueCommand(CompleteFTUEScriptCommand::Create(*scriptET_)));
  // Null after DetachFromManager; the script then finishes without reporting back.
  if (manager_ != nullptr) manager_->OnScriptCompleted(*scriptET_);
  if (currScriptActionAdvanceCriteria_ != nullptr) {
    currScriptActionAdvanceCriteria_->EndWatch();
    currScriptActionAdvanceCriteria_ = nullptr;
  }
  // Kept last, because this node carries the driver itself and the steps above still use its
  // members.
  Engine::Object::Destroy(&GetNode());
}

}  // namespace Vevidu::Game
