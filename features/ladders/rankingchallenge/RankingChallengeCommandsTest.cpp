/*
 * Runs the challenge's three commands through a player test bed and checks the record, the coins
 * and the command result afterwards. Each table case builds a fresh content pack and a fresh Bed,
 * which registers the commands with its own manager, so no state passes from one case to the next.
 * Commands are made by their Create methods, and what Run did with them is read back from the
 * record.
 */
#include "features/ladders/rankingchallenge/RankingChallengeCommands.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/grants/RandomManager.h"
#include "content/testing/TestContentPack.h"
#include "features/ladders/rankingchallenge/RankingChallengeManager.h"
#include "player/Player.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"

namespace Vevidu::Game {
namespace {

constexpr std::int64_t WeekId = 31337;

// The three values bound and scale the bot rolls: a roll from min to max is multiplied by mult, so
// 10, 20 and 5 give scores from 50 to 100.
TestContentPack Pack(std::int32_t min, std::int32_t max, std::int32_t mult) {
  TestContentPack pack;
  TestResources::Add(pack, KnownETs::Coins, 0, 1'000'000);
  auto& components =
      *pack.Add(KnownETs::FeatureRankingChallenge, "e_FeatureRankingChallenge", {game::Feature}).mutable_components();
  components.mutable_feature();
  auto& tuning = *components.mutable_ranking_challenge();
  tuning.set_botdailyscoremin(min);
  tuning.set_botdailyscoremax(max);
  tuning.set_botdailyscoremult(mult);
  return pack;
}

// Eighty distinct ids, 11 to 880, more than the 50 bots a week's record is expected to hold.
std::vector<std::int64_t> Pool() {
  std::vector<std::int64_t> pool;
  for (std::int64_t id = 1; id <= 80; ++id) pool.push_back(id * 11);
  return pool;
}

// The registered source captures `this` and hands out the manager by reference, so a Bed must stay
// where it was built. The manager is declared after the test bed, yet the source may refer to it,
// because the constructor's body runs only once both members exist.
struct Bed {
  explicit Bed(const TestContentPack& pack) : bed(pack) {
    RankingChallengeCommands::Register(bed.Registry, [this]() -> const RankingChallengeManager& { return manager; });
  }
  RankingChallengeManager::Sources Sources() {
    RankingChallengeManager::Sources sources;
    sources.bots = [] { return Pool(); };
    return sources;
  }
  std::int32_t Coins() { return bed.Player().GetCoins(); }
  auto& States() { return *bed.Record().mutable_ranking_challenge_states(); }

  PlayerTestBed bed;
  RankingChallengeManager manager{Sources()};
};

TEST(RankingChallengeCommandsTest, BotScoresAreOneRollPerBotTimesTheMultiplier) {
  struct Case {
    std::int32_t min, max, mult;
    std::int32_t low, high;
  };
  // The second case has equal bounds, so its outcome is fixed: 7 times 3 is 21 for each bot.
  const Case cases[] = {{10, 20, 5, 50, 100}, {7, 7, 3, 21, 21}};
  for (const Case& c : cases) {
    Bed bed(Pack(c.min, c.max, c.mult));
    // The week's record does not exist yet: the command makes it.
    ASSERT_TRUE(bed.bed.Run(RankingChallengeSetBotScoresCommand::Create(WeekId, 4)).successful());
    const game::RankingChallengeState& state = bed.States().at(WeekId);
    EXPECT_EQ(state.daily_states_size(), 7);
    EXPECT_EQ(state.bot_ids_size(), 50);
    for (int day = 0; day < 7; ++day) {
      EXPECT_EQ(state.daily_states(day).bot_scores().size(), day == 4 ? 50U : 0U) << day;
    }
    for (const auto& [bot, score] : state.daily_states(4).bot_scores()) {
      EXPECT_EQ(score % c.mult, 0) << bot;
      EXPECT_GE(score, c.low) << bot;
      EXPECT_LE(score, c.high) << bot;
    }
  }
}

TEST(RankingChallengeCommandsTest, ADayOutsideTheWeekOrWeekZeroChangesNothing) {
  // Day 7 is one past the last, and -1 stands for the week only in the event-over command. Each
  // pair is a successful no-op here, and no record may appear as a side effect.
  for (const auto& [week, day] :
       std::vector<std::pair<std::int64_t, std::int32_t>>{{WeekId, 7}, {WeekId, -1}, {0, 2}}) {
    Bed bed(Pack(10, 20, 5));
    EXPECT_TRUE(bed.bed.Run(RankingChallengeSetBotScoresCommand::Create(week, day)).successful());
    EXPECT_TRUE(bed.bed.Record().ranking_challenge_states().empty()) << week << " day " << day;
  }
}

TEST(RankingChallengeCommandsTest, ABeginClearsOnlyTheChallengesOwnEntriesAndIsOKWithoutThem) {
  Bed bed(Pack(10, 20, 5));
  game::Player& record = bed.bed.Record();
  record.add_resolved_matches("m1");
  (*record.mutable_player_turn_states())["m1"];
  // The challenge has no entries of its own here, so both runs must succeed with nothing to clear,
  // and the other match's mark and turn state must outlast them.
  for (int run = 0; run < 2; ++run) {
    EXPECT_TRUE(bed.bed.Run(RankingChallengeBeginCommand::Create()).successful()) << run;
    EXPECT_EQ(std::vector<std::string>(record.resolved_matches().begin(), record.resolved_matches().end()),
              std::vector<std::string>{"m1"})
        << run;
    EXPECT_EQ(record.player_turn_states().size(), 1U) << run;
  }
}

TEST(RankingChallengeCommandsTest, APaidBeginChargesWithTheBeginOrChangesNothing) {
  const struct {
    const char* name;
    std::int32_t coins;
    std::int32_t price;
    std::int32_t coinsAfter;
    bool begun;
  } cases[] = {
      {"free", 0, 0, 0, true},
      {"paid", 30, 10, 20, true},
      {"exactly the price", 10, 10, 0, true},
      {"short of the price", 9, 10, 9, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bed bed(Pack(10, 20, 5));
    game::Player& record = bed.bed.Record();
    (*record.mutable_wallet())[KnownETs::Coins] = c.coins;
    // The mark an earlier challenge match would leave. Whether it is gone afterwards is how the
    // test, like a caller, tells that the match has begun.
    record.add_resolved_matches(RankingChallengeManager::RankingChallengeMatchId);
    // With 9 coins and a price of 10 the result is still successful, so only the record shows the
    // refusal: 9 coins kept and the mark still there.
    EXPECT_TRUE(bed.bed.Run(RankingChallengeBeginCommand::Create(c.price)).successful()) << "a shortfall is no fault";
    EXPECT_EQ(bed.bed.Player().GetCoins(bed.bed.Time.GameTime()), c.coinsAfter);
    EXPECT_EQ(record.resolved_matches().empty(), c.begun);
  }
}

TEST(RankingChallengeCommandsTest, EventOverPaysWhatIsStillOwedOnce) {
  const std::vector<game::Grant> coins = {TestResources::ResourceGrant(KnownETs::Coins, 300)};
  // The claims of a case run in order on one bed, so a later claim meets what an earlier one left:
  // once day 2 has paid 300 it is resolved, and its second claim pays 0.
  struct Claim {
    std::int32_t day;
    bool withRewards;
    std::int32_t paid;
    // A claim that settles nothing is refused, so that no celebration or count follows it.
    bool settles;
  };
  struct Case {
    const char* name;
    bool stored;
    std::vector<Claim> claims;
    std::vector<bool> resolved;  // days 0..6 after the claims, when the week remains
    bool remains;
  };
  const Case cases[] = {
      {"a day twice",
       true,
       {{2, true, 300, true}, {2, true, 0, false}},
       {false, false, true, false, false, false, false},
       true},
      {"a day with no tier", true, {{3, false, 0, true}}, {false, false, false, true, false, false, false}, true},
      {"the week twice", true, {{-1, true, 300, true}, {-1, true, 0, false}}, {}, false},
      {"a day after the week", true, {{-1, true, 300, true}, {1, true, 0, false}}, {}, false},
      {"a week never stored", false, {{-1, true, 0, false}, {0, true, 0, false}}, {}, false},
      {"a day outside the week",
       true,
       {{7, true, 0, false}, {-2, true, 0, false}},
       {false, false, false, false, false, false, false},
       true},
  };
  for (const Case& c : cases) {
    Bed bed(Pack(10, 20, 5));
    // Without this the record has no such week, which is how the never-stored case starts.
    if (c.stored) bed.manager.AttachState(WeekId, bed.bed.Record());
    for (const Claim& claim : c.claims) {
      const std::int32_t before = bed.Coins();
      // A null list claims a day without a tier: it pays 0 coins but still settles and marks the
      // day resolved.
      const auto result = bed.bed.Run(
          RankingChallengeEventOverCommand::Create(WeekId, claim.day, claim.withRewards ? &coins : nullptr));
      EXPECT_EQ(result.successful(), claim.settles) << c.name << " day " << claim.day;
      EXPECT_EQ(bed.Coins() - before, claim.paid) << c.name << " day " << claim.day;
    }
    ASSERT_EQ(bed.States().contains(WeekId), c.remains) << c.name;
    if (!c.remains) continue;
    std::vector<bool> resolved;
    for (const auto& day : bed.States().at(WeekId).daily_states()) resolved.push_back(day.resolved());
    EXPECT_EQ(resolved, c.resolved) << c.name;
  }
}

TEST(RankingChallengeCommandsTest, EventOverCopiesItsRewardsInOrder) {
  const std::vector<game::Grant> grants = {TestResources::ResourceGrant(KnownETs::Coins, 1),
                                           TestResources::ResourceGrant(KnownETs::Coins, 2)};
  const game::PlayerCommand command = RankingChallengeEventOverCommand::Create(WeekId, -1, &grants);
  ASSERT_EQ(command.ranking_challenge_event_over().rewards_size(), 2);
  EXPECT_EQ(command.ranking_challenge_event_over().rewards(1).grant_amount(), 2);
  EXPECT_EQ(command.ranking_challenge_event_over().day_index(), -1);
  EXPECT_TRUE(
      RankingChallengeEventOverCommand::Create(WeekId, 0, nullptr).ranking_challenge_event_over().rewards().empty());
}

}  // namespace
}  // namespace Vevidu::Game
