/*
 * Moves a player one step along the progressive offer's ladder, either for a claim or for a sale.
 * A claim is created from the state on show, checked by WhyClaimIsRefused against the player's
 * present state, and then stored and paid. A sale comes in through SettleSale, which moves the
 * step but grants nothing itself. Both paths work on a copy from PeekState and write the record
 * only after their checks have passed, and both raise the same event.
 */
#include "features/store/progressive/ClaimNextProgressiveIapRewardsCommand.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/store/progressive/ProgressiveIapManager.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

// The index and the window's end pin the claim to what the player saw. If two claims are made at
// step 2, the first moves the record to 3 and the second, still naming 2, is refused.
game::PlayerCommand ClaimNextProgressiveIapRewardsCommand::Create(const game::ProgressiveIapState& shown) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_claim_next_progressive_iap_rewards();
  command.set_index(shown.index());
  *command.mutable_ends_at() = shown.ends_at();
  return envelope;
}

namespace {

// Null when either index is out of range, which includes a finished ladder, whose index equals its
// number of steps. The pointer leads into the content, so it does not depend on `state` living on.
const game::ProgressiveIapItem* StepAt(const game::ProgressiveIapState& state) {
  const auto& lists = ProgressiveIapManager().GetConfig().item_lists();
  if (state.list_index() < 0 || state.list_index() >= lists.size()) return nullptr;
  const auto& steps = lists.Get(state.list_index()).items();
  if (state.index() < 0 || state.index() >= steps.size()) return nullptr;
  return &steps.Get(state.index());
}

}  // namespace

// Gives the reason for a refusal, or nullopt when the claim may go on. A nullopt also promises
// that StepAt(state) is not null, and ExecuteCommand relies on that.
std::optional<std::string> ClaimNextProgressiveIapRewardsCommand::WhyClaimIsRefused(
    const game::ClaimNextProgressiveIapRewardsCommand& command, const game::ProgressiveIapState& state) {
  if (!ProgressiveIapManager().IsActive()) return "No progressive offer window is open";
  // The end second is still in the schedule's window, but a record renewed
  // then ends at once and could never keep the step.
  if (GameTime::Now() >= game::ToDateTime(state.ends_at())) return "The progressive offer's window ends now";
  // Commands queued before the claim named its step carry no window.
  if (command.has_ends_at() &&
      (command.index() != state.index() || game::ToDateTime(command.ends_at()) != game::ToDateTime(state.ends_at()))) {
    // The window's end is compared as well as the index because a new window starts again at 0: a
    // late claim of step 0 would otherwise match step 0 of the next window.
    return "The progressive offer step " + std::to_string(command.index()) + " was claimed already or its window ended";
  }
  const game::ProgressiveIapItem* step = StepAt(state);
  if (step == nullptr) return "No progressive offer step left to claim at " + std::to_string(state.index());
  // An iap_etid of 0 marks a step without a store product, the kind a claim may pass.
  if (step->iap_etid() != 0) return "A paid progressive offer step passes only with its sale";
  return std::nullopt;
}

Engine::Task<game::PlayerCommandResult> ClaimNextProgressiveIapRewardsCommand::ExecuteCommand(
    const game::ClaimNextProgressiveIapRewardsCommand& command, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& log = Engine::Logger::Get("Vevidu.Game.ClaimNextProgressiveIapRewardsCommand");
  log.Info("Executing ClaimNextProgressiveIapRewards command.");
  // PeekState does not store a renewal, so a refused claim leaves the record as it was.
  const game::ProgressiveIapState state = ProgressiveIapManager().PeekState(player);
  if (const std::optional<std::string> refusal = WhyClaimIsRefused(command, state)) {
    log.Warn(*refusal);
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
  }
  GrantManager* grants = GrantManager::Installed();
  // Thrown before the first write, so the step does not move when its rewards cannot be paid.
  if (grants == nullptr) throw std::logic_error("No grant manager to pay a progressive offer step with");
  const std::vector<game::Grant> rewards(StepAt(state)->rewards().begin(), StepAt(state)->rewards().end());
  game::ProgressiveIapState& stored = *player.Record().mutable_progressive_iap_state();
  // The whole state is stored, not just the index, because it may be a renewal the record lacks.
  // Claiming step 0 of a new window thus saves its ladder, its end and index 1 together.
  stored = state;
  stored.set_index(state.index() + 1);
  grants->ProcessGrants(rewards, player, GameTime::Now(), GrantContext(GrantContextType::ProgressiveIAP));
  game::ModelEvent event;
  event.mutable_claimed_next_progressive_iap_rewards();
  player.RaiseEvent(std::move(event));
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

void ClaimNextProgressiveIapRewardsCommand::SettleSale(Player& player, std::int32_t productEtid,
                                                       const Common::DateTime& now) {
  // Free steps have an iap_etid of 0, so a product of 0 would match one below and pass it without
  // a claim.
  if (productEtid == 0) return;
  game::Player& record = player.Record();
  const ProgressiveIapManager ladder;
  // The dialog shows a fresh window's ladder without storing it, so a sale of
  // its first step stores the renewal it moves; between windows none is made.
  const bool held =
      record.has_progressive_iap_state() && now < game::ToDateTime(record.progressive_iap_state().ends_at());
  // A record still open is enough by itself; the feature and the schedule are asked only when a
  // renewal would be needed.
  if (!held && !ladder.IsActive()) return;
  game::ProgressiveIapState state = ladder.PeekState(player);
  if (now >= game::ToDateTime(state.ends_at())) return;
  const game::ProgressiveIapItem* step = StepAt(state);
  // A sale of another product leaves the ladder alone. If the step at index 3 sells the product,
  // the record moves to 4, and the same product moves it again only if step 4 sells it too.
  if (step == nullptr || step->iap_etid() != productEtid) return;
  Engine::Logger::Get("Vevidu.Game.ClaimNextProgressiveIapRewardsCommand").Info("Settling a progressive offer sale.");
  state.set_index(state.index() + 1);
  *record.mutable_progressive_iap_state() = state;
  game::ModelEvent event;
  event.mutable_claimed_next_progressive_iap_rewards();
  player.RaiseEvent(std::move(event));
}

}  // namespace Vevidu::Game
