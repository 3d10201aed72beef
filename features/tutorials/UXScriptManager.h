#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Logger.h"
#include "engine/scene/Ref.h"
#include "features/tutorials/IUXScriptAction.h"
#include "game/events/content_ux_scripts.pb.h"
#include "game/templates/content.pb.h"
#include "ui/core/IUXScriptManager.h"

namespace Vevidu::Game {

class UXScriptDriver;

// The registry and starter of the tutorial scripts of the active series.
// Init indexes them once by the contexts they may start in; at most one runs
// at a time, through its driver, and a script the player completed never
// starts again. The behaviours of the action records are made on first use
// and kept for the manager's life.
class UXScriptManager : public IUXScriptManager {
 public:
  // With simulatorBuild set no script ever starts; with ftueDebugEnabled
  // the driver labels the running step.
  explicit UXScriptManager(bool simulatorBuild = false, bool ftueDebugEnabled = false);
  ~UXScriptManager() override;
  UXScriptManager(const UXScriptManager&) = delete;
  UXScriptManager& operator=(const UXScriptManager&) = delete;

  void Init();
  bool FTUEDebugEnabled() const { return ftueDebugEnabled_; }

  bool LookForAndStartScripts(game::UxScriptContext context, std::int32_t contextParamInt = -1,
                              const std::string& contextParamStr = "", std::int32_t contextParamInt2 = -1) override;
  bool CanStartUxScript(const game::EntityTemplate& et, std::int32_t contextParamInt,
                        const std::string& contextParamStr, std::int32_t contextParamInt2) const;
  void BeginUXScript(const game::EntityTemplate& et);
  const game::UxScriptComponent* Peek(game::UxScriptContext context, std::int32_t contextParamInt = -1,
                                      const std::string& contextParamStr = "",
                                      std::int32_t contextParamInt2 = -1) const;
  bool HasUpcomingScript(game::UxScriptContext context, std::int32_t contextParamInt = -1,
                         const std::string& contextParamStr = "", std::int32_t contextParamInt2 = -1) const;
  bool IsUXScriptComplete(const game::EntityTemplate& et) const override;
  bool IsScriptActive() const override { return activeScript_ != nullptr; }
  const game::EntityTemplate* ActiveScript() const override { return activeScript_; }
  // Null also while the running script's driver has already completed.
  UXScriptDriver* ActiveDriver() const;
  void OnScriptCompleted(const game::EntityTemplate& et);
  // Ends the running script as if it had run to its end; nothing without one.
  void ForceCompleteCurrentScript();

  // The behaviour of the record's action; throws for an empty or
  // behaviourless one (a content fault the driver's start logs).
  IUXScriptAction& ExtractAction(const game::UXScriptAction& action);
  // Null when the record has no criterion.
  IAdvancementCriteria* ExtractAdvancementCriteria(const game::UXScriptAction& action);

  // The scripts indexed under a context, in index order.
  std::vector<const game::EntityTemplate*> ScriptsFor(game::UxScriptContext context) const;

 private:
  const game::EntityTemplate* FirstStartable(game::UxScriptContext context, std::int32_t contextParamInt,
                                             const std::string& contextParamStr, std::int32_t contextParamInt2) const;

  bool simulatorBuild_;
  bool ftueDebugEnabled_;
  std::map<game::UxScriptContext, std::vector<const game::EntityTemplate*>> relevantUXScriptsByContext_;
  const game::EntityTemplate* activeScript_ = nullptr;
  Engine::Ref<UXScriptDriver> activeDriver_;
  std::unordered_map<const void*, std::unique_ptr<IUXScriptAction>> actions_;
  std::unordered_map<const void*, std::unique_ptr<IAdvancementCriteria>> criteria_;
  Engine::Logger& log_;
};

}  // namespace Vevidu::Game
