/*
 * Tests the player model's registrations, the factories that build command envelopes and the
 * generic commands that store a counter, flag, timer or foreign game state. The registry tests
 * need no player. The factory test looks at envelopes without running them, and the
 * GenericCommandsTest cases send envelopes through Enqueue to a real manager and read the player's
 * record afterwards. The idea running through them is that an envelope carries an absolute value,
 * fixed when it is made and not when it runs.
 */
#include "player/pipeline/PlayerCommands.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "common/hub/GameState.h"
#include "common/testing/TempDirectory.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/SetCounterCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "player/commands/SetForeignGameStateCommand.h"
#include "player/commands/SetForeignGameStateKeyCommand.h"
#include "player/commands/SetTimerCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/testing/PlayerTestBed.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"

namespace Vevidu::Game {
namespace {

using Common::DateTime;
using Common::DateTimeKind;
using Envelope = game::PlayerCommand;

TEST(PlayerCommandRegistryTest, ThePlayerModelRegistersItsCommandsWithTheirMarks) {
  PlayerCommandRegistry registry;
  PlayerCommands::Register(registry);
  // `refuses` has a default, so a row names it only where it is true.
  struct Expected {
    PlayerCommandRegistry::Case commandCase;
    bool urgent;
    bool serverOnly;
    bool refuses = false;
  };
  // The expected marks of the player model's commands. A command added to PlayerCommands::Register
  // needs a row here for its marks to be checked.
  const std::vector<Expected> expected = {
      {Envelope::kSetTimer, false, false},
      {Envelope::kSetFlag, false, false},
      {Envelope::kSetForeignGameState, false, false},
      {Envelope::kSetForeignGameStateKey, false, false},
      {Envelope::kSetCounter, false, false},
      {Envelope::kClaimSingleTimeReward, false, false},
      {Envelope::kAcknowledgeLevelUp, false, false},
      {Envelope::kGrantResource, false, false},
      {Envelope::kRewardGrants, false, false},
      {Envelope::kInitialHandshake, true, true},
      {Envelope::kStartSession, false, false},
      {Envelope::kBankSessionTime, false, false},
      {Envelope::kLogDau, false, false},
      {Envelope::kFinalizeAccountSetup, false, false},
      {Envelope::kAddOwedServiceRequests, true, false},
      {Envelope::kSettleOwedServiceRequests, false, false},
      {Envelope::kRecordDeviceToken, false, false},
      {Envelope::kSetExperimentOverrides, true, false},
      {Envelope::kRecordExperimentDecision, false, false},
      {Envelope::kLogExperimentState, false, false},
      {Envelope::kSetEngagementModValue, false, false},
      {Envelope::kClearEngagementModValue, false, false},
      {Envelope::kForceResetAllEngagementModValues, false, false},
      {Envelope::kRegenerateResources, false, false},
      {Envelope::kConvertResource, false, false},
      {Envelope::kCompleteFtueScript, false, false},
      {Envelope::kLogFeatureUnlocked, false, false},
      {Envelope::kMarkGenericNewFeatureDialogSeen, false, false},
      {Envelope::kClaimSubscriberRewards, false, false},
      {Envelope::kIncrementRvGem, false, false},
      {Envelope::kSkipItExchange, false, false, true},
  };
  for (const auto& entry : expected) {
    SCOPED_TRACE(game::PlayerCommandInternalCaseName(entry.commandCase));
    const auto* registered = registry.Find(entry.commandCase);
    // An assertion that stops the test, because the next lines dereference the pointer.
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->Traits.Urgent, entry.urgent);
    EXPECT_EQ(registered->Traits.ServerOnly, entry.serverOnly);
    EXPECT_EQ(registered->Traits.Refuses, entry.refuses);
  }
  EXPECT_EQ(registry.Find(Envelope::kBeginLevel), nullptr) << "the word modes register their own";
}

TEST(PlayerCommandRegistryTest, RegistrationsThatCannotBeRightAreRefused) {
  PlayerCommandRegistry registry;
  PlayerCommands::Register(registry);
  // A valid execution that is not meant to run: it lets the calls below fail for their case alone
  // and not for a missing function.
  const auto noop = [](Player&, const Envelope&, const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
    return Engine::Task<game::PlayerCommandResult>::FromResult(game::PlayerCommandResultOK());
  };
  EXPECT_THROW(registry.Register(Envelope::kSetFlag, noop), std::logic_error) << "twice";
  // The number 1 is a real field of the envelope, so the lookup finds it; it is refused because it
  // lies outside the oneof.
  EXPECT_THROW(registry.Register(static_cast<PlayerCommandRegistry::Case>(1), noop), std::logic_error)
      << "the header is no case";
  EXPECT_THROW(registry.Register(static_cast<PlayerCommandRegistry::Case>(99), noop), std::logic_error);
  // The empty function is caught before the insertion, so this throws for the missing execution
  // even though the case is also registered already.
  EXPECT_THROW(registry.Register(Envelope::kLogDau, PlayerCommandRegistry::Execute()), std::logic_error);
  // The message type is compared before anything is inserted, so here too the reason is the type
  // and not the duplicate.
  EXPECT_THROW(registry.Register<SetFlagCommand>(Envelope::kLogDau, &Envelope::set_flag), std::logic_error)
      << "the accessor's message is not the case's";
}

TEST(PlayerCommandFactoryTest, FactoriesStoreAbsoluteValues) {
  Common::TempDirectory dir;
  PlayerTestBed bed(dir.Path());
  ASSERT_TRUE(bed.Init().Successful);
  Player& player = bed.Player();
  (*player.Record().mutable_counters())["matches_started"] = 4;
  (*player.Record().mutable_flags())["watched_rv"] = 9;
  // The clock stands 0.9 seconds past midnight, so that the timer factory below has a fraction to
  // cut.
  bed.Time.Set(DateTime(2024, 1, 1, 0, 0, 0, 900, DateTimeKind::Utc));

  EXPECT_EQ(SetCounterCommand::Create("c", -3).set_counter().amount(), -3);
  // The counter holds 4, so an increment of 2 gives an envelope that says 6, not 2. An absent
  // counter counts as 0.
  EXPECT_EQ(SetCounterCommand::Increment("matches_started", 2).set_counter().amount(), 6);
  EXPECT_EQ(SetCounterCommand::Increment("absent", 2).set_counter().amount(), 2);
  EXPECT_EQ(SetCounterCommand::IncrementCounter("matches_started").set_counter().amount(), 5);
  EXPECT_EQ(SetFlagCommand::Create("f", -1).set_flag().flag_value(), -1);
  // The flag factory reads from the player it is given: 9 plus 1 gives 10. The counter factory
  // above takes no player and uses the one in GameState.
  EXPECT_EQ(SetFlagCommand::CreateIncrement(player, "watched_rv", 1).set_flag().flag_value(), 10);
  EXPECT_EQ(SetFlagCommand::CreateIncrement(player, "absent", 1).set_flag().flag_value(), 1);
  EXPECT_EQ(SetTimerCommand::Create("t").set_timer().timer_value(), 1'704'067'200) << "the fraction is cut";
  EXPECT_EQ(SetTimerCommand::Create("t", 77).set_timer().timer_value(), 77);
  // This moment is half a second before the epoch, or -0.5. Cutting toward zero gives 0, where
  // rounding down would give -1.
  EXPECT_EQ(SetTimerCommand::Create("t", DateTime(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc))
                .set_timer()
                .timer_value(),
            0)
      << "cut toward zero";
  const auto foreign = SetForeignGameStateCommand::Create({{"a", "1"}, {"b", "2"}});
  EXPECT_EQ(foreign.set_foreign_game_state().map().size(), 2u);
  EXPECT_EQ(SetForeignGameStateKeyCommand::Create("k", "v").set_foreign_game_state_key().value(), "v");
  for (const auto& envelope : {SetCounterCommand::Create("c", 1), SetTimerCommand::Create("t")}) {
    EXPECT_FALSE(envelope.has_header()) << "a factory does not enqueue";
  }

  // Counter increments need a current player to read from. Without one they throw instead of
  // counting from 0. This comes last because it takes the player away from GameState.
  GameState::SetPlayer(nullptr);
  EXPECT_THROW(SetCounterCommand::Increment("matches_started", 1), std::logic_error);
}

// A started player with an empty cloud and device, on which commands can be run. `dir` is declared
// before `bed` because the bed is built from its path and must be gone before the directory is.
class GenericCommandsTest : public ::testing::Test {
 protected:
  GenericCommandsTest() : bed(dir.Path()) { EXPECT_TRUE(bed.Init().Successful); }

  // Runs one envelope to its end. Result is read straight away without pumping the loop, so this
  // suits commands that finish inside the call to Enqueue.
  game::PlayerCommandResult Run(Envelope command) {
    const auto task = game::Enqueue(&bed.Manager(), std::move(command));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.Result();
  }
  game::Player& Record() { return bed.Player().Record(); }

  Common::TempDirectory dir;
  PlayerTestBed bed;
  Engine::TestLogSink log;
};

TEST_F(GenericCommandsTest, EachCommandStoresItsValueAlwaysSucceedsAndRaisesNothingOfItsOwn) {
  struct Case {
    Envelope command;
    std::string logLine;
  };
  const std::vector<Case> cases = {
      {SetCounterCommand::Create("GamesPlayedToday", 3), "Executing SetCounter command."},
      {SetFlagCommand::Create("main_tutorial", -1), "Processing set player flag command main_tutorial -1"},
      {SetTimerCommand::Create("temple_last_played", 1'704'067'200),
       "Processing set timer command temple_last_played 1704067200"},
      {SetForeignGameStateKeyCommand::Create("testkey", "testvalue"),
       "Processing foreign game state key command testkey : testvalue"},
      {SetCounterCommand::Create("", -5), "Executing SetCounter command."},
  };
  for (const auto& testCase : cases) {
    const auto result = Run(testCase.command);
    EXPECT_TRUE(result.successful()) << testCase.logLine;
    // Exactly one event is allowed, and the next line says which: the one the pipeline adds. A
    // second would come from the command itself.
    ASSERT_EQ(result.model_events_size(), 1) << "only the pipeline's own event";
    EXPECT_TRUE(result.model_events(0).has_command_processed());
    EXPECT_EQ(log.Matching(testCase.logLine).size(), 1u) << testCase.logLine;
    // Cleared for each row, because the two counter rows log the same line and the second would
    // otherwise find two.
    log.Clear();
  }
  EXPECT_EQ(Record().counters().at("GamesPlayedToday"), 3);
  EXPECT_EQ(Record().counters().at(""), -5) << "any name is accepted, the empty one too";
  EXPECT_EQ(Record().flags().at("main_tutorial"), -1);
  EXPECT_EQ(Record().client_timers().at("temple_last_played"), 1'704'067'200);
  EXPECT_EQ(Record().foreign_game_state().map().at("testkey"), "testvalue");

  Run(SetFlagCommand::Create("main_tutorial", 4));
  EXPECT_EQ(Record().flags().at("main_tutorial"), 4) << "an existing value is overwritten";
}

TEST_F(GenericCommandsTest, TwoIncrementsMadeBeforeEitherRanRaiseTheCounterOnce) {
  Run(SetCounterCommand::Create("matches_started", 4));
  // Both envelopes are made while the counter is 4, so both say 5. Running the second stores 5
  // again, and one increment is lost; callers must run an increment before they make the next one.
  auto first = SetCounterCommand::Increment("matches_started", 1);
  auto second = SetCounterCommand::Increment("matches_started", 1);
  Run(std::move(first));
  Run(std::move(second));
  EXPECT_EQ(Record().counters().at("matches_started"), 5);
  Run(SetCounterCommand::Increment("matches_started", 1));
  EXPECT_EQ(Record().counters().at("matches_started"), 6) << "an increment made after sees the result";
}

TEST_F(GenericCommandsTest, ATimerSetNowReadsBackAsItsWholeSecond) {
  bed.Time.Set(DateTime(2024, 1, 1, 0, 0, 0, 900, DateTimeKind::Utc));
  Run(SetTimerCommand::Create("PickPrizeReminderDialog_timer"));
  DateTime timer;
  ASSERT_TRUE(bed.Player().TryGetTimerDateTime("PickPrizeReminderDialog_timer", timer));
  EXPECT_EQ(timer, DateTime(2024, 1, 1, DateTimeKind::Utc));
  bed.Time.Advance(Common::TimeSpan::FromSeconds(10));
  // The clock is now 10.9 seconds past midnight and the timer reads midnight, yet the answer is a
  // whole 10.
  EXPECT_EQ(bed.Player().GetTimeSinceTimer("PickPrizeReminderDialog_timer"), 10);

  // Writes the timer into the player directly, with no envelope and no pipeline between.
  SetTimerCommand::SetTimeInternalLogic(bed.Player(), "direct", 5);
  EXPECT_EQ(bed.Player().GetTimer("direct"), 5);
}

TEST_F(GenericCommandsTest, TheForeignGameStateIsCreatedOnFirstWriteAndReplacedWhole) {
  EXPECT_FALSE(Record().has_foreign_game_state());
  Run(SetForeignGameStateKeyCommand::Create("testkey", "testvalue1"));
  EXPECT_EQ(Record().foreign_game_state().map().size(), 1u);

  Run(SetForeignGameStateCommand::Create({{"testkey2", "testvalue2"}, {"testkey3", "testvalue3"}}));
  const auto& pairs = Record().foreign_game_state().map();
  // A protobuf map has no fixed order, so both sides are put into std::map before they are
  // compared.
  EXPECT_EQ((std::map<std::string, std::string>(pairs.begin(), pairs.end())),
            (std::map<std::string, std::string>{{"testkey2", "testvalue2"}, {"testkey3", "testvalue3"}}));
  // One match, although the single-key command ran as well: its line says "state key command" and
  // does not contain this text.
  EXPECT_EQ(log.Matching("Processing foreign game state command").size(), 1u);

  // Replacing with an empty map leaves the message present but empty, which differs from a record
  // that never had one.
  Run(SetForeignGameStateCommand::Create({}));
  EXPECT_TRUE(Record().has_foreign_game_state());
  EXPECT_TRUE(Record().foreign_game_state().map().empty());
}

}  // namespace
}  // namespace Vevidu::Game
