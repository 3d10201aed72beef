/*
 * Lets a caller ask whether a running match is to be given up, and answers through a task. Display
 * makes a promise, hands it to the dialog's parameters and returns its task; Show takes those
 * parameters up and draws the hearts. Both buttons end in Resolve, which sets the answer and
 * closes, conceding first waiting for the manager to handle the finished match.
 */
#include "features/ladders/dueljourney/DuelJourneyConceedMatchDialog.h"

#include <utility>

#include "common/TaskExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "features/ladders/dueljourney/DuelJourneyManager.h"
#include "ui/core/UIManager.h"
#include "ui/widgets/StateSwitch.h"

namespace Vevidu::Game {
namespace {

DuelJourneyManager* Manager() { return dynamic_cast<DuelJourneyManager*>(ServiceLocator::DuelJourney()); }

}  // namespace

DuelJourneyConceedMatchParams::DuelJourneyConceedMatchParams(std::shared_ptr<Engine::Promise<bool>> promise)
    : Promise(std::move(promise)) {
  AssetName = Asset;
}

Engine::Task<bool> DuelJourneyConceedMatchDialog::Display() {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  // Taken before the promise is moved into the parameters, after which the local pointer is null.
  Engine::Task<bool> closed = promise->GetTask();
  auto parameters = std::make_shared<DuelJourneyConceedMatchParams>(std::move(promise));
  if (UIManager* manager = UIManager::Installed()) manager->ShowDialog(std::move(parameters));
  return closed;
}

void DuelJourneyConceedMatchDialog::Show() {
  parameters_ = std::dynamic_pointer_cast<DuelJourneyConceedMatchParams>(BaseParameters());
  DuelJourneyManager* manager = Manager();
  if (!lifeHeartTemplate || manager == nullptr) return;
  Engine::Node& heart = lifeHeartTemplate->GetNode();
  if (heart.Parent() == nullptr) return;
  const game::DuelJourneyLocalState state = manager->GetState();
  // With 2 lives of 3 the copies are full, full, empty, and the second beats because 1 + 1 == 2;
  // with none left, nothing beats.
  for (std::int32_t i = 0; i < state.lives_total(); ++i) {
    Engine::Node& copy = Engine::Node::Clone(heart, heart.Parent());
    copy.GetComponent<StateSwitch>()->SetState(i < state.lives_left() ? "full" : "empty");
    // The heart that conceding takes is the one that beats.
    if (auto* beat = copy.GetComponentInChildren<Engine::Animator>(true)) beat->SetEnabled(i + 1 == state.lives_left());
    copy.SetActive(true);
  }
  heart.SetActive(false);
}

void DuelJourneyConceedMatchDialog::OnResumeClicked() {
  if (!conceding_) Resolve(false);
}

void DuelJourneyConceedMatchDialog::OnConceedClicked() {
  if (conceding_) return;
  conceding_ = true;
  Common::TaskExtensions::WrapErrors(BeginConceed());
}

Engine::Task<void> DuelJourneyConceedMatchDialog::BeginConceed() {
  // Awaited before Resolve, so the loss is handled before the caller gets its answer.
  if (DuelJourneyManager* manager = Manager()) co_await manager->HandleMatchComplete(false, false);
  Resolve(true);
}

void DuelJourneyConceedMatchDialog::Resolve(bool conceded) {
  // The exchange empties the promise, so a second call sets no second answer.
  if (parameters_ != nullptr && parameters_->Promise != nullptr)
    std::exchange(parameters_->Promise, nullptr)->TrySetResult(conceded);
  Close();
}

}  // namespace Vevidu::Game
