#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/core/Logger.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "features/tutorials/IUXScriptAction.h"
#include "features/tutorials/UXScriptHighlightedItem.h"
#include "game/events/content_ux_scripts.pb.h"
#include "game/templates/content.pb.h"

namespace Vevidu::Game {

class UXScriptManager;
struct FTUEUIBindings;

// Runs one tutorial script from its first state to its completion on an
// object of its own, "ActiveTutorial": walks states and actions (passing
// over skipped ones), waits each action's delay, shows or hides the underlay,
// begins the action, highlights the elements it names and waits for its
// criterion or goes on at once. Completion records the script with a player
// command, gives back every highlight exactly and tells the manager; it
// happens once, and a completed driver counts as no driver.
class UXScriptDriver : public Engine::Component {
  ENGINE_COMPONENT(UXScriptDriver)
 public:
  static constexpr const char* FTUEContentsSortingLayer = "FTUE Contents";
  // Seconds of the underlay's fades.
  static constexpr float UnderlayFadeSeconds = 0.25F;

  static UXScriptDriver* Create(const game::EntityTemplate& et, UXScriptManager& manager);

  void AdvanceScript();
  void CriteriaAchieved(IAdvancementCriteria& crit);
  void ClearHighlightedElements();
  void ForceComplete();
  const std::vector<UXScriptHighlightedItem>& HighlightedItems() const { return highlightedItems_; }
  std::string ScriptName() const;
  bool HasCompleted() const { return hasCompleted_; }
  // The driver outlived its manager; it finishes without calling back.
  void DetachFromManager() { manager_ = nullptr; }
  const game::UXScriptAction* CurrentAction() const { return currentAction_; }
  // Where the script stands: the state and, within it, the action running.
  int CurrentStateIndex() const { return currentStateIndex_; }
  int CurrentActionIndex() const { return currentActionIndex_; }

 protected:
  void OnUpdate() override;

 private:
  void Init(const game::EntityTemplate& script);
  void StepState();
  void StepAction();
  Engine::Task<void> StartAction(const game::UXScriptAction& action);
  void ShowUnderlay(const game::UXScriptAction& action);
  void HighlightRelevantItems(const game::UXScriptAction& action);
  bool DoHighlight(const game::UXHighlightElement& element);
  bool HighlightSimpleGameObject(const game::UXHighlightElement& element);
  void HighlightSingleObject(UXHighlightableElement& element);
  void PresentSpotlight(const game::UXHighlightElement& element);
  void HideClickCatchIfNecessary();
  void OnScriptComplete();
  void UpdateDebugText();

  UXScriptManager* manager_ = nullptr;
  const game::EntityTemplate* scriptET_ = nullptr;
  const game::UxScriptComponent* scriptConfiguration_ = nullptr;
  int currentStateIndex_ = 0;
  const game::UXScriptState* currentState_ = nullptr;
  int currentActionIndex_ = 0;
  const game::UXScriptAction* currentAction_ = nullptr;
  IUXScriptAction* currScriptActionImpl_ = nullptr;
  IAdvancementCriteria* currScriptActionAdvanceCriteria_ = nullptr;
  Engine::Tween clickCatchTween_;
  std::vector<game::UXHighlightElement> pendingHighlights_;
  std::vector<UXScriptHighlightedItem> highlightedItems_;
  std::vector<game::UXHighlightElement> scratchList_;
  bool hasCompleted_ = false;
  // Each action start is numbered, so a start still waiting for its delay
  // after its action ended does nothing.
  std::uint64_t actionSerial_ = 0;
  Engine::Logger* log_ = &Engine::Logger::Get("Vevidu.Game.UXScriptDriver");
};

}  // namespace Vevidu::Game
