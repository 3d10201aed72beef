/*
 * Plays one fill of the piggy bank as an awaitable step. Play picks the filling or the full state
 * from the bank's amount, starts animation and sound under that same name, counts the event, then
 * waits on a promise that OnAnimationFinished completes.
 */
#include "features/shop/PiggyBankCelebrationAnimation.h"

#include <string>

#include "common/hub/ServiceLocator.h"
#include "engine/anim/Animator.h"
#include "features/analytics/Stats.h"
#include "features/store/piggybank/PiggyBankManager.h"
#include "ui/device/SoundManager.h"
#include "ui/widgets/TextLabel.h"

namespace Vevidu::Game {

bool PiggyBankCelebrationAnimation::FillWentIn(std::int32_t amount, std::int32_t amountPerFill,
                                               std::int32_t fillAmount) {
  // Expects the amount after the fill. With 100 a fill and 1,000 to be full, 1,000 gives 900
  // before it, so it went in; 1,100 gives 1,000, already full.
  return amount - amountPerFill < fillAmount;
}

Engine::Task<bool> PiggyBankCelebrationAnimation::Play() {
  PiggyBankManager* bank = ServiceLocator::PiggyBank();
  if (bank == nullptr) co_return false;
  const game::PiggyBankComponent& config = bank->GetComponent();
  if (amountLabel) amountLabel->SetText("+" + std::to_string(config.amount_per_fill()));
  const bool wentIn = FillWentIn(bank->GetState(nullptr).amount(), config.amount_per_fill(), config.fill_amount());
  const char* state = wentIn ? FillState : FullState;
  if (Engine::Animator* animator = pigAnimator.Get()) animator->Play(state);
  if (SoundManager* sound = ServiceLocator::Sound()) sound->PlayClip(state);
  Stats::Count(StatsAction::piggy_filling, {{StatsProp::full, std::string(wentIn ? "true" : "false")}});
  finished_.emplace();
  co_await finished_->GetTask();
  co_return true;
}

void PiggyBankCelebrationAnimation::OnAnimationFinished() {
  // A call before the first Play finds no promise and does nothing.
  if (finished_) finished_->TrySetResult(true);
}

}  // namespace Vevidu::Game
