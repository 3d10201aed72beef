#pragma once

#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Ref.h"
#include "features/tutorials/IUXScriptAction.h"

namespace Vevidu::Game {

// The arguments every action behaviour keeps from its last Begin.
class UXScriptActionBase : public IUXScriptAction {
 public:
  void Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
             const game::UXScriptAction& actionConfig) override;
  void OnActionMarkedComplete() override {}

 protected:
  UXScriptDriver* driver_ = nullptr;
  const game::EntityTemplate* containingET_ = nullptr;
  const game::UXScriptAction* action_ = nullptr;
};

// The word-board kinds (lock word, game input, hold, board piece, coin
// spray): no word board plays here, so they only keep their arguments; the
// step still shows its underlay and highlights and waits for its criterion.
class UXScriptStoredAction : public UXScriptActionBase {
 public:
  explicit UXScriptStoredAction(const char* messageName) : messageName_(messageName) {}
  const char* MessageName() const override { return messageName_; }

 private:
  const char* messageName_;
};

class TutorialOverlay;

// Shows a tutorial overlay for its step and hides it when the step ends.
class UXScriptActionTutorialOverlay : public UXScriptActionBase {
 public:
  void Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
             const game::UXScriptAction& actionConfig) override;
  void OnActionMarkedComplete() override;
  const char* MessageName() const override { return "UXScriptActionTutorialOverlay"; }

 private:
  Engine::Task<void> LoadAndRender();

  Engine::Ref<TutorialOverlay> overlay_;
};

// Stops the lobby carousel on an item type and, 250 ms later, raises
// CarouselLocked, with or without a carousel to stop.
class UXScriptActionLockCarousel : public UXScriptActionBase {
 public:
  static constexpr int EventDelayMs = 250;

  void Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
             const game::UXScriptAction& actionConfig) override;
  const char* MessageName() const override { return "UXScriptActionLockCarousel"; }

 private:
  static Engine::Task<void> DelayViewEvent();
};

// Goes back to the lobby and opens the tab of that exact name, if any.
class UXScriptActionShowHomeTab : public UXScriptActionBase {
 public:
  static constexpr const char* LobbyScreenId = "Lobby";

  void Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
             const game::UXScriptAction& actionConfig) override;
  const char* MessageName() const override { return "UXScriptActionShowHomeTab"; }

 private:
  static Engine::Task<void> ShowHomeTab(std::string tabName);
};

// Opens the single-time reward dialog, which pays when the player closes it.
class UXScriptActionSingletimeReward : public UXScriptActionBase {
 public:
  void Begin(UXScriptDriver& driver, const game::EntityTemplate& containingET,
             const game::UXScriptAction& actionConfig) override;
  const char* MessageName() const override { return "UXScriptActionSingletimeReward"; }
};

}  // namespace Vevidu::Game
