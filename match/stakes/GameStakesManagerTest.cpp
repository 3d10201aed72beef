#include "match/stakes/GameStakesManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/Json.h"
#include "engine/core/TestLogSink.h"
#include "match/commands/DepositTableStakesCommand.h"
#include "match/testing/MatchTestBed.h"
#include "player/Player.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/match/HighStakesState.h"
#include "schema/game/templates/KnownETs.h"
#include "services/social/matches/Match.h"
#include "services/social/matches/testing/MatchObjects.h"

namespace Vevidu::Game {
namespace {

using Common::JsonValue;
using Services::Social::Match;

constexpr std::int32_t kTable = 9001;
constexpr std::int32_t kTwinTable = 9002;
constexpr std::int32_t kBigTable = 9003;
constexpr std::int32_t kBuyIn = 60;
constexpr std::int32_t kReward = 110;
constexpr std::int64_t kMe = Testing::MatchTestBed::PlayerId;
constexpr std::int64_t kThem = 77;

void AddTable(TestContentPack& pack, std::int32_t id, const std::string& name, std::int32_t buyIn,
              std::int32_t reward) {
  game::StakesTableComponent& table = *pack.Add(id, name).mutable_components()->mutable_table_stakes();
  table.set_buy_in(buyIn);
  table.set_reward_amount(reward);
}

// Two tables of the same buy-in (the later one counts), a bigger one, and a
// listed id that is no table.
TestContentPack StakesPack() {
  TestContentPack pack;
  game::GlobalTuningComponent& tuning = Testing::AddGlobalTuning(pack);
  for (const std::int32_t id : {kTwinTable, kTable, 1, kBigTable}) tuning.add_available_table_stakes(id);
  Testing::AddMatchTuning(pack, 1, "Default", "classic");
  Testing::AddPremiumCurrency(pack);
  AddTable(pack, kTwinTable, "e_table_twin", kBuyIn, 90);
  AddTable(pack, kTable, "e_table_small", kBuyIn, kReward);
  AddTable(pack, kBigTable, "e_table_big", 500, 900);
  return pack;
}

// The player's record of the match, as the service would send it.
struct MatchShape {
  std::int32_t stakes = kBuyIn;
  std::vector<std::int64_t> players = {kMe, kThem};
  bool iDeposited = false;
  bool theyDeposited = false;
  std::string status = "InProgress";
  std::vector<std::int64_t> winners;
  std::string source = "custom";
};

JsonValue MatchObject(const std::string& id, const MatchShape& shape) {
  JsonValue raw = Services::Social::MatchObjects::Match(id, kMe, kThem);
  raw["Players"] = shape.players;
  raw["Stakes"] = shape.stakes;
  raw["Status"] = shape.status;
  raw["Source"] = shape.source;
  raw["WinningPlayers"] = shape.winners;
  JsonValue deposits = JsonValue::object();
  if (shape.iDeposited) deposits[std::to_string(kMe)] = shape.stakes;
  if (shape.theyDeposited) deposits[std::to_string(kThem)] = shape.stakes;
  raw["DepositedStakes"] = deposits;
  // The bed's match cache was never loaded, so the match brings its own rules.
  raw["FormatRules"] = Services::Social::MatchObjects::Format("Default", 86400);
  return raw;
}

// A stakes manager over the bed's (offline) match cache.
class GameStakesManagerTest : public ::testing::Test {
 protected:
  explicit GameStakesManagerTest(std::int32_t gems = 10'000) {
    (*bed.Record().mutable_wallet())[KnownETs::PremiumCurrency] = gems;
  }

  const Match& Put(const std::string& id, const MatchShape& shape) {
    auto match = std::make_unique<Match>();
    if (!match->Parse(MatchObject(id, shape), &bed.Matches)) throw std::logic_error("a bad match object");
    return bed.Matches.StoreMatch(std::move(match));
  }
  void Start() {
    stakes.Init(bed.ActivePlayer());
    Settle();
  }
  // Pumps until the pass that an event started has ended.
  void Settle() {
    for (int i = 0; i < 50 && stakes.IsSyncing(); ++i) bed.Loop().Pump();
    ASSERT_FALSE(stakes.IsSyncing());
  }
  bool Sync() { return bed.Await(stakes.SynchronizeAllMatches()); }
  void Deposit(const std::string& id) {
    ASSERT_TRUE(bed.Run(DepositTableStakesCommand::Create(id, kTable)).successful());
  }
  std::int32_t Gems() { return bed.ActivePlayer().GetCash(bed.Clock.GameTime()); }
  const game::HighStakesMatchState* Record(const std::string& id) {
    return game::GetMatchState(bed.Record().high_stakes(), id);
  }

  Engine::TestLogSink log;
  Testing::MatchTestBed bed{StakesPack()};
  GameStakesManager stakes{bed.Matches};
};

TEST_F(GameStakesManagerTest, TheTablesComeFromTheTuningInOrderAndTheLaterOfTwinBuyInsWins) {
  Start();
  ASSERT_EQ(stakes.AllTables().size(), 3U);
  EXPECT_EQ(stakes.AllTables()[0]->entity_template_id(), kTwinTable);
  EXPECT_EQ(stakes.AllTables()[1]->entity_template_id(), kTable);
  EXPECT_EQ(stakes.AllTables()[2]->entity_template_id(), kBigTable);
  ASSERT_NE(stakes.GetTableByStakesLevel(kBuyIn), nullptr);
  EXPECT_EQ(stakes.GetTableByStakesLevel(kBuyIn)->entity_template_id(), kTable);
  EXPECT_EQ(stakes.GetTableByStakesLevel(61), nullptr);
  EXPECT_EQ(log.Matching("Global tuning listed something that wasn't a table stakes 1").size(), 1U);
}

TEST_F(GameStakesManagerTest, EveryStakesMatchIsSeatedOnceAndAStakesLevelWithoutATableNever) {
  Put("listed", {});
  Put("plain", {.stakes = 0});
  Put("tableless", {.stakes = 61});
  Start();
  ASSERT_NE(Record("listed"), nullptr);
  EXPECT_EQ(Record("listed")->table_entity_template_id(), kTable);
  EXPECT_FALSE(Record("listed")->has_deposited());
  EXPECT_EQ(Record("plain"), nullptr);
  EXPECT_EQ(Record("tableless"), nullptr);

  const std::string seated = Record("listed")->SerializeAsString();
  EXPECT_TRUE(Sync());
  EXPECT_EQ(Record("listed")->SerializeAsString(), seated);
  EXPECT_EQ(bed.Record().high_stakes().matches_size(), 1);
  EXPECT_EQ(Record("tableless"), nullptr);
  EXPECT_EQ(log.Matching("Failed to initialize table stakes match, couldn't find an ET for 61").size(), 2U);
  EXPECT_EQ(Gems(), 10'000);
}

TEST_F(GameStakesManagerTest, APassStartedWhileOneRunsAnswersFalseAndChangesNothing) {
  // A command ahead in the pipeline that answers only when the test says so holds the first pass at its seating.
  Engine::Promise<game::PlayerCommandResult> blocker;
  bed.Registry().Register(game::PlayerCommand::kRecordXpromoSeen,
                          [&blocker](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                     PlayerCommandExecutionContext&) { return blocker.GetTask(); });
  game::PlayerCommand ahead;
  ahead.mutable_record_xpromo_seen();
  const auto held = bed.Enqueue(std::move(ahead));
  Put("m1", {});
  stakes.Init(bed.ActivePlayer());
  bed.Loop().Pump();
  ASSERT_TRUE(stakes.IsSyncing());
  const auto second = stakes.SynchronizeAllMatches();
  ASSERT_TRUE(second.IsCompleted());
  EXPECT_FALSE(second.Result());
  EXPECT_EQ(Record("m1"), nullptr);

  blocker.TrySetResult(game::PlayerCommandResultOK());
  // The queue behind a finished batch runs at the pipeline's next update.
  bed.Loop().Pump();
  bed.Simulation().Update();
  Settle();
  EXPECT_TRUE(held.IsCompleted());
  EXPECT_EQ(bed.Record().high_stakes().matches_size(), 1);
  EXPECT_EQ(bed.Record().high_stakes().audit_trail_size(), 1);
}

TEST_F(GameStakesManagerTest, AManagerThatGoesWhileItsPassWaitsIsNotTouchedWhenTheWaitEnds) {
  // The seating's command answers only when the test says so.
  Engine::Promise<game::PlayerCommandResult> blocker;
  bed.Registry().Register(game::PlayerCommand::kRecordXpromoSeen,
                          [&blocker](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                     PlayerCommandExecutionContext&) { return blocker.GetTask(); });
  auto gone = std::make_unique<GameStakesManager>(bed.Matches);
  gone->Init(bed.ActivePlayer());
  ASSERT_FALSE(gone->IsSyncing());
  game::PlayerCommand ahead;
  ahead.mutable_record_xpromo_seen();
  const auto held = bed.Enqueue(std::move(ahead));
  Put("m1", {});
  Put("m2", {});
  const auto pass = gone->SynchronizeAllMatches();
  bed.Loop().Pump();
  ASSERT_FALSE(pass.IsCompleted()) << "the pass waits on its seating";
  gone.reset();

  blocker.TrySetResult(game::PlayerCommandResultOK());
  for (int i = 0; i < 5; ++i) {
    bed.Loop().Pump();
    bed.Simulation().Update();
  }
  ASSERT_TRUE(held.IsCompleted());
  ASSERT_TRUE(pass.IsCompleted()) << "its awaiter hears the pass ended";
  EXPECT_FALSE(pass.Result());
  EXPECT_LE(bed.Record().high_stakes().matches_size(), 1) << "the pass seated nothing after its manager went";
}

TEST_F(GameStakesManagerTest, AMatchUpdateOrARefreshStartsAPassThatConcludesACompletedMatchOnce) {
  Put("m1", {.iDeposited = true, .theyDeposited = true});
  Start();
  Deposit("m1");
  Put("m1", {.iDeposited = true, .theyDeposited = true, .status = "Complete", .winners = {kMe}});
  // Several triggers in a row: the first pass concludes, the others find it concluded.
  bed.Matches.OnMatchUpdated("m1");
  bed.Matches.OnMatchDataRefreshed();
  Settle();
  bed.Matches.OnMatchDataRefreshed();
  Settle();
  EXPECT_TRUE(Record("m1")->did_conclude());
  EXPECT_EQ(Gems(), 10'000 - kBuyIn + kReward);
  EXPECT_TRUE(Sync());
  EXPECT_EQ(Gems(), 10'000 - kBuyIn + kReward);
  EXPECT_TRUE(log.Matching("Match was already concluded").empty());
}

TEST_F(GameStakesManagerTest, TheConclusionTableOnThePlayerRecord) {
  struct Case {
    const char* name;
    MatchShape shape;
    std::int32_t payout;
    bool didWin;
    bool both;
    const char* disposition;
  };
  const std::vector<std::int64_t> seatedAlone = {kMe};
  const std::vector<std::int64_t> meWon = {kMe};
  const std::vector<std::int64_t> theyWon = {kThem};
  const std::vector<std::int64_t> draw = {0};
  const Case cases[] = {
      {"alone, deposited", {.players = seatedAlone, .iDeposited = true}, kBuyIn, false, false, "// Case 1 "},
      {"alone, not deposited", {.players = seatedAlone}, 0, false, false, "// Case 2 "},
      {"won, both deposited",
       {.iDeposited = true, .theyDeposited = true, .winners = meWon},
       kReward,
       true,
       true,
       "// Case 3 "},
      {"won, only I deposited", {.iDeposited = true, .winners = meWon}, kBuyIn, true, false, "// Case 4 "},
      {"won, only they deposited", {.theyDeposited = true, .winners = meWon}, 0, true, false, "// Case 5 "},
      {"won, nobody deposited", {.winners = meWon}, 0, true, false, "// Case 6 "},
      {"lost, both deposited",
       {.iDeposited = true, .theyDeposited = true, .winners = theyWon},
       0,
       false,
       false,
       "// Case 7 "},
      {"lost, only they deposited", {.theyDeposited = true, .winners = theyWon}, 0, false, false, "// Case 7 "},
      {"lost, only I deposited", {.iDeposited = true, .winners = theyWon}, kBuyIn, false, false, "// Case 8 "},
      {"no winners, only I deposited", {.iDeposited = true}, kBuyIn, false, false, "// Case 8 "},
      {"draw, only I deposited", {.iDeposited = true, .winners = draw}, kBuyIn, false, false, "// Case 8 "},
      {"draw, both deposited",
       {.iDeposited = true, .theyDeposited = true, .winners = draw},
       kBuyIn,
       false,
       false,
       "// Case 9 "},
      // A drawn match pays nobody who did not deposit.
      {"draw, only they deposited", {.theyDeposited = true, .winners = draw}, 0, false, false, "// Case 7 "},
      {"draw, nobody deposited", {.winners = draw}, 0, false, false, "// Case 7 "},
  };
  Start();
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = "m" + std::to_string(++n);
    MatchShape open = c.shape;
    Put(id, open);
    ASSERT_TRUE(Sync());
    ASSERT_NE(Record(id), nullptr);
    if (c.shape.iDeposited) Deposit(id);
    const std::int32_t before = Gems();
    MatchShape done = c.shape;
    done.status = "Complete";
    const GameStakesManager::Conclusion conclusion = stakes.GetMatchConclusion(Put(id, done));
    EXPECT_EQ(conclusion.bothStakesDeposited, c.both);
    ASSERT_TRUE(Sync());
    const game::HighStakesMatchState& record = *Record(id);
    EXPECT_TRUE(record.did_conclude());
    EXPECT_EQ(record.did_win(), c.didWin);
    EXPECT_EQ(record.reward_amount(), c.payout);
    EXPECT_EQ(record.ending_disposition().rfind(c.disposition, 0), 0U) << record.ending_disposition();
    EXPECT_EQ(Gems() - before, c.payout);
  }
  EXPECT_EQ(log.Matching("Asked for conclusion but no player had deposited stakes").size(), 2U)
      << "once from the test's own look, once from the pass";
}

TEST_F(GameStakesManagerTest, AConclusionAtAStakesLevelWithoutATableIsTheUnknownOne) {
  Start();
  const GameStakesManager::Conclusion conclusion =
      stakes.GetMatchConclusion(Put("m1", {.stakes = 61, .iDeposited = true, .status = "Complete", .winners = {kMe}}));
  EXPECT_EQ(conclusion.payoutAmount, 0);
  EXPECT_FALSE(conclusion.didWin);
  EXPECT_EQ(conclusion.disposition, "Unknown");
  EXPECT_EQ(log.Matching("Failed to draw match conclusion, couldn't find an ET for 61").size(), 1U);
}

TEST_F(GameStakesManagerTest, ConsentIsAskedOnlyOfASeatedUndepositedMatchNotMadeByMatchmaking) {
  Put("challenge", {});
  Put("random", {.source = "random"});
  Put("paid", {.iDeposited = true});
  Start();
  Deposit("paid");
  EXPECT_TRUE(stakes.IsStakesDepositConsentRequired(*bed.Matches.FindMatch("challenge")));
  EXPECT_FALSE(stakes.IsStakesDepositConsentRequired(*bed.Matches.FindMatch("random")));
  EXPECT_FALSE(stakes.IsStakesDepositConsentRequired(*bed.Matches.FindMatch("paid")));
  EXPECT_FALSE(stakes.IsStakesDepositConsentRequired(Put("unseated", {})));
  EXPECT_FALSE(stakes.IsStakesDepositConsentRequired(Put("plain", {.stakes = 0})));
}

TEST_F(GameStakesManagerTest, AnAutomaticDepositWithNothingToDoSucceedsWithoutAMatch) {
  Put("paid", {.iDeposited = true});
  Start();
  Deposit("paid");
  const std::int32_t before = Gems();
  const std::vector<const Match*> idle = {&Put("plain", {.stakes = 0}), &Put("unseated", {}),
                                          bed.Matches.FindMatch("paid")};
  for (const Match* match : idle) {
    const auto result = bed.Await(stakes.AutoDepositIfNecessary(*match));
    EXPECT_TRUE(result.Successful) << match->UniqueId;
    EXPECT_EQ(result.NewMatchState, nullptr) << match->UniqueId;
  }
  EXPECT_EQ(Gems(), before);
}

class TooFewGemsTest : public GameStakesManagerTest {
 protected:
  TooFewGemsTest() : GameStakesManagerTest(kBuyIn - 1) {}
};

TEST_F(TooFewGemsTest, ABuyInWithTooFewGemsIsRefusedBeforeAnyCharge) {
  const Match& match = Put("m1", {});
  Start();
  const auto automatic = bed.Await(stakes.AutoDepositIfNecessary(match));
  EXPECT_FALSE(automatic.Successful);
  EXPECT_EQ(log.Matching("Failed to buy player in, they had less than the required stakes amount").size(), 1U);
  // The manual buy-in asks the deposit's own refusal before it sends anything, so no command fails.
  const auto manual = bed.Await(stakes.DoBuyIn(match, kBuyIn));
  EXPECT_FALSE(manual.Successful);
  EXPECT_EQ(Gems(), kBuyIn - 1);
  EXPECT_FALSE(Record("m1")->has_deposited());
  EXPECT_TRUE(bed.Players().Game.Panics.empty());
  EXPECT_EQ(log.Matching(DepositTableStakesCommand::NotEnoughGemsText).size(), 1U);
  // An unknown level charges nothing either.
  EXPECT_FALSE(bed.Await(stakes.DoBuyIn(match, 61)).Successful);
  EXPECT_EQ(log.Matching("Failed to do buy in!").size(), 1U);
}

}  // namespace
}  // namespace Vevidu::Game
