/*
 * Runs the spin command against a test player over a small content pack and reads back the last
 * queued event. The tests check which prize wins, how many draws that took from the random stream,
 * and that the coin balance stays as it was. Fresh builds the world and seeds the stream, Spin
 * executes and unpacks the event, and DrawsTaken measures from that seed. So Fresh must run again
 * before a spin whose draws are counted on their own.
 */
#include "features/rewards/prizewheel/SpinPrizeWheelCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/random/Xorshift.h"
#include "features/rewards/prizewheel/PrizeWheelCommands.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int32_t kPlain = KnownETs::FeaturePrizeWheel;         // no first-spin reward
constexpr std::int32_t kWelcome = KnownETs::PrizeWheelGameFinished;  // 50 coins as the first-spin reward
// Stands in the pack without a prize wheel component, unlike 123456 below, which has no template
// at all.
constexpr std::int32_t kNoWheel = 999;
constexpr std::int32_t kCoins = KnownETs::Coins;
constexpr std::int32_t kGems = 4000;  // a subject id only: prizes are not granted here
// Seeds both the record's stream and the replay in DrawsTaken; the count means nothing unless the
// two agree.
constexpr std::uint32_t kStream = 777;

struct Prize {
  std::int32_t subject;
  std::int32_t amount;
  float chance;
  bool firstSpin = false;
};

// Builds one wheel with a single table. Picks equals the number of prizes, so a spin lays out the
// whole table, and the equal pick weights favour none of them. Only the chance tells the prizes
// apart in the roll.
void AddWheel(TestContentPack& pack, std::int32_t etid, const std::vector<Prize>& prizes) {
  auto& wheel = *pack.Add(etid, "Wheel" + std::to_string(etid)).mutable_components()->mutable_prize_wheel();
  wheel.set_picks(static_cast<std::int32_t>(prizes.size()));
  auto& table = *wheel.add_tables();
  for (const Prize& prize : prizes) {
    auto& item = *table.add_items();
    item.mutable_grant()->set_grant_type(game::ResourceGrant);
    item.mutable_grant()->set_grant_subject_id(prize.subject);
    item.mutable_grant()->set_grant_amount(prize.amount);
    item.set_chance(prize.chance);
    item.set_pick_weight(1);
    item.set_first_spin_reward(prize.firstSpin);
  }
}

// Only 10 coins can win the roll on either wheel; 20 coins and 5 gems have no share.
TestContentPack WheelPack() {
  TestContentPack pack;
  pack.Add(kNoWheel, "NotAWheel");
  AddWheel(pack, kPlain, {{kCoins, 10, 1.0F}, {kCoins, 20, 0.0F}, {kGems, 5, 0.0F}});
  AddWheel(pack, kWelcome, {{kCoins, 10, 1.0F}, {kCoins, 20, 0.0F}, {kCoins, 50, 0.0F, true}});
  return pack;
}

// A player whose "Default" stream starts at a known state, so that its draws can be counted.
class SpinPrizeWheelCommandTest : public ::testing::Test {
 protected:
  SpinPrizeWheelCommandTest() { Fresh(); }

  // Replaces the whole bed, so queued events, wallet and record all start over. The new bed has
  // its own registry, which is why the commands are registered again each time.
  void Fresh() {
    bed = std::make_unique<PlayerTestBed>(WheelPack());
    PrizeWheelCommands::Register(bed->Registry);
    (*bed->Record().mutable_rng_state())["Default"] = kStream;
  }

  // The event's winner and laid-out prizes.
  struct Outcome {
    std::int32_t subject;
    std::int32_t amount;
    std::vector<std::string> layout;
  };
  // Executes one spin and reads its event. Zeros mean that nothing is forced or avoided.
  Outcome Spin(std::int32_t wheel, std::int32_t force = 0, std::int32_t forceAmount = 0, std::int32_t avoid = 0,
               std::int32_t avoidAmount = 0) {
    const auto result = bed->Execute(SpinPrizeWheelCommand::Create(wheel, force, forceAmount, avoid, avoidAmount));
    EXPECT_TRUE(result.successful());
    const auto& events = bed->Player().QueuedEvents();
    // Throws instead of recording a failure, because the lines below would read an event that is
    // not there.
    if (events.empty() || !events.back().has_prize_wheel_reward_granted()) throw std::logic_error("No wheel event");
    const auto& granted = events.back().prize_wheel_reward_granted();
    Outcome outcome{0, 0, {}};
    for (const auto& item : granted.prizes()) {
      outcome.layout.push_back(std::to_string(item.grant().grant_subject_id()) + "x" +
                               std::to_string(item.grant().grant_amount()));
    }
    // The index counts in the event's own prize list, not in the wheel's table, so the winner has
    // to be looked up there.
    const auto& winner = granted.prizes(granted.prize_index()).grant();
    outcome.subject = winner.grant_subject_id();
    outcome.amount = winner.grant_amount();
    return outcome;
  }
  // Draws taken from the "Default" stream since it was set.
  int DrawsTaken() {
    // Replays the stream from its seed until a generated value equals the stored state: a record
    // holding the third value gives 3. A state that is not reached within 1000 draws gives -1,
    // which no case expects.
    Common::Xorshift stream(kStream);
    const std::uint32_t now = bed->Record().rng_state().at("Default");
    for (int draws = 0; draws <= 1000; ++draws) {
      // The test on draws comes first so that nothing is generated in the turn for zero draws.
      if (draws > 0 && stream.Generate() == now) return draws;
      if (draws == 0 && now == kStream) return 0;
    }
    return -1;
  }

  std::unique_ptr<PlayerTestBed> bed;
};

TEST_F(SpinPrizeWheelCommandTest, TheWinnerIsForcedFirstSpinOrRolled) {
  struct Case {
    const char* name;
    std::int32_t wheel, force, forceAmount, avoid, avoidAmount;
    std::int32_t subject, amount;
    int draws;
  };
  // Each row names the wheel, what is forced and avoided, then the expected prize and draws. In
  // the row with 100 draws, 10 coins hold the whole chance, so each redraw lands on them again
  // until the tries run out.
  const std::vector<Case> cases = {
      {"a forced prize on the wheel wins without a draw", kPlain, kGems, 5, 0, 0, kGems, 5, 0},
      {"a forced prize beats the first-spin reward", kWelcome, kCoins, 20, 0, 0, kCoins, 20, 0},
      {"the wrong amount is not a match: the roll", kPlain, kGems, 6, 0, 0, kCoins, 10, 1},
      {"the wrong amount is not a match: the first-spin reward", kWelcome, kGems, 5, 0, 0, kCoins, 50, 0},
      {"the first-spin reward ignores what is avoided", kWelcome, 0, 0, kCoins, 50, kCoins, 50, 0},
      {"the only prize that can win, avoided: 100 draws, the last stands", kPlain, 0, 0, kCoins, 10, kCoins, 10, 100},
      {"the same subject with another amount is not avoided", kPlain, 0, 0, kCoins, 20, kCoins, 10, 1},
      {"nothing forced or avoided: one draw", kPlain, 0, 0, 0, 0, kCoins, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    const Outcome outcome = Spin(c.wheel, c.force, c.forceAmount, c.avoid, c.avoidAmount);
    EXPECT_EQ(outcome.subject, c.subject);
    EXPECT_EQ(outcome.amount, c.amount);
    EXPECT_EQ(outcome.layout.size(), 3u);
    // The rows with 0 draws also show that laying out the prizes takes nothing from this stream.
    EXPECT_EQ(DrawsTaken(), c.draws);
  }
}

// The one prize that can win here is 10 coins, so a spin that granted it would raise the balance
// by 10.
TEST_F(SpinPrizeWheelCommandTest, TheSameRecordAndTimeGiveTheSameSpinAndNothingIsGranted) {
  const auto coinsBefore = bed->Player().GetResourceValue(kCoins, bed->Time.GameTime(), true);
  const Outcome first = Spin(kPlain);
  EXPECT_EQ(bed->Player().GetResourceValue(kCoins, bed->Time.GameTime(), true), coinsBefore);
  Fresh();
  const Outcome again = Spin(kPlain);
  EXPECT_EQ(again.layout, first.layout);
  EXPECT_EQ(again.subject, first.subject);
  EXPECT_EQ(again.amount, first.amount);
}

// Covers a template without a wheel and an id without a template. One bed serves both, since a
// faulted spin must leave the queue at the same length.
TEST_F(SpinPrizeWheelCommandTest, AMissingWheelFaultsBeforeAnyEvent) {
  for (const std::int32_t wheel : {kNoWheel, 123456}) {
    SCOPED_TRACE(wheel);
    const std::size_t queued = bed->Player().QueuedEvents().size();
    EXPECT_ANY_THROW(bed->Execute(SpinPrizeWheelCommand::Create(wheel, 0, 0, 0, 0)));
    EXPECT_EQ(bed->Player().QueuedEvents().size(), queued);
  }
}

}  // namespace
}  // namespace Vevidu::Game
