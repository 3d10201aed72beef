/*
 * Drives RemoteSimulationManager over HTTP against a small command service on the loopback
 * interface, with replies and retry delays pumped through a test loop. The fixture puts the fakes
 * and the manager into the service locator, where the manager's code looks them up. Tests judge
 * the outcome by the batches the service recorded, the log lines and the panics the fake game
 * collected. Replies are scripted after InitWithRecord, because the handshake is itself a batch
 * and would use up a scripted failure; only the test of a missing record scripts before it.
 */
#include "player/pipeline/RemoteSimulationManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/GameState.h"
#include "common/hub/ServiceLocator.h"
#include "common/net/HttpRequestManager.h"
#include "engine/core/TestLogSink.h"
#include "engine/core/TestLoop.h"
#include "engine/net/TestHttpServer.h"
#include "player/Player.h"
#include "player/commands/InitialHandshakeCommand.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/pipeline/PlayerCommandRegistry.h"
#include "player/pipeline/PlayerCommands.h"
#include "player/ports/IUserAccountManager.h"
#include "player/testing/FakeMainGame.h"
#include "player/testing/ScriptedCommands.h"
#include "schema/game/commands/PlayerCommand.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"

namespace Vevidu::Game {
namespace {

using Result = game::PlayerCommandResult;

// Test values only.
constexpr const char* kUserToken = "user-token-for-tests";
constexpr const char* kGameToken = "game-token-for-tests";

// The two tokens differ, so a test notices if the manager puts them into each other's header
// field.
class FakeAccounts : public IUserAccountManager {
 public:
  std::optional<std::string> UserSessionToken() const override { return kUserToken; }
  std::optional<std::string> GameSessionToken() const override { return kGameToken; }
};

// A command service on the loopback interface. By default it answers every
// batch with one successful result per command, echoing its header and
// raising a command-processed event for it; the handshake's result carries
// the player record. `failNext` batches get a reply that is no batch result.
class CommandService {
 public:
  explicit CommandService(Engine::TestHttpServer& server) : server_(server) {
    record_.set_id(99);
    record_.set_login_count(7);
    server_.Respond([this](const httplib::Request& request, httplib::Response& response) {
      game::PlayerCommandBatch batch;
      if (!batch.ParseFromString(request.body)) throw std::runtime_error("the request is no batch");
      std::lock_guard lock(mutex_);
      // Recorded before the failure checks, so Batches() also counts posts that get a bad reply;
      // the retry tests rely on that.
      batches_.push_back(batch);
      // Counts down per batch: after FailNext(3), three posts get the unreadable text and the
      // fourth a real answer. The early return means such a reply uses up neither of the other two
      // scripted faults.
      if (failNext_ > 0) {
        --failNext_;
        response.set_content("not a batch result", "application/octet-stream");
        return;
      }
      auto answer = Answer(batch);
      if (unsuccessfulNext_ > 0) {
        --unsuccessfulNext_;
        answer.set_all_successful(false);
      }
      // Stays armed until a batch with at least two commands arrives, so a batch of one passes
      // whole and does not use it up.
      if (omitLastNext_ && answer.results_size() > 1) {
        omitLastNext_ = false;
        answer.mutable_results()->RemoveLast();
      }
      response.set_content(answer.SerializeAsString(), "application/octet-stream");
    });
  }

  void FailNext(int batches) {
    std::lock_guard lock(mutex_);
    failNext_ = batches;
  }
  // Well-formed replies that say the batch failed.
  void AnswerUnsuccessfulNext(int batches) {
    std::lock_guard lock(mutex_);
    unsuccessfulNext_ = batches;
  }
  // The reply to the next batch of several commands leaves out its last command's result.
  void OmitLastResultNext() {
    std::lock_guard lock(mutex_);
    omitLastNext_ = true;
  }
  void AnswerHandshakeWithoutRecord() {
    std::lock_guard lock(mutex_);
    withoutRecord_ = true;
  }
  std::vector<game::PlayerCommandBatch> Batches() const {
    // The copy is made under the lock, so a test can walk through it while further requests come
    // in.
    std::lock_guard lock(mutex_);
    return batches_;
  }

 private:
  // The request handler calls this with mutex_ already held. It must not lock again, as std::mutex
  // is not recursive.
  game::PlayerCommandBatchResult Answer(const game::PlayerCommandBatch& batch) const {
    game::PlayerCommandBatchResult answer;
    *answer.mutable_header() = batch.header();
    answer.set_all_successful(true);
    for (const auto& command : batch.commands()) {
      Result& result = *answer.add_results();
      *result.mutable_for_command() = command.header();
      result.set_successful(true);
      // A text the client run does not produce, by which tests tell the service's result from the
      // client's own. The subject "service" does the same for events.
      result.set_error_message("from the service");
      auto& event = *result.add_model_events();
      event.mutable_command_processed()->set_command_id(command.header().command_id());
      event.set_subject("service");
      // Without the record the result still counts as successful and merely lacks its handshake
      // part, so Init has to notice the gap itself.
      if (command.has_initial_handshake() && !withoutRecord_) {
        *result.mutable_initial_handshake_result()->mutable_player_state() = record_;
      }
    }
    return answer;
  }

  Engine::TestHttpServer& server_;
  mutable std::mutex mutex_;
  game::Player record_;
  std::vector<game::PlayerCommandBatch> batches_;
  int failNext_ = 0;
  int unsuccessfulNext_ = 0;
  bool omitLastNext_ = false;
  bool withoutRecord_ = false;
};

class RemoteSimulationManagerTest : public ::testing::Test {
 protected:
  RemoteSimulationManagerTest() : service(server), scripts(registry) {
    PlayerCommands::Register(registry);
    ServiceLocator::SetRequests(&requests);
    ServiceLocator::SetUserAccountManager(&accounts);
    ServiceLocator::SetMainGame(&game);
    // A fixed UTC start, so that the handshake's timestamp can be checked as a number: 2024-06-01
    // 09:00:00 UTC is 1,717,232,400 seconds after the epoch.
    GameState::SetApplicationStartTime(Common::DateTime(2024, 6, 1, 9, 0, 0, Common::DateTimeKind::Utc));
    manager = std::make_unique<RemoteSimulationManager>(registry, server.BaseUrl());
    ServiceLocator::SetSimulationManager(manager.get());
  }
  ~RemoteSimulationManagerTest() override {
    // The manager goes while the locator and the fakes are still in place. Reset then drops the
    // locator's pointers before the members they lead to are destroyed.
    manager.reset();
    ServiceLocator::Reset();
  }

  // Frames of 50 ms of engine time, so retry waits pass quickly.
  template <class T>
  T Finish(const Engine::Task<T>& task) {
    // Runs a frame, then asks the task. A retry delay of 250 ms is over after about five such
    // frames.
    Engine::PumpUntil(loop, [&] {
      loop.Frame(0.05);
      return task.IsCompleted();
    });
    return task.Result();
  }
  // For waits that may end without a completed task: after a panic the batch's promises stay
  // pending, so Finish would have nothing to wait for.
  void Settle(const std::function<bool()>& done) {
    Engine::PumpUntil(loop, [&] {
      loop.Frame(0.05);
      return done();
    });
  }

  // Ordinary commands need this first, since the manager throws when one runs without a player. It
  // leaves one handshake batch in the service's list, which later counts and indexes allow for.
  SimulationInitializationResult InitWithRecord() {
    auto result = Finish(manager->Init(1, "1.0.0", nullptr));
    EXPECT_TRUE(result.Successful);
    return result;
  }

  Engine::Task<Result> Enqueue(game::PlayerCommand command) {
    return game::Enqueue(ServiceLocator::SimulationManager(), std::move(command));
  }

  // Order matters: service is constructed from server and scripts from registry, so each is
  // declared after what it is given.
  Engine::TestLoop loop;
  Engine::TestHttpServer server;
  CommandService service;
  Common::HttpRequestManager requests;
  FakeAccounts accounts;
  FakeMainGame game;
  PlayerCommandRegistry registry;
  ScriptedCommands scripts;
  Engine::TestLogSink log;
  std::unique_ptr<RemoteSimulationManager> manager;
};

TEST_F(RemoteSimulationManagerTest, InitTakesTheRecordFromTheHandshakeTheServiceAnswered) {
  const auto result = InitWithRecord();

  ASSERT_NE(result.PlayerState, nullptr);
  EXPECT_EQ(result.PlayerState, manager->ActivePlayer());
  EXPECT_EQ(result.PlayerState->Record().id(), 99);
  EXPECT_EQ(log.Matching("Completed initialization - active player is 7 _ 99").size(), 1u);

  const auto batches = service.Batches();
  ASSERT_EQ(batches.size(), 1u);
  const auto& batch = batches[0];
  EXPECT_EQ(batch.header().session_token(), kGameToken);
  EXPECT_EQ(batch.header().account_session_token(), kUserToken);
  ASSERT_EQ(batch.commands_size(), 1);
  const auto& handshake = batch.commands(0);
  ASSERT_TRUE(handshake.has_initial_handshake());
  EXPECT_EQ(handshake.header().session_id(), manager->SessionId());
  // Init sets the counter to 0 and the handshake is the first command stamped after that.
  EXPECT_EQ(handshake.header().sequence_id(), 0);
  EXPECT_EQ(handshake.initial_handshake().application_start_time().seconds(), 1'717'232'400);

  const auto exchange = server.Received().at(0);
  EXPECT_EQ(exchange.method, "POST");
  // rfind with position 0 gives 0 only if the target starts with this text; what follows the
  // equals sign is left open.
  EXPECT_EQ(exchange.target.rfind("/Command?__cb=", 0), 0u) << exchange.target;
  for (const auto& line : log.Lines()) {
    EXPECT_EQ(line.message.find(kGameToken), std::string::npos) << "session tokens never reach a log line";
  }
}

TEST_F(RemoteSimulationManagerTest, AHandshakeAnsweredWithoutARecordLeavesInitUnsuccessful) {
  service.AnswerHandshakeWithoutRecord();

  const auto result = Finish(manager->Init(1, "1.0.0", nullptr));

  EXPECT_FALSE(result.Successful);
  EXPECT_EQ(result.PlayerState, nullptr);
  EXPECT_EQ(log.Matching("Failed to initialize account properly").size(), 1u);
}

TEST_F(RemoteSimulationManagerTest, ServerOnlyCommandsSkipTheClientRunAndEveryPromiseGetsTheServicesResult) {
  InitWithRecord();
  std::vector<std::string> seen;
  // An entry is the command id and the event's subject, so one list shows both the order of events
  // and the side that raised them: "PlayerCommand" for the client run, "service" for the reply.
  struct Recorder {
    std::vector<std::string>& seen;
    void On(game::ModelEvent& event) { seen.push_back(event.command_processed().command_id() + " " + event.subject()); }
  } recorder{seen};
  manager->ActivePlayer()->Subscribe(game::ModelEvent::kCommandProcessed, ModelEventCallback(&recorder, &Recorder::On));
  // The first command keeps the service busy while the next two queue up as one batch.
  const auto first = Enqueue(SetFlagCommand::Create("first", 1));
  const auto serverOnly = Enqueue(InitialHandshakeCommand::Create(GameState::ApplicationStartTime()));
  const auto ordinary = Enqueue(SetFlagCommand::Create("second", 2));
  EXPECT_EQ(manager->QueuedCommandCount(), 2u) << "they wait while the first batch is posted";

  // The last command of the last batch: once it is complete, the two before it must be as well.
  const Result ordinaryResult = Finish(ordinary);
  ASSERT_TRUE(serverOnly.IsCompleted());
  ASSERT_TRUE(first.IsCompleted());

  const auto batches = service.Batches();
  // The handshake of Init, then "first" alone, then the two commands that waited.
  ASSERT_EQ(batches.size(), 3u);
  ASSERT_EQ(batches[2].commands_size(), 2) << "the waiting commands went together";
  EXPECT_EQ(serverOnly.Result().error_message(), "from the service");
  EXPECT_TRUE(serverOnly.Result().has_initial_handshake_result());
  EXPECT_EQ(ordinaryResult.error_message(), "from the service");
  EXPECT_EQ(manager->ActivePlayer()->Record().flags().at("second"), 2) << "the client ran the ordinary command";

  const std::string serverOnlyId = serverOnly.Result().for_command().command_id();
  const std::string ordinaryId = ordinaryResult.for_command().command_id();
  // The server-only command has a single entry because the client run skipped it. Within the last
  // batch the client's event precedes both of the service's, as the local run ends before the
  // post.
  const std::vector<std::string> expected = {
      first.Result().for_command().command_id() + " PlayerCommand",
      first.Result().for_command().command_id() + " service",
      ordinaryId + " PlayerCommand",
      serverOnlyId + " service",
      ordinaryId + " service",
  };
  EXPECT_EQ(seen, expected) << "the client's events first, then the service's; the ordinary command's twice";
  EXPECT_EQ(manager->PendingResultCount(), 0u);
}

TEST_F(RemoteSimulationManagerTest, UnreadableRepliesArePostedAgainUpToFourTimes) {
  InitWithRecord();
  struct Case {
    int failures;
    bool delivered;
  };
  // Three failures are the most a batch can survive, as the fourth post is then answered; a fourth
  // failure leaves no attempt.
  for (const Case c : {Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(c.failures);
    game.Panics.clear();
    // A fresh manager per case keeps queue and panic mark apart. The locator must point at it
    // before Init, which enqueues the handshake through the locator.
    manager = std::make_unique<RemoteSimulationManager>(registry, server.BaseUrl());
    ServiceLocator::SetSimulationManager(manager.get());
    InitWithRecord();
    const std::size_t before = service.Batches().size();
    log.Clear();
    service.FailNext(c.failures);

    const auto task = Enqueue(SetFlagCommand::Create("retried", 1));
    Settle([&] { return task.IsCompleted() || manager->IsPanicked(); });
    // Two more seconds of engine time, as long as eight retry delays, in which a surplus post
    // would show up.
    loop.Advance(2.0, 0.05);

    const auto batches = service.Batches();
    // Both cases come to four: three failures and one answer, or four failures.
    EXPECT_EQ(batches.size() - before, static_cast<std::size_t>(c.delivered ? c.failures + 1 : 4))
        << "a fifth post never happens";
    for (std::size_t i = before + 1; i < batches.size(); ++i) {
      EXPECT_EQ(batches[i].header().batch_id(), batches[before].header().batch_id()) << "the same batch again";
    }
    EXPECT_EQ(log.Matching("Failed to parse batch response from server, ").size(),
              static_cast<std::size_t>(c.failures));
    // Also the same in both cases: the fourth failure gives up instead of announcing another wait.
    EXPECT_EQ(log.Matching("Failed to process batch, trying again in 250ms").size(), 3u);
    EXPECT_EQ(task.IsCompleted(), c.delivered);
    if (c.delivered) {
      EXPECT_EQ(task.Result().error_message(), "from the service");
      EXPECT_TRUE(game.Panics.empty());
    } else {
      EXPECT_EQ(log.Matching("Batch failed after multiple attempts, giving up").size(), 1u);
      ASSERT_EQ(game.Panics.size(), 1u);
      EXPECT_EQ(game.Panics[0].Header, "Oops");
      EXPECT_EQ(game.Panics[0].Message, "Failed to process command");
      EXPECT_TRUE(Enqueue(SetFlagCommand::Create("after", 1)).IsNull()) << "the panic is final";
    }
  }
}

TEST_F(RemoteSimulationManagerTest, AReplyThatSaysTheBatchFailedIsPostedAgain) {
  InitWithRecord();
  const std::size_t before = service.Batches().size();
  // These replies parse, so they reach the retry through all_successful alone, without the parse
  // error of the test above.
  service.AnswerUnsuccessfulNext(2);

  const auto task = Enqueue(SetFlagCommand::Create("refused", 1));
  Settle([&] { return task.IsCompleted() || manager->IsPanicked(); });

  const auto batches = service.Batches();
  ASSERT_EQ(batches.size() - before, 3u) << "two refusals, then the answer";
  EXPECT_EQ(batches[before + 2].header().batch_id(), batches[before].header().batch_id());
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(task.Result().error_message(), "from the service");
  EXPECT_TRUE(game.Panics.empty());
}

TEST_F(RemoteSimulationManagerTest, ACommandLeftOutOfTheReplyFailsItsCallerAndTheQueueGoesOn) {
  InitWithRecord();
  // The first command keeps the service busy while the next two queue up as one batch.
  service.OmitLastResultNext();
  const auto first = Enqueue(SetFlagCommand::Create("first", 1));
  const auto answered = Enqueue(SetFlagCommand::Create("answered", 1));
  const auto leftOut = Enqueue(SetFlagCommand::Create("left-out", 1));
  Settle([&] { return leftOut.IsCompleted(); });
  ASSERT_TRUE(first.IsCompleted());
  ASSERT_TRUE(answered.IsCompleted());

  // A faulted task counts as completed too, so only IsFaulted tells the two callers apart.
  EXPECT_FALSE(answered.IsFaulted());
  EXPECT_TRUE(leftOut.IsFaulted()) << "the caller is told, not left waiting";
  EXPECT_EQ(log.Matching("The command service sent no result for command ").size(), 1u);
  EXPECT_EQ(manager->PendingResultCount(), 0u);
  EXPECT_TRUE(game.Panics.empty());

  // Would never complete if the executing mark had stayed set after the incomplete reply.
  const auto later = Enqueue(SetFlagCommand::Create("later", 1));
  Finish(later);
  EXPECT_EQ(later.Result().error_message(), "from the service") << "later batches still run";
}

TEST_F(RemoteSimulationManagerTest, AnUnreachableServiceCountsAsAFailedPost) {
  InitWithRecord();
  server.RespondWith(500, "down");
  const std::size_t before = server.Count();

  const auto task = Enqueue(SetFlagCommand::Create("down", 1));
  Settle([&] { return manager->IsPanicked(); });

  // Giving up leaves the promise pending: the caller gets neither a result nor an error, only the
  // panic is seen.
  EXPECT_FALSE(task.IsCompleted());
  // Each post makes one request and three repeats, so four posts give 4 x 4 = 16 requests.
  EXPECT_EQ(server.Count() - before, 16u) << "four posts, each with the transport's own three retries";
  ASSERT_EQ(game.Panics.size(), 1u);
  EXPECT_EQ(game.Panics[0].Message, "Failed to process command");
}

TEST_F(RemoteSimulationManagerTest, AFailingCommandPanicsOnTheClientButItsBatchIsStillPosted) {
  InitWithRecord();
  scripts.Add("refused",
              [](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&, PlayerCommandExecutionContext&) {
                return Engine::Task<Result>::FromResult(game::PlayerCommandResultError("not allowed"));
              });
  scripts.AddSync("after", [](Player& player) { (*player.Record().mutable_flags())["after"] = 1; });
  // Goes out alone and keeps the manager occupied, so that "refused" and "after" share the next
  // batch and the failure of one can stop the other.
  const auto busy = Enqueue(SetFlagCommand::Create("busy", 1));
  const auto refused = Enqueue(ScriptedCommands::Make("refused"));
  const auto after = Enqueue(ScriptedCommands::Make("after"));

  Finish(after);

  // Two panics are raised, first with the command's text and then with "Batch Command Failed", but
  // only the first is shown.
  ASSERT_EQ(game.Panics.size(), 1u);
  EXPECT_EQ(game.Panics[0].Header, "Command Failed");
  EXPECT_EQ(game.Panics[0].Body, "not allowed");
  EXPECT_EQ(game.Panics[0].Message, "not allowed");
  EXPECT_FALSE(manager->ActivePlayer()->Record().flags().contains("after")) << "the client run stopped";
  ASSERT_EQ(service.Batches().size(), 3u);
  EXPECT_EQ(service.Batches()[2].commands_size(), 2) << "posted whole";
  EXPECT_TRUE(refused.IsCompleted()) << "the service's results are delivered";
}

TEST_F(RemoteSimulationManagerTest, TheOtherOperationsSaveNothingAndRefuseToSuspendPersistence) {
  InitWithRecord();
  EXPECT_TRUE(manager->Reset().Result());
  manager->Suspend();
  EXPECT_EQ(log.Matching("Application is pausing or quitting").size(), 1u);
  EXPECT_THROW(manager->SetPersistenceEnabled(false), std::logic_error);
  EXPECT_FALSE(manager->PersistenceEnabled()) << "the value is stored before the refusal";
  // With one argument the reason ends up in Message and Body holds a general text, whereas the
  // failing command above filled Body itself.
  manager->Panic("first");
  manager->Panic("second");
  ASSERT_EQ(game.Panics.size(), 1u);
  EXPECT_EQ(game.Panics[0].Body, "An error occurred, please restart Tovrane.");
  EXPECT_EQ(game.Panics[0].Message, "first");
}

}  // namespace
}  // namespace Vevidu::Game
