/*
 * Answers checks for the current player by looking up player and requirement manager afresh on
 * each call and handing the list or set to the manager with a time chosen by At. The two direct
 * checks settle empty input first, so it passes without any lookup or log line. ForCurrentPlayer
 * instead binds player, manager and time into one check object, or binds Unbound when either is
 * missing.
 */
#include "content/requirements/RequirementChecks.h"

#include <cstdint>
#include <optional>

#include "common/hub/GameState.h"
#include "common/hub/GameTime.h"
#include "common/hub/ServiceLocator.h"
#include "content/IPlayer.h"
#include "engine/core/Logger.h"
#include "schema/game/templates/IGetRequirementsValue.h"

namespace Vevidu::Game {
namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.RequirementChecks"); }

// The current player and the requirement manager, or null (logged) when either is missing.
IRequirementManager* Evaluator(IPlayer*& player) {
  player = Vevidu::Game::GameState::PlayerAsIPlayer();
  IRequirementManager* requirements = Vevidu::Game::ServiceLocator::Requirements();
  // Tested separately, so that both lines are logged when both are missing.
  if (player == nullptr) Log().Error("Cannot check requirements without a current player");
  if (requirements == nullptr) Log().Error("Cannot check requirements without a requirement manager");
  // A result that is not null guarantees that `player` is set, which lets the callers dereference
  // it after testing the result alone.
  return player == nullptr ? nullptr : requirements;
}

Common::DateTime TimeOf(const IPlayer& player, RequirementChecks::At at) {
  return at == RequirementChecks::At::CommandTime ? player.CommandTime() : Vevidu::Game::GameTime::Now();
}

// Stands in for the evaluator while there is none to bind: every list it is
// given is logged as the checks above log it, and fails. It keeps no state.
class Unbound final : public IRequirementManager, public IGetRequirementsValue {
 public:
  std::optional<std::int32_t> GenericGetCurrentRequirementsValue(const game::Requirement&, const Common::DateTime&,
                                                                 IGetRequirementsValue&) override {
    return std::nullopt;
  }
  RequirementResult CheckRequirements(const RequirementList& requirements, IGetRequirementsValue&,
                                      const Common::DateTime&) override {
    IPlayer* player = nullptr;
    // Called for its log lines alone; the result is not used.
    Evaluator(player);
    return requirements.empty() ? RequirementResult::Success() : RequirementResult::Failure(&requirements[0]);
  }
  std::int32_t GetCurrentRequirementsValue(const game::Requirement&, const Common::DateTime&) override { return 0; }
};

bool IsEmpty(const game::RequirementSet* set) {
  // Only these two lists count: a set holding nothing but cost requirements is empty here and
  // passes without a player.
  return set == nullptr || (set->visible().empty() && set->unlock().empty());
}

}  // namespace

bool RequirementChecks::CheckVisibleAndUnlocked(const game::RequirementSet* set, At at) {
  if (IsEmpty(set)) return true;
  IPlayer* player = nullptr;
  IRequirementManager* requirements = Evaluator(player);
  if (requirements == nullptr) return false;
  return static_cast<bool>(requirements->CheckVisibleAndUnlocked(set, *player, TimeOf(*player, at)));
}

bool RequirementChecks::CheckRequirements(const IRequirementManager::RequirementList& list, At at) {
  if (list.empty()) return true;
  IPlayer* player = nullptr;
  IRequirementManager* requirements = Evaluator(player);
  if (requirements == nullptr) return false;
  return static_cast<bool>(requirements->CheckRequirements(list, *player, TimeOf(*player, at)));
}

game::RequirementCheck RequirementChecks::ForCurrentPlayer(At at) {
  IPlayer* player = Vevidu::Game::GameState::PlayerAsIPlayer();
  IRequirementManager* requirements = Vevidu::Game::ServiceLocator::Requirements();
  if (player != nullptr && requirements != nullptr) {
    return game::RequirementCheck(requirements, *player, TimeOf(*player, at));
  }
  // Static because the returned check is given its address and may be used after this function
  // ends; having no state, one instance serves all calls.
  static Unbound unbound;
  // Unbound ignores the time, so a default value will do.
  return game::RequirementCheck(&unbound, unbound, Common::DateTime());
}

}  // namespace Vevidu::Game
