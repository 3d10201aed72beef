/*
 * Drives the command pipeline through a test bed and checks what callers, subscribers and
 * observers see, and in which order. Tests register small scripts by name and enqueue them; an
 * idle manager runs and delivers such a command before the enqueue returns. To get several
 * commands into one batch, a test first enqueues a script that waits on the promise `hold`, queues
 * the others behind it, completes the promise and calls `Update`. Scripts and handlers mostly
 * append to one shared list of strings, and the expected list then states the order. The fault
 * cases build a bed each, because a panic ends a manager's work for good.
 */
#include "player/pipeline/LocalSimulationManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/hub/ServiceLocator.h"
#include "common/testing/TempDirectory.h"
#include "content/IManifestManager.h"
#include "engine/core/TestLogSink.h"
#include "player/Player.h"
#include "player/commands/SetFlagCommand.h"
#include "player/pipeline/PlayerCommandEnqueue.h"
#include "player/testing/PlayerTestBed.h"
#include "player/testing/ScriptedCommands.h"
#include "schema/game/commands/PlayerCommandResult.h"
#include "schema/game/events/ModelEvents.h"
#include "schema/game/templates/TimestampExtensions.h"

namespace Vevidu::Game {
namespace {

using Result = game::PlayerCommandResult;
using ResultTask = Engine::Task<Result>;

// Lower-case hex digits in groups of 8, 4, 4, 4 and 12. It is used with `regex_match`, which must
// cover the whole string, so braces, upper case or any extra text would fail.
const std::regex kGuidForm("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");

// Writes what reaches it into one shared log, so that tests can check the order
// of executions, deliveries and view events.
struct Recorder {
  // Held by reference so that scripts can push into the same list between the recorder's entries.
  // The list must outlive the recorder and its subscriptions.
  std::vector<std::string>& log;

  void OnModel(game::ModelEvent& event) {
    // An entry is the case name and then the resource for a resource change, or the subject for
    // any other event. A change of resource 1 reads "ResourceChanged 1", and the event that closes
    // a command reads "CommandProcessed PlayerCommand".
    log.push_back(game::ModelEventTypeCaseName(event.ModelEventType_case()) + " " +
                  (event.has_resource_changed() ? event.resource_changed().resource_changed() : event.subject()));
  }
  void OnView(const game::ViewEvent& event) { log.push_back("view " + event.command_enqueued().command_name()); }
};

class LocalSimulationManagerTest : public ::testing::Test {
 public:
  // Init is checked with EXPECT because the fatal ASSERT forms cannot be used in a constructor.
  // When Init fails, the failure is recorded and the test body still runs.
  LocalSimulationManagerTest() : bed(dir.Path()), scripts(bed.Registry) {
    const auto init = bed.Init();
    EXPECT_TRUE(init.Successful) << init.ErrorMessage;
  }

  ResultTask Enqueue(game::PlayerCommand command) { return game::Enqueue(std::move(command)); }
  // The script's name travels as the string argument of an admin command. That is why these
  // commands all show as "Admin" or `game.AdminCommand`, and why the observers below read
  // `admin().string_argument()` to tell them apart.
  ResultTask Enqueue(const std::string& script) { return Enqueue(ScriptedCommands::Make(script)); }

  // A command that waits until the test completes `hold`, keeping its batch open.
  void AddHold() {
    // Each "hold" command gets a task of the same fixture promise, which can be completed once, so
    // a test can keep one batch open this way. `hold.SetResult` resumes the batch inside the call:
    // when it returns, that batch has ended and delivered.
    scripts.Add("hold", [this](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                               PlayerCommandExecutionContext&) { return hold.GetTask(); });
  }

  // Covers the two model event cases these tests raise, not every case there is. The callbacks
  // keep the recorder's address, so it must live as long as events may be delivered. Tests choose
  // when to call this: after the held batch has ended, its own CommandProcessed event stays out of
  // the list.
  void SubscribeEverything(Recorder& recorder) {
    Player& player = bed.Player();
    player.Subscribe(game::ModelEvent::kResourceChanged, ModelEventCallback(&recorder, &Recorder::OnModel));
    player.Subscribe(game::ModelEvent::kCommandProcessed, ModelEventCallback(&recorder, &Recorder::OnModel));
  }

  // The order of these members matters. The bed is built on the directory's path and the scripts
  // on the bed's registry, and destruction runs the other way, so each goes before what it was
  // built on.
  Common::TempDirectory dir;
  PlayerTestBed bed;
  ScriptedCommands scripts;
  Engine::Promise<Result> hold;
  Engine::TestLogSink log;
};

TEST_F(LocalSimulationManagerTest, ACommandEnqueuedWhileIdleHasRunAndDeliveredItsEventsBeforeEnqueueReturns) {
  std::vector<std::string> order;
  Recorder recorder{order};
  scripts.AddSync("grant", [&](Player& player) {
    order.push_back("execute");
    (*player.Record().mutable_wallet())[105191] += 2;
    game::RaiseResourceChangedModelEvent(player, "105191", 2);
  });
  game::SubscribeResourceChangedModelEvent(bed.Player(), ModelEventCallback(&recorder, &Recorder::OnModel));
  // Samples the number of undelivered results at the moment the view event arrives. It starts at
  // 99 so that a handler that was never called cannot pass the check for zero.
  struct PendingAtView {
    LocalSimulationManager& manager;
    std::size_t pending = 99;
    void OnView(const game::ViewEvent&) { pending = manager.PendingResultCount(); }
  } atView{bed.Manager()};
  // The recorder is subscribed to model and view events alike, so a single list shows the order
  // across both buses.
  bed.ViewEvents.Subscribe(game::ViewEvent::kCommandEnqueued, ViewEventCallback(&recorder, &Recorder::OnView));
  bed.ViewEvents.Subscribe(game::ViewEvent::kCommandEnqueued, ViewEventCallback(&atView, &PendingAtView::OnView));

  const auto task = Enqueue("grant");

  ASSERT_TRUE(task.IsCompletedSuccessfully());
  EXPECT_EQ(order, (std::vector<std::string>{"execute", "ResourceChanged 105191", "view Admin"}));
  EXPECT_EQ(atView.pending, 0u) << "the promise completes before the view event";
  const Result& result = task.Result();
  EXPECT_TRUE(result.successful());
  EXPECT_EQ(bed.Player().Record().wallet().at(105191), 2);
  // One event raised by the script and one that the pipeline adds when the command is done. The
  // added one comes last and names the command in its payload as well as in `raised_by_command`.
  ASSERT_EQ(result.model_events_size(), 2);
  EXPECT_TRUE(result.model_events(0).has_resource_changed());
  const auto& processed = result.model_events(1);
  EXPECT_EQ(processed.command_processed().command_id(), result.for_command().command_id());
  EXPECT_EQ(processed.subject(), "PlayerCommand");
  for (const auto& event : result.model_events())
    EXPECT_EQ(event.raised_by_command(), result.for_command().command_id());
}

// The enqueue view event is made only when someone would hear it: every
// listener that would is reached, whichever way it listens.
TEST_F(LocalSimulationManagerTest, TheEnqueuedViewEventReachesListenersOfAnyEventAndOfItsCaseOnly) {
  // One way of listening per row: `listen` wires a new bus to the recorder, and `heard` is what
  // one SetFlag command should leave in its list.
  struct Case {
    std::string name;
    std::function<void(ViewEventBus&, Recorder&)> listen;
    std::vector<std::string> heard;
  };
  const std::vector<Case> cases = {
      {"any event",
       [](ViewEventBus& bus, Recorder& recorder) {
         bus.OnAnyEvent().Add(ViewEventCallback(&recorder, &Recorder::OnView));
       },
       {"view SetFlag"}},
      {"its case",
       [](ViewEventBus& bus, Recorder& recorder) {
         bus.Subscribe(game::ViewEvent::kCommandEnqueued, ViewEventCallback(&recorder, &Recorder::OnView));
       },
       {"view SetFlag"}},
      {"its case and a subject",
       [](ViewEventBus& bus, Recorder& recorder) {
         // A subscription narrowed to "SetFlag" hears nothing although that is the command name
         // inside the event. The filter matches the event's subject, and the command name is not
         // put there.
         bus.Subscribe(game::ViewEvent::kCommandEnqueued, "SetFlag", ViewEventCallback(&recorder, &Recorder::OnView));
       },
       {}},
      {"another case",
       [](ViewEventBus& bus, Recorder& recorder) {
         // Subscribing and unsubscribing leaves a case that once had a listener and now has none.
         // The removal passes a newly built callback, so it works only if callbacks with the same
         // object and method compare equal; otherwise this row would hear the event.
         bus.Subscribe(game::ViewEvent::kCommandEnqueued, ViewEventCallback(&recorder, &Recorder::OnView));
         bus.Unsubscribe(game::ViewEvent::kCommandEnqueued, ViewEventCallback(&recorder, &Recorder::OnView));
         bus.Subscribe(game::ViewEvent::kButtonClicked, ViewEventCallback(&recorder, &Recorder::OnView));
       },
       {}},
  };
  for (const auto& testCase : cases) {
    ViewEventBus bus;
    // The bus is a local of the loop body, so the locator has to be pointed back at the bed's bus
    // before the body ends. The checks in between are EXPECT, which do not return early and so
    // cannot skip that step.
    ServiceLocator::SetViewEvents(&bus);
    std::vector<std::string> heard;
    Recorder recorder{heard};
    testCase.listen(bus, recorder);
    EXPECT_TRUE(Enqueue(SetFlagCommand::Create("seen", 1)).Result().successful()) << testCase.name;
    EXPECT_EQ(heard, testCase.heard) << testCase.name;
    ServiceLocator::SetViewEvents(&bed.ViewEvents);
  }
}

// A batch's header is stamped afresh: nothing the batch before carried stays.
TEST_F(LocalSimulationManagerTest, EachBatchHeaderIsStampedAfreshWhateverTheBatchBeforeCarried) {
  // Only `LoadedVersion` matters here: its value is what the batch header carries as the manifest
  // version. The load method merely completes with an empty result to satisfy the interface.
  struct Manifest : IManifestManager {
    Engine::Task<LoadManifestFileResult> LoadFileDefinedInManifest(const std::string&, const std::string&,
                                                                   const std::string&, UrlFromVersion, bool) override {
      return Engine::Task<LoadManifestFileResult>::FromResult({});
    }
    std::optional<game::ApplicationVersion> LoadedVersion() const override { return version; }
    std::optional<game::ApplicationVersion> version;
  } manifest;
  manifest.version.emplace().set_major_version(3);
  // The manifest is a local too, so the earlier one is put back before the first ASSERT. An early
  // return with the local still registered would leave the locator pointing at a dead object.
  IManifestManager* const before = ServiceLocator::Manifest();
  ServiceLocator::SetManifest(&manifest);
  std::vector<game::PlayerBatchCommandHeader> headers;
  scripts.Add("probe", [&](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch& batch,
                           PlayerCommandExecutionContext&) {
    // The header is copied into the list. The manager uses one batch object again and again, so a
    // kept reference or pointer would show the second batch's values for both entries.
    headers.push_back(batch.header());
    return ResultTask::FromResult(game::PlayerCommandResultOK());
  });

  Enqueue("probe");
  // With no version loaded, the second header has nothing to write in this field. It ends up unset
  // only if the reused header is cleared, since otherwise major version 3 would still be there.
  manifest.version.reset();
  bed.Time.Advance(Common::TimeSpan::FromSeconds(5));
  Enqueue("probe");
  ServiceLocator::SetManifest(before);

  ASSERT_EQ(headers.size(), 2u);
  EXPECT_EQ(headers[0].manifest_version().major_version(), 3);
  EXPECT_FALSE(headers[1].has_manifest_version()) << "the version of the batch before is not kept";
  EXPECT_TRUE(std::regex_match(headers[1].batch_id(), kGuidForm)) << headers[1].batch_id();
  EXPECT_NE(headers[1].batch_id(), headers[0].batch_id());
  // The clock was moved 5 seconds between the two enqueues and each ran at once, so the creation
  // times of the two batches must differ by exactly that.
  EXPECT_EQ(headers[1].created_on().seconds() - headers[0].created_on().seconds(), 5);
  EXPECT_EQ(headers[1].platform(), "android");
  EXPECT_EQ(headers[1].app_version().minor_version(), 2);
  EXPECT_TRUE(headers[1].session_token().empty());
}

TEST_F(LocalSimulationManagerTest, HeadersAreStampedInSequenceWithTheSessionAndTheGameTimeOfEnqueueing) {
  scripts.AddSync("noop", [](Player&) {});
  // A caller may hand in a header that is already filled. The checks below expect 0 instead of 99
  // and a GUID instead of "chosen-by-caller", so both values must have been overwritten.
  auto preStamped = ScriptedCommands::Make("noop");
  preStamped.mutable_header()->set_command_id("chosen-by-caller");
  preStamped.mutable_header()->set_sequence_id(99);
  const Common::DateTime start = bed.Time.GameTime();
  // The bed's counter is compared as a difference, so updates made during Init do not count.
  const int updatesBefore = bed.Time.Updates;

  std::vector<ResultTask> tasks;
  tasks.push_back(Enqueue(std::move(preStamped)));
  // Moves the clock between the first and second enqueue, so the stamps show when each command was
  // enqueued: the first reads `start`, the second `start` plus 5 seconds.
  bed.Time.Advance(Common::TimeSpan::FromSeconds(5));
  tasks.push_back(Enqueue("noop"));
  tasks.push_back(Enqueue(SetFlagCommand::Create("seen", 1)));

  EXPECT_EQ(bed.Time.Updates - updatesBefore, 3) << "the game clock is brought up to date on every enqueue";
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    const auto& header = tasks[i].Result().for_command();
    // Numbering starts at 0 for the first command after Init, so the index in the list is the
    // expected number: 0, 1 and 2. The next number to give out is then 3.
    EXPECT_EQ(header.sequence_id(), static_cast<int>(i));
    EXPECT_TRUE(std::regex_match(header.command_id(), kGuidForm)) << header.command_id();
    EXPECT_EQ(header.session_id(), bed.Manager().SessionId());
    ids.push_back(header.command_id());
  }
  EXPECT_TRUE(std::regex_match(bed.Manager().SessionId(), kGuidForm));
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
  EXPECT_EQ(game::ToDateTime(tasks[0].Result().for_command().created_on()), start);
  EXPECT_EQ(game::ToDateTime(tasks[1].Result().for_command().created_on()), start + Common::TimeSpan::FromSeconds(5));
  EXPECT_EQ(bed.Manager().SequenceId(), 3);
}

TEST_F(LocalSimulationManagerTest, CommandsEnqueuedByAHandlerRunTogetherInTheNextBatchWithOneBatchTime) {
  // Two ways a command can learn the batch time, from the player and from the execution context,
  // next to its own creation time.
  struct Probe {
    std::string name;
    std::string batchId;
    Common::DateTime commandTime;
    Common::DateTime contextTime;
    Common::DateTime createdOn;
  };
  std::vector<Probe> probes;
  // The name is captured by copy because the scripts run long after this loop variable is gone.
  // The list is captured by reference, so both scripts append to the same one.
  for (const std::string name : {"probe1", "probe2"}) {
    scripts.Add(name, [&probes, name](Player& player, const game::PlayerCommand& command,
                                      const game::PlayerCommandBatch& batch, PlayerCommandExecutionContext& context) {
      probes.push_back({name, batch.header().batch_id(), player.CommandTime(), context.CurrentTime,
                        game::ToDateTime(command.header().created_on())});
      return ResultTask::FromResult(game::PlayerCommandResultOK());
    });
  }
  std::string spawnBatch;
  scripts.Add("spawn", [&](Player& player, const game::PlayerCommand&, const game::PlayerCommandBatch& batch,
                           PlayerCommandExecutionContext&) {
    spawnBatch = batch.header().batch_id();
    // Only this script raises a resource change. The probes raise none, so the handler below is
    // called once and the chain ends after their batch.
    game::RaiseResourceChangedModelEvent(player, "1", 1);
    return ResultTask::FromResult(game::PlayerCommandResultOK());
  });
  struct Spawner {
    LocalSimulationManagerTest& test;
    // Runs while the events of the spawning batch are being delivered, so the first enqueue only
    // queues and does not start a batch of its own. The second command can therefore join it even
    // though the clock moves 5 seconds in between.
    void OnModel(game::ModelEvent&) {
      test.Enqueue("probe1");
      test.bed.Time.Advance(Common::TimeSpan::FromSeconds(5));
      test.Enqueue("probe2");
    }
  } spawner{*this};
  game::SubscribeResourceChangedModelEvent(bed.Player(), ModelEventCallback(&spawner, &Spawner::OnModel));

  const auto spawn = Enqueue("spawn");

  ASSERT_TRUE(spawn.IsCompletedSuccessfully());
  ASSERT_EQ(probes.size(), 2u) << "both ran within the update of the first enqueue";
  EXPECT_EQ(probes[0].name, "probe1");
  EXPECT_EQ(probes[1].name, "probe2");
  EXPECT_EQ(probes[0].batchId, probes[1].batchId);
  EXPECT_NE(probes[0].batchId, spawnBatch);
  EXPECT_EQ(probes[1].createdOn - probes[0].createdOn, Common::TimeSpan::FromSeconds(5));
  for (const auto& probe : probes) {
    EXPECT_EQ(probe.commandTime, probe.contextTime);
    // With the first probe stamped at T and the second at T + 5 s, both run with T + 5 s as their
    // command time. A command's creation time can thus be earlier than the time it runs with.
    EXPECT_EQ(probe.commandTime, probes[1].createdOn) << "the batch started after the second was stamped";
  }
}

TEST_F(LocalSimulationManagerTest, EachResultCarriesItsOwnEventsAndDeliveryFollowsTheWholeBatch) {
  AddHold();
  std::vector<std::string> order;
  scripts.AddSync("AB", [&](Player& player) {
    order.push_back("execute AB");
    game::RaiseResourceChangedModelEvent(player, "1", 1);
    game::RaiseResourceChangedModelEvent(player, "2", 1);
  });
  scripts.AddSync("C", [&](Player& player) {
    order.push_back("execute C");
    game::RaiseResourceChangedModelEvent(player, "3", 1);
  });
  // This one is taken into a batch at once and stays pending. The next two arrive while that batch
  // is open, so they wait in the queue and share the batch after it.
  const auto held = Enqueue("hold");
  const auto ab = Enqueue("AB");
  const auto c = Enqueue("C");
  EXPECT_TRUE(bed.Manager().IsExecutingCommandBatch());
  // The count is one command in the open batch plus two waiting. The queue string covers the same
  // three and ends each name with a comma and a space, the last one too.
  EXPECT_EQ(bed.Manager().QueuedCommandCount(), 3u) << "the running batch stays queued until it ends";
  EXPECT_EQ(bed.Manager().GetQueueString(), "[game.AdminCommand, game.AdminCommand, game.AdminCommand, ]");
  // An update while a batch is open must not start another, so neither waiting script has run yet.
  bed.Manager().Update();
  EXPECT_TRUE(order.empty());

  hold.SetResult(game::PlayerCommandResultOK());
  ASSERT_TRUE(held.IsCompletedSuccessfully());
  EXPECT_FALSE(bed.Manager().IsExecutingCommandBatch());
  EXPECT_EQ(bed.Manager().QueuedCommandCount(), 2u) << "a batch that ends outside an update leaves them for the next";
  // Subscribed only now, after the held batch has delivered, so the list begins with the scripts
  // of the second batch.
  Recorder recorder{order};
  SubscribeEverything(recorder);
  // A coroutine with no captures: the task is a by-value parameter and so lives in the coroutine's
  // own frame, while the list is a reference to one that outlives it. It suspends here because the
  // awaited command has not run yet.
  const auto caller = [](ResultTask task, std::vector<std::string>& log) -> Engine::Task<void> {
    co_await task;
    log.push_back("caller resumed");
  };
  const auto waiting = caller(ab, order);
  bed.Manager().Update();

  ASSERT_TRUE(ab.IsCompletedSuccessfully());
  ASSERT_TRUE(c.IsCompletedSuccessfully());
  EXPECT_TRUE(waiting.IsCompletedSuccessfully());
  EXPECT_EQ(order, (std::vector<std::string>{"execute AB", "execute C", "ResourceChanged 1", "ResourceChanged 2",
                                             "CommandProcessed PlayerCommand", "ResourceChanged 3",
                                             "CommandProcessed PlayerCommand", "caller resumed"}))
      << "every event of the batch reaches its subscribers before the awaiting caller resumes";
  const auto idOf = [](const ResultTask& task) { return task.Result().for_command().command_id(); };
  // Two raised events and the closing CommandProcessed for the first command, one and one for the
  // second. Although both ran before any delivery, neither result may hold an event of the other.
  ASSERT_EQ(ab.Result().model_events_size(), 3);
  ASSERT_EQ(c.Result().model_events_size(), 2);
  for (const auto& event : ab.Result().model_events()) EXPECT_EQ(event.raised_by_command(), idOf(ab));
  for (const auto& event : c.Result().model_events()) EXPECT_EQ(event.raised_by_command(), idOf(c));
}

TEST_F(LocalSimulationManagerTest, TheObserverHearsEachCommandThatRanWithItsOwnEventsBeforeTheBatchDelivers) {
  AddHold();
  std::vector<std::string> order;
  scripts.AddSync("pay", [](Player& player) { game::RaiseResourceChangedModelEvent(player, "1", 5); });
  scripts.AddSync("free", [](Player&) {});
  scripts.Add("fail", [](Player& player, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                         PlayerCommandExecutionContext&) {
    // Raised before the failure is returned, to show that a failed command's events still go out
    // with its batch.
    game::RaiseResourceChangedModelEvent(player, "2", -1);
    return ResultTask::FromResult(game::PlayerCommandResultError("Not enough coins"));
  });
  bed.Manager().ObserveCommands([&order](const game::PlayerCommand& command, const Result& result) {
    // The heard line lists the events already in the result, which shows that the closing
    // CommandProcessed is added before the observer is called. The extra words are appended only
    // for an event with a foreign command id, so a mix-up breaks the comparison.
    std::string heard = "heard " + command.admin().string_argument();
    for (const auto& event : result.model_events()) {
      heard += " " + game::ModelEventTypeCaseName(event.ModelEventType_case());
      if (event.raised_by_command() != result.for_command().command_id()) heard += " of another command";
    }
    order.push_back(heard);
  });
  Recorder recorder{order};
  SubscribeEverything(recorder);
  const auto held = Enqueue("hold");
  Enqueue("pay");
  Enqueue("free");
  Enqueue("fail");

  hold.SetResult(game::PlayerCommandResultOK());
  bed.Manager().Update();

  // The first two entries belong to the held batch, which runs and delivers alone. In the second
  // batch both observer calls come before any event, then the events follow command by command,
  // including those of the failed one.
  EXPECT_EQ(order, (std::vector<std::string>{"heard hold CommandProcessed", "CommandProcessed PlayerCommand",
                                             "heard pay ResourceChanged CommandProcessed",
                                             "heard free CommandProcessed", "ResourceChanged 1",
                                             "CommandProcessed PlayerCommand", "CommandProcessed PlayerCommand",
                                             "ResourceChanged 2", "CommandProcessed PlayerCommand"}))
      << "a failed command is not heard; its batch still delivers";
}

TEST_F(LocalSimulationManagerTest, TheStartObserverHearsEachCommandBeforeItRunsOnThePlayerItRunsOn) {
  AddHold();
  std::vector<std::string> order;
  scripts.AddSync("pay", [&order](Player&) { order.push_back("execute pay"); });
  bed.Manager().ObserveCommandStarts([&order, this](const game::PlayerCommand& command, const Player& player) {
    // The suffix appears only if the player passed in is not the active one, so the expected
    // strings also check the object's identity.
    order.push_back("starts " + command.admin().string_argument() +
                    (&player == bed.Manager().ActivePlayer() ? "" : " on another player"));
  });
  bed.Manager().ObserveCommands([&order](const game::PlayerCommand& command, const Result&) {
    order.push_back("heard " + command.admin().string_argument());
  });
  Enqueue("hold");
  Enqueue("pay");

  hold.SetResult(game::PlayerCommandResultOK());
  bed.Manager().Update();

  EXPECT_EQ(order, (std::vector<std::string>{"starts hold", "heard hold", "starts pay", "execute pay", "heard pay"}))
      << "a command still waiting is started once; the next starts only after the one before was heard";
  bed.Manager().ObserveCommandStarts(nullptr);
  Enqueue("pay");
  // The second "pay" adds "execute pay" and "heard pay" to the five entries above. A start
  // observer still in place would have made it eight.
  EXPECT_EQ(order.size(), 7U) << "an empty start observer hears nothing more";
}

TEST_F(LocalSimulationManagerTest, AnEmptyObserverHearsNothingMore) {
  int heard = 0;
  scripts.AddSync("free", [](Player&) {});
  bed.Manager().ObserveCommands([&heard](const game::PlayerCommand&, const Result&) { ++heard; });
  ASSERT_TRUE(Enqueue("free").IsCompletedSuccessfully());
  // A null here makes an empty `std::function`, and calling one of those throws. The second
  // command completing normally shows that the manager checks before it calls.
  bed.Manager().ObserveCommands(nullptr);
  ASSERT_TRUE(Enqueue("free").IsCompletedSuccessfully());

  EXPECT_EQ(heard, 1);
}

// What a result says apart from its ids, session and times, which differ
// from run to run: its own id reads "own", any other id as itself.
std::string Shape(const Result& result) {
  // Works on a copy, so the result the caller holds is left as it was and can be compared again
  // later.
  Result shape = result;
  const std::string own = result.for_command().command_id();
  // A foreign id keeps its text after "other ". Such ids are new on each run, so an event left
  // over from another command makes two shapes differ instead of being hidden.
  const auto name = [&own](const std::string& id) { return id == own ? std::string("own") : "other " + id; };
  shape.mutable_for_command()->set_command_id("own");
  shape.mutable_for_command()->set_session_id("session");
  shape.mutable_for_command()->clear_sequence_id();
  shape.mutable_for_command()->clear_created_on();
  shape.clear_created_on();
  for (auto& event : *shape.mutable_model_events()) {
    event.set_raised_by_command(name(event.raised_by_command()));
    if (event.has_command_processed()) {
      event.mutable_command_processed()->set_command_id(name(event.command_processed().command_id()));
    }
  }
  return shape.ShortDebugString();
}

TEST_F(LocalSimulationManagerTest, ResultsLetGoOfLeaveNoTraceInTheResultsOfLaterCommands) {
  scripts.AddSync("loud", [](Player& player) {
    game::RaiseResourceChangedModelEvent(player, "1", 1);
    game::RaiseResourceChangedModelEvent(player, "2", 1);
  });
  scripts.AddSync("quiet", [](Player&) {});
  // The order puts quiet commands right after loud ones and loud ones side by side. A quiet result
  // should hold one event and a loud one three, so events that were left in reused memory would
  // show in the shape.
  const std::vector<std::string> sequence = {"loud", "quiet", "loud", "loud", "quiet", "quiet", "loud"};
  std::vector<ResultTask> kept;
  std::vector<std::string> keptShapes;
  for (const auto& name : sequence) {
    // Keeping the task keeps its result in use, so this first pass gives nothing back for reuse.
    // Its shapes serve as the reference for the second pass, where each result is let go of.
    kept.push_back(Enqueue(name));
    keptShapes.push_back(Shape(kept.back().Result()));
  }

  std::vector<std::string> shapes;
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < sequence.size(); ++i) {
    // The task goes at once, so the next command runs on what its result leaves.
    const Result result = Enqueue(sequence[i]).Result();
    shapes.push_back(Shape(result));
    // The first pass used the numbers 0 to 6, so the second starts at 7: its first command is 7 +
    // 0, its last 7 + 6.
    EXPECT_EQ(result.for_command().sequence_id(), static_cast<int>(sequence.size() + i));
    EXPECT_EQ(result.for_command().session_id(), bed.Manager().SessionId());
    EXPECT_TRUE(std::regex_match(result.for_command().command_id(), kGuidForm));
    EXPECT_EQ(game::ToDateTime(result.for_command().created_on()), bed.Time.GameTime());
    ids.push_back(result.for_command().command_id());
  }

  EXPECT_EQ(shapes, keptShapes);
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(Shape(kept[i].Result()), keptShapes[i]) << "a result still held is never reused";
  }
}

TEST_F(LocalSimulationManagerTest, ABatchWaitsForEachPendingCommandInTurnAndDeliversOnlyAtItsEnd) {
  AddHold();
  std::vector<std::string> order;
  // Sized once and never resized, since the scripts refer to the vector and pick their promise by
  // index when they run.
  std::vector<Engine::Promise<Result>> later(2);
  for (int i = 0; i < 2; ++i) {
    scripts.Add("later" + std::to_string(i),
                [&order, &later, i](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                    PlayerCommandExecutionContext&) {
                  order.push_back("later" + std::to_string(i));
                  return later[i].GetTask();
                });
  }
  for (int i = 0; i < 3; ++i) {
    scripts.AddSync("now" + std::to_string(i), [&order, i](Player&) { order.push_back("now" + std::to_string(i)); });
  }
  const auto held = Enqueue("hold");
  std::vector<ResultTask> tasks;
  for (const char* name : {"now0", "later0", "now1", "later1", "now2"}) tasks.push_back(Enqueue(name));
  hold.SetResult(game::PlayerCommandResultOK());
  // Checks for completion of any kind, so a task that ended in a fault would count as completed
  // too.
  const auto noneCompleted = [&tasks] {
    return std::none_of(tasks.begin(), tasks.end(), [](const ResultTask& task) { return task.IsCompleted(); });
  };

  bed.Manager().Update();
  // The batch stops at the first command that is still pending. The one behind it is not started,
  // although it could have completed at once, because commands run strictly in queue order.
  EXPECT_EQ(order, (std::vector<std::string>{"now0", "later0"}));
  EXPECT_TRUE(bed.Manager().IsExecutingCommandBatch());
  EXPECT_TRUE(noneCompleted());

  later[0].SetResult(game::PlayerCommandResultOK());
  // Completing the first promise carries the batch on inside `SetResult`, through "now1" and up to
  // the next pending command, without an update.
  EXPECT_EQ(order, (std::vector<std::string>{"now0", "later0", "now1", "later1"}));
  EXPECT_TRUE(noneCompleted()) << "delivery waits for the whole batch";
  // All five still count as queued, including the three that have finished, because commands leave
  // the count only when their batch ends.
  EXPECT_EQ(bed.Manager().QueuedCommandCount(), 5u);

  later[1].SetResult(game::PlayerCommandResultOK());
  EXPECT_EQ(order, (std::vector<std::string>{"now0", "later0", "now1", "later1", "now2"}));
  EXPECT_FALSE(bed.Manager().IsExecutingCommandBatch());
  EXPECT_EQ(bed.Manager().QueuedCommandCount(), 0u);
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    ASSERT_TRUE(tasks[i].IsCompletedSuccessfully()) << i;
    const Result& result = tasks[i].Result();
    // The holding command took number 0, so these five have 1 to 5.
    EXPECT_EQ(result.for_command().sequence_id(), static_cast<int>(i + 1));
    ASSERT_EQ(result.model_events_size(), 1);
    EXPECT_EQ(result.model_events(0).command_processed().command_id(), result.for_command().command_id());
  }
}

TEST_F(LocalSimulationManagerTest, EventsRaisedOutsideACommandAreNeverDelivered) {
  // Raises another event from within delivery, outside any command. If that event were delivered,
  // the handler would be called again and the count would pass 1.
  struct Echo {
    Player& player;
    int calls = 0;
    void OnModel(game::ModelEvent&) {
      ++calls;
      game::RaiseResourceChangedModelEvent(player, "9", 1);
    }
  } echo{bed.Player()};
  scripts.AddSync("raise", [](Player& player) { game::RaiseResourceChangedModelEvent(player, "1", 1); });
  scripts.AddSync("quiet", [](Player&) {});
  game::SubscribeResourceChangedModelEvent(bed.Player(), ModelEventCallback(&echo, &Echo::OnModel));

  Enqueue("raise");
  // Gives a stray event a later batch to turn up in. The quiet command's result holds only its own
  // CommandProcessed, so nothing raised by the handler was carried over to it.
  const auto quiet = Enqueue("quiet");

  EXPECT_EQ(echo.calls, 1);
  ASSERT_EQ(quiet.Result().model_events_size(), 1);
  EXPECT_TRUE(quiet.Result().model_events(0).has_command_processed());
}

TEST_F(LocalSimulationManagerTest, TheSecondOfThreeFailingStopsTheBatchAndPanicsOnce) {
  AddHold();
  std::vector<std::string> order;
  Recorder recorder{order};
  // The scripts write flags straight into the record, so the flags present afterwards tell how far
  // the batch got.
  scripts.AddSync("first", [](Player& player) { (*player.Record().mutable_flags())["first"] = 1; });
  scripts.Add("fail", [](Player& player, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                         PlayerCommandExecutionContext&) {
    (*player.Record().mutable_flags())["fail_started"] = 1;
    game::RaiseResourceChangedModelEvent(player, "7", -1);
    return ResultTask::FromResult(game::PlayerCommandResultError("Not enough coins"));
  });
  scripts.AddSync("third", [](Player& player) { (*player.Record().mutable_flags())["third"] = 1; });
  const auto held = Enqueue("hold");
  const auto first = Enqueue("first");
  const auto fail = Enqueue("fail");
  const auto third = Enqueue("third");
  hold.SetResult(game::PlayerCommandResultOK());
  SubscribeEverything(recorder);

  bed.Manager().Update();

  const auto& flags = bed.Player().Record().flags();
  EXPECT_TRUE(first.IsCompletedSuccessfully());
  EXPECT_EQ(flags.count("first"), 1u);
  EXPECT_EQ(flags.count("fail_started"), 1u) << "nothing is rolled back";
  EXPECT_EQ(flags.count("third"), 0u);
  ASSERT_TRUE(fail.IsCompletedSuccessfully());
  EXPECT_FALSE(fail.Result().successful());
  EXPECT_EQ(fail.Result().error_message(), "Not enough coins");
  // The failure ended the batch before this command ran, so its promise stays open. A caller
  // awaiting it is not resumed by the panic.
  EXPECT_FALSE(third.IsCompleted());
  // Two commands produced these: the first only its closing event, the failed one its resource
  // change and then its closing event. The third adds nothing, not even a CommandProcessed.
  EXPECT_EQ(order, (std::vector<std::string>{"CommandProcessed PlayerCommand", "ResourceChanged 7",
                                             "CommandProcessed PlayerCommand"}))
      << "the failed command's events are delivered with the others";

  ASSERT_EQ(bed.Stats.Counts.size(), 1u);
  const auto& count = bed.Stats.Counts.front();
  EXPECT_EQ(count.Action, StatsAction::command_failed);
  // The type is the envelope's name and the command name is that of the message inside it, so a
  // script shows up as "AdminCommand" and not under its own name.
  EXPECT_EQ(std::get<std::string>(count.Properties.at(StatsProp::command_type)), "PlayerCommand");
  EXPECT_EQ(std::get<std::string>(count.Properties.at(StatsProp::command_name)), "AdminCommand");
  EXPECT_EQ(std::get<std::string>(count.Properties.at(StatsProp::message)), "Not enough coins");
  ASSERT_EQ(bed.Game.Panics.size(), 1u);
  EXPECT_EQ(bed.Game.Panics[0].Header, "Command Failed");
  EXPECT_EQ(bed.Game.Panics[0].Body, "Not enough coins");
  EXPECT_EQ(bed.Game.Panics[0].Message, "Not enough coins");
  EXPECT_EQ(bed.Game.Panics[0].Solution, PanicSolution::Restart);
  EXPECT_EQ(log.Matching("PlayerCommand command failed - Not enough coins").size(), 1u);
  // The held command had 0, then 1, 2 and 3 for the others, which leaves 4 as the next. Numbers
  // are given out at enqueueing, whether or not the command ever runs.
  EXPECT_EQ(bed.Manager().SequenceId(), 4) << "the command that never ran was numbered too";

  // After the panic nothing is accepted: no handle, no stamp, no queue, no view event.
  std::vector<std::string> views;
  Recorder viewRecorder{views};
  bed.ViewEvents.Subscribe(game::ViewEvent::kCommandEnqueued, ViewEventCallback(&viewRecorder, &Recorder::OnView));
  // Taken as a baseline, because the point is that the refused enqueue changes nothing, whatever
  // the failed batch left in the queue.
  const std::size_t queued = bed.Manager().QueuedCommandCount();
  // A refused command gives back a null task, so callers have to test for that before they await
  // it or read its result.
  EXPECT_TRUE(Enqueue("first").IsNull());
  EXPECT_TRUE(views.empty());
  EXPECT_EQ(bed.Manager().QueuedCommandCount(), queued);
  EXPECT_EQ(bed.Manager().SequenceId(), 4);
}

TEST_F(LocalSimulationManagerTest, ACommandThatEnqueuesItselfRunsElevenBatchesInOneUpdateThenGivesUp) {
  int runs = 0;
  scripts.AddSync("again", [&](Player&) {
    ++runs;
    // Enqueued while its own batch is running, so it waits for the next batch and does not recurse
    // into the script.
    Enqueue("again");
  });
  EXPECT_EQ(bed.Manager().GetQueueString(), "[]");

  Enqueue("again");

  // The first batch and ten chained ones make 11, as the depth limit is 10. Each run enqueued one
  // more, so the command added by the 11th run is the one left waiting.
  EXPECT_EQ(runs, 11);
  EXPECT_EQ(bed.Manager().QueuedCommandCount(), 1u);
  EXPECT_EQ(log.Matching("Simulation Manager reached a chained event depth of 10 and gave up processing updates - "
                         "this indicates that you have an infinite command loop. Queue: [game.AdminCommand, ]")
                .size(),
            1u);
  EXPECT_TRUE(bed.Game.Panics.empty());
  // Giving up is not a panic. This call starts again at depth 0, so the waiting command gets
  // another 11 batches and the total is 22.
  bed.Manager().Update();
  EXPECT_EQ(runs, 22) << "the waiting command runs at the next update";
}

TEST_F(LocalSimulationManagerTest, ACommandWhoseTaskLostItsCompleterPanicsTheBatch) {
  // Kept in an optional so that the test can destroy the promise at a chosen moment while the
  // command's task is still being awaited.
  auto completer = std::make_optional<Engine::Promise<Result>>();
  scripts.Add("orphan", [&completer](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                     PlayerCommandExecutionContext&) { return completer->GetTask(); });
  const auto orphan = Enqueue("orphan");
  EXPECT_TRUE(bed.Game.Panics.empty()) << "a command may wait as long as it can still complete";

  // Destroying the only promise ends the wait with a fault inside this call, and the batch turns
  // that into a panic. No update is needed for it.
  completer.reset();

  EXPECT_FALSE(orphan.IsCompleted());
  EXPECT_EQ(log.Matching("A command of the batch can never complete").size(), 1u);
  ASSERT_EQ(bed.Game.Panics.size(), 1u);
  EXPECT_EQ(bed.Game.Panics[0].Header, "Oops");
  EXPECT_EQ(bed.Game.Panics[0].Message, "Queue processing error A command's task can never complete");
  EXPECT_TRUE(Enqueue("orphan").IsNull());
}

// Does without the fixture because every case panics its manager, and a panicked manager accepts
// no further commands.
TEST(LocalSimulationManagerFaultTest, AFaultInsideABatchPanicsAndKeepsTheBatchOpenForTheRun) {
  struct Case {
    // `arrange` registers what the case needs once the bed is initialised, and `command` builds
    // the envelope when it is wanted. `stillQueued` defaults to 1 for faults that come while the
    // command is still part of the open batch.
    std::string name;
    std::function<void(PlayerTestBed&, ScriptedCommands&)> arrange;
    std::function<game::PlayerCommand()> command;
    std::string reason;
    // The batch's command stays queued when the fault comes before the batch ends.
    std::size_t stillQueued = 1;
  };
  const std::vector<Case> cases = {
      {"a command that throws",
       [](PlayerTestBed&, ScriptedCommands& scripts) {
         scripts.AddSync("throw", [](Player&) { throw std::runtime_error("broken rule"); });
       },
       [] { return ScriptedCommands::Make("throw"); }, "Queue processing error broken rule"},
      {"a command whose task faults",
       [](PlayerTestBed&, ScriptedCommands& scripts) {
         scripts.Add("fault", [](Player&, const game::PlayerCommand&, const game::PlayerCommandBatch&,
                                 PlayerCommandExecutionContext&) {
           // The script itself returns normally. The fault sits in a task that is already complete
           // and comes out when the batch takes its result, a different path from a script that
           // throws.
           return ResultTask::FromException(std::make_exception_ptr(std::runtime_error("late fault")));
         });
       },
       [] { return ScriptedCommands::Make("fault"); }, "Queue processing error late fault"},
      {"an envelope without a command", [](PlayerTestBed&, ScriptedCommands&) {}, [] { return game::PlayerCommand(); },
       "Queue processing error The command envelope holds no command"},
      {"a case without an execution", [](PlayerTestBed&, ScriptedCommands&) {},
       [] {
         game::PlayerCommand command;
         // Calling the mutable accessor is enough to select this case of the envelope, even with
         // no field set. No script is registered for it, so looking up its execution fails.
         command.mutable_begin_level();
         return command;
       },
       "Queue processing error game.BeginLevelCommand is not executable"},
      {"a model-event handler that throws",
       [](PlayerTestBed& bed, ScriptedCommands& scripts) {
         scripts.AddSync("quiet", [](Player&) {});
         // The handler throws during delivery, when the batch's command has already left the
         // queue, hence the expected count of 0 in this row. The plus sign turns the lambda into
         // the plain function pointer the callback takes.
         bed.Player().Subscribe(game::ModelEvent::kCommandProcessed, ModelEventCallback(+[](game::ModelEvent&) {
                                  throw std::runtime_error("bad handler");
                                }));
       },
       [] { return ScriptedCommands::Make("quiet"); }, "Queue processing error bad handler", 0},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Common::TempDirectory dir;
    PlayerTestBed bed(dir.Path());
    ScriptedCommands scripts(bed.Registry);
    ASSERT_TRUE(bed.Init().Successful);
    testCase.arrange(bed, scripts);
    // A sink made for each case, so the single match expected below counts this case's messages
    // alone.
    Engine::TestLogSink log;

    const auto task = game::Enqueue(&bed.Manager(), testCase.command());

    // Also true when a handler throws: promises complete only after all events of the batch are
    // out, so a fault during delivery leaves them open.
    EXPECT_FALSE(task.IsCompleted()) << "no result of the batch is delivered";
    EXPECT_EQ(log.Matching("Caught exception processing queue ").size(), 1u);
    ASSERT_EQ(bed.Game.Panics.size(), 1u);
    EXPECT_EQ(bed.Game.Panics[0].Header, "Oops");
    EXPECT_EQ(bed.Game.Panics[0].Body, "An error occurred, please restart Tovrane.");
    EXPECT_EQ(bed.Game.Panics[0].Message, testCase.reason);
    // The mark stays set after the fault, so no later update can start another batch on a record
    // that was left half changed.
    EXPECT_TRUE(bed.Manager().IsExecutingCommandBatch());
    EXPECT_EQ(bed.Manager().QueuedCommandCount(), testCase.stillQueued);
    EXPECT_TRUE(game::Enqueue(&bed.Manager(), SetFlagCommand::Create("x", 1)).IsNull());
    // The count is the same as before the refused command, which shows that it was turned away
    // before reaching the queue.
    EXPECT_EQ(bed.Manager().QueuedCommandCount(), testCase.stillQueued);
  }
}

}  // namespace
}  // namespace Vevidu::Game
