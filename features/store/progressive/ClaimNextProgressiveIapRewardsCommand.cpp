#include "features/store/progressive/ClaimNextProgressiveIapRewardsCommand.h"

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

game::PlayerCommand ClaimNextProgressiveIapRewardsCommand::Create() {
  game::PlayerCommand envelope;
  envelope.mutable_claim_next_progressive_iap_rewards();
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ClaimNextProgressiveIapRewardsCommand::ExecuteCommand(
    const game::ClaimNextProgressiveIapRewardsCommand&, Player& player, const game::PlayerCommand&,
    const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  auto& log = Engine::Logger::Get("Vevidu.Game.ClaimNextProgressiveIapRewardsCommand");
  log.Info("Executing ClaimNextProgressiveIapRewards command.");
  const ProgressiveIapManager manager;
  game::ProgressiveIapState state = manager.GetState(&player);
  const std::vector<game::ProgressiveIapItem> items = manager.GetItems();
  if (state.index() < 0 || state.index() >= static_cast<std::int32_t>(items.size())) {
    log.Error("No progressive offer step left to claim at " + std::to_string(state.index()));
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
  }
  const game::ProgressiveIapItem& step = items[static_cast<std::size_t>(state.index())];
  // Outside a window the record is not stored, and the step is not kept.
  game::Player& record = player.Record();
  if (record.has_progressive_iap_state() &&
      GameTime::Now() < game::ToDateTime(record.progressive_iap_state().ends_at())) {
    record.mutable_progressive_iap_state()->set_index(state.index() + 1);
  }
  if (step.iap_etid() == 0) {
    GrantManager* grants = GrantManager::Installed();
    if (grants == nullptr) throw std::logic_error("No grant manager to pay a progressive offer step with");
    const std::vector<game::Grant> rewards(step.rewards().begin(), step.rewards().end());
    grants->ProcessGrants(rewards, player, GameTime::Now(), GrantContext(GrantContextType::ProgressiveIAP));
  }
  game::ModelEvent event;
  event.mutable_claimed_next_progressive_iap_rewards();
  player.RaiseEvent(std::move(event));
  return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
}

void ClaimNextProgressiveIapRewardsCommand::SettleSale(Player& player, std::int32_t productEtid,
                                                       const Common::DateTime& now) {
  game::Player& record = player.Record();
  if (productEtid == 0 || !record.has_progressive_iap_state()) return;
  game::ProgressiveIapState& state = *record.mutable_progressive_iap_state();
  if (now >= game::ToDateTime(state.ends_at())) return;
  const auto& lists = ProgressiveIapManager().GetConfig().item_lists();
  if (state.list_index() < 0 || state.list_index() >= lists.size()) return;
  const auto& steps = lists.Get(state.list_index()).items();
  if (state.index() < 0 || state.index() >= steps.size() || steps.Get(state.index()).iap_etid() != productEtid) return;
  Engine::Logger::Get("Vevidu.Game.ClaimNextProgressiveIapRewardsCommand").Info("Settling a progressive offer sale.");
  state.set_index(state.index() + 1);
  game::ModelEvent event;
  event.mutable_claimed_next_progressive_iap_rewards();
  player.RaiseEvent(std::move(event));
}

}  // namespace Vevidu::Game
