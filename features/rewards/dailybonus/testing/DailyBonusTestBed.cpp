/*
 * Builds a content pack with one template for each daily bonus situation, then a player over it
 * whose clocks the test sets by hand. The game clock moves through At and the device clock through
 * DeviceAt, so a test can let the two disagree. Update and Claim go through Execute as real
 * commands, while State, Coins and Template read back what the commands left. The constructor
 * installs hooks in the process-wide clock and service locator that point into this object, and
 * the destructor removes them.
 */
#include "features/rewards/dailybonus/testing/DailyBonusTestBed.h"

#include <chrono>
#include <stdexcept>

#include "common/hub/ServiceLocator.h"
#include "common/time/DateTimeExtensions.h"
#include "engine/core/Clock.h"
#include "features/rewards/dailybonus/DailyBonusCommands.h"
#include "player/Player.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {

namespace {

game::DailyBonusSystemComponent& AddDailyBonus(TestContentPack& pack, std::int32_t id, const std::string& name) {
  return *pack.Add(id, name, {game::DailyBonusSystem}).mutable_components()->mutable_daily_bonus();
}

void AddCards(game::DailyBonusSystemComponent& component) {
  auto& cards = *component.mutable_random_cards();
  cards.set_loot_table_entity_template_id(DailyBonusTestBed::LootTable);
  cards.set_card_count(5);
}

}  // namespace

TestContentPack DailyBonusTestBed::Pack(const std::optional<game::Grant>& withEachCoins) {
  TestContentPack pack;
  auto& coins = *pack.Add(KnownETs::Coins, "e_Coins", {game::Resource}).mutable_components();
  coins.mutable_resource()->set_storage(game::WalletStorageLocation);
  coins.mutable_resource()->set_max_value(1000000);
  coins.mutable_asset()->mutable_icon()->set_path(CoinIcon);
  auto& roll = *pack.Add(LootTable, "lt_daily_bonus").mutable_components()->mutable_loot_table()->add_rolls();
  roll.set_roll_count(1);
  roll.set_roll_type(game::Weighted);
  // Five outcomes of the same weight, so a roll deals each amount from 10 to 50 with a chance of 1
  // in 5.
  for (std::int32_t amount = 10; amount <= 50; amount += 10) {
    auto& outcome = *roll.add_outcomes();
    outcome.set_weight(1);
    *outcome.add_grants() = TestResources::ResourceGrant(KnownETs::Coins, amount);
    if (withEachCoins) *outcome.add_grants() = *withEachCoins;
  }

  auto& fixed = AddDailyBonus(pack, CardsAtTenOClock, "db_cards_ten");
  fixed.mutable_time_of_day()->set_local_hour(10);
  fixed.mutable_time_of_day()->set_reward_frequency_hours(24);
  AddCards(fixed);

  auto& cooldown = AddDailyBonus(pack, CardsOnCooldown, "db_cards_cooldown");
  // Day is 24 * 3600 = 86400 as a 64-bit value, which fits the int without loss.
  cooldown.mutable_experimental_cooldown()->add_variants()->set_reward_frequency_seconds(static_cast<int>(Day));
  AddCards(cooldown);

  auto& ladder = AddDailyBonus(pack, Ladder, "db_ladder");
  ladder.mutable_last_claim_cooldown()->add_variants()->set_reward_frequency_seconds(LadderCooldown);
  auto& steps = *ladder.mutable_rv_ladder();
  *steps.mutable_free_reward() = TestResources::ResourceGrant(KnownETs::Coins, 5);
  // The ladder's indices start at 0 while step starts at 1: index 0 pays 100 coins and index 4
  // pays 500.
  for (std::int32_t step = 1; step <= 5; ++step) {
    *steps.add_rv_reward_ladder() = TestResources::ResourceGrant(KnownETs::Coins, step * 100);
  }
  steps.set_rv_ladder_reset_seconds(LadderReset);

  // Schedule and cards equal those of the first bonus, so the requirement alone accounts for a
  // different answer.
  auto& locked = AddDailyBonus(pack, Locked, "db_locked");
  locked.mutable_time_of_day()->set_local_hour(10);
  locked.mutable_time_of_day()->set_reward_frequency_hours(24);
  *locked.mutable_requirements()->add_visible() =
      TestResources::Check(game::TotalLevelsCompletedRequirement, game::GreaterThan, 1000);
  AddCards(locked);

  pack.Add(NotADailyBonus, "e_plain");
  AddDailyBonus(pack, NoImplementation, "db_empty").mutable_time_of_day()->set_local_hour(10);
  return pack;
}

DailyBonusTestBed::DailyBonusTestBed(const std::optional<game::Grant>& withEachCoins)
    : Bed(std::make_unique<PlayerTestBed>(Pack(withEachCoins))) {
  DailyBonusCommands::Register(Bed->Registry);
  ServiceLocator::SetLocalNotifs(&Notifications);
  DeviceAt(Common::DateTimeExtensions::FromUnixTime(Start));
  // The source reads device_ at each call, so a later DeviceAt shows at once. The device time is
  // set before this, so the source finds a real time from its first call. The cast drops fractions
  // of a second.
  Engine::Clock::Main().SetUtcSource([this] {
    const auto seconds = static_cast<std::int64_t>(Common::DateTimeExtensions::ToUnixTime(device_));
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
  });
  At(0);
}

DailyBonusTestBed::~DailyBonusTestBed() {
  // The source captured this object and the locator points at its Notifications member, so both
  // must go before the members do.
  Engine::Clock::Main().SetUtcSource({});
  ServiceLocator::SetLocalNotifs(nullptr);
}

void DailyBonusTestBed::At(std::int64_t secondsFromStart) {
  // Counts from Start and not from the present time: At(Hour) twice still reads 01:00, and a
  // smaller value moves the clock back.
  Bed->Time.Set(Common::DateTimeExtensions::FromUnixTime(Start + secondsFromStart));
}

Common::DateTime DailyBonusTestBed::Now() const { return Bed->Time.GameTime(); }

void DailyBonusTestBed::DeviceAt(Common::DateTime utc) { device_ = utc; }

game::PlayerCommandResult DailyBonusTestBed::Execute(game::PlayerCommand command) {
  return Bed->Execute(std::move(command));
}

void DailyBonusTestBed::Update(std::int32_t etid) {
  // Updating is a preparation step for most callers, so a failure throws, while Claim hands its
  // result back for the test to judge.
  if (!Execute(UpdateDailyBonusStateCommand::Create(etid)).successful()) throw std::logic_error("Update failed");
}

game::PlayerCommandResult DailyBonusTestBed::Claim(std::int32_t etid, std::int32_t index) {
  return Execute(ClaimDailyBonusCommand::Create(etid, nullptr, index));
}

std::int32_t DailyBonusTestBed::Coins() { return Bed->Player().GetResourceValue(KnownETs::Coins, Now(), true); }

DailyBonusManager& DailyBonusTestBed::Manager() { return DailyBonusManager::Of(Bed->Player()); }

game::DailyBonusState* DailyBonusTestBed::State(std::int32_t etid) {
  auto& states = *Bed->Record().mutable_daily_bonus();
  // Looks up with find because the map's index operator would insert an empty state, and a bonus
  // never touched would then seem to have one. The pointer leads into the live record, so a test
  // can also edit the state.
  const auto found = states.find(etid);
  return found == states.end() ? nullptr : &found->second;
}

const game::EntityTemplate& DailyBonusTestBed::Template(std::int32_t etid) {
  const game::EntityTemplate* et = Bed->Player().GetEntityTemplateById(etid);
  if (et == nullptr) throw std::logic_error("No template " + std::to_string(etid));
  return *et;
}

}  // namespace Vevidu::Game
