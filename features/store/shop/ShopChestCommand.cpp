/*
 * Opens a shop chest or pays a roulette spin, as the command's two flags choose. The roulette flag
 * is tested first, then the video flag; with neither set the chest is sold for premium currency.
 * The roulette and video branches each compare the command's time with their own stored time and
 * store the new one before Granted pays, while the sale checks the balance, charges it and then
 * pays.
 */
#include "features/store/shop/ShopChestCommand.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "match/play/TurnProgressChestManager.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {

namespace {

Engine::Logger& Log() { return Engine::Logger::Get("Vevidu.Game.ShopChestCommand"); }

Engine::Task<game::PlayerCommandResult> Done(game::PlayerCommandResult result) {
  return Engine::Task<game::PlayerCommandResult>::FromResult(std::move(result));
}

// Inside the cooldown that began at `last` (none: never).
bool IsCoolingDown(bool hasLast, const google::protobuf::Timestamp& last, std::int64_t cooldownSeconds,
                   Common::DateTime now) {
  // The end is exclusive: a cooldown of 600 seconds begun at second 1000 still holds at 1599 and
  // is over at 1600. A cooldown of zero or less never holds.
  return hasLast && cooldownSeconds > 0 &&
         now < game::ToDateTime(last).AddSeconds(static_cast<double>(cooldownSeconds));
}

// Pays the grants and reports them as the command's result.
game::PlayerCommandResult Granted(Player& player, const std::vector<game::Grant>& contents, Common::DateTime t,
                                  GrantContextType context) {
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to open a shop chest with");
  const GrantResult granted = grants->ProcessGrants(contents, player, t, GrantContext(context));
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  auto* reported = result.mutable_generic_grants_command_result();
  // The report is taken from what the grant manager says it granted, not from the contents asked
  // for.
  for (const game::Grant& grant : granted.AllGrants) *reported->add_grants() = grant;
  return result;
}

}  // namespace

// With isRoulette set, isRv has no effect on what ExecuteCommand does. Both false means the paid
// chest.
game::PlayerCommand ShopChestCommand::Create(bool isRv, bool isRoulette) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_shop_chest();
  command.set_is_rv(isRv);
  command.set_is_roulette(isRoulette);
  return envelope;
}

// The prize travels inside the command, so one execution can both start the cooldown and pay it.
// Create alone leaves the prize unset, and such a roulette command only records the time.
game::PlayerCommand ShopChestCommand::CreateRouletteSpin(const game::Grant& prize) {
  game::PlayerCommand envelope = Create(true, true);
  *envelope.mutable_shop_chest()->mutable_roulette_prize() = prize;
  return envelope;
}

Engine::Task<game::PlayerCommandResult> ShopChestCommand::ExecuteCommand(const game::ShopChestCommand& command,
                                                                         Player& player,
                                                                         const game::PlayerCommand& containingCommand,
                                                                         const game::PlayerCommandBatch&,
                                                                         PlayerCommandExecutionContext&) {
  // One time serves the cooldown test, the stored timestamp, the charge and the grants, so they
  // can't disagree about when the chest was opened.
  const Common::DateTime t = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  game::Player& record = player.Record();
  const game::TurnProgressChestComponent* chests = TurnProgressChestManager::TurnProgressChestComponent();
  // Without a chest component the default instance stands in, whose chests hold no grants.
  const game::TurnProgressChestComponent& tuning =
      chests != nullptr ? *chests : game::TurnProgressChestComponent::default_instance();

  if (command.is_roulette()) {
    if (IsCoolingDown(record.has_last_shop_roulette_rv(), record.last_shop_roulette_rv(),
                      player.Tuning().shop_roulette_cooldown_seconds(), t)) {
      Log().Error("Roulette spun inside its cooldown; nothing is paid or recorded");
      return Done(game::PlayerCommandResultOK());
    }
    *record.mutable_last_shop_roulette_rv() = game::ToTimestamp(t);
    if (!command.has_roulette_prize()) return Done(game::PlayerCommandResultOK());
    return Done(Granted(player, {command.roulette_prize()}, t, GrantContextType::Roulette));
  }

  const game::TurnProgressChestTuning& chest = command.is_rv() ? tuning.shop_rv_chest() : tuning.shop_paid_chest();
  if (command.is_rv()) {
    // Read through the const accessor, so a claim refused below doesn't create a cosmetics state
    // in the record.
    const auto& cosmetics = record.cosmetics_state();
    if (IsCoolingDown(cosmetics.has_last_shop_chest_rv(), cosmetics.last_shop_chest_rv(),
                      chest.shop_rv_cooldown_seconds(), t)) {
      Log().Error("Video chest claimed inside its cooldown; nothing is granted");
      return Done(game::PlayerCommandResultOK());
    }
    *record.mutable_cosmetics_state()->mutable_last_shop_chest_rv() = game::ToTimestamp(t);
  } else {
    // A balance equal to the cost is enough. The check must come before the charge, which is a
    // plain grant of the negative cost.
    if (player.GetResourceValue(KnownETs::PremiumCurrency, t, true) < chest.shop_cost()) {
      return Done(game::PlayerCommandResultError("cant afford"));
    }
    player.GrantResource(KnownETs::PremiumCurrency, -chest.shop_cost(), t, GrantContext(GrantContextType::ShopChest));
  }

  return Done(Granted(player, {chest.grants().begin(), chest.grants().end()}, t, GrantContextType::ShopChest));
}

}  // namespace Vevidu::Game
