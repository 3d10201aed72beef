/*
 * Packs the temple's commands into envelopes and carries them out on a player's record and wallet.
 * A registered handler takes its own part out of the envelope and passes it to the matching
 * ExecuteCommand. Breaking, opening and buying share one order: read the clock once, fetch the
 * state, ask TempleManager for a reason to refuse, and only then change anything. The reset has no
 * such check and installs the state it is given.
 */
#include "features/rewards/temple/TempleCommands.h"

#include <stdexcept>
#include <string>

#include "common/hub/GameTime.h"
#include "content/grants/GrantContext.h"
#include "engine/core/Logger.h"
#include "features/rewards/temple/TempleManager.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/rules/GrantManager.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/minigames/TempleComponent.h"
#include "schema/game/minigames/TempleState.h"

namespace Vevidu::Game {

namespace {

using Result = game::PlayerCommandResult;

Engine::Logger& Log(const char* name) { return Engine::Logger::Get(std::string("Vevidu.Game.") + name); }

// A refusal is logged and answered as done: the record stays as it was.
Result Refused(const char* name, const std::string& reason) {
  Log(name).Warn(std::string("Refused: ") + reason);
  // The success flag does not tell a refusal from a command that was carried out; only the log and
  // the unchanged record do.
  return game::PlayerCommandResultOK();
}

}  // namespace

void TempleCommands::Register(PlayerCommandRegistry& registry) {
  using Envelope = game::PlayerCommand;
  // The lambda owns the manager and lends it to ExecuteCommand by reference. That holds because
  // the execution has no co_await; one that waited would have to keep the manager alive itself.
  registry.Register(Envelope::kTempleBreakTile,
                    [temple = TempleManager()](Player& player, const Envelope& envelope,
                                               const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
                      return TempleBreakTileCommand::ExecuteCommand(envelope.temple_break_tile(), player, temple);
                    });
  registry.Register(Envelope::kTempleDoorComplete,
                    [temple = TempleManager()](Player& player, const Envelope& envelope,
                                               const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
                      return TempleDoorCompleteCommand::ExecuteCommand(envelope.temple_door_complete(), player, temple);
                    });
  registry.Register(Envelope::kTemplePurchasePickaxe,
                    [temple = TempleManager()](Player& player, const Envelope& envelope,
                                               const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
                      return TemplePurchasePickaxeCommand::ExecuteCommand(envelope.temple_purchase_pickaxe(), player,
                                                                          temple);
                    });
  // Needs no manager, as the reset goes through a static method.
  registry.Register(Envelope::kTempleReset, [](Player& player, const Envelope& envelope,
                                               const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
    return TempleResetCommand::ExecuteCommand(envelope.temple_reset(), player);
  });
}

// The cost in pickaxes travels with the command and is both checked and charged when it runs.
game::PlayerCommand TempleBreakTileCommand::Create(std::int32_t row, std::int32_t col, std::int32_t cost) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_temple_break_tile();
  command.set_row(row);
  command.set_col(col);
  command.set_cost(cost);
  return envelope;
}

Engine::Task<Result> TempleBreakTileCommand::ExecuteCommand(const game::TempleBreakTileCommand& command, Player& player,
                                                            const TempleManager& temple,
                                                            Engine::RunsUnbound /*neverWaits*/) {
  Log("TempleBreakTileCommand").Info("Executing TempleBreakTile command.");
  const Common::DateTime now = GameTime::Now();
  // Must come before the check below. A new window resets the pickaxes, so checking first would
  // count those left from the window before.
  game::TempleState& state = temple.GetState(player);
  if (auto refusal = TempleManager::WhyBreakIsRefused(player, command.cost(), now)) {
    co_return Refused("TempleBreakTileCommand", *refusal);
  }
  game::BreakTempleTile(state, command.row(), command.col());
  // A negative grant takes away: with 2 pickaxes and a cost of 1, one is left. The check above has
  // already passed for this same cost and time.
  player.GrantResource(TempleManager::PickaxeEtid, -command.cost(), now, GrantContext(GrantContextType::Temple));
  co_return game::PlayerCommandResultOK();
}

game::PlayerCommand TempleDoorCompleteCommand::Create() {
  game::PlayerCommand envelope;
  envelope.mutable_temple_door_complete();
  return envelope;
}

// Pays for the next door and then counts it as opened. Both faults below are thrown before
// anything is paid, so the number of opened doors stays as it was.
Engine::Task<Result> TempleDoorCompleteCommand::ExecuteCommand(const game::TempleDoorCompleteCommand&, Player& player,
                                                               const TempleManager& temple,
                                                               Engine::RunsUnbound /*neverWaits*/) {
  Log("TempleDoorCompleteCommand").Info("Executing TempleDoorComplete command.");
  const Common::DateTime now = GameTime::Now();
  game::TempleState& state = temple.GetState(player);
  if (auto refusal = TempleManager::WhyDoorIsRefused(state)) co_return Refused("TempleDoorCompleteCommand", *refusal);
  // The count of finished doors is also the zero-based index of the next one: with 2 finished,
  // this finds the third chest, and the message below adds 1 to name door 3.
  const game::TempleDoorConfig* door =
      game::GetTempleDoorConfig(TempleManager::Component(player), state.doors_completed());
  if (door == nullptr) {
    throw std::runtime_error("The temple has no chest for door " + std::to_string(state.doors_completed() + 1));
  }
  GrantManager* grants = GrantManager::Installed();
  if (grants == nullptr) throw std::logic_error("No grant manager to pay a temple door with");
  // Paid before the door is completed, so a payment that throws leaves the door unopened.
  const GrantResult paid = grants->ProcessGrants(door->rewards(), player, now, GrantContext(GrantContextType::Temple));
  game::CompleteTempleDoor(state);
  Result result = game::PlayerCommandResultOK();
  auto& reported = *result.mutable_generic_grants_command_result();
  // Copies the grants that were actually paid, not the door's configured rewards.
  for (const auto& grant : paid.AllGrants) *reported.add_grants() = grant;
  co_return result;
}

// With rv set, the pickaxe is paid for by a video, and neither the resource nor the cost is
// charged.
game::PlayerCommand TemplePurchasePickaxeCommand::Create(bool rv, std::int32_t resourceEtid, std::int32_t cost,
                                                         std::int32_t amount) {
  game::PlayerCommand envelope;
  auto& command = *envelope.mutable_temple_purchase_pickaxe();
  command.set_rv(rv);
  command.set_resource_etid(resourceEtid);
  command.set_cost(cost);
  command.set_amount(amount);
  return envelope;
}

Engine::Task<Result> TemplePurchasePickaxeCommand::ExecuteCommand(const game::TemplePurchasePickaxeCommand& command,
                                                                  Player& player, const TempleManager& temple,
                                                                  Engine::RunsUnbound /*neverWaits*/) {
  Log("TemplePurchasePickaxeCommand").Info("Executing TemplePurchasePickaxe command.");
  const Common::DateTime now = GameTime::Now();
  game::TempleState& state = temple.GetState(player);
  if (auto refusal = TempleManager::WhyPurchaseIsRefused(player, state, command.rv(), command.resource_etid(),
                                                         command.cost(), now)) {
    co_return Refused("TemplePurchasePickaxeCommand", *refusal);
  }
  // One context marks both the charge and the pickaxe as parts of the same purchase.
  const GrantContext context(GrantContextType::TemplePurchasePickaxe);
  // The two ways keep separate limits. A video starts the cooldown and leaves the purchase count
  // alone; a paid pickaxe raises the count and leaves the cooldown alone.
  if (command.rv()) {
    game::RecordTemplePickaxeVideo(state, now);
  } else {
    // Charged with a negative grant: 100 coins at a cost of 20 become 80.
    player.GrantResource(command.resource_etid(), -command.cost(), now, context);
    game::RecordTemplePickaxePurchase(state);
  }
  // Shared by both branches, and reached only after the video is recorded or the cost is taken.
  player.GrantResource(TempleManager::PickaxeEtid, command.amount(), now, context);
  co_return game::PlayerCommandResultOK();
}

// Copies the state into the envelope, so later changes to the caller's state do not reach the
// command.
game::PlayerCommand TempleResetCommand::Create(const game::TempleState& state) {
  game::PlayerCommand envelope;
  *envelope.mutable_temple_reset()->mutable_state() = state;
  return envelope;
}

// Does not fetch the current state first, since the carried one replaces it.
Engine::Task<Result> TempleResetCommand::ExecuteCommand(const game::TempleResetCommand& command, Player& player) {
  Log("TempleResetCommand").Info("Executing TempleReset command.");
  TempleManager::ResetPlayerState(player, command.state());
  co_return game::PlayerCommandResultOK();
}

}  // namespace Vevidu::Game
