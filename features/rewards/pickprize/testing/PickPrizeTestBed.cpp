/*
 * Turns a list of stages into a content pack and puts a test player over it, so that a test can
 * prepare a run, send commands and look at the outcome. The pack is built first and handed to the
 * PlayerTestBed, which holds the clock, the player and the record that the other methods work on.
 * Balances go through the player, while owned tiles and the loot generator's state are written
 * straight into the record. Prepare the clock, balances and loot landing before the command that
 * is meant to use them.
 */
#include "features/rewards/pickprize/testing/PickPrizeTestBed.h"

#include "common/time/DateTimeExtensions.h"
#include "content/grants/GrantContext.h"
#include "content/grants/LootTableManager.h"
#include "content/grants/RandomManager.h"
#include "content/testing/LootStateLandingOn.h"
#include "features/rewards/pickprize/PickPrizeCommands.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"

namespace Vevidu::Game {

// The number of loot entries is what LandLootOn needs as its `count`: 3 for stages 0, 1 and 3, and
// 4 for stage 2. LandLootOn(1, 3) ahead of a stage 0 roll therefore picks two hints.
PickPrizeTestBed::Options PickPrizeTestBed::Default() {
  Options options;
  options.Stages = {
      {.Cards = 4, .MinLose = 20, .MaxLose = 60, .Loot = {{Hint, 1}, {Hint, 2}, {Coins, 10}}},
      {.Cards = 4, .MinLose = 20, .MaxLose = 60, .TileChance = 30, .Loot = {{Hint, 3}, {Coins, 20}, {Coins, 30}}},
      {.Cards = 5, .Jackpot = true, .Loot = {{Coins, 500, true}, {Hint, 10, true}, {Hint, 4}, {Coins, 40}}},
      {.Cards = 5,
       .Jackpot = true,
       .MinLose = 40,
       .MaxLose = 80,
       .TileChance = 50,
       .Loot = {{Coins, 1000, true}, {Hint, 5}, {Coins, 60}}},
  };
  options.Tiles = {910001, 910002, 910003, 910004};
  return options;
}

TestContentPack PickPrizeTestBed::Pack(const Options& options) {
  TestContentPack pack;
  TestResources::Add(pack, Coins, 0, 100000);
  TestResources::Add(pack, Hint, 0, 1000);
  TestResources::Add(pack, Tickets, 0, 1000);
  auto& components = *pack.Add(KnownETs::FeaturePickPrize, "e_FeaturePickPrize", {game::Feature}).mutable_components();
  components.mutable_feature();
  auto& pickPrize = *components.mutable_pick_prize();
  pickPrize.set_cooldown(Cooldown);
  for (const Stage& stage : options.Stages) {
    auto& added = *pickPrize.add_stages();
    added.set_cards(stage.Cards);
    added.set_jackpot(stage.Jackpot);
    added.set_min_lose_chance(stage.MinLose);
    added.set_max_lose_chance(stage.MaxLose);
    added.set_tile_chance(stage.TileChance);
    auto& roll = *added.mutable_loot()->add_rolls();
    roll.set_roll_count(1);
    // One uniform roll with equal weights, so an outcome's index is its place in Stage::Loot.
    roll.set_roll_type(game::Uniform);
    for (const Prize& prize : stage.Loot) {
      auto& outcome = *roll.add_outcomes();
      outcome.set_weight(1);
      // The helper's grant is copied in whole, so the shown mark and the type have to be set after
      // it or they would be overwritten.
      game::Grant& grant = *outcome.add_grants() = TestResources::ResourceGrant(prize.Resource, prize.Amount);
      if (prize.Shown) grant.set_meta_data("show");
      grant.set_grant_type(prize.Type);
    }
  }
  for (const auto& [value, cost] : {std::pair{1, 50}, std::pair{3, 100}}) {
    auto& row = *pickPrize.add_retry_costs();
    row.set_value(value);
    row.set_cost(cost);
  }
  for (const auto& [value, cost] : {std::pair{1, 5}, std::pair{3, 10}}) {
    auto& row = *pickPrize.add_play_again_costs();
    row.set_value(value);
    row.set_cost(cost);
  }
  for (const std::int32_t tile : options.Tiles) pickPrize.add_tile_rewards(tile);
  return pack;
}

PickPrizeTestBed::PickPrizeTestBed(const Options& options) : Bed(std::make_unique<PlayerTestBed>(Pack(options))) {
  PickPrizeCommands::Register(Bed->Registry);
  At(0);
}

// Absolute, not a step forward: calling At(60) twice leaves the clock at 60.
void PickPrizeTestBed::At(std::int64_t seconds) {
  Bed->Time.Set(Common::DateTimeExtensions::FromUnixTime(Start + seconds));
}

std::int64_t PickPrizeTestBed::Now() const {
  return static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(Bed->Time.GameTime())) - Start;
}

std::int32_t PickPrizeTestBed::Balance(std::int32_t resource) {
  return Bed->Player().GetResourceValue(resource, Bed->Time.GameTime(), true);
}

// Grants the difference, which is negative when the balance has to fall: from 30 to 10 it grants
// -20.
void PickPrizeTestBed::SetBalance(std::int32_t resource, std::int32_t amount) {
  Bed->Player().GrantResource(resource, amount - Balance(resource), Bed->Time.GameTime(),
                              GrantContext(GrantContextType::PickPrize));
}

void PickPrizeTestBed::Own(std::int32_t tileStyle) {
  (*Bed->Record().mutable_cosmetics_state()->mutable_tile_states())[tileStyle].set_level(1);
}

void PickPrizeTestBed::LandLootOn(std::int32_t index, std::int32_t count) {
  (*Bed->Record().mutable_rng_state())[LootTableManager::LootTableRNGState] = Testing::LootStateLandingOn(index, count);
  // Loads the player's generators from the record again, so that the next roll starts from the
  // state just planted.
  Bed->Player().Random().Init(Bed->Record());
}

// Looks up with find, so that reading a missing record does not add one. The result is a
// reference, not a snapshot, and a missing record looks the same as a stored one with default
// values.
const game::PickPrizeState& PickPrizeTestBed::Stored() {
  const auto& states = Bed->Record().pick_prize_states();
  const auto found = states.find(KnownETs::FeaturePickPrize);
  return found == states.end() ? game::PickPrizeState::default_instance() : found->second;
}

game::PlayerCommandResult PickPrizeTestBed::Run(const game::PlayerCommand& command) { return Bed->Execute(command); }

}  // namespace Vevidu::Game
