/*
 * Runs the command that ends a player's turn against a full test bed and checks what the turn
 * leaves behind: the next hand, statistics, daily history, chest progress and payments, and ad
 * pacing counters. Content goes through Pack into a World, whose End and EndAt run the command;
 * the tests then read the record, the wallet, the log and the recorded resource changes. World
 * registers its own managers with the global ServiceLocator, so a test swaps a service only after
 * building its World. The fixture pins the time zone first, because the clock and the case tables
 * are written in local hours.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ListExtensions.h"
#include "common/hub/ServiceLocator.h"
#include "common/hub/testing/FakeTimeManager.h"
#include "common/time/TimeZoneInfo.h"
#include "engine/core/TestLogSink.h"
#include "match/commands/ClaimedTurnRewardCommand.h"
#include "match/commands/MatchPlayerTurnEndCommand.h"
#include "match/play/TurnProgressChestManager.h"
#include "match/testing/MatchTestBed.h"
#include "match/testing/TestCards.h"
#include "player/Player.h"
#include "player/rules/GrantManager.h"
#include "player/rules/RequirementManager.h"
#include "player/testing/FakeAnalytics.h"
#include "player/testing/TestResources.h"
#include "schema/game/templates/KnownETs.h"
#include "schema/game/templates/TimestampExtensions.h"
#include "services/social/matches/Match.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using Common::TimeZoneInfo;
using Services::Social::Match;

constexpr std::int32_t kGems = KnownETs::PremiumCurrency;
constexpr std::int32_t kInterstitial = KnownETs::InterstitialAdEtid;
constexpr std::int32_t kOtherPrompt = KnownETs::HighCpmInterstitialAdEtid;
constexpr const char* kLocal = "local";
constexpr const char* kSocial = "srv";

game::Requirement Requirement(game::RequirementType type) {
  game::Requirement requirement;
  requirement.set_requirement_type(type);
  return requirement;
}

// The switches of Pack. The defaults give an unlocked chest feature with tuning and a pacing that
// resets, so a test names just the field it turns off.
struct Content {
  bool chestUnlocked = true;
  bool chestComponent = true;
  // reset_turns of the first alt_seconds entry whose requirements pass.
  bool pacingResets = true;
};

TestContentPack Pack(const Content& content) {
  TestContentPack pack;
  Testing::AddGlobalTuning(pack);
  game::MatchTuningComponent& classic = Testing::AddMatchTuning(pack, 1, "Default", "classic");
  // One curated deck for each turn slot, in order. The three hands differ, so a dealt hand shows
  // which slot it was dealt for.
  for (const char* cards : {"Ks Kc Kh Kd Xs", "Qs Qc Qh Qd Xs", "Ts Js Qs Ks As"}) {
    *classic.add_curated_decks()->mutable_deck() = Testing::Hand(cards);
  }
  TestResources::Add(pack, kGems, 0, 1'000'000);

  game::ComponentSet& feature =
      *pack.Add(KnownETs::FeatureTurnsProgressChest, "e_FeatureTurnsProgressChest", {game::Feature})
           .mutable_components();
  game::FeatureComponent& unlock = *feature.mutable_feature();
  // With no unlock requirement the feature counts as unlocked; a single requirement that cannot be
  // met locks it while its tuning stays in place.
  if (!content.chestUnlocked) *unlock.mutable_requirements()->add_unlock() = Requirement(game::Unachieveable);
  if (content.chestComponent) {
    game::TurnProgressChestComponent& chests = *feature.mutable_turn_progress_chest();
    game::TurnProgressChestTuning& wood = *chests.add_tuning();
    wood.set_goal(1000);
    *wood.add_grants() = TestResources::ResourceGrant(kGems, 50);
    game::TurnProgressChestTuning& gold = *chests.add_tuning();
    gold.set_goal(2000);
    *gold.add_grants() = TestResources::ResourceGrant(kGems, 120);
    // A second grant in the same chest that can never be applied. It lets the chest test tell the
    // grants really paid (120) from the chest's full list (120 and 9999).
    game::Grant& never = *gold.add_grants();
    never = TestResources::ResourceGrant(kGems, 9999);
    *never.mutable_requirements()->Add() = Requirement(game::Unachieveable);
  }

  game::AdTuningComponent& ads = *pack.Add(kInterstitial, "e_InterstitialAd").mutable_components()->mutable_ad_tuning();
  ads.set_reset_turns_at_local_hour(4);
  // The entries before and after the passing one carry the opposite flag. With pacingResets true
  // the flags read false, true, false, so a command that took a locked entry, or the last one
  // instead of the first that passes, would give the wrong counter.
  game::AdTuningSecondsRequirements& locked = *ads.add_alt_seconds();
  *locked.add_requirements() = Requirement(game::Unachieveable);
  locked.set_reset_turns(!content.pacingResets);
  game::AdTuningSecondsRequirements& first = *ads.add_alt_seconds();
  *first.add_requirements() = Requirement(game::TrueRequirement);
  first.set_reset_turns(content.pacingResets);
  ads.add_alt_seconds()->set_reset_turns(!content.pacingResets);
  return pack;
}

// UTC+2 all year, so that local days and hours do not depend on the machine.
class ZonePin {
 public:
  // The Etc zone names have their sign reversed: Etc/GMT-2 is two hours ahead of UTC.
  ZonePin() { TimeZoneInfo::SetLocal(TimeZoneInfo::FindSystemTimeZoneById("Etc/GMT-2")); }
  ~ZonePin() { TimeZoneInfo::ResetLocal(); }
};

// Reads the arguments as wall time in the pinned zone and returns the UTC instant: 12:00 on 1 June
// becomes 10:00 UTC. A ZonePin must be alive when this is called, or the result follows the
// machine's zone.
DateTime Local(int year, int month, int day, int hour, int minute = 0) {
  return DateTime(year, month, day, hour, minute, 0, DateTimeKind::Local).ToUniversalTime();
}

// The match bed with the real requirement and grant managers, a game clock set
// by hand (the commands' time), analytics that record resource changes, a
// local match and a cached social match.
class World {
 public:
  // The bed is built before this body runs, so these registrations come after whatever its
  // constructor did. The locator is given the addresses of members, which ties the registered
  // services to the lifetime of this World.
  explicit World(const Content& content = {}) : bed(Pack(content)) {
    ServiceLocator::SetRequirements(&requirements);
    ServiceLocator::SetGrants(&grants);
    ServiceLocator::SetAnalytics(&analytics);
    ServiceLocator::SetTime(&clock);
    bed.AddLocalMatch(kLocal);
    auto server = std::make_unique<Match>();
    server->UniqueId = kSocial;
    server->Status = Match::MatchStatus_InProgress;
    // The format "Default" and the mode "classic" below are the names Pack gives its match tuning,
    // so both have to change together.
    server->FormatName = "Default";
    game::MatchGameState state;
    state.set_match_id(kSocial);
    state.set_mode("classic");
    server->SetDeserializedGameState(state);
    bed.Matches.StoreMatch(std::move(server));
  }

  // Leaving out `saved` is a case of its own: the command then drops a turn kept earlier instead
  // of leaving it in place.
  game::PlayerCommandResult End(const std::string& matchId, std::int32_t turnScore,
                                std::optional<game::MatchGameStateTurn> saved = std::nullopt) {
    return bed.Run(MatchPlayerTurnEndCommand::Create(matchId, turnScore, std::move(saved)));
  }
  // The clock moves before the command runs, so the turn is counted at `time`. It stays there for
  // later calls, and Gems reads the wallet at that same time.
  game::PlayerCommandResult EndAt(DateTime time, const std::string& matchId, std::int32_t turnScore) {
    clock.Set(time);
    return End(matchId, turnScore);
  }
  game::Player& Record() { return bed.Record(); }
  std::int32_t Gems() { return bed.ActivePlayer().GetResourceValue(kGems, clock.GameTime(), true); }

  // The bed is declared last and therefore destroyed first, while the managers and the clock
  // registered for it still exist.
  RequirementManager requirements;
  GrantManager grants;
  FakeAnalytics analytics;
  FakeTimeManager clock{Local(2024, 6, 1, 12)};
  Testing::MatchTestBed bed;
};

// The members are built before the constructor body and the test body, so the zone is pinned by
// the time a World sets its clock. Seeding the shared random source anew makes each test
// independent of the ones run before it.
class TurnEndCommandTest : public ::testing::Test {
 protected:
  TurnEndCommandTest() { Common::ListExtensions::SeedShared(5); }

  // Before anything reads a local time, the tables of cases included.
  ZonePin zone;
  Engine::TestLogSink log;
};

// Compares the whole message and looks at Info lines only, so a longer line that merely contains
// the text does not count.
bool HasInfo(const Engine::TestLogSink& log, std::string_view message) {
  for (const auto& line : log.LinesAt(Engine::LogLevel::Info)) {
    if (line.message == message) return true;
  }
  return false;
}

TEST_F(TurnEndCommandTest, TheTurnStateRestsInRoundOverWithTheNextSlotsHandDealt) {
  World world;
  game::PlayerTurnState& state = (*world.Record().mutable_player_turn_states())[kLocal];
  state.set_status(game::TurnStarted);
  state.set_time_remaining(12.5f);
  state.set_last_recap_index(3);
  // Two score entries mean that two slots are played, so the next hand belongs to index 2, the
  // third curated deck.
  for (game::ScoreType type : {game::Tens, game::Jacks}) state.add_scores()->set_type(type);
  // The deck spread over the three piles, as in the middle of a turn.
  const PellmoraGameManager::Cards deck = PellmoraGameManager::CreateStandardDeck();
  // Three cards go to the hand, two to the discards and the rest to the draw pile. Ending the turn
  // has to gather all three piles again before it deals, or cards would be lost.
  for (int i = 0; i < deck.size(); ++i) {
    *(i < 3 ? state.add_cards_hand() : i < 5 ? state.add_cards_discarded() : state.add_cards_remaining()) = deck[i];
  }
  state.set_cost_draw_count(3);
  state.set_free_draws_amt(0);
  state.add_held_cards(4);
  game::MatchGameStateTurn turn;
  turn.set_player_id(world.Record().id());
  // Differs from the 300 passed to the command, to show that the saved turn is stored as given and
  // not rewritten with the turn's score.
  turn.set_score(321);

  EXPECT_TRUE(world.End(kLocal, 300, turn).successful());
  EXPECT_TRUE(HasInfo(log, "Executing MatchPlayerTurnEnd command."));
  EXPECT_EQ(state.status(), game::RoundOver);
  EXPECT_EQ(state.time_remaining(), 0);
  EXPECT_EQ(state.saved_turn().SerializeAsString(), turn.SerializeAsString());
  EXPECT_EQ(Testing::RenderCards(state.cards_hand()), "Ts Js Qs Ks As") << "the third slot's curated deck";
  // The five cards dealt and these 17 make up the full deck of 22, so no card was lost or doubled
  // when the piles were gathered.
  EXPECT_EQ(state.cards_remaining_size(), 17);
  EXPECT_TRUE(state.cards_discarded().empty());
  EXPECT_EQ(state.cost_draw_count(), 0);
  EXPECT_EQ(state.free_draws_amt(), 2);
  EXPECT_TRUE(state.held_cards().empty());
  EXPECT_EQ(state.scores_size(), 2) << "the turn's slots stay";
  EXPECT_EQ(state.last_recap_index(), 3);

  // The same call without a saved turn. The reference `state` still points at the entry in the
  // record, so it shows the change directly.
  world.End(kLocal, 300);
  EXPECT_FALSE(state.has_saved_turn()) << "a turn that reached the server is no longer kept";
}

TEST_F(TurnEndCommandTest, AMatchWithoutATurnStateGetsAFreshOne) {
  World world;
  world.End(kSocial, 10);
  // Nothing put an entry for this match in the record beforehand, so the command itself must have
  // made it, with -1 as the recap index.
  const game::PlayerTurnState& state = world.Record().player_turn_states().at(kSocial);
  EXPECT_EQ(state.status(), game::RoundOver);
  EXPECT_EQ(state.last_recap_index(), -1);
  EXPECT_EQ(state.free_draws_amt(), 2);
  EXPECT_TRUE(state.cards_hand().empty()) << "a match never accepted has no deck to deal from";
}

// A local turn counts for the totals, the daily history and the ad pacing, but
// neither for the chest nor for the match statistics; so does a match that is
// neither local nor cached, which is also logged.
TEST_F(TurnEndCommandTest, WhichCountsATurnMakesDependsOnWhereTheMatchLives) {
  struct Case {
    const char* matchId;
    bool social;
  };
  for (const Case& c : {Case{kSocial, true}, Case{kLocal, false}, Case{"gone", false}}) {
    SCOPED_TRACE(c.matchId);
    // A new sink for each case, so that the warning expected for the unknown match is not mixed
    // with lines from the other passes.
    Engine::TestLogSink lines;
    World world;
    (*world.Record().mutable_forced_presentations())[kOtherPrompt];

    EXPECT_TRUE(world.End(c.matchId, 1200).successful());
    const game::Player& record = world.Record();
    EXPECT_EQ(record.turns_completed(), 1);
    EXPECT_EQ(record.daily_turns_completed(), 1);
    EXPECT_TRUE(record.has_player_stats());
    EXPECT_EQ(record.daily_leaderboard_state().player_history_turns_recorded(), 1);
    EXPECT_EQ(record.daily_leaderboard_state().player_history_best_turn(), 1200);
    EXPECT_EQ(record.forced_presentations().at(kOtherPrompt).turns_counter(), 1);
    EXPECT_EQ(record.player_stats().best_turn(), c.social ? 1200 : 0);
    EXPECT_EQ(record.player_stats().average_score_by_round_index_size(), c.social ? 1 : 0);
    EXPECT_EQ(record.has_turn_progress_chest_state(), c.social);
    // 1200 points pass the first chest's goal of 1000, which pays 50 when the turn counts for the
    // chest. The other two matches leave the wallet at 0.
    EXPECT_EQ(world.Gems(), c.social ? 50 : 0);
    EXPECT_EQ(lines.LinesAt(Engine::LogLevel::Warn).size(), c.matchId == std::string("gone") ? 1u : 0u);
  }
}

// The age is the number of this turn minus the number at which the best was recorded. With 109
// turns before, this is turn 110 and the best from turn 10 is 100 old, so it stays; with 110
// before it is 101 old, and even a lower score of 300 replaces it. An equal score also replaces
// it, which renews its age.
TEST_F(TurnEndCommandTest, TheDailyBestTurnExpiresAfterMoreThanAHundredRecordedTurns) {
  struct Case {
    const char* name;
    int recordedBefore;
    int turnScore;
    int best;
    int bestAt;
  };
  const std::vector<Case> cases = {
      {"100 turns old", 109, 300, 900, 10}, {"101 turns old", 110, 300, 300, 111}, {"a better turn", 50, 950, 950, 51},
      {"an equal turn", 50, 900, 900, 51},  {"a worse turn", 50, 899, 900, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    game::DailyLeaderboardState& history = *world.Record().mutable_daily_leaderboard_state();
    history.set_player_history_best_turn(900);
    history.set_player_history_best_turn_recorded_at(10);
    history.set_player_history_turns_recorded(c.recordedBefore);
    world.End(kLocal, c.turnScore);
    EXPECT_EQ(history.player_history_turns_recorded(), c.recordedBefore + 1);
    EXPECT_EQ(history.player_history_best_turn(), c.best);
    EXPECT_EQ(history.player_history_best_turn_recorded_at(), c.bestAt);
  }
}

// The new average is (old average * count + score) / (count + 1), with the fraction cut off: (500
// * 3 + 301) / 4 is 450.25 and is stored as 450. The product has to be computed in more than 32
// bits, as the last case shows.
TEST_F(TurnEndCommandTest, ASocialTurnUpdatesTheBestTurnAndTheIntegerAverage) {
  struct Case {
    const char* name;
    std::optional<int> average;
    int count;
    int turnScore;
    int bestBefore;
    int newAverage, newCount, newBest;
  };
  const std::vector<Case> cases = {
      {"first turn", std::nullopt, 0, 301, 0, 301, 1, 301},
      {"truncated", 500, 3, 301, 800, 450, 4, 800},  // (301 + 1500) / 4
      {"new best", 500, 3, 900, 800, 600, 4, 900},
      {"long history", 1000, 3'000'000, 1000, 1500, 1000, 3'000'001, 1500},  // 3e9 is past 32 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    game::PlayerStatistics& stats = *world.Record().mutable_player_stats();
    stats.set_best_turn(c.bestBefore);
    // Without an average both lists stay empty, and the command has to add the first entry to
    // each; the average and its count belong together by index.
    if (c.average) {
      stats.add_average_score_by_round_index(*c.average);
      stats.add_total_rounds_by_index(c.count);
    }
    world.End(kSocial, c.turnScore);
    // Assertions rather than expectations, because reading entry 0 of an empty list below would be
    // out of range.
    ASSERT_EQ(stats.average_score_by_round_index_size(), 1);
    ASSERT_EQ(stats.total_rounds_by_index_size(), 1);
    EXPECT_EQ(stats.average_score_by_round_index(0), c.newAverage);
    EXPECT_EQ(stats.total_rounds_by_index(0), c.newCount);
    EXPECT_EQ(stats.best_turn(), c.newBest);
  }
}

// A filled chest stays current, with its rewards, until the next turn moves on. The second turn
// reaches 600 + 500 = 1100 of 1000 and pays 50; the third opens the next chest with the surplus of
// 100 and adds 700, giving 800 of 2000. After the last chest progress stands still at 2100, and
// the new local day starts at the first chest with just that turn's 250, without the old surplus.
TEST_F(TurnEndCommandTest, TheChestChainFillsPaysCarriesOverStopsAndStartsAgainAtLocalMidnight) {
  World world;
  struct Step {
    DateTime time;
    int turnScore;
    int chest, progress, threshold;
    int gems;
    std::vector<int> rewards;
  };
  // Local time is UTC+2: 23:30 and 00:30 local lie on one UTC day.
  const std::vector<Step> steps = {
      {Local(2024, 6, 1, 9), 600, 0, 600, 1000, 0, {}},
      {Local(2024, 6, 1, 10), 500, 0, 1100, 1000, 50, {50}},
      {Local(2024, 6, 1, 11), 700, 1, 800, 2000, 50, {}},  // 100 carried over
      {Local(2024, 6, 1, 12), 1300, 1, 2100, 2000, 170, {120}},
      {Local(2024, 6, 1, 23, 30), 400, 1, 2100, 2000, 170, {120}},  // the day's last chest is paid
      {Local(2024, 6, 2, 0, 30), 250, 0, 250, 1000, 170, {}},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("turn " + std::to_string(i + 1));
    const Step& step = steps[i];
    world.EndAt(step.time, kSocial, step.turnScore);
    const game::TurnProgressChestState& state = world.Record().turn_progress_chest_state();
    EXPECT_EQ(state.current_chest_index(), step.chest);
    EXPECT_EQ(state.current_progress(), step.progress);
    EXPECT_EQ(state.current_threshold(), step.threshold);
    // The first five steps fall on 1 June in local time and the last on 2 June, although all of
    // them lie on 1 June in UTC. A day index taken from UTC would fail at the last step.
    EXPECT_EQ(state.current_day_index(),
              TurnProgressChestManager::GetCurrentDailyIndex(DateTime(2024, 6, i < 5 ? 1 : 2, DateTimeKind::Local)));
    EXPECT_EQ(world.Gems(), step.gems);
    std::vector<int> rewards;
    for (const game::Grant& grant : state.current_rewards()) rewards.push_back(grant.grant_amount());
    EXPECT_EQ(rewards, step.rewards) << "the grants as applied, not the chest's list";
  }
  // Checks the payments over the whole run: each chest paid once, with no second payment for the
  // turn played after the last chest was full.
  std::vector<int> paid;
  for (const FakeAnalytics::Change& change : world.analytics.Changes) {
    if (change.Delta == 0) continue;  // the wallet's first look at the resource
    paid.push_back(change.Delta);
    EXPECT_EQ(change.EntityTemplateId, kGems);
    EXPECT_EQ(change.Context, GrantContextType::TurnProgressChest);
  }
  EXPECT_EQ(paid, (std::vector<int>{50, 120}));
}

TEST_F(TurnEndCommandTest, ALockedFeatureOrAMissingChestTuningLeavesTheChestAlone) {
  for (const Content content : {Content{.chestUnlocked = false}, Content{.chestComponent = false}}) {
    SCOPED_TRACE(content.chestUnlocked ? "no chest tuning" : "locked");
    World world(content);
    // 5000 points are well past the first goal of 1000, so an active chest would have left both a
    // state and a payment.
    world.End(kSocial, 5000);
    EXPECT_FALSE(world.Record().has_turn_progress_chest_state());
    EXPECT_EQ(world.Gems(), 0);
    EXPECT_EQ(world.Record().player_stats().best_turn(), 5000) << "the rest of the turn still counts";
  }
}

TEST_F(TurnEndCommandTest, OnlyATurnThatFillsAChestNeedsTheGrantManager) {
  World world;
  // Has to follow the construction of World, which registers its own grant manager.
  ServiceLocator::SetGrants(nullptr);
  EXPECT_TRUE(world.End(kSocial, 600).successful()) << "no chest fills: nothing to pay";
  EXPECT_EQ(world.Record().turn_progress_chest_state().current_progress(), 600);
  EXPECT_EQ(world.Record().turns_completed(), 1);

  // This one would fill the chest: it fails before it changes anything.
  bool succeeded = true;
  // Either form of failure is accepted, an exception or an unsuccessful result. What matters is
  // the record afterwards: 600 + 500 would reach 1100 and fill the chest, yet progress stays at
  // 600 and the turn is not counted.
  try {
    succeeded = world.End(kSocial, 500).successful();
  } catch (const std::exception&) {
    succeeded = false;
  }
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(world.Record().turn_progress_chest_state().current_progress(), 600);
  EXPECT_EQ(world.Record().turns_completed(), 1);
  EXPECT_EQ(world.Gems(), 0);
}

// What decides is whether the last counted turn lies before 04:00 of the current local day, not
// whether that hour has passed. At 02:00, with the last turn at 01:00, the counter therefore
// starts over: 5 becomes 0 and this turn makes it 1. Without a reset it goes from 5 to 6, also
// when no last time is stored.
TEST_F(TurnEndCommandTest, TheInterstitialsDailyTurnCounterStartsOverAtTodaysResetHour) {
  struct Case {
    const char* name;
    bool pacingResets;
    DateTime turn;
    std::optional<DateTime> lastCounted;
    int counter;
  };
  // The reset hour is 04:00 local.
  const std::vector<Case> cases = {
      {"last counted yesterday", true, Local(2024, 6, 2, 10), Local(2024, 6, 1, 23), 1},
      {"before today's hour, which is still ahead", true, Local(2024, 6, 2, 2), Local(2024, 6, 2, 1), 1},
      {"after today's hour", true, Local(2024, 6, 2, 10), Local(2024, 6, 2, 5), 6},
      {"the pacing in force keeps the count", false, Local(2024, 6, 2, 10), Local(2024, 6, 1, 23), 6},
      {"never counted", true, Local(2024, 6, 2, 10), std::nullopt, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world(Content{.pacingResets = c.pacingResets});
    auto& prompts = *world.Record().mutable_forced_presentations();
    // Both prompts start with the same numbers, so the second serves as a control: it passes
    // through the same turn and must show plain counting in each case.
    for (const std::int32_t etid : {kInterstitial, kOtherPrompt}) {
      game::ForcedPresentationState& prompt = prompts[etid];
      prompt.set_turns_counter(5);
      prompt.set_turns_since_last_forced_interstitial(8);
      if (c.lastCounted) *prompt.mutable_turns_last_incremented() = game::ToTimestamp(*c.lastCounted);
    }
    world.EndAt(c.turn, kLocal, 100);
    const game::ForcedPresentationState& interstitial = prompts.at(kInterstitial);
    EXPECT_EQ(interstitial.turns_counter(), c.counter);
    EXPECT_EQ(interstitial.turns_since_last_forced_interstitial(), 9) << "never reset here";
    // The stamp moves to this turn's time whether or not the counter started over, since the next
    // turn is compared with it.
    EXPECT_EQ(game::ToDateTime(interstitial.turns_last_incremented()), c.turn);
    const game::ForcedPresentationState& other = prompts.at(kOtherPrompt);
    EXPECT_EQ(other.turns_counter(), 6) << "only the forced interstitial starts over";
    EXPECT_EQ(other.turns_since_last_forced_interstitial(), 9);
    EXPECT_EQ(game::ToDateTime(other.turns_last_incremented()), c.turn);
  }
}

TEST_F(TurnEndCommandTest, AClaimedTurnRewardOnlyLogs) {
  World world;
  // Fills the record first, so that the comparison below covers a match with a turn state,
  // statistics and chest progress rather than an empty record.
  world.End(kSocial, 10);
  const std::string before = world.Record().SerializeAsString();
  const game::PlayerCommandResult result = world.bed.Run(ClaimedTurnRewardCommand::Create(kSocial));
  EXPECT_TRUE(result.successful());
  EXPECT_TRUE(HasInfo(log, "Executing ClaimedTurnReward command."));
  EXPECT_EQ(world.Record().SerializeAsString(), before);
}

}  // namespace
}  // namespace Vevidu::Game
