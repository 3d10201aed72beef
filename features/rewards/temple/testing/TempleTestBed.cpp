/*
 * Sets up a player over a small generated content pack, so temple logic can be tested at a chosen
 * moment with chosen balances. Pack turns the options into resources, a schedule, doors and
 * pickaxe tiers; the constructor builds the player on it and registers the temple commands. The
 * clock is set by hand, and the balance helpers read and grant at that clock's time, so move it
 * before using them.
 */
#include "features/rewards/temple/testing/TempleTestBed.h"

#include "common/time/DateTimeExtensions.h"
#include "content/grants/GrantContext.h"
#include "features/rewards/temple/TempleCommands.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"

namespace Vevidu::Game {

TestContentPack TempleTestBed::Pack(const Options& options) {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::ResourceTemplePickaxe, 0, 1000);
  TestResources::Add(pack, KnownETs::Coins, 0, 100000);
  TestResources::Add(pack, Hint, 0, 1000);
  auto& components = *pack.Add(KnownETs::FeatureTemple, "e_FeatureTemple", {game::Feature}).mutable_components();
  components.mutable_feature();
  auto& temple = *components.mutable_temple();
  temple.mutable_schedule()->set_start_time(options.StartTime);
  temple.mutable_schedule()->set_duration(options.Duration);
  temple.mutable_schedule()->set_recur_duration(options.RecurDuration);
  // Doors count from 1 because the number sets the reward: door 1 gives 10 coins alone, door 3
  // gives 30 coins and 3 hints.
  for (std::int32_t door = 1; door <= options.Doors; ++door) {
    auto& config = *temple.add_temple_configs();
    *config.add_rewards() = TestResources::ResourceGrant(KnownETs::Coins, door * 10);
    if (door > 1) *config.add_rewards() = TestResources::ResourceGrant(Hint, door);
  }
  // With no tiers in the options, the default, the pack holds no pickaxe configuration at all.
  for (const Options::Tier& tier : options.Tiers) {
    auto& config = *temple.add_pickaxe_configs();
    *config.add_requirements() =
        TestResources::Check(game::TotalLevelsCompletedRequirement, game::GreaterThan, tier.LevelsAbove);
    config.set_num_pickaxes_per_turn(tier.PerTurn);
    config.set_pickaxe_cost(tier.Cost);
  }
  return pack;
}

TempleTestBed::TempleTestBed(const Options& options) : Bed(std::make_unique<PlayerTestBed>(Pack(options))) {
  TempleCommands::Register(Bed->Registry);
  // One day after the start lies inside the default three-day window, so a new bed begins with the
  // temple running.
  At(Day);
}

// Counts from the schedule's start and not from the current time: At(Week) is the start of the
// second default window, whatever was set before.
void TempleTestBed::At(std::int64_t secondsFromStart) {
  Bed->Time.Set(Common::DateTimeExtensions::FromUnixTime(Start + secondsFromStart));
}

// Pumps several times, so work enqueued by one pass gets its turn in a later one. A chain longer
// than ten passes is not finished here.
void TempleTestBed::Drain() {
  for (int i = 0; i < 10; ++i) Bed->Loop.Pump();
}

std::int32_t TempleTestBed::Pickaxes() {
  return Bed->Player().GetResourceValue(KnownETs::ResourceTemplePickaxe, Bed->Time.GameTime(), true);
}

std::int32_t TempleTestBed::Coins() {
  return Bed->Player().GetResourceValue(KnownETs::Coins, Bed->Time.GameTime(), true);
}

// Grants the difference to the present balance: with 8 held, asking for 5 grants -3. The amount is
// thus a target, not an addition.
void TempleTestBed::SetPickaxes(std::int32_t amount) {
  Bed->Player().GrantResource(KnownETs::ResourceTemplePickaxe, amount - Pickaxes(), Bed->Time.GameTime(),
                              GrantContext(GrantContextType::Temple));
}

void TempleTestBed::SetCoins(std::int32_t amount) {
  Bed->Player().GrantResource(KnownETs::Coins, amount - Coins(), Bed->Time.GameTime(),
                              GrantContext(GrantContextType::Temple));
}

game::TempleState& TempleTestBed::CurrentState() { return Temple.GetState(Bed->Player()); }

}  // namespace Vevidu::Game
