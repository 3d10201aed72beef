/*
 * Buying and upgrading a tile style both start from one planning step, which yields either the
 * charges and gains or the text of a refusal. The query for the dialog stops after that step and
 * reports the text, while the command goes on to apply the plan to the player. The owned level
 * decides which of the two cases applies: 0 is a first purchase, 1 or more an upgrade.
 */
#include "features/tiles/BuyOrUpgradeTileCommand.h"

#include <string>
#include <utility>
#include <variant>

#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "player/Player.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/progression/TileStyleComponent.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/RequirementCheck.h"

namespace Vevidu::Game {
namespace {

using Result = Engine::Task<game::PlayerCommandResult>;

Result Error(std::string_view message) { return Result::FromResult(game::PlayerCommandResultError(message)); }

// Gives 0 for a style that is not owned. An entry in the map is what counts as owning, so one
// stored with level 0 still reads as level 1 and takes the upgrade path.
std::int32_t OwnedLevel(const game::Player& record, std::int32_t tileEtid) {
  if (!record.has_cosmetics_state()) return 0;
  const auto& states = record.cosmetics_state().tile_states();
  const auto found = states.find(tileEtid);
  return found == states.end() ? 0 : std::max(1, found->second.level());
}

// The variant holds the plan on success and the refusal text otherwise, so callers must test for
// the string first. Both the style and the collection level tuning have to be present with their
// components before any price is worked out.
std::variant<game::TilePurchasePlan, std::string> Plan(Player& player, std::int32_t tileEtid, Common::DateTime now) {
  const game::EntityTemplate* styleEt = player.GetEntityTemplateById(tileEtid);
  const game::EntityTemplate* tuningEt = player.GetEntityTemplateById(KnownETs::CollectionLevelTuning);
  if (styleEt == nullptr || !styleEt->components().has_tile_style() || tuningEt == nullptr ||
      !tuningEt->components().has_collection_level_tuning()) {
    return std::string("bad tile id");
  }
  // Balances and requirements are both looked up for the same `now`, so the plan describes one
  // moment.
  return game::PlanBuyOrUpgradeTile(
      styleEt->components().tile_style(), OwnedLevel(player.Record(), tileEtid), player,
      [&](std::int32_t etid) { return player.GetResourceValue(etid, now, true); },
      game::RequirementCheck::For(player, now), tuningEt->components().collection_level_tuning());
}

}  // namespace

std::optional<std::string> BuyOrUpgradeTileCommand::WhyBuyIsRefused(Player& player, std::int32_t tileEtid,
                                                                    Common::DateTime now) {
  // This is the same planning the command runs, so for the same player state and time both give
  // the same answer.
  auto planned = Plan(player, tileEtid, now);
  if (auto* error = std::get_if<std::string>(&planned)) return std::move(*error);
  return std::nullopt;
}

game::PlayerCommand BuyOrUpgradeTileCommand::Create(std::int32_t tileEtid) {
  game::PlayerCommand envelope;
  envelope.mutable_buy_or_upgrade_tile()->set_tile_etid(tileEtid);
  return envelope;
}

Result BuyOrUpgradeTileCommand::ExecuteCommand(const game::BuyOrUpgradeTileCommand& command, Player& player,
                                               const game::PlayerCommand& containingCommand,
                                               const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
  Engine::Logger::Get("Vevidu.Game.BuyOrUpgradeTileCommand").Info("Executing BuyOrUpgradeTile command.");
  // The time is taken from the containing command and not from a clock, so the planning and the
  // grants below share the command's moment.
  const auto now = Common::DateTime::FromUtcTimePoint(game::CommandTime(containingCommand));
  const std::int32_t tileEtid = command.tile_etid();
  // Read before anything is written, because the unlock branch sets the level to 1 and the choice
  // between the branches needs the old value.
  const std::int32_t level = OwnedLevel(player.Record(), tileEtid);
  const auto planned = Plan(player, tileEtid, now);
  // A refusal leaves here, before the first charge or level write.
  if (const auto* error = std::get_if<std::string>(&planned)) return Error(*error);
  const auto& plan = std::get<game::TilePurchasePlan>(planned);

  if (level == 0) {
    // Owned before the charge, so that the badge and total rules see it owned.
    (*player.Record().mutable_cosmetics_state()->mutable_tile_states())[tileEtid].set_level(1);
    // Charges are paid as negative grants: an amount of 50 is granted as -50.
    for (const game::TileCharge& charge : plan.charges) {
      player.GrantResource(charge.resourceEtid, -charge.amount, now, GrantContext(GrantContextType::UnlockTile));
    }
    player.GrantResource(KnownETs::ResourceCollectionLevel, plan.collectionLevelGain, now,
                         GrantContext(GrantContextType::UnlockTile));
  } else {
    // One context serves the charges and the gain, so they all carry the same stats property.
    const GrantContext context(GrantContextType::UpgradeTile,
                               GrantContext::StatsProperties{{StatsProp::additional_source, "shop_chest"}});
    for (const game::TileCharge& charge : plan.charges) {
      player.GrantResource(charge.resourceEtid, -charge.amount, now, context);
    }
    // In this branch the charges and the gain come first and the new level is written last, the
    // reverse of the unlock branch, since the style already counts as owned.
    player.GrantResource(KnownETs::ResourceCollectionLevel, plan.collectionLevelGain, now, context);
    (*player.Record().mutable_cosmetics_state()->mutable_tile_states())[tileEtid].set_level(plan.newLevel);
  }
  game::PlayerCommandResult result = game::PlayerCommandResultOK();
  // Both branches report the gain, so the sender can show it without planning again.
  result.mutable_buy_or_upgrade_tile_result()->set_collection_level_increase(plan.collectionLevelGain);
  return Result::FromResult(std::move(result));
}

}  // namespace Vevidu::Game
