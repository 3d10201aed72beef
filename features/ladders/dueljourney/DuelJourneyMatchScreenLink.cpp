/*
 * Passes what the match screens ask of the journey on to the manager the service locator holds at
 * that moment. Without a manager the queries answer a default state, zero, false or an empty
 * string, and beginning a match answers false. The concede and out-of-lives dialogs open without
 * asking the manager.
 */
#include "features/ladders/dueljourney/DuelJourneyMatchScreenLink.h"

#include "common/hub/ServiceLocator.h"
#include "features/ladders/dueljourney/DuelJourneyConceedMatchDialog.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "features/ladders/dueljourney/DuelJourneyOutOfLivesDialog.h"

namespace Vevidu::Game {
namespace {

// Null when no journey service is registered and also when the registered one is another
// implementation, so callers test the result before using it.
DuelJourneyManager* Manager() { return dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()); }

}  // namespace

// The function-local static lives until the program exits, so the raw pointers handed over here
// outlast the screens; a repeated call installs the same object again.
void DuelJourneyMatchScreenLink::Install() {
  static DuelJourneyMatchScreenLink link;
  IDuelJourneyConcedeDialog::Install(&link);
  IDuelJourneyLadder::Install(&link);
}

Engine::Task<bool> DuelJourneyMatchScreenLink::Display() { return DuelJourneyConceedMatchDialog::Display(); }

// Every call overwrites state_, so a reference from an earlier call shows the new values too. Copy
// the state first to compare before and after.
const game::DuelJourneyLocalState& DuelJourneyMatchScreenLink::GetState() const {
  const DuelJourneyManager* manager = Manager();
  state_ = manager != nullptr ? manager->GetState() : game::DuelJourneyLocalState{};
  return state_;
}

std::int32_t DuelJourneyMatchScreenLink::GetTotalLives() const {
  const DuelJourneyManager* manager = Manager();
  return manager != nullptr ? manager->GetTotalLives() : 0;
}

// Asking for the count may generate the event's ladder, which is why the manager is not const
// here.
std::int32_t DuelJourneyMatchScreenLink::GetLevelCount() const {
  DuelJourneyManager* manager = Manager();
  return manager != nullptr ? static_cast<std::int32_t>(manager->GetLevels().size()) : 0;
}

bool DuelJourneyMatchScreenLink::CanClaimRewards() const {
  DuelJourneyManager* manager = Manager();
  return manager != nullptr && manager->CanClaimRewards();
}

std::string DuelJourneyMatchScreenLink::GetBossViewIcon() const {
  const DuelJourneyManager* manager = Manager();
  return manager != nullptr ? manager->GetBossCharacter().view_icon() : std::string{};
}

Engine::Task<bool> DuelJourneyMatchScreenLink::BeginDuelsJourneyMatch(std::int32_t levelIndex, bool winningDevGame,
                                                                      bool losingDevGame) {
  DuelJourneyManager* manager = Manager();
  if (manager == nullptr) co_return false;
  co_return co_await manager->BeginDuelsJourneyMatch(levelIndex, winningDevGame, losingDevGame);
}

Engine::Task<void> DuelJourneyMatchScreenLink::ClaimRewards(bool force) {
  DuelJourneyManager* manager = Manager();
  if (manager == nullptr) co_return;
  (void)co_await manager->ClaimRewards(force);
}

Engine::Task<void> DuelJourneyMatchScreenLink::DisplayOutOfLivesDialog() {
  (void)co_await DuelJourneyOutOfLivesDialog::Display();
}

}  // namespace Vevidu::Game
