/*
 * Offers one prize-wheel spin after a finished game, paid for by watching an ad. DisplayIfShould
 * checks the experiment, the view limit and the ad supply, then DisplayGameFinished opens the
 * dialog and returns a task tied to its promise. Show points the wheel's callback at OnGrantPicked
 * and counts the view. A tap runs BeginSpinThisWheel, which looks up a scripted prize by the
 * player's spin counter and spins. As that spin starts, OnGrantPicked enqueues the grant and
 * leaves its task in granted_, which BeginClaim awaits before presenting the prize.
 */
#include "features/rewards/prizewheel/GameFinishedPrizeWheelDialog.h"

#include <memory>
#include <utility>
#include <vector>

#include "common/TaskExtensions.h"
#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "content/ET.h"
#include "content/grants/GrantContextType.h"
#include "engine/anim/PropertyTweens.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "features/ads/ForcedPromptCommands.h"
#include "features/rewards/prizewheel/PrizeWheel.h"
#include "match/screen/IRewardedVideoAds.h"
#include "player/Player.h"
#include "player/commands/RewardGrantsCommand.h"
#include "player/commands/SetCounterCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/ports/IStats.h"
#include "player/rules/ExperimentNames.h"
#include "schema/game/templates/KnownETs.h"
#include "ui/core/UIManager.h"

namespace Vevidu::Game {
namespace {

std::int32_t Variant() {
  const Player* player = GameState::Player();
  return player != nullptr ? player->GetExperimentVariant(std::string(ExperimentNames::GameFinishedRoulette), 0) : 0;
}

// Empty means either no player or a counter that was never written, so each caller picks its own
// default.
std::optional<std::int32_t> Counter(const char* name) {
  const Player* player = GameState::Player();
  if (player == nullptr || !player->Record().counters().contains(name)) return std::nullopt;
  return player->GetCounterValue(name);
}

}  // namespace

std::span<const std::int32_t> GameFinishedPrizeWheelDialog::PrizeIndices(std::int32_t variant) {
  // Variant 1 has 13 scripted spins; every other value gets the sequence of 5.
  if (variant == 1) return prizeIndicesVar1;
  return prizeIndicesVar2;
}

bool GameFinishedPrizeWheelDialog::ShouldShow() {
  const std::int32_t variant = Variant();
  if (variant < 1) return false;
  const std::optional<std::int32_t> seen = Counter(SeenCounter);
  // Show adds 1 per view, so the counter reads 12 after the twelfth view and 12 > 11 stops a
  // thirteenth. Other variants have no view limit here.
  if (variant == 1 && seen && *seen > MaxViewsAtVariant1 - 1) return false;
  IRewardedVideoAds* ads = ServiceLocator::RewardedVideos();
  return ads != nullptr && (ads->IsRewardedVideoAvailable() || ads->IsInterstitialReady());
}

Engine::Task<bool> GameFinishedPrizeWheelDialog::DisplayIfShould() {
  if (!ShouldShow()) co_return false;
  co_return co_await DisplayGameFinished();
}

Engine::Task<bool> GameFinishedPrizeWheelDialog::DisplayGameFinished() {
  auto promise = std::make_shared<Engine::Promise<bool>>();
  auto parameters =
      std::make_shared<PrizeWheelDialogParams>(promise, KnownETs::PrizeWheelGameFinished, "", false, false, Asset);
  Engine::Task<bool> answer = promise->GetTask();
  if (UIManager* manager = UIManager::Installed()) {
    manager->ShowDialog(parameters);
  } else {
    // With no UI manager there is no dialog to answer the promise, so it is answered here;
    // otherwise the caller would wait forever.
    promise->TrySetResult(false);
  }
  return answer;
}

void GameFinishedPrizeWheelDialog::HideHighlight() {
  if (itemHighlight) itemHighlight->alpha = 0;
  if (itemHighlightDots) itemHighlightDots->SetActive(false);
}

void GameFinishedPrizeWheelDialog::Show() {
  SetupWheel();
  if (prizeWheel) {
    // The callback holds a Ref and tests it, so a pick that arrives after the dialog has gone does
    // nothing.
    prizeWheel->SetOnGrantPicked(
        [self = Engine::Ref<GameFinishedPrizeWheelDialog>(*this)](const game::Grant& grant, const std::string& chest) {
          if (self) self->OnGrantPicked(grant, chest);
        });
  }
  HideHighlight();
  if (IStats* stats = ServiceLocator::Stats()) {
    // Read before the increment below is enqueued, so that a first view, with no counter yet,
    // reports 1.
    const std::int64_t trigger = Counter(SeenCounter).value_or(0) + 1;
    stats->Count(StatsAction::game_finished_roulette_view, {{StatsProp::trigger, trigger}});
  }
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetCounterCommand::IncrementCounter(SeenCounter)));
  // The view counts as a forced interstitial of the prize-wheel feature.
  Common::TaskExtensions::WrapErrors(
      game::Enqueue(RecordForcedInterstitialViewedCommand::Create("", KnownETs::FeaturePrizeWheel)));
}

// Called by the wheel before its animation starts. The grant's task is stored, not awaited, so the
// spin is not held up and BeginClaim can collect the result later.
void GameFinishedPrizeWheelDialog::OnGrantPicked(const game::Grant& grant, const std::string& chestType) {
  chestType_ = chestType;
  granted_ = game::Enqueue(RewardGrantsCommand::Create(std::vector<game::Grant>{grant}, GrantContextType::Roulette));
  Common::TaskExtensions::WrapErrors(game::Enqueue(SetCounterCommand::IncrementCounter(SpinsCounter)));
}

void GameFinishedPrizeWheelDialog::OnRvSpinClicked() { Common::TaskExtensions::WrapErrors(BeginSpinThisWheel()); }

Engine::Task<void> GameFinishedPrizeWheelDialog::BeginSpinThisWheel() {
  if (IsWheelSpinning() || !prizeWheel) co_return;
  HideHighlight();
  // An ad that does not go through ends the attempt here, with the button still enabled and no
  // spin counted.
  if (!co_await ShowAdFor(SOURCE)) co_return;
  if (spinButton) spinButton->SetInteractable(false);
  // Must be read before Spin, because OnGrantPicked raises this counter as the spin starts. With 2
  // earlier spins, sequence[2] gives position 3 in either variant.
  const std::int32_t spins = Counter(SpinsCounter).value_or(0);
  const std::span<const std::int32_t> sequence = PrizeIndices(Variant());
  std::int32_t forceEtid = 0;
  std::int32_t forceAmount = 0;
  IStats* stats = ServiceLocator::Stats();
  if (spins >= 0 && static_cast<std::size_t>(spins) < sequence.size()) {
    const std::int32_t position = sequence[static_cast<std::size_t>(spins)];
    const game::EntityTemplate* wheel = ET::Get(prizeWheel->PrizeWheelEtid());
    if (wheel != nullptr && wheel->components().prize_wheel().tables_size() > 0) {
      const auto& items = wheel->components().prize_wheel().tables(0).items();
      if (position < items.size()) {
        // Spin takes a prize by subject and amount, so the position is translated through the
        // template's first table. If the table is absent or too short, both values stay 0.
        forceEtid = items.Get(position).grant().grant_subject_id();
        forceAmount = items.Get(position).grant().grant_amount();
      }
    }
    if (stats != nullptr) stats->Count(StatsAction::game_finished_roulette_spin, {{StatsProp::reward, position}});
  } else if (stats != nullptr) {
    stats->Count(StatsAction::game_finished_roulette_spin, {});
  }
  co_await prizeWheel->Spin(forceEtid, forceAmount, 0, 0);
  if (itemHighlightDots) itemHighlightDots->SetActive(true);
  if (itemHighlight) co_await Engine::PropertyTweens::Fade(*itemHighlight, 1, HighlightFadeSeconds).Completion();
  co_await Engine::Delay(ClaimDelayMs);
  co_await BeginClaim();
}

// The task is moved out and granted_ emptied before the first wait, so one grant is presented
// once. granted_ is also empty when the spin ended without a pick, and then nothing is presented.
Engine::Task<void> GameFinishedPrizeWheelDialog::BeginClaim() {
  if (!granted_) co_return;
  Engine::Task<game::PlayerCommandResult> granted = std::move(*granted_);
  granted_.reset();
  co_await PresentAndClose(co_await std::move(granted), chestType_);
}

}  // namespace Vevidu::Game
