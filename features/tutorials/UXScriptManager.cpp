/*
 * Indexes the tutorial scripts by start context, picks the first one whose conditions hold and
 * runs it through a driver. Init has to run before a lookup, as an empty index starts nothing. A
 * start goes from LookForAndStartScripts through FirstStartable and CanStartUxScript to
 * BeginUXScript, which creates the driver, and the end arrives in OnScriptCompleted. Between the
 * two, activeScript_ is what blocks a second start by lookup. ExtractAction and
 * ExtractAdvancementCriteria hand out behaviours cached per content record.
 */
#include "features/tutorials/UXScriptManager.h"

#include <stdexcept>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "features/analytics/Stats.h"
#include "features/tutorials/UXScriptActions.h"
#include "features/tutorials/UXScriptDriver.h"
#include "features/tutorials/UXScriptViewEventCriteria.h"
#include "player/Player.h"
#include "player/rules/RequirementManager.h"
#include "player/rules/ViewRequirementsManager.h"
#include "schema/game/events/UxScriptComponent.h"
#include "schema/game/player/GlobalTuningComponent.h"

namespace Vevidu::Game {
namespace {

// Gives null for a template without a script, which callers have to test. The pointer leads into
// the template and lives no longer than it.
const game::UxScriptComponent* ScriptOf(const game::EntityTemplate& et) {
  return et.components().has_uxscript() ? &et.components().uxscript() : nullptr;
}

// Some actions have a class of their own; the others share UXScriptStoredAction and are told apart
// by the name passed in. There is no default label, so a case value not listed here leaves the
// switch and ends in the last throw, as an unset action does.
std::unique_ptr<IUXScriptAction> MakeAction(const game::UXScriptAction& action) {
  switch (action.Action_case()) {
    case game::UXScriptAction::kTutorialOverlay: return std::make_unique<UXScriptActionTutorialOverlay>();
    case game::UXScriptAction::kLockCarousel: return std::make_unique<UXScriptActionLockCarousel>();
    case game::UXScriptAction::kShowHomeTab: return std::make_unique<UXScriptActionShowHomeTab>();
    case game::UXScriptAction::kSingleTimeReward: return std::make_unique<UXScriptActionSingletimeReward>();
    case game::UXScriptAction::kLockWord: return std::make_unique<UXScriptStoredAction>("UXScriptActionSetLockWord");
    case game::UXScriptAction::kGameInput:
      return std::make_unique<UXScriptStoredAction>("UXScriptActionToggleGameInput");
    case game::UXScriptAction::kHold: return std::make_unique<UXScriptStoredAction>("UXScriptActionHold");
    case game::UXScriptAction::kMoveBoardPiece:
      return std::make_unique<UXScriptStoredAction>("UXScriptActionMoveMapBoardPiece");
    case game::UXScriptAction::kApplyCoinSpray:
      return std::make_unique<UXScriptStoredAction>("UXScriptActionApplyCoinSpray");
    case game::UXScriptAction::kShowDailyChallengeIntro:
      throw std::runtime_error("UXScriptActionShowDailyChallengeIntro has no UX script action behaviour");
    case game::UXScriptAction::ACTION_NOT_SET: break;
  }
  throw std::runtime_error("UX script action holds no action");
}

}  // namespace

UXScriptManager::UXScriptManager(bool simulatorBuild, bool ftueDebugEnabled)
    : simulatorBuild_(simulatorBuild),
      ftueDebugEnabled_(ftueDebugEnabled),
      log_(Engine::Logger::Get("Vevidu.Game.UXScriptManager")) {}

UXScriptManager::~UXScriptManager() {
  // A driver left running must not call back into a manager that is gone.
  if (UXScriptDriver* driver = activeDriver_.Get()) driver->DetachFromManager();
}

// Without a player the index stays empty and zero is logged. Templates are appended, so a second
// call would list each script twice. The count is of scripts, not index entries: a script with two
// contexts adds two entries but counts once.
void UXScriptManager::Init() {
  Player* player = GameState::Player();
  int count = 0;
  if (player != nullptr) {
    const game::GlobalTuningComponent& tuning = player->Tuning();
    for (const game::EntityTemplate* et : player->GetEntityTemplatesByTag(game::UXScript, true)) {
      const game::UxScriptComponent* script = ScriptOf(*et);
      if (script == nullptr || !game::IsActiveUxScriptSeries(tuning, script->series_id())) continue;
      for (const game::UxScriptComponentContext& context : script->contexts())
        relevantUXScriptsByContext_[context.context()].push_back(et);
      ++count;
    }
  }
  log_.Info("Initialized ux script manager - " + std::to_string(count) + " scripts loaded");
}

std::vector<const game::EntityTemplate*> UXScriptManager::ScriptsFor(game::UxScriptContext context) const {
  const auto found = relevantUXScriptsByContext_.find(context);
  return found != relevantUXScriptsByContext_.end() ? found->second : std::vector<const game::EntityTemplate*>{};
}

// Scripts are tried in index order, so when several could start, the one indexed first wins.
const game::EntityTemplate* UXScriptManager::FirstStartable(game::UxScriptContext context, std::int32_t contextParamInt,
                                                            const std::string& contextParamStr,
                                                            std::int32_t contextParamInt2) const {
  if (simulatorBuild_) return nullptr;
  const auto found = relevantUXScriptsByContext_.find(context);
  if (found == relevantUXScriptsByContext_.end()) return nullptr;
  for (const game::EntityTemplate* et : found->second) {
    if (CanStartUxScript(*et, contextParamInt, contextParamStr, contextParamInt2)) return et;
  }
  return nullptr;
}

bool UXScriptManager::LookForAndStartScripts(game::UxScriptContext context, std::int32_t contextParamInt,
                                             const std::string& contextParamStr, std::int32_t contextParamInt2) {
  if (IsScriptActive()) return false;
  const game::EntityTemplate* et = FirstStartable(context, contextParamInt, contextParamStr, contextParamInt2);
  if (et == nullptr) return false;
  BeginUXScript(*et);
  return true;
}

// Tells whether this script's own conditions hold; a running script and the simulator setting are
// checked by the callers. A missing player or requirement manager counts as a refusal, not as a
// pass.
bool UXScriptManager::CanStartUxScript(const game::EntityTemplate& et, std::int32_t contextParamInt,
                                       const std::string& contextParamStr, std::int32_t contextParamInt2) const {
  const game::UxScriptComponent* script = ScriptOf(et);
  Player* player = GameState::Player();
  if (script == nullptr || player == nullptr || IsUXScriptComplete(et)) return false;
  if (!game::MatchesContext(*script, contextParamInt, contextParamStr, contextParamInt2)) return false;
  // Read once, so all requirement checks below judge the same moment.
  const Common::DateTime now = GameTime::Now();
  RequirementManager* requirements = RequirementManager::Installed();
  if (requirements == nullptr) return false;
  if (!requirements->CheckVisibleAndUnlocked(&script->requirements(), *player, now).Successful) return false;
  // A script without view requirements can start even when no ViewRequirementsManager is
  // installed.
  if (!script->has_view_requirements()) return true;
  ViewRequirementsManager* view = ServiceLocator::ViewRequirements();
  if (view == nullptr) return false;
  if (!view->CheckVisibility(&script->view_requirements(), *player, now).Successful) return false;
  return view->CheckUnlock(&script->view_requirements(), *player, now).Successful;
}

void UXScriptManager::BeginUXScript(const game::EntityTemplate& et) {
  Stats::Count(StatsAction::ftue_start, {{StatsProp::entity_template_name, ET::GetName(&et)}});
  // Set before Create, because a script with nothing to run completes inside it and
  // OnScriptCompleted clears only the script it finds here. Set afterwards, the finished script
  // would stay active and block later starts.
  activeScript_ = &et;
  if (activeDriver_.Get() != nullptr) log_.Error("Active driver wasn't cleaned up");
  OnBeforeUXScriptBegin(et);
  UXScriptDriver* driver = UXScriptDriver::Create(et, *this);
  // A script with nothing to run has completed inside Create.
  activeDriver_ = driver != nullptr && !driver->HasCompleted() ? driver : nullptr;
}

// Answers which script LookForAndStartScripts would start now, without starting it; null while one
// is running.
const game::UxScriptComponent* UXScriptManager::Peek(game::UxScriptContext context, std::int32_t contextParamInt,
                                                     const std::string& contextParamStr,
                                                     std::int32_t contextParamInt2) const {
  if (IsScriptActive()) return nullptr;
  const game::EntityTemplate* et = FirstStartable(context, contextParamInt, contextParamStr, contextParamInt2);
  return et != nullptr ? ScriptOf(*et) : nullptr;
}

bool UXScriptManager::HasUpcomingScript(game::UxScriptContext context, std::int32_t contextParamInt,
                                        const std::string& contextParamStr, std::int32_t contextParamInt2) const {
  return Peek(context, contextParamInt, contextParamStr, contextParamInt2) != nullptr;
}

bool UXScriptManager::IsUXScriptComplete(const game::EntityTemplate& et) const {
  const Player* player = GameState::Player();
  return player != nullptr && player->IsUXScriptComplete(et);
}

UXScriptDriver* UXScriptManager::ActiveDriver() const {
  UXScriptDriver* driver = activeDriver_.Get();
  return driver != nullptr && !driver->HasCompleted() ? driver : nullptr;
}

// The end hook and the statistic go out while IsScriptActive is still true, so a lookup made from
// the hook starts nothing. Completion of a script other than the active one is counted but leaves
// the active one running.
void UXScriptManager::OnScriptCompleted(const game::EntityTemplate& et) {
  OnBeforeUXScriptEnded(et);
  Stats::Count(StatsAction::ftue_complete, {{StatsProp::entity_template_name, ET::GetName(&et)}});
  if (&et != activeScript_) return;
  activeScript_ = nullptr;
  activeDriver_ = nullptr;
}

void UXScriptManager::ForceCompleteCurrentScript() {
  UXScriptDriver* driver = ActiveDriver();
  if (driver == nullptr) return;
  // Nothing is cleared here: the driver's completion comes back through OnScriptCompleted, which
  // resets the active script.
  driver->ForceComplete();
}

// The cache is keyed by the record's address, so a copy of a record gets a behaviour of its own.
// If MakeAction throws, the slot stays empty and the next call tries again.
IUXScriptAction& UXScriptManager::ExtractAction(const game::UXScriptAction& action) {
  std::unique_ptr<IUXScriptAction>& slot = actions_[&action];
  if (!slot) slot = MakeAction(action);
  return *slot;
}

// The criteria object is made without the record's data, and one object serves the whole record,
// even when its view event lists several events.
IAdvancementCriteria* UXScriptManager::ExtractAdvancementCriteria(const game::UXScriptAction& action) {
  if (!action.has_view_event()) return nullptr;
  std::unique_ptr<IAdvancementCriteria>& slot = criteria_[&action];
  if (!slot) slot = std::make_unique<UXScriptViewEventCriteria>();
  return slot.get();
}

}  // namespace Vevidu::Game
